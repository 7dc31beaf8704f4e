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
//   play "FILE.walk"              that file's commands in place, its path taken from this
//                                 file's folder; a file may not play itself, however indirectly
class WalkthroughScript {
public:
    // False at the first bad line, with "file:line: why" in *error and, for a line of a played
    // file, " (played from b.walk:7, a.walk:3)" after it.
    bool Parse(const std::string& text, const std::string& name, std::string* error);
    bool Load(const std::filesystem::path& file, std::string* error);

    const std::string& Name() const { return name_; }
    const std::vector<WalkthroughCommand>& Commands() const { return commands_; }
    // The files it read, once each, its own first: what a change to any of them touches.
    const std::vector<std::filesystem::path>& Files() const { return files_; }

private:
    // The file's commands go on the end; *playing holds the files being read, outermost first.
    bool Append(const std::string& text, const std::string& name, const std::string& playedFrom,
                std::vector<std::filesystem::path>* playing, std::string* error);
    bool Play(const std::string& file, const std::string& from, const std::string& playedFrom,
              std::vector<std::filesystem::path>* playing, std::string* error);

    std::string name_;
    std::vector<WalkthroughCommand> commands_;
    std::vector<std::filesystem::path> files_;
};
