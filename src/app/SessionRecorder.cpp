#include "app/SessionRecorder.h"

#include <algorithm>

#include "app/Game.h"
#include "app/VirtualKeys.h"
#include "input/Cursor.h"
#include "platform/AtomicFile.h"
#include "platform/Log.h"
#include "platform/Platform.h"
#include "room/Room.h"
#include "room/RoomRecords.h"

namespace {

// The longest wait a walkthrough line may hold.
constexpr std::uint64_t kLongestWaitMs = 3600000;
// Indexed by button like buttons_: button 0 adds nothing to the click line, button 1 adds "
// right".
constexpr const char* kButtonNames[] = {"", " right"};

// Puts a backslash before quotes and backslashes, so a"b is written as "a\"b" and the closing
// quote stays unambiguous.
std::string Quoted(const std::string& text)
{
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

} // namespace

SessionRecorder::SessionRecorder(std::filesystem::path file)
    : file_(std::move(file))
{}

void SessionRecorder::Begin(platform::Milliseconds now)
{
    start_ = now;
    text_ =
        "# A session recorded by korvath --record, from the start of the game.\n"
        "# walkthrough_tests FILE plays it back.\n";
}

void SessionRecorder::CatchUp(platform::Milliseconds at, std::uint32_t leadFrames)
{
    const std::uint64_t target = static_cast<platform::Milliseconds>(at - start_);
    const std::uint64_t acting = replayMs_ + std::uint64_t{leadFrames} * kReplayFrameMs;
    // Less than one whole frame is missing, so no wait is written. Returning here also keeps the
    // unsigned subtraction below from wrapping when the replay is already ahead.
    if (target < acting + kReplayFrameMs) return;
    // Rounded down to whole frames. With replayMs_ 160, one lead frame and a target of 250, acting
    // is 176, the gap of 74 gives a wait of 64, and the command acts at 240.
    std::uint64_t wait = (target - acting) / kReplayFrameMs * kReplayFrameMs;
    replayMs_ += wait;
    // A long pause is split into several lines, each within the limit and a whole number of
    // frames.
    while (wait > 0) {
        const std::uint64_t part = std::min(wait, kLongestWaitMs / kReplayFrameMs * kReplayFrameMs);
        text_ += "wait " + std::to_string(part) + "\n";
        wait -= part;
    }
}

void SessionRecorder::Command(const std::string& line, platform::Milliseconds at, std::uint32_t leadFrames,
                              std::uint32_t frames)
{
    CatchUp(at, leadFrames);
    text_ += line + "\n";
    replayMs_ += std::uint64_t{frames} * kReplayFrameMs;
}

void SessionRecorder::OnKeyDown(int key, bool alt, platform::Milliseconds now)
{
    // Escape ends the session; the window's own keys (full screen, screenshots) change no play.
    if (key == platform::kKeyEscape || key == platform::kKeyF12) return;
    const std::optional<std::string> name = VirtualKeys::NameOf(key);
    // Written as a comment line, which takes no replay time: Alt+Enter becomes "Alt+Return" there,
    // and a key without a name is given by its code.
    if (alt || !name) {
        text_ += "# a key left out: " + (alt ? "Alt+" + name.value_or("?") : "code " + std::to_string(key)) + "\n";
        return;
    }
    // The replay hands a key to the game on the frame of the command.
    Command("key " + *name, now, 1, 1);
}

void SessionRecorder::AfterUpdate(const Game& game, platform::Milliseconds now)
{
    // The cursor goes first, so a click that changed the place stands before the expectation it
    // leads to.
    RecordCursor(game, now);
    NotePlace(game, now);
    if (placePending_ && static_cast<platform::Milliseconds>(now - placeChangedAt_) >= kSettleMs) ExpectPlace(now);
}

void SessionRecorder::RecordCursor(const Game& game, platform::Milliseconds now)
{
    const Cursor* cursor = game.GetCursor();
    if (!cursor) return;
    const std::int32_t x = cursor->GetX(), y = cursor->GetY();
    const std::string at = std::to_string(x) + " " + std::to_string(y);
    bool clicked = false;
    for (int button = 0; button < 2; ++button) {
        const bool down = cursor->IsButtonDown(button);
        // A click moves, presses on its second frame and lets go on its third; the real
        // release, later, has nothing left to do.
        if (down && !buttons_[button]) {
            Command("click " + at + kButtonNames[button], now, 2, 3);
            clicked = true;
        }
        buttons_[button] = down;
    }
    // A click line already holds the position, so a move is written only when no button went down
    // in this update.
    if (!clicked && (x != x_ || y != y_)) Command("move " + at, now, 1, 1);
    x_ = x;
    y_ = y;
}

void SessionRecorder::NotePlace(const Game& game, platform::Milliseconds now)
{
    const Room* room = game.GetRoom();
    const RoomInfoRecord* header = room ? room->Header() : nullptr;
    const CameraRecord* camera = room ? room->CurrentCameraRecord() : nullptr;
    if (!header || !camera) return;
    const Place place{header->file, camera->cameraId};
    // place_ starts empty, so the first place counts as a change. Another change within kSettleMs
    // restarts the wait, and the place passed through is never expected.
    if (place_ == place) return;
    place_ = place;
    placePending_ = true;
    placeChangedAt_ = now;
}

void SessionRecorder::ExpectPlace(platform::Milliseconds at)
{
    // Needs a noted place, since place_ is dereferenced. An expectation adds no frames to the
    // replay's time.
    CatchUp(at, 0);
    text_ += "expect room " + Quoted(place_->room) + " camera " + std::to_string(place_->camera) + "\n";
    placePending_ = false;
    Save();
}

void SessionRecorder::Finish(platform::Milliseconds now)
{
    // A session that ends 100 ms after a change still expects the place at 250 ms. The replay is
    // then past `now`, and the CatchUp below adds nothing.
    if (placePending_) ExpectPlace(std::max<platform::Milliseconds>(now, placeChangedAt_ + kSettleMs));
    // The replay runs as long as the session did: what was still under way ends there too.
    CatchUp(now, 0);
    Save();
}

bool SessionRecorder::Save()
{
    std::string error;
    if (platform::WriteFileAtomically(file_.string(), text_, &error)) return true;
    // The file is written again at every change of place: one line says it.
    if (!failureSaid_) platform::LogFileError(file_.string(), "the session is not recorded (" + error + ")");
    failureSaid_ = true;
    return false;
}
