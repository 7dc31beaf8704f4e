#pragma once

#include <filesystem>

#include "explorer/FindingWriter.h"

class Coordinator;

// What a search found, on stdout, with a walkthrough file for each finding.
class ExplorerReport {
public:
    // The most walkthroughs written for one kind of finding; the rest are counted.
    static constexpr std::size_t kMostFiles = 12;

    ExplorerReport(const Coordinator& coordinator, std::filesystem::path folder)
        : coordinator_(coordinator),
          writer_(std::move(folder))
    {}

    // False when a dead end or a fault was found.
    bool Print() const;
    // Every state and edge, one a line, for reading by hand.
    void WriteGraph(const std::filesystem::path& file) const;

private:
    void PrintFigures(const std::vector<StoryGraph::Verdict>& verdicts) const;
    // The states where the player crosses into the verdict; their count.
    std::size_t PrintFrontier(const std::vector<StoryGraph::Verdict>& verdicts, StoryGraph::Verdict verdict,
                              const char* name, const char* title) const;
    std::size_t PrintFindings() const;

    const Coordinator& coordinator_;
    FindingWriter writer_;
};
