#include "menus/SlotScreen.h"

#include "gfx/ScreenImage.h"
#include "menus/SaveGame.h"
#include "sequence/GameHost.h"

namespace {

struct SlotPlace {
    const char* file;
    int left, top, right, bottom; // all bounds inside; the image's corner is (left, top)
};

constexpr SlotPlace kSlots[SlotScreen::kSlotCount] = {
    {"SAVEGAME01.X", 205, 200, 469, 368},
    {"SAVEGAME02.X", 580, 200, 844, 368},
    {"SAVEGAME03.X", 205, 380, 469, 548},
    {"SAVEGAME04.X", 580, 380, 844, 548},
};

const char* const kSlotImageFile = "GameSlot.LOC";

} // namespace

SlotScreen::SlotScreen(const ScriptContext& context, Offer offer)
    : MenuScreen(context),
      offer_(offer)
{}

SlotScreen::~SlotScreen()
{
    SlotScreen::Deactivate();
}

const char* SlotScreen::SlotFile(int slot)
{
    return kSlots[slot].file;
}

std::string SlotScreen::SlotPath(int slot) const
{
    // An empty directory leaves the bare file name: the working directory.
    return (Context().host.SavesDirectory() / SlotFile(slot)).string();
}

int SlotScreen::Activate()
{
    Deactivate();
    saveGame_ = std::make_unique<SaveGame>(Context().host, Context().flags, Context().sequencePlayer);
    slotImage_ = std::make_unique<ScreenImage>(Context().device);
    for (int slot = 0; slot < kSlotCount; ++slot) {
        existed_[static_cast<std::size_t>(slot)] = offer_ == Offer::ExistingSlots && SaveGame::Exists(SlotPath(slot));
    }
    slotImage_->Load(kSlotImageFile);
    return 0;
}

int SlotScreen::Deactivate()
{
    saveGame_.reset();
    slotImage_.reset();
    return 0;
}

int SlotScreen::Render()
{
    if (slotImage_ == nullptr) return 0;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (Offered(slot))
            Context().backBuffer.CopyFrom(slotImage_.get(), nullptr, kSlots[slot].left, kSlots[slot].top);
    }
    return 0;
}

int SlotScreen::SlotUnderCursor() const
{
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const SlotPlace& place = kSlots[slot];
        if (Offered(slot) && CursorIn(place.left, place.top, place.right, place.bottom)) return slot;
    }
    return -1;
}

bool SlotScreen::LoadClickedSlot() const
{
    const int slot = SlotUnderCursor();
    if (slot < 0 || saveGame_ == nullptr) return false;
    saveGame_->Read(SlotPath(slot));
    return true;
}
