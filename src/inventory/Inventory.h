#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/GameConstants.h"
#include "platform/Clock.h"

#include "inventory/InventoryItem.h"

class Button;
class GameFlags;
class ScreenImage;
class Texture;

// The panel at the bottom of the screen: slides up while the cursor is on it, shows the items
// whose flag is 1 and the Save, Load and Exit buttons.
class Inventory {
public:
    static constexpr float kShownY = 512.0f;
    static constexpr float kHiddenY = static_cast<float>(game::kPanelSunkTop);
    static constexpr platform::Milliseconds kSlideLimitMs = 1500;
    static constexpr std::int32_t kSlotWidth = 128;

    enum class Slide { None, Hiding, Showing };

    // Everything is borrowed; the items get the context.
    Inventory(const ItemContext& context, ScreenImage& backBuffer, GameFlags& flags);
    ~Inventory();
    Inventory(const Inventory&) = delete;
    Inventory& operator=(const Inventory&) = delete;

    // Loads the panel image and makes the buttons and the items; false when the image did not
    // load, which leaves a panel that is neither animated nor drawn.
    bool LoadPanel(const std::string& file);
    // Lays the owned items out left to right, in table order.
    void Arrange();
    // True when the panel took this frame's mouse (the room then does not get it).
    bool HandleInput();
    // Animates the slide, then draws the panel, its buttons and items.
    void Render();

    // Slides down, as when the cursor leaves it upwards; a slide down already under way goes on.
    void Sink()
    {
        if (slide_ != Slide::Hiding) StartHiding();
    }
    void SetEnabled(bool enabled);
    bool IsEnabled() const { return enabled_; }
    Button* GetSaveButton() const { return saveButton_.get(); }
    float Y() const { return y_; }
    Slide SlideState() const { return slide_; }
    const std::vector<std::unique_ptr<InventoryItem>>& Items() const { return items_; }

private:
    void CreateButtons();
    void CreateItems();
    void StartShowing();
    void StartHiding();
    void Animate();
    void EndSlide(float y);
    void ClickItemUnderCursor();
    void DrawButtons();

    std::unique_ptr<Texture> panel_;
    ItemContext context_;
    ScreenImage& backBuffer_;
    GameFlags& flags_;
    std::unique_ptr<Button> saveButton_;
    std::unique_ptr<Button> loadButton_;
    std::unique_ptr<Button> exitButton_;
    std::vector<std::unique_ptr<InventoryItem>> items_;
    bool enabled_ = true;
    Slide slide_ = Slide::None;
    platform::Milliseconds slideStart_ = 0;
    float slideStartY_ = 0.0f;
    float x_ = 0.0f;
    float y_ = kHiddenY;
};
