#pragma once

#include <array>
#include <memory>
#include <string>

#include "menus/MenuScreen.h"
#include "menus/SaveGame.h"

class RectangleFrame;
class ScreenImage;
class Texture;

// A menu screen of four save slots. Save screens offer every slot; load screens only those
// whose file existed when the screen became active (read afresh on every visit). A used slot
// shows where and when its game was saved, a damaged one says so, an empty one is left to the
// background's empty frame; the slot under the cursor lights its lines.
class SlotScreen : public MenuScreen {
public:
    static constexpr int kSlotCount = 4;

    ~SlotScreen() override;

    int Activate() override;
    int Deactivate() override;
    int Render() override;
    // The offered slots, and the way back where the screen has one.
    HotAreas GetHotAreas() const override;

    static constexpr std::uint32_t kLineColour = 0xFFC8F0DCu;
    static constexpr std::uint32_t kHoverColour = 0xFFFFE8A0u;
    static constexpr std::uint32_t kDamagedColour = 0xFFFF8A70u;
    static constexpr std::uint32_t kPictureBandColour = 0xB0000000u;

    static const char* SlotFile(int slot);
    // What each slot held when the screen became active.
    const SlotSummary& Summary(int slot) const { return summaries_[static_cast<std::size_t>(slot)]; }
    // The two lines a slot shows (a used slot: the room as players call it, and the local date
    // and time of the save); empty lines for an empty slot.
    static std::array<std::string, 2> SlotLines(const SlotSummary& summary);
    // The slot's file in the game's saves directory.
    std::string SlotPath(int slot) const;
    // Whether a used slot shows the picture saved with it (an older save has none).
    bool HasPicture(int slot) const { return pictures_[static_cast<std::size_t>(slot)] != nullptr; }

protected:
    enum class Offer { EverySlot, ExistingSlots };

    SlotScreen(const ScriptContext& context, Offer offer);

    // The first offered slot under the cursor, or -1.
    int SlotUnderCursor() const;
    // On a click on an offered slot, reads it (its restore sequence takes over); true if so.
    bool LoadClickedSlot() const;
    // The save and load screens reached from the panel share one back area.
    static constexpr platform::Rect kBackArea{225, 629, 325, 656};
    bool CursorInBackArea() const { return CursorIn(kBackArea.left, kBackArea.top, kBackArea.right, kBackArea.bottom); }
    // The main menu's load screen goes back through the room's own region instead.
    virtual bool HasBackArea() const { return true; }
    SaveGame* Saves() const { return saveGame_.get(); }

private:
    bool Offered(int slot) const
    {
        return offer_ == Offer::EverySlot || Summary(slot).state != SlotSummary::State::Empty;
    }
    void DrawLines(int slot, bool hovered) const;
    void LoadPictures();
    void DrawPicture(int slot) const;

    std::unique_ptr<SaveGame> saveGame_;
    std::unique_ptr<ScreenImage> slotImage_;
    std::unique_ptr<RectangleFrame> hoverFrame_;
    std::array<std::unique_ptr<Texture>, kSlotCount> pictures_;
    std::array<SlotSummary, kSlotCount> summaries_{};
    Offer offer_;
};
