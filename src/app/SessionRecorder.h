#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/Clock.h"

class Game;

// Writes the session being played as a walkthrough file (the language walkthrough_tests reads):
// the cursor's moves, clicks and keys with the game time between them, and the room and camera
// as an expectation after each change. The replay steps the clock a frame of kReplayFrameMs at
// a time; each command is placed so that it acts on the replay's frame nearest its real time,
// never later. The file is rewritten whole at each expectation and at the end, so a session that
// crashes still leaves what it recorded up to its last change of place.
class SessionRecorder {
public:
    static constexpr platform::Milliseconds kReplayFrameMs = 16;
    // A change of place is expected this long after it happened: a replay may reach it a
    // frame or two later than the session did.
    static constexpr platform::Milliseconds kSettleMs = 250;

    explicit SessionRecorder(std::filesystem::path file);

    void Begin(platform::Milliseconds now);
    // A key as the window reported it, before the game sees it.
    void OnKeyDown(int key, bool alt, platform::Milliseconds now);
    // After each update of the game: what the cursor did and where the player is.
    void AfterUpdate(const Game& game, platform::Milliseconds now);
    // The place still to expect goes in, and the file is written.
    void Finish(platform::Milliseconds now);

    const std::string& Text() const { return text_; }
    // False when the file could not be written; the first failure says why on stderr. A link is
    // followed; anything but a regular file (a device, a FIFO) is left as it is.
    bool Save();

private:
    struct Place {
        std::string room;
        std::uint32_t camera = 0;
        bool operator==(const Place&) const = default;
    };

    // Lets the replay run until a command whose action comes `leadFrames` frames after it
    // starts acts at `at`, then counts the command's own frames.
    void CatchUp(platform::Milliseconds at, std::uint32_t leadFrames);
    void Command(const std::string& line, platform::Milliseconds at, std::uint32_t leadFrames, std::uint32_t frames);
    void NotePlace(const Game& game, platform::Milliseconds now);
    void RecordCursor(const Game& game, platform::Milliseconds now);
    void ExpectPlace(platform::Milliseconds at);

    std::filesystem::path file_;
    std::string text_;
    platform::Milliseconds start_ = 0;
    // Game time of the replay's last frame, from the start.
    std::uint64_t replayMs_ = 0;
    std::int32_t x_ = 0, y_ = 0;
    bool buttons_[2] = {false, false};
    std::optional<Place> place_;
    // A change of place not yet written, and when it happened.
    bool placePending_ = false;
    platform::Milliseconds placeChangedAt_ = 0;
    bool failureSaid_ = false;
};
