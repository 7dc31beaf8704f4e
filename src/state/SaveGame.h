#pragma once

#include <string>

class Game;
namespace platform {
class XDataObject;
}

// A saved game: the return point and every story flag, in an X text file of the game's own two
// templates. Reading does not touch the game's state directly: it queues an action sequence that
// clears the flags, loads the saved place and sets every flag again.
class SaveGame {
public:
    // The game is borrowed.
    explicit SaveGame(Game* game)
        : game_(game)
    {}

    static bool Exists(const std::string& file);
    // Writes the whole file aside and renames it over the slot, so a failed save (full disk,
    // crash) leaves the old one as it was; false, with a line on stderr, when it failed.
    bool Write(const std::string& file) const;
    // Restores the game from the file; a missing, unreadable or malformed file restores
    // nothing (one line on stderr when the file exists).
    void Read(const std::string& file) const;

private:
    // Queues the restore sequence of one saved place; nothing (and a line) when it is unusable.
    // Static: the restore may destroy the SaveGame that started it.
    static void Restore(Game* game, const std::string& file, const platform::XDataObject& info);

    Game* game_;
};
