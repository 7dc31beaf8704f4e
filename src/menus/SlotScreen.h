#pragma once

#include <array>
#include <memory>
#include <string>

#include "menus/MenuScreen.h"

class SaveGame;
class ScreenImage;

// A menu screen of four save slots. Save screens offer every slot; load screens only those
// whose file existed when the screen became active (read afresh on every visit).
class SlotScreen : public MenuScreen {
public:
    static constexpr int kSlotCount = 4;

    ~SlotScreen() override;

    int Activate() override;
    int Deactivate() override;
    int Render() override;

    static const char* SlotFile(int slot);
    // The slot's file in the game's saves directory.
    std::string SlotPath(int slot) const;

protected:
    enum class Offer { EverySlot, ExistingSlots };

    SlotScreen(const ScriptContext& context, Offer offer);

    // The first offered slot under the cursor, or -1.
    int SlotUnderCursor() const;
    // On a click on an offered slot, reads it (its restore sequence takes over); true if so.
    bool LoadClickedSlot() const;
    // The save and load screens reached from the panel share one back area.
    bool CursorInBackArea() const { return CursorIn(225, 629, 325, 656); }
    SaveGame* Saves() const { return saveGame_.get(); }

private:
    bool Offered(int slot) const { return offer_ == Offer::EverySlot || existed_[static_cast<std::size_t>(slot)]; }

    std::unique_ptr<SaveGame> saveGame_;
    std::unique_ptr<ScreenImage> slotImage_;
    std::array<bool, kSlotCount> existed_{};
    Offer offer_;
};
