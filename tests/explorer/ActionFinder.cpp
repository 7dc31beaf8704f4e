#include "explorer/ActionFinder.h"

#include <algorithm>

#include "app/Game.h"
#include "core/GameConstants.h"
#include "inventory/Inventory.h"
#include "room/CameraView.h"
#include "room/Room.h"
#include "room/RoomData.h"
#include "scripts/ScriptGroup.h"
#include "scripts/ScriptRegistry.h"

namespace {

// The panel's places (its buttons, the row of items), once it is up.
constexpr std::int32_t kPanelOpenY = 760;
constexpr std::int32_t kItemY = 640;
constexpr std::int32_t kItemCentre = Inventory::kSlotWidth / 2;
constexpr std::int32_t kSaveButtonX = 800, kSaveButtonY = 567, kLoadButtonY = 627;
// The first slot of the save and load screens.
constexpr std::int32_t kSlotX = 337, kSlotY = 284;

std::string At(std::int32_t x, std::int32_t y)
{
    return std::to_string(x) + " " + std::to_string(y);
}

std::string Line(const std::string& command, std::int32_t x, std::int32_t y)
{
    return command + " " + At(x, y) + "\n";
}

std::string WaitIdle()
{
    return "waitidle " + std::to_string(ActionFinder::kIdleBoundMs) + "\n";
}

std::vector<std::int32_t> ItemXs(const Game& game)
{
    std::vector<std::int32_t> xs;
    if (const Inventory* inventory = game.GetInventory())
        for (const auto& item : inventory->Items())
            if (item->IsShown()) xs.push_back(item->X() + kItemCentre);
    return xs;
}

// Up from the bottom edge, from a point where the cursor shows nothing but the hand.
std::string OpenPanel(std::int32_t freeX, std::int32_t freeY, std::int32_t x)
{
    return Line("move", freeX, freeY) + Line("move", x, kPanelOpenY) + "wait 300\n";
}

} // namespace

std::vector<ActionFinder::Area> ActionFinder::HotSpots(const Game& game)
{
    std::vector<Area> spots;
    const Room* room = game.GetRoom();
    if (room != nullptr && room->Data() != nullptr && room->Data()->CurrentCamera() != nullptr) {
        for (const auto& region : room->Data()->CurrentCamera()->Regions()) {
            if (!region->IsEnabled()) continue;
            const RegionRecord& r = *region->Record();
            // Regions test their rectangle strictly inside.
            spots.push_back({static_cast<std::int32_t>(r.left) + 1, static_cast<std::int32_t>(r.top) + 1,
                             static_cast<std::int32_t>(r.right) - 1, static_cast<std::int32_t>(r.bottom) - 1});
        }
    }
    if (const ScriptRegistry* registry = game.GetScriptRegistry())
        for (const HotArea& area : registry->GetHotAreas())
            spots.push_back({area.rect.left, area.rect.top, area.rect.right, area.rect.bottom});
    return spots;
}

ActionFinder::Point ActionFinder::FreePoint(const std::vector<Area>& spots)
{
    const auto free = [&](Point p) {
        return std::none_of(spots.begin(), spots.end(), [&](const Area& a) {
            return p.x >= a.left - 2 && p.x <= a.right + 2 && p.y >= a.top - 2 && p.y <= a.bottom + 2;
        });
    };
    // Low and central first, but above the panel when it is up: a move there sends it down.
    for (std::int32_t y = 475; y >= 50; y -= 25)
        for (std::int32_t dx = 0; dx <= 450; dx += 25)
            for (const std::int32_t x : {512 - dx, 512 + dx})
                if (free({x, y})) return {x, y};
    return {512, 40};
}

