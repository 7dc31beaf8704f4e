/*
 * Plays a parsed walkthrough on the real game over the headless platform. Run hands the commands
 * one by one to Execute, which picks the method for each. Those that act or wait feed input to the
 * platform and advance the game through Frame; the expectations only read the game's state and run
 * no frame. Each method returns false with a reason, and Run puts the place in the script before
 * it. Start has to come before Run, and once the game has quit every further command fails.
 */
#include "walkthroughs/WalkthroughRunner.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "app/Game.h"
#include "input/Cursor.h"
#include "input/TextDisplay.h"
#include "inventory/Inventory.h"
#include "inventory/InventoryItem.h"
#include "model/Character.h"
#include "platform/headless/HeadlessRenderDevice.h"
#include "room/Room.h"
#include "room/RoomRecords.h"
#include "sequence/SequencePlayer.h"
#include "state/GameFlags.h"

namespace {

std::string Quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

} // namespace

WalkthroughRunner::WalkthroughRunner()
    : shell_(&platform_)
{}

void WalkthroughRunner::Start()
{
    shell_.Start({}, PlayersSettings());
}

Settings WalkthroughRunner::PlayersSettings()
{
    // KORVATH_TEXT_SPEED=slow|normal|fast plays the walkthroughs at that pace of the lines.
    const char* speed = std::getenv("KORVATH_TEXT_SPEED");
    // Unset and empty both mean the default settings.
    if (!speed || !*speed) return {};
    // The value is set into a small settings text, so ParseSettings decides which speeds exist.
    // One it refuses is reported on stderr and the run goes on with the defaults.
    core::Outcome<Settings> settings = ParseSettings("{\"version\": 2, \"textSpeed\": \"" + std::string(speed) + "\"}");
    if (!settings) {
        std::fprintf(stderr, "KORVATH_TEXT_SPEED: %s; the normal pace is used\n", settings.Reason().c_str());
        return {};
    }
    return settings.TakeValue();
}

// Stops at the first command that fails, with a message such as "t.walk:1: key Escape: the game
// has quit". On success *failure is left untouched.
bool WalkthroughRunner::Run(const WalkthroughScript& script, std::string* failure)
{
    for (const WalkthroughCommand& command : script.Commands()) {
        std::string why;
        if (!Execute(command, &why)) {
            *failure = command.file + ":" + std::to_string(command.line) + ": " + command.source + ": " + why;
            if (!command.playedFrom.empty()) *failure += " (played from " + command.playedFrom + ")";
            return false;
        }
    }
    return true;
}

bool WalkthroughRunner::Execute(const WalkthroughCommand& command, std::string* why)
{
    // The methods called below use GetGame() without asking again, so this check has to come
    // first.
    if (!GetGame()) {
        *why = "the game has quit";
        return false;
    }
    switch (command.action) {
        case WalkthroughAction::Move: return MoveTo(command.x, command.y, why);
        case WalkthroughAction::Click: return Click(command, why);
        case WalkthroughAction::Key:
        case WalkthroughAction::Type: return PressKeys(command, why);
        case WalkthroughAction::Wait: return RunFor(command.ms, why);
        case WalkthroughAction::WaitIdle: return WaitIdle(command.ms, why);
        case WalkthroughAction::WaitText: return WaitText(command, why);
        case WalkthroughAction::ExpectFlag: return ExpectFlag(command, why);
        case WalkthroughAction::ExpectRoom: return ExpectRoom(command, why);
        case WalkthroughAction::ExpectText: return ExpectText(command, why);
        case WalkthroughAction::ExpectCursor: return ExpectCursor(command, why);
        case WalkthroughAction::ExpectPlayer: return ExpectPlayer(command, why);
        case WalkthroughAction::ExpectPanel: return ExpectPanel(command, why);
    }
    *why = "unknown command";
    return false;
}

