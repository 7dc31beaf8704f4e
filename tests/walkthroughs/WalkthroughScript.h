#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "walkthroughs/WalkthroughCommand.h"

// A walkthrough file: one command per line, `#` starts a comment, "quoted" arguments may hold
// spaces (\" and \\ inside them). Commands:
//   move X Y                      the cursor to a screen pixel
//   click X Y [left|right]        move there, press and release
//   key NAME                      one key: Escape, Return, Backspace, A, 7, F1, Numpad3...
//   type TEXT                     one key per character
//   wait MS                       let the game run
//   waitidle [MAX_MS]             until no action sequence runs and the player stands still
//   expect flag K V|none
//   expect room "File.x" [camera N]
//   expect text "..."             the line of text on screen ("" for none)
//   expect cursor KIND
//   expect player X Y [TOLERANCE] where the player stands on screen (default 4 pixels)
//   expect panel ID... | none     the items the inventory panel shows, left to right
class WalkthroughScript {
public:
    // False at the first bad line, with "name:line: why" in *error.
    bool Parse(const std::string& text, const std::string& name, std::string* error);
    bool Load(const std::filesystem::path& file, std::string* error);

    const std::string& Name() const { return name_; }
    const std::vector<WalkthroughCommand>& Commands() const { return commands_; }

private:
    std::string name_;
    std::vector<WalkthroughCommand> commands_;
};
