/*
 * Lets the player pick one shown inventory item from a row, then plays a command list that depends
 * on the pick. Activate() borrows the inventory's items; while items_ is null the row is empty.
 * The pick lives in selected_ and, by id, in a game flag, from which ChooseShown() finds it again
 * on a later visit. Drawing, hit tests and hot areas take their places from ShownSlots(), so they
 * agree. Confirm(), reached by the button or Enter, checks the pick again before it chooses the
 * list.
 */
#include "inventory/ExecutionItemScript.h"

#include <algorithm>

#include "core/GameConstants.h"
#include "core/ItemTable.h"
#include "core/StoryConstants.h"
#include "gfx/RectangleFrame.h"
#include "gfx/Sprite.h"
#include "gfx/Texture.h"
#include "input/Cursor.h"
#include "inventory/Inventory.h"
#include "scripts/Conversation.h"
#include "sequence/GameHost.h"
#include "state/GameFlag.h"
#include "state/GameFlags.h"

namespace {

constexpr int kConfirmLeft = 735, kConfirmTop = 431, kConfirmRight = 827, kConfirmBottom = 453;
constexpr int kRowBottom = 358;
constexpr int kRowRight = 900;
constexpr int kEnter = 13;
constexpr std::uint32_t kLineMs = 4000;

// Every item that could have been taken; the chosen one is given back after.
constexpr std::int32_t kTakeable[] = {item::kTeleporter, item::kDoll, item::kKnife, item::kDollWithCavity,
                                      item::kDollWithTeleporter};

} // namespace

ExecutionItemScript::ExecutionItemScript(const ScriptContext& context)
    : EventScript(context)
{}

ExecutionItemScript::~ExecutionItemScript() = default;

int ExecutionItemScript::Activate()
{
    Deactivate();
    auto arrow = std::make_unique<Texture>(&Context().device);
    // arrow_ is set only with a device texture behind it; DrawChoice() reads the texture's width
    // on the strength of that.
    if (arrow->Load("arrow.tga") == platform::kOk && arrow->DeviceTexture() != nullptr) arrow_ = std::move(arrow);
    frame_ = std::make_unique<RectangleFrame>(Context().device);
    // The inventory's own list, not a copy: items shown or hidden later change the row at once.
    // The items must outlive selected_, which points at one of them.
    items_ = &Context().inventory.Items();
    arrowX_ = 0;
    ChooseShown();
    return 0;
}

// An item put to use at the desk (the device into the toy) leaves the row: the choice moves to
// one the picture shows.
int ExecutionItemScript::OnFlagsChanged()
{
    if (items_ != nullptr && (selected_ == nullptr || !selected_->IsShown())) ChooseShown();
    return 0;
}

void ExecutionItemScript::ChooseShown()
{
    if (items_ == nullptr) return;
    const GameFlag* kept = Context().flags.Find(story::kDeskChoiceFlag);
    InventoryItem* first = nullptr;
    for (const auto& item : *items_) {
        if (!item->IsShown()) continue;
        if (kept != nullptr && item->Id() == kept->GetValue()) {
            Select(item.get());
            return;
        }
        if (first == nullptr) first = item.get();
    }
    // With an empty row selected_ keeps its old value, which is why Confirm() and Render() check
    // that it is shown.
    if (first != nullptr) Select(first);
}

int ExecutionItemScript::Deactivate()
{
    // selected_ is left as it is; OnStoryReset() is what clears it.
    items_ = nullptr;
    arrow_.reset();
    frame_.reset();
    return 0;
}

void ExecutionItemScript::OnStoryReset()
{
    selected_ = nullptr;
    arrowX_ = 0;
}

std::vector<ExecutionItemScript::ShownSlot> ExecutionItemScript::ShownSlots() const
{
    std::vector<ShownSlot> slots;
    if (items_ == nullptr) return slots;
    for (const auto& item : *items_) {
        if (!item->IsShown()) continue;
        // Counted from the slots filled so far, so hidden items leave no gap: the third one shown
        // starts at 175 + 2 * 128 = 431. A sixth would start at 815 and be cut off at 900 instead
        // of 943.
        const int left = kFirstX + kStep * static_cast<int>(slots.size());
        slots.push_back({item.get(), {left, kItemY, std::min(left + kStep, kRowRight), kRowBottom}});
    }
    return slots;
}

std::optional<int> ExecutionItemScript::ShownIndex(const InventoryItem* item) const
{
    const std::vector<ShownSlot> slots = ShownSlots();
    for (std::size_t k = 0; k < slots.size(); ++k)
        if (slots[k].item == item) return static_cast<int>(k);
    return std::nullopt;
}

InventoryItem* ExecutionItemScript::ItemAt(int x, int y) const
{
    for (const ShownSlot& slot : ShownSlots()) {
        const platform::Rect& r = slot.rect;
        // Neighbouring slots share an edge: x = 303 lies in the first and the second, and the
        // first wins.
        if (x >= r.left && x <= r.right && y >= r.top && y <= r.bottom) return slot.item;
    }
    return nullptr;
}

