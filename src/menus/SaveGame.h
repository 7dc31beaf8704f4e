#pragma once

#include <ctime>
#include <string>

class GameFlags;
class GameHost;
struct GamePlace;
class SequencePlayer;
namespace platform {
class XDataObject;
}

// What a slot's file holds, as the slot screens show it: nothing, a game saved in a room at a
// time (the file's own), or a file that exists but cannot be read as a saved game.
struct SlotSummary {
    enum class State { Empty, Used, Damaged };

    State state = State::Empty;
    std::string roomFile;
    std::time_t savedAt = 0;
};

// A saved game: the return point and every story flag, in an X text file of the game's own two
// templates. Reading plays an action sequence that clears the flags, sets every saved flag and
// the item in hand again, and only then loads the saved place: the room's conditions and its
// camera's scripts see the whole saved story from the start, never a half-restored one.
class SaveGame {
public:
    // Everything is borrowed: the host keeps the return point and the cursor, the player runs
    // the restore sequence.
    SaveGame(GameHost& host, GameFlags& flags, SequencePlayer& sequencePlayer)
        : host_(host),
          flags_(flags),
          sequencePlayer_(sequencePlayer)
    {}

    static bool Exists(const std::string& file);
    // Reads the file's place without restoring anything; says nothing on stderr. A place the
    // host's data does not have makes the file damaged.
    static SlotSummary Summarize(const std::string& file, const GameHost& host);
    // Writes the whole file aside and renames it over the slot, so a failed save (full disk,
    // crash) leaves the old one as it was; false, with a line on stderr, when it failed. A
    // missing directory of the file is made first, readable by the player only.
    bool Write(const std::string& file) const;
    // The same with another place than the return point (the autosave's: where the player is).
    bool Write(const std::string& file, const GamePlace& place) const;
    // Restores the game from the file; a missing, unreadable or malformed file restores
    // nothing (one line on stderr when the file exists).
    void Read(const std::string& file) const;

private:
    // Restores one saved place and its flags; nothing (and a line) when it is unusable.
    // Static: the restore may destroy the SaveGame that started it.
    static void Restore(const GameHost& host, SequencePlayer& player, const std::string& file,
                        const platform::XDataObject& info);

    GameHost& host_;
    GameFlags& flags_;
    SequencePlayer& sequencePlayer_;
};
