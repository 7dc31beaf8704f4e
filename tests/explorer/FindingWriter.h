#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

#include "explorer/StoryGraph.h"

// Writes a finding as a walkthrough from the main menu: the actions that first led to the
// state, each under its short name, then what holds there.
class FindingWriter {
public:
    explicit FindingWriter(std::filesystem::path folder)
        : folder_(std::move(folder))
    {}

    // The walkthrough to the state; with `then`, that action follows instead of the expectations.
    static std::string Walkthrough(const StoryGraph& graph, std::size_t state, const std::string& title,
                                   const std::string& then = "");
    // Written as NAME.walk in the folder; the path, or empty when it could not be written.
    std::filesystem::path Write(const std::string& name, const std::string& text) const;

private:
    std::filesystem::path folder_;
};