// The item must not be null, as its id is read for the flag. One outside the row puts arrowX_ at
// the first slot.
void ExecutionItemScript::Select(InventoryItem* item)
{
    selected_ = item;
    // Straight into the flags: no room condition reads the choice.
    Context().flags.Set(story::kDeskChoiceFlag, item->Id());
    arrowX_ = kFirstX + kStep * ShownIndex(item).value_or(0);
}

HotAreas ExecutionItemScript::GetHotAreas() const
{
    HotAreas areas{{{kConfirmLeft, kConfirmTop, kConfirmRight, kConfirmBottom}, HotArea::Kind::Thing}};
    for (const ShownSlot& slot : ShownSlots())
        areas.push_back({slot.rect, HotArea::Kind::Thing});
    return areas;
}

int ExecutionItemScript::HandleMouse()
{
    const Cursor& cursor = Context().cursor;
    const bool inConfirm = CursorIn(kConfirmLeft, kConfirmTop, kConfirmRight, kConfirmBottom);
    const std::int32_t kind = cursor.GetKind();
    // With any other cursor kind a click neither chooses nor confirms.
    if ((kind == game::kNeutralCursorKind || kind == game::kHotCursorKind) && LeftPressed()) {
        if (InventoryItem* item = ItemAt(cursor.GetX(), cursor.GetY())) {
            Select(item);
            return 0;
        }
        if (inConfirm) Confirm();
    }
    if (cursor.HasMoved() && inConfirm) Context().host.SetCursorKind(game::kHotCursorKind);
    return 0;
}

void ExecutionItemScript::OnKeyDown(int key)
{
    if (key == kEnter) Confirm();
}

void ExecutionItemScript::Confirm() const
{
    // A choice kept from an earlier visit may be an item no longer held: it is no choice now.
    if (selected_ == nullptr || !selected_->IsShown())
        Play(NothingChosenList());
    else if (selected_->Id() == item::kTeleporter)
        Play(RefusalList());
    else
        Play(AcceptanceList(selected_->Id()));
}

int ExecutionItemScript::Render()
{
    if (items_ == nullptr) return 0;
    const std::vector<ShownSlot> slots = ShownSlots();
    for (const ShownSlot& slot : slots) {
        // X() belongs to the inventory panel, which draws and hit-tests by it. It is lent to this
        // row for one draw and put back, or the panel's items would end up at the desk's places.
        const std::int32_t x = slot.item->X();
        slot.item->SetX(slot.rect.left);
        slot.item->Render(kItemY);
        slot.item->SetX(x);
    }
    // Over the row, so no picture hides the mark; a choice no longer held has none.
    if (const std::optional<int> chosen = ShownIndex(selected_))
        DrawChoice(slots[static_cast<std::size_t>(*chosen)].rect);
    return 0;
}

void ExecutionItemScript::DrawChoice(const platform::Rect& slot)
{
    // The frame spans the full 128 pixels even where the slot is cut at the row's right end: for
    // the first slot, 175,230 to 302,357.
    if (frame_ != nullptr)
        frame_->Draw(Context().sprite, {slot.left, kItemY, slot.left + kStep - 1, kItemY + kStep - 1}, kChoiceColour);
    if (arrow_ == nullptr) return;
    const auto width = static_cast<std::int32_t>(arrow_->DeviceTexture()->Width());
    // Centred under the picture: a 32-pixel arrow in the first slot goes to 175 + (128 - 32) / 2 =
    // 223.
    arrow_->SetPosition({static_cast<float>(slot.left + (kStep - width) / 2), kArrowY});
    Context().sprite.DrawBlended(arrow_.get());
}

std::vector<SequenceCommand> ExecutionItemScript::RefusalList()
{
    return Conversation(0, 0)
        .Say({{"Personal teleporters are forbidden in the Korvath. The guard doesn't even look up.", kLineMs}},
             Conversation::kWhite)
        .Clear()
        .Commands();
}

std::vector<SequenceCommand> ExecutionItemScript::NothingChosenList()
{
    return Conversation(0, 0)
        .Say({{"My pockets are empty. I go in with nothing, then.", kLineMs, true}}, Conversation::kWhite)
        .Clear()
        .Commands();
}

std::vector<SequenceCommand> ExecutionItemScript::AcceptanceList(std::int32_t chosen)
{
    Conversation list(0, 0);
    // Marking everything used up has to come first: done after the next step, it would take the
    // chosen item too.
    for (std::int32_t id : kTakeable)
        list.SetFlag(static_cast<std::uint32_t>(id), item::kUsedUp);
    // The room changes between the two fades, so the swap happens out of sight.
    return list.SetFlag(static_cast<std::uint32_t>(chosen), item::kHeld)
        .Say({{"The guard takes the rest, nods at the one thing left, and opens the door.", kLineMs}},
             Conversation::kWhite)
        .Clear()
        .Then({.type = CommandType::HideSaveButton})
        .Then({.type = CommandType::FadeOut, .p4 = story::kFadeMs})
        .Then({.type = CommandType::ChangeRoom, .text = "Korvath.x", .p1 = 1, .p2 = 503, .p3 = 545})
        .Then({.type = CommandType::FadeIn, .p4 = story::kFadeMs})
        .Commands();
}