// One turn of the program's loop: the clock moves on, the events that wait are handled, then
// one update and one rendered frame run.
bool WalkthroughRunner::Frame(std::string* why)
{
    platform_.AdvanceClock(kFrameMs);
    // A Step need not draw, so it steps until the device has counted another clear. The clock
    // stands still meanwhile, so a frame is kFrameMs of game time however many steps it takes.
    const std::uint32_t drawn = platform_.HeadlessDevice().ClearCount();
    while (shell_.IsRunning() && platform_.HeadlessDevice().ClearCount() == drawn)
        shell_.Step();
    ++frames_;
    // After false there is no game any more, so callers return at once and do not touch GetGame().
    if (GetGame()) return true;
    *why = "the game has quit";
    return false;
}

bool WalkthroughRunner::RunFor(std::uint32_t ms, std::string* why)
{
    // Runs whole frames, so the time is rounded up: with frames of 16 ms, a wait of 100 would run
    // 7 of them, 112 ms. A wait of 0 runs none.
    for (std::uint32_t elapsed = 0; elapsed < ms; elapsed += kFrameMs)
        if (!Frame(why)) return false;
    return true;
}

bool WalkthroughRunner::MoveTo(std::int32_t x, std::int32_t y, std::string* why)
{
    const Cursor* cursor = GetGame()->GetCursor();
    // The platform takes movement, not a position, so the way from the present position is sent.
    platform_.MoveMouse(x - cursor->GetX(), y - cursor->GetY());
    if (!Frame(why)) return false;
    cursor = GetGame()->GetCursor();
    // A cursor that did not arrive fails the command, so Click does not press at another spot.
    if (cursor->GetX() == x && cursor->GetY() == y) return true;
    *why = "the cursor stopped at " + std::to_string(cursor->GetX()) + " " + std::to_string(cursor->GetY());
    return false;
}

bool WalkthroughRunner::Click(const WalkthroughCommand& command, std::string* why)
{
    if (!MoveTo(command.x, command.y, why)) return false;
    platform_.SetButton(command.button, true);
    // The press and the release get a frame each, so the game sees the button down before it comes
    // up.
    if (!Frame(why)) return false;
    platform_.SetButton(command.button, false);
    return Frame(why);
}

bool WalkthroughRunner::PressKeys(const WalkthroughCommand& command, std::string* why)
{
    // One frame for each key, so typed characters reach the game one after another.
    for (int key : command.keys) {
        platform_.PressKey(key);
        if (!Frame(why)) return false;
    }
    return true;
}

// Also used on recorded sessions, which run without this class's frames. A game with no sequence
// player or no player character counts as not busy in that respect, so a menu can be idle too.
bool WalkthroughRunner::IsIdle(const Game& game)
{
    const bool sequenceRuns = game.GetSequencePlayer() && game.GetSequencePlayer()->IsRunning();
    const bool walking = game.GetPlayer() && game.GetPlayer()->IsWalking();
    // A quit asked for in this frame ends the game at the start of the next: not idle yet.
    return game.GetCursor()->IsShown() && !sequenceRuns && !walking && !game.IsQuitRequested();
}

bool WalkthroughRunner::WaitIdle(std::uint32_t ms, std::string* why)
{
    // Looks before the first frame, so a game that is already idle passes without time moving on.
    for (std::uint32_t elapsed = 0; !IsIdle(*GetGame()); elapsed += kFrameMs) {
        if (elapsed >= ms) {
            const bool walking = GetGame()->GetPlayer() && GetGame()->GetPlayer()->IsWalking();
            *why = std::string("still busy after ") + std::to_string(ms) + " ms (" +
                   (GetGame()->GetCursor()->IsShown() ? "" : "cursor hidden, ") +
                   (walking ? "player walking" : "player standing") + ")";
            return false;
        }
        if (!Frame(why)) return false;
    }
    // Called while the game still stands at this stop, before the next command can change
    // anything.
    if (onIdle_) onIdle_(*GetGame());
    return true;
}

bool WalkthroughRunner::WaitText(const WalkthroughCommand& command, std::string* why)
{
    // The whole text must match. The limit is checked between frames: with frames of 16 ms and a
    // limit of 50, it looks at 0, 16, 32, 48 and 64 ms and gives up at 64.
    for (std::uint32_t elapsed = 0; GetGame()->GetTextDisplay()->GetText() != command.text; elapsed += kFrameMs) {
        if (elapsed >= command.ms) {
            *why = "after " + std::to_string(elapsed) + " ms the text is " +
                   Quoted(GetGame()->GetTextDisplay()->GetText());
            return false;
        }
        if (!Frame(why)) return false;
    }
    return true;
}

