/*
 * Reduces a running game to a text key, by which StoryGraph merges states, and to walkthrough
 * lines that describe the same state. Read collects the place, hand, panel, flags and puzzle
 * states through the helpers above it and writes both texts. The key tells more than the
 * expectations: hand, buttons and puzzles stand only in the key. Whatever is added to the key
 * splits states that used to merge, so nothing that changes by itself with time may go in raw.
 */
#include "explorer/StoryState.h"

#include <algorithm>
#include <map>

#include "app/Game.h"
#include "core/GameConstants.h"
#include "core/StoryConstants.h"
#include "input/Cursor.h"
#include "inventory/Inventory.h"
#include "menus/Button.h"
#include "room/Room.h"
#include "scripts/ScriptRegistry.h"
#include "state/GameFlags.h"

namespace {

// Flag 1 follows the cursor over every hot spot, and the countdown's flags follow the clock:
// the hand stands for the first, and whether the countdown began for the others.
bool IsClockFlag(std::int32_t key)
{
    return key == static_cast<std::int32_t>(story::kCountdownStartFlag) ||
           key == static_cast<std::int32_t>(story::kCountdownLeftFlag);
}

std::map<std::int32_t, std::int32_t> StoryFlags(const GameFlags& flags)
{
    // Sorted by flag number, so the same flags give the same key in whatever order the list holds
    // them.
    std::map<std::int32_t, std::int32_t> values;
    for (const GameFlag* flag = flags.First(); flag != nullptr; flag = flag->Next())
        if (flag->GetKey() != game::kCursorFlag) values.emplace(flag->GetKey(), flag->GetValue());
    return values;
}

StateKind KindOf(const std::string& room, std::uint32_t camera)
{
    // The closing cards are cameras of the menu's room, so the room alone cannot tell an ending
    // from the menu.
    if (room != game::kMenuRoomFile) return StateKind::Playing;
    if (camera == game::kEscapedCamera) return StateKind::Escaped;
    if (camera == game::kExecutedCamera || camera == game::kStrandedCamera) return StateKind::Lost;
    return StateKind::Menu;
}

std::vector<std::int32_t> ShownItems(const Inventory& inventory)
{
    std::vector<const InventoryItem*> shown;
    for (const auto& item : inventory.Items())
        if (item->IsShown()) shown.push_back(item.get());
    // The place on screen counts, not the place in the inventory; items at the same X keep their
    // inventory order.
    std::stable_sort(shown.begin(), shown.end(),
                     [](const InventoryItem* a, const InventoryItem* b) { return a->X() < b->X(); });
    std::vector<std::int32_t> ids;
    for (const InventoryItem* item : shown)
        ids.push_back(item->Id());
    return ids;
}

std::string PuzzleStates(const ScriptRegistry& registry)
{
    std::string states;
    for (const auto& group : registry.Groups()) {
        for (std::int32_t i = 0; i < group->Count(); ++i) {
            const std::string state = group->At(i)->PuzzleState();
            // Scripts without a puzzle state are left out, but i still counts them, so each entry
            // keeps its script's place in the group.
            if (state.empty()) continue;
            states += " " + std::to_string(group->Room()) + "." + std::to_string(group->Camera()) + "." +
                      std::to_string(i) + "(" + state + ")";
        }
    }
    return states;
}

} // namespace

StoryState StoryState::Read(const Game& game)
{
    StoryState state;
    const Room* room = game.GetRoom();
    // Without a room or a current camera the name stays empty and the camera 0.
    if (room != nullptr && room->Header() != nullptr && room->CurrentCameraRecord() != nullptr) {
        state.room = room->Header()->file;
        state.camera = room->CurrentCameraRecord()->cameraId;
    }
    state.kind = KindOf(state.room, state.camera);
    const std::int32_t kind = game.GetCursor()->GetKind();
    // Kinds below the first item's hold no item and count as an empty hand.
    state.hand = kind >= game::kFirstItemCursorKind ? kind : 0;
    if (const Inventory* inventory = game.GetInventory()) {
        state.panel = ShownItems(*inventory);
        state.panelEnabled = inventory->IsEnabled();
        state.saveShown = inventory->GetSaveButton() != nullptr && inventory->GetSaveButton()->IsEnabled();
    }

    state.key =
        state.room + " camera " + std::to_string(state.camera) + " hand " + std::to_string(state.hand) + " panel";
    for (std::int32_t id : state.panel)
        state.key += " " + std::to_string(id);
    state.key += std::string(state.panelEnabled ? " on" : " off") + (state.saveShown ? " save" : " nosave") + " flags";
    state.expectations = "expect room \"" + state.room + "\" camera " + std::to_string(state.camera) + "\n";
    for (const auto& [key, value] : StoryFlags(*game.GetFlags())) {
        // A countdown flag at 250 or at 90 is written as on, so a running clock makes no new
        // states; at 0 it stays 0.
        state.key +=
            " " + std::to_string(key) + "=" + (IsClockFlag(key) ? (value != 0 ? "on" : "0") : std::to_string(value));
        if (!IsClockFlag(key))
            state.expectations += "expect flag " + std::to_string(key) + " " + std::to_string(value) + "\n";
    }
    if (const ScriptRegistry* registry = game.GetScriptRegistry()) state.key += " puzzles" + PuzzleStates(*registry);

    state.expectations += "expect panel";
    if (state.panel.empty()) state.expectations += " none";
    for (std::int32_t id : state.panel)
        state.expectations += " " + std::to_string(id);
    state.expectations += "\n";
    return state;
}
