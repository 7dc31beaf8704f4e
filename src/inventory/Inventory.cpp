/*
 * Slides a panel of buttons and items up and down and routes the mouse to it. LoadPanel() comes
 * first: it builds the buttons and items, and Arrange() then places those whose flag is 1.
 * HandleInput() decides by cursor height whether the panel rises or sinks, and tells its caller
 * whether the mouse was taken; Render() draws at the resulting y_. Animate() works out the height
 * from a slide's start time and start height, so running it from both methods in one frame does
 * not double the speed.
 */
#include "inventory/Inventory.h"

#include <algorithm>

#include "core/GameConstants.h"
#include "core/ItemTable.h"
#include "core/PointInRect.h"
#include "gfx/Sprite.h"
#include "gfx/Texture.h"
#include "input/Cursor.h"
#include "inventory/CombiningItem.h"
#include "inventory/DollWithTeleporterItem.h"
#include "inventory/PlainItem.h"
#include "inventory/TeleporterItem.h"
#include "menus/ExitButton.h"
#include "menus/LoadButton.h"
#include "menus/SaveButton.h"
#include "platform/Result.h"
#include "sequence/GameHost.h"
#include "state/GameFlags.h"

namespace {

constexpr ItemCombination kCombinations[] = {
    {item::kCans, item::kWire, item::kPhone, "The cans are tied to both ends of the wire now. A phone, of sorts."},
    {item::kDoll, item::kKnife, item::kDollWithCavity, "The knife has cut a small cavity into the stuffed toy."},
};

// The result points into the static table and CombiningItem keeps a reference to it, so the table
// must outlive the items. An item in two combinations would know just the first.
const ItemCombination* CombinationOf(std::int32_t id)
{
    for (const ItemCombination& combination : kCombinations)
        if (combination.first == id || combination.second == id) return &combination;
    return nullptr;
}

constexpr float kFirstItemX = 100.0f;
// Heights from the panel's top: with the panel up at 512, the item pictures take 562 to 690.
constexpr float kItemTop = 50.0f;
constexpr float kItemBottom = 178.0f;
constexpr float kButtonX = 750.0f;
constexpr float kSaveButtonTop = 35.0f;
constexpr float kLoadButtonTop = 95.0f;
constexpr float kExitButtonTop = 155.0f;

} // namespace

Inventory::Inventory(const ItemContext& context)
    : context_(context),
      flags_(context.flags)
{}

Inventory::~Inventory() = default;

bool Inventory::LoadPanel(const std::string& file)
{
    panel_ = std::make_unique<Texture>(&context_.device);
    panel_->Load(file);
    CreateButtons();
    CreateItems();
    Arrange();
    return panel_->DeviceTexture() != nullptr;
}

void Inventory::CreateButtons()
{
    saveButton_ = std::make_unique<SaveButton>(context_, context_.sequencePlayer);
    loadButton_ = std::make_unique<LoadButton>(context_, context_.sequencePlayer);
    exitButton_ = std::make_unique<ExitButton>(context_, context_.sequencePlayer);
    saveButton_->LoadImages("Save_Button.LOC", "Save_ButtonDown.LOC");
    loadButton_->LoadImages("Load_Button.LOC", "Load_ButtonDown.LOC");
    exitButton_->LoadImages("Exit_Button.LOC", "Exit_ButtonDown.LOC");
}

void Inventory::CreateItems()
{
    // Deletes the old items, so pointers taken from Items() before this call are dead after it.
    items_.clear();
    for (const item::Entry& entry : item::Table()) {
        std::unique_ptr<InventoryItem> item;
        // Ids with a class of their own are tried before the combinations, so they get that class
        // even if kCombinations names them too.
        if (entry.id == DollWithTeleporterItem::kId)
            item = std::make_unique<DollWithTeleporterItem>(context_);
        else if (entry.id == TeleporterItem::kId)
            item = std::make_unique<TeleporterItem>(context_, flags_);
        else if (const ItemCombination* combination = CombinationOf(entry.id))
            item = std::make_unique<CombiningItem>(context_, entry.id, *combination);
        else
            item = std::make_unique<PlainItem>(context_, entry.id);
        item->LoadIcon(entry.icon);
        items_.push_back(std::move(item));
    }
}

void Inventory::SetEnabled(bool enabled)
{
    enabled_ = enabled;
    // Turned off while up (an ending, the save screen), it would come back up over the view's
    // bottom exits, taking their clicks until the mouse next passed above it.
    if (!enabled) EndSlide(kHiddenY);
}

