/*
 * Turns a path through the graph into walkthrough text and saves such text as a file.
 */
#include "explorer/FindingWriter.h"

#include <fstream>
#include <sstream>

std::string FindingWriter::Walkthrough(const StoryGraph& graph, std::size_t state, const std::string& title,
                                       const std::string& then)
{
    std::ostringstream text;
    std::istringstream lines(title);
    // A title may have several lines; each needs its own # to stay a comment.
    for (std::string line; std::getline(lines, line);)
        text << "# " << line << "\n";
    text << "# Written by story_explorer.\n";
    for (std::size_t step : graph.PathTo(state)) {
        const StoryGraph::State& s = graph.At(step);
        text << "\n# " << s.label << "\n" << s.action;
    }
    if (!then.empty())
        text << "\n" << then;
    else
        text << "\n" << graph.At(state).expectations;
    return text.str();
}

std::filesystem::path FindingWriter::Write(const std::string& name, const std::string& text) const
{
    std::error_code failure;
    // The error code keeps this from throwing; a folder that cannot be made shows up as a file
    // that does not open, and so as an empty path.
    std::filesystem::create_directories(folder_, failure);
    const std::filesystem::path file = folder_ / (name + ".walk");
    std::ofstream out(file);
    out << text;
    return out ? file : std::filesystem::path();
}
