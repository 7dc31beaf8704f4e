#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "sequence/GameHost.h"

class GameFlags;
class SequencePlayer;

// The game as the player last had it: a fifth file beside the four slots, never one of them,
// written whole or not at all as they are. Continue on the main menu loads it.
class Autosave {
public:
    static constexpr const char* kFile = "AUTOSAVE.X";

    // Borrowed: the host knows the saves directory and the place, the player runs a restore.
    Autosave(GameHost& host, GameFlags& flags, SequencePlayer& sequencePlayer)
        : host_(host),
          flags_(flags),
          sequencePlayer_(sequencePlayer)
    {}

    std::string Path() const;
    // Writes the place and every flag; false (with a line on stderr) when it could not.
    bool Write(const GamePlace& place);
    // Whether the file holds this room and camera and the flags as they are now: the same game,
    // wherever in the picture the player stands.
    bool IsCurrent(const GamePlace& place) const;
    // The room file of the last write this run; empty before one.
    std::string WrittenRoom() const { return written_ ? written_->roomFile : std::string(); }
    // Whether Continue has a game to load. A damaged file is named on stderr, once, and ignored.
    bool CanContinue();
    void Continue() const;

private:
    struct Snapshot {
        std::string roomFile;
        std::int32_t camera = 0;
        std::vector<std::pair<std::int32_t, std::int32_t>> flags;
        bool operator==(const Snapshot&) const = default;
    };
    Snapshot Take(const GamePlace& place) const;

    GameHost& host_;
    GameFlags& flags_;
    SequencePlayer& sequencePlayer_;
    std::optional<Snapshot> written_;
    bool damageReported_ = false;
};