void Inventory::Arrange()
{
    std::int32_t offset = 0;
    for (const auto& item : items_) {
        // Hidden unless the flag says otherwise, so an item given up since the last call
        // disappears.
        item->SetShown(false);
        const GameFlag* flag = flags_.Find(item->Id());
        if (flag != nullptr && flag->GetValue() == 1) {
            item->SetX(offset + static_cast<std::int32_t>(kFirstItemX));
            item->SetShown(true);
            // Moves on for shown items alone: with just the first and third held, they sit at 100
            // and 228, without a gap.
            offset += kSlotWidth;
        }
    }
}

bool Inventory::HandleInput()
{
    // The panel is not drawn while the cursor is hidden (a list playing): catch its slide up
    // with the clock before asking where it is.
    Animate();
    const Cursor& cursor = context_.cursor;
    // Compared as floats: a cursor on the panel's top row counts as above it.
    const float my = static_cast<float>(cursor.GetY());
    bool handling = false;
    if (cursor.HasMoved()) {
        // Above the panel the mouse belongs to the room, so the answer is false even as the slide
        // down starts.
        if (my <= y_) {
            StartHiding();
            return false;
        }
        StartShowing();
        handling = true;
    }
    // A button change without movement is taken too, but it neither raises nor lowers the panel.
    if (cursor.ButtonsChanged()) {
        if (my <= y_) return false;
        handling = true;
    }
    if (!handling) return false;
    // A room's arrow left over from the floor above would cover the buttons and turn a click on
    // an item into a use of the arrow; an item in hand stays in hand.
    if (cursor.GetKind() < game::kFirstItemCursorKind) context_.host.SetCursorKind(0);
    if (saveButton_ != nullptr && saveButton_->IsEnabled()) saveButton_->Update();
    if (loadButton_ != nullptr) loadButton_->Update();
    if (exitButton_ != nullptr) exitButton_->Update();
    ClickItemUnderCursor();
    return true;
}

void Inventory::ClickItemUnderCursor()
{
    const float mx = static_cast<float>(context_.cursor.GetX());
    const float my = static_cast<float>(context_.cursor.GetY());
    for (const auto& item : items_) {
        const float left = static_cast<float>(item->X());
        if (item->IsShown() &&
            game::InsideInclusive(mx, my, left, y_ + kItemTop, left + kSlotWidth, y_ + kItemBottom)) {
            // One item per click: neighbours share an edge column, x = 228 for the first two, and
            // the earlier one takes it.
            item->OnClick();
            return;
        }
    }
}

void Inventory::StartShowing()
{
    if (kShownY >= y_) return;
    slide_ = Slide::Showing;
    slideStart_ = platform::NowMs();
    // Further mouse moves over the panel restart a slide under way. Taking the present time and
    // height together keeps the motion continuous; the time limit starts afresh as well.
    slideStartY_ = y_;
}

void Inventory::StartHiding()
{
    if (!(kHiddenY > y_)) return;
    slide_ = Slide::Hiding;
    slideStart_ = platform::NowMs();
    slideStartY_ = y_;
}

void Inventory::Animate()
{
    const platform::Milliseconds elapsed = platform::NowMs() - slideStart_;
    const float moved = static_cast<float>(elapsed);
    switch (slide_) {
        case Slide::Showing:
            // One pixel per millisecond: from a start at 700, 100 ms gives 600, and 200 ms gives
            // 500, held at 512. The next call finds the panel there and ends the slide. Past the
            // limit it jumps to the end.
            if (elapsed < kSlideLimitMs && kShownY < y_)
                y_ = std::max(slideStartY_ - moved, kShownY);
            else
                EndSlide(kShownY);
            break;
        case Slide::Hiding:
            if (elapsed < kSlideLimitMs && kHiddenY > y_)
                y_ = std::min(slideStartY_ + moved, kHiddenY);
            else
                EndSlide(kHiddenY);
            break;
        case Slide::None: break;
    }
}

void Inventory::EndSlide(float y)
{
    y_ = y;
    slide_ = Slide::None;
    slideStart_ = 0;
    slideStartY_ = 0.0f;
}

void Inventory::Render()
{
    if (panel_ == nullptr || panel_->DeviceTexture() == nullptr) return;
    Animate();
    panel_->SetPosition({x_, y_});
    context_.sprite.DrawBlended(panel_.get());
    if (!(kHiddenY > y_)) return;
    DrawButtons();
    for (const auto& item : items_)
        if (item->IsShown()) item->Render(static_cast<std::int32_t>(y_ + kItemTop));
}

void Inventory::DrawButtons()
{
    const std::pair<Button*, float> buttons[] = {
        {saveButton_.get(), kSaveButtonTop}, {loadButton_.get(), kLoadButtonTop}, {exitButton_.get(), kExitButtonTop}};
    for (const auto& [button, top] : buttons) {
        if (button == nullptr || !button->IsEnabled()) continue;
        // Set again on every draw, since y_ changes during a slide: with the panel up, the Save
        // button's top is 512 + 35 = 547.
        button->SetPosition(kButtonX, y_ + top);
        button->Render();
    }
}