bool WalkthroughRunner::ExpectFlag(const WalkthroughCommand& command, std::string* why) const
{
    const GameFlag* flag = GetGame()->GetFlags()->Find(command.flagKey);
    // A missing flag becomes an empty value and so matches a command that expects it absent; a
    // flag that is there with value 0 does not.
    const std::optional<std::int32_t> actual = flag ? std::optional<std::int32_t>(flag->GetValue()) : std::nullopt;
    if (actual == command.flagValue) return true;
    *why = "flag " + std::to_string(command.flagKey) + " is " + (actual ? std::to_string(*actual) : "none");
    return false;
}

bool WalkthroughRunner::ExpectRoom(const WalkthroughCommand& command, std::string* why) const
{
    const Room* room = GetGame()->GetRoom();
    const RoomInfoRecord* header = room ? room->Header() : nullptr;
    const CameraRecord* camera = room ? room->CurrentCameraRecord() : nullptr;
    if (!header || !camera) {
        *why = "no room is loaded";
        return false;
    }
    // The file name must match in case too; a command without a camera accepts any.
    if (header->file == command.text && (!command.camera || camera->cameraId == *command.camera)) return true;
    *why = "the room is " + Quoted(header->file) + " camera " + std::to_string(camera->cameraId);
    return false;
}

bool WalkthroughRunner::ExpectText(const WalkthroughCommand& command, std::string* why) const
{
    const std::string& actual = GetGame()->GetTextDisplay()->GetText();
    if (actual == command.text) return true;
    *why = "the text is " + Quoted(actual);
    return false;
}

bool WalkthroughRunner::ExpectCursor(const WalkthroughCommand& command, std::string* why) const
{
    const std::int32_t actual = GetGame()->GetCursor()->GetKind();
    if (actual == command.cursorKind) return true;
    *why = "the cursor kind is " + std::to_string(actual);
    return false;
}

bool WalkthroughRunner::ExpectPlayer(const WalkthroughCommand& command, std::string* why) const
{
    Point2 at;
    if (!GetGame()->GetPlayer() || !GetGame()->GetPlayer()->GetScreenPosition(&at)) {
        *why = "the player is nowhere on screen";
        return false;
    }
    // Each axis is checked on its own, limits included: a tolerance of 5 around 100 200 accepts x
    // from 95 to 105 and y from 195 to 205.
    if (std::fabs(at.x - static_cast<float>(command.x)) <= static_cast<float>(command.tolerance) &&
        std::fabs(at.y - static_cast<float>(command.y)) <= static_cast<float>(command.tolerance))
        return true;
    *why = "the player stands at " + std::to_string(std::lround(at.x)) + " " + std::to_string(std::lround(at.y));
    return false;
}

bool WalkthroughRunner::ExpectPanel(const WalkthroughCommand& command, std::string* why) const
{
    const Inventory* inventory = GetGame()->GetInventory();
    if (!inventory) {
        *why = "the game has no inventory panel";
        return false;
    }
    // Borrowed pointers: the inventory keeps the items, and no frame runs here that could change
    // them.
    std::vector<const InventoryItem*> shown;
    for (const auto& item : inventory->Items())
        if (item->IsShown()) shown.push_back(item.get());
    // The inventory's own order need not be the order on screen, so the items are sorted by X;
    // those at the same X keep their order. Item 7 at X 300 and item 4 at X 100 give "4 7".
    std::stable_sort(shown.begin(), shown.end(),
                     [](const InventoryItem* a, const InventoryItem* b) { return a->X() < b->X(); });
    std::vector<std::int32_t> ids;
    std::string listed;
    for (const InventoryItem* item : shown) {
        ids.push_back(item->Id());
        listed += " " + std::to_string(item->Id());
    }
    // Order and number must both match, and an empty list matches a panel that shows nothing.
    if (ids == command.items) return true;
    *why = "the panel shows" + (listed.empty() ? std::string(" nothing") : listed);
    return false;
}