std::vector<ExplorerAction> ActionFinder::Find(const Game& game, const StoryState& state)
{
    using Kind = ExplorerAction::Kind;
    const std::vector<Area> spots = HotSpots(game);
    std::vector<Point> places;
    for (const Area& a : spots) {
        const Point centre = {(a.left + a.right) / 2, (a.top + a.bottom) / 2};
        if (std::find(places.begin(), places.end(), centre) == places.end()) places.push_back(centre);
    }
    const Point rest = FreePoint(spots);
    // A panel left up (an item's list ran while it was) covers the bottom exits until it is down.
    const bool panelUp = game.GetInventory() != nullptr && game.GetInventory()->Y() < Inventory::kHiddenY;
    const std::string toRest = Line("move", rest.x, rest.y) + (panelUp ? "wait 1600\n" : "");
    std::vector<ExplorerAction> actions;

    // With an item in hand, a click on a place is that item used there, and every other action
    // begins by putting it away: the same state with the hand empty tries all of them, and the
    // right button leads there. Only what does not start from the panel is tried here.
    const bool handEmpty = state.hand == 0;
    for (std::size_t i = 0; i < places.size() && handEmpty; ++i)
        actions.push_back({Kind::Click, "click " + At(places[i].x, places[i].y),
                           toRest + Line("click", places[i].x, places[i].y) + WaitIdle()});

    // The right button puts the item in hand away.
    if (!handEmpty)
        actions.push_back({Kind::Drop, "drop " + std::to_string(state.hand),
                           toRest + "click " + At(rest.x, rest.y) + " right\n" + WaitIdle()});

    if (state.panelEnabled && handEmpty) {
        const std::vector<std::int32_t> xs = ItemXs(game);
        for (std::size_t i = 0; i < xs.size() && i < state.panel.size(); ++i) {
            const std::string take = OpenPanel(rest.x, rest.y, xs[i]) + Line("click", xs[i], kItemY);
            const std::string item = "item " + std::to_string(state.panel[i]) + " on ";
            for (const Point& p : places)
                actions.push_back(
                    {Kind::UseItem, item + At(p.x, p.y),
                     take + Line("move", p.x, p.y) + "wait 500\n" + Line("click", p.x, p.y) + WaitIdle()});
            for (std::size_t j = 0; j < xs.size() && j < state.panel.size(); ++j) {
                if (j == i) continue;
                actions.push_back({Kind::UseItem, item + "item " + std::to_string(state.panel[j]),
                                   take + Line("click", xs[j], kItemY) + WaitIdle()});
            }
        }
    }

    const ScriptRegistry* registry = game.GetScriptRegistry();
    const auto room = game.CurrentRoomId();
    const ScriptGroup* group =
        registry != nullptr && room
            ? registry->FindGroup(static_cast<std::int32_t>(*room), static_cast<std::int32_t>(state.camera))
            : nullptr;
    for (std::int32_t s = 0; group != nullptr && s < group->Count(); ++s) {
        for (const ExplorerInput& input : group->At(s)->GetExplorerInputs()) {
            std::string commands;
            for (std::size_t k = 0; k < input.erase; ++k)
                commands += "key Backspace\n";
            if (!input.typed.empty()) commands += "type \"" + input.typed + "\"\nkey Enter\n" + WaitIdle();
            for (const ExplorerInput::Click& click : input.clicks)
                commands += Line("click", click.x, click.y) + WaitIdle();
            if (input.waitMs != 0) commands += toRest + "wait " + std::to_string(input.waitMs) + "\n" + WaitIdle();
            const std::string label = !input.typed.empty()    ? "type " + input.typed
                                      : !input.clicks.empty() ? std::to_string(input.clicks.size()) + " clicks"
                                                              : "wait " + std::to_string(input.waitMs);
            actions.push_back({Kind::Input, label, commands});
        }
    }

    actions.push_back({Kind::Wait, "wait", toRest + "wait " + std::to_string(kWaitMs) + "\n" + WaitIdle()});

    // A script's button under the panel's Save or Load takes the click: there the panel
    // saves nothing, and the player saves elsewhere.
    const auto underScript = [&](std::int32_t x, std::int32_t y) {
        const ScriptRegistry* registry = game.GetScriptRegistry();
        if (registry == nullptr) return false;
        const HotAreas areas = registry->GetHotAreas();
        return std::any_of(areas.begin(), areas.end(), [&](const HotArea& a) {
            return x >= a.rect.left && x <= a.rect.right && y >= a.rect.top && y <= a.rect.bottom;
        });
    };
    const bool panelButtonsFree = !underScript(kSaveButtonX, kSaveButtonY) && !underScript(kSaveButtonX, kLoadButtonY);
    if (state.panelEnabled && state.saveShown && state.hand == 0 && panelButtonsFree) {
        const std::string save = OpenPanel(rest.x, rest.y, kSaveButtonX) + Line("click", kSaveButtonX, kSaveButtonY) +
                                 WaitIdle() + Line("click", kSlotX, kSlotY) + WaitIdle();
        const std::string load = OpenPanel(rest.x, rest.y, kSaveButtonX) + Line("click", kSaveButtonX, kLoadButtonY) +
                                 WaitIdle() + Line("click", kSlotX, kSlotY) + WaitIdle();
        actions.push_back({Kind::SaveAndLoad, "save and load", save + load});
    }
    return actions;
}
