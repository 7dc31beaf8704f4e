#include "inventory/Inventory.h"

#include <algorithm>

#include "app/Game.h"
#include "gfx/Sprite.h"
#include "gfx/Texture.h"
#include "input/Cursor.h"
#include "inventory/CombiningItem.h"
#include "inventory/DollWithTeleporterItem.h"
#include "inventory/PlainItem.h"
#include "platform/Result.h"
#include "state/ExitButton.h"
#include "state/GameFlags.h"
#include "state/LoadButton.h"
#include "state/SaveButton.h"

namespace {

struct ItemEntry {
    std::int32_t id;
    const char* icon;
};

// Created and laid out in this order.
constexpr ItemEntry kItems[] = {
    {11, "Object_Cans.dds"},
    {12, "Object_Wire.dds"},
    {13, "Object_Phone.dds"},
    {14, "Object_Teleporter.dds"},
    {15, "Object_Empty_Container.dds"},
    {16, "Object_Full_Container.dds"},
    {17, "Object_TeddyDoll.dds"},
    {18, "Object_Knife.dds"},
    {19, "Object_TeddyDollCavity.dds"},
    {26, "Object_TeddyDoll.dds"},
};

constexpr ItemCombination kCombinations[] = {
    {11, 12, 13, "The cans are tied to both ends of the wire now. A phone, of sorts."},
    {17, 18, 19, "The knife has cut a small cavity into the stuffed toy."},
};

const ItemCombination* CombinationOf(std::int32_t id)
{
    for (const ItemCombination& combination : kCombinations) {
        if (combination.first == id || combination.second == id) return &combination;
    }
    return nullptr;
}

constexpr std::int32_t kFirstItemKind = 11; // cursor kinds from here on are items in hand
constexpr float kFirstItemX = 100.0f;
constexpr float kItemTop = 50.0f;
constexpr float kItemBottom = 178.0f;
constexpr float kButtonX = 750.0f;
constexpr float kSaveButtonTop = 35.0f;
constexpr float kLoadButtonTop = 95.0f;
constexpr float kExitButtonTop = 155.0f;

} // namespace

Inventory::Inventory(platform::RenderDevice* device, Sprite* sprite, ScreenImage* backBuffer, Cursor* cursor,
                     GameFlags* flags, Game* game)
    : device_(device),
      sprite_(sprite),
      backBuffer_(backBuffer),
      cursor_(cursor),
      flags_(flags),
      game_(game)
{}

Inventory::~Inventory() = default;

bool Inventory::LoadPanel(const std::string& file)
{
    panel_ = std::make_unique<Texture>(device_);
    panel_->Load(file);
    CreateButtons();
    CreateItems();
    Arrange();
    return panel_->DeviceTexture() != nullptr;
}

void Inventory::CreateButtons()
{
    saveButton_ = std::make_unique<SaveButton>(device_, backBuffer_, cursor_, game_);
    loadButton_ = std::make_unique<LoadButton>(device_, backBuffer_, cursor_, game_);
    exitButton_ = std::make_unique<ExitButton>(device_, backBuffer_, cursor_, game_);
    saveButton_->LoadImages("Save_Button.LOC", "Save_ButtonDown.LOC");
    loadButton_->LoadImages("Load_Button.LOC", "Load_ButtonDown.LOC");
    exitButton_->LoadImages("Exit_Button.LOC", "Exit_ButtonDown.LOC");
}

void Inventory::CreateItems()
{
    items_.clear();
    for (const ItemEntry& entry : kItems) {
        std::unique_ptr<InventoryItem> item;
        if (entry.id == DollWithTeleporterItem::kId) {
            item = std::make_unique<DollWithTeleporterItem>(device_, cursor_, sprite_, sequencePlayer_, game_);
        } else if (const ItemCombination* combination = CombinationOf(entry.id)) {
            item = std::make_unique<CombiningItem>(device_, entry.id, cursor_, sprite_, sequencePlayer_, game_,
                                                   *combination);
        } else {
            item = std::make_unique<PlainItem>(device_, entry.id, cursor_, sprite_, sequencePlayer_, game_);
        }
        item->LoadIcon(entry.icon);
        items_.push_back(std::move(item));
    }
}

void Inventory::Arrange()
{
    std::int32_t offset = 0;
    for (const auto& item : items_) {
        item->SetShown(false);
        const GameFlag* flag = flags_ != nullptr ? flags_->Find(item->Id()) : nullptr;
        if (flag != nullptr && flag->GetValue() == 1) {
            item->SetX(offset + static_cast<std::int32_t>(kFirstItemX));
            item->SetShown(true);
            offset += kSlotWidth;
        }
    }
}

bool Inventory::HandleInput()
{
    if (cursor_ == nullptr) return false;
    // Compared as floats: a cursor on the panel's top row counts as above it.
    const float my = static_cast<float>(cursor_->GetY());
    bool handling = false;
    if (cursor_->HasMoved()) {
        if (my <= y_) {
            StartHiding();
            return false;
        }
        StartShowing();
        handling = true;
    }
    if (cursor_->ButtonsChanged()) {
        if (my <= y_) return false;
        handling = true;
    }
    if (!handling) return false;
    // A room's arrow left over from the floor above would cover the buttons and turn a click on
    // an item into a use of the arrow; an item in hand stays in hand.
    if (game_ != nullptr && cursor_->GetKind() < kFirstItemKind) game_->SetCursorKind(0);
    if (saveButton_ != nullptr && saveButton_->IsEnabled()) saveButton_->Update();
    if (loadButton_ != nullptr) loadButton_->Update();
    if (exitButton_ != nullptr) exitButton_->Update();
    ClickItemUnderCursor();
    return true;
}

void Inventory::ClickItemUnderCursor()
{
    const float mx = static_cast<float>(cursor_->GetX());
    const float my = static_cast<float>(cursor_->GetY());
    for (const auto& item : items_) {
        const float left = static_cast<float>(item->X());
        if (item->IsShown() && left <= mx && mx <= left + kSlotWidth && y_ + kItemTop <= my && my <= y_ + kItemBottom) {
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
            if (elapsed < kSlideLimitMs && kShownY < y_) {
                y_ = std::max(slideStartY_ - moved, kShownY);
            } else {
                EndSlide(kShownY);
            }
            break;
        case Slide::Hiding:
            if (elapsed < kSlideLimitMs && kHiddenY > y_) {
                y_ = std::min(slideStartY_ + moved, kHiddenY);
            } else {
                EndSlide(kHiddenY);
            }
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
    if (sprite_ == nullptr || panel_ == nullptr || panel_->DeviceTexture() == nullptr) return;
    Animate();
    panel_->SetPosition({x_, y_});
    sprite_->DrawBlended(panel_.get());
    if (!(kHiddenY > y_)) return;
    DrawButtons();
    for (const auto& item : items_) {
        if (item->IsShown()) item->Render(static_cast<std::int32_t>(y_ + kItemTop));
    }
}

void Inventory::DrawButtons()
{
    const std::pair<Button*, float> buttons[] = {
        {saveButton_.get(), kSaveButtonTop}, {loadButton_.get(), kLoadButtonTop}, {exitButton_.get(), kExitButtonTop}};
    for (const auto& [button, top] : buttons) {
        if (button == nullptr || !button->IsEnabled()) continue;
        button->SetPosition(kButtonX, y_ + top);
        button->Render();
    }
}
