/*
 * Runs a screen of four save slots: what each holds, how it is drawn and which one the cursor is
 * on. Activate reads every slot's summary and picture once, and drawing and cursor tests then work
 * from those copies rather than from the files. Whether a slot is offered decides alike whether it
 * gets lines, a hot area and a response to the cursor. Deactivate frees the images and the
 * SaveGame but keeps the summaries until the next Activate.
 */
#include "menus/SlotScreen.h"

#include <ctime>

#include "core/RoomNames.h"
#include "gfx/RectangleFrame.h"
#include "gfx/ScreenImage.h"
#include "gfx/Sprite.h"
#include "gfx/Texture.h"
#include "input/TextDisplay.h"
#include "menus/SavePicture.h"
#include "platform/Font.h"
#include "platform/Math.h"
#include "sequence/GameHost.h"

namespace {

struct SlotPlace {
    const char* file;
    int left, top, right, bottom; // all bounds inside; the image's corner is (left, top)
};

// The position in this table is the slot number used throughout, also as the index into summaries_
// and pictures_. SlotFile does not check it, so callers must pass 0 to 3.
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

// Defined here, where the image classes are complete types; the header only declares them, and
// unique_ptr needs the full type to delete one. The derived part is already gone at this point, so
// only this class's own Deactivate can run.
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
    // A virtual call: a derived screen's clean-up runs too when the screen is activated again
    // without having been left.
    Deactivate();
    saveGame_ = std::make_unique<SaveGame>(Context().host, Context().flags, Context().sequencePlayer);
    slotImage_ = std::make_unique<ScreenImage>(&Context().device);
    hoverFrame_ = std::make_unique<RectangleFrame>(Context().device);
    for (int slot = 0; slot < kSlotCount; ++slot)
        summaries_[static_cast<std::size_t>(slot)] = SaveGame::Summarize(SlotPath(slot), Context().host);
    slotImage_->Load(kSlotImageFile);
    // Must follow the summaries, since only slots found Used get a picture.
    LoadPictures();
    return 0;
}

void SlotScreen::LoadPictures()
{
    for (int slot = 0; slot < kSlotCount; ++slot) {
        auto& picture = pictures_[static_cast<std::size_t>(slot)];
        picture.reset();
        if (Summary(slot).state != SlotSummary::State::Used) continue;
        const std::filesystem::path file = SavePicture::FileFor(SlotPath(slot));
        std::error_code error;
        // A save without a picture is normal, so it is passed over here before any load is tried;
        // the error_code form keeps the test from throwing.
        if (!std::filesystem::is_regular_file(file, error)) continue;
        picture = std::make_unique<Texture>(&Context().device);
        // A picture that does not load leaves the slot as an older save shows it.
        if (platform::Failed(picture->Load(file.string()))) picture.reset();
    }
}

void SlotScreen::DrawPicture(int slot) const
{
    const Texture* picture = pictures_[static_cast<std::size_t>(slot)].get();
    platform::SpriteRenderer* sprite = Context().sprite.Interface();
    if (picture == nullptr || picture->DeviceTexture() == nullptr || sprite == nullptr) return;
    // The transform only moves the picture, without scaling or turning it. For slot 0 the corner
    // is (205 + 14, 200 + 14) = (219, 214).
    const platform::Vec2 at{static_cast<float>(kSlots[slot].left + SavePicture::kLeft),
                            static_cast<float>(kSlots[slot].top + SavePicture::kTop)};
    sprite->Begin(0);
    sprite->SetTransform(platform::MatrixTransformation2D(nullptr, 0.0f, nullptr, nullptr, 0.0f, &at));
    sprite->Draw(picture->DeviceTexture(), nullptr, nullptr, nullptr, 0xFFFFFFFFu);
    sprite->End();
}

int SlotScreen::Deactivate()
{
    saveGame_.reset();
    slotImage_.reset();
    hoverFrame_.reset();
    for (auto& picture : pictures_)
        picture.reset();
    return 0;
}

int SlotScreen::Render()
{
    // No slot image means the screen is not active. hoverFrame_ is made and dropped together with
    // it, so this test covers the uses of that pointer below as well.
    if (slotImage_ == nullptr) return 0;
    const int hovered = SlotUnderCursor();
    for (int slot = 0; slot < kSlotCount; ++slot) {
        // An empty slot keeps the background's empty frame: the slot picture would claim a save.
        if (Summary(slot).state == SlotSummary::State::Empty) continue;
        if (Offered(slot)) {
            Context().backBuffer.CopyFrom(slotImage_.get(), nullptr, kSlots[slot].left, kSlots[slot].top);
            DrawPicture(slot);
        }
    }
    // A second pass, after the images, so that the text lies over the pictures; the hover frame
    // comes last, over both.
    for (int slot = 0; slot < kSlotCount; ++slot)
        if (Offered(slot)) DrawLines(slot, slot == hovered);
    if (hovered >= 0) {
        const SlotPlace& place = kSlots[hovered];
        hoverFrame_->Draw(Context().sprite, {place.left, place.top, place.right, place.bottom}, kHoverColour);
    }
    return 0;
}

std::array<std::string, 2> SlotScreen::SlotLines(const SlotSummary& summary)
{
    switch (summary.state) {
        case SlotSummary::State::Empty: return {};
        case SlotSummary::State::Damaged: return {"Damaged", "cannot be read"};
        case SlotSummary::State::Used: break;
    }
    std::tm local{};
    // Turns the saved time into the player's local time, in a buffer of our own rather than the
    // shared one localtime uses.
    localtime_r(&summary.savedAt, &local);
    char when[40];
    std::strftime(when, sizeof when, "%d %b %Y, %H:%M", &local);
    return {story::RoomNameOf(summary.roomFile), when};
}

void SlotScreen::DrawLines(int slot, bool hovered) const
{
    platform::Font* font = Context().text.GetFont();
    if (font == nullptr) return;
    const SlotPlace& place = kSlots[slot];
    const SlotSummary& summary = Summary(slot);
    // Above and below the picture's own label, inside its screen.
    const int tops[2] = {place.top + 18, place.top + 94};
    std::array<std::string, 2> lines = SlotLines(summary);
    // An empty slot on the save screen says what a click does there, under the frame's "empty".
    if (summary.state == SlotSummary::State::Empty) {
        // Only a screen that offers every slot gets here with an empty one. The first line stays
        // blank and is skipped below, so "save here" appears at the lower position.
        if (!hovered) return;
        lines = {"", "save here"};
    }
    // Hovering wins over damage: a damaged slot loses its warning colour under the cursor but
    // keeps its words.
    const std::uint32_t colour = hovered                                        ? kHoverColour
                                 : summary.state == SlotSummary::State::Damaged ? kDamagedColour
                                                                                : kLineColour;
    for (int i = 0; i < 2; ++i) {
        if (lines[static_cast<std::size_t>(i)].empty()) continue;
        // For slot 0 the text boxes span x 221 to 453, with tops at 218 and 294. The band behind
        // them covers the picture's full width, x 219 to 455, and starts two pixels higher.
        platform::Rect rect{place.left + 16, tops[i], place.right - 16, tops[i] + 26};
        // Over the save's picture the line needs a dark band to be read.
        if (HasPicture(slot))
            hoverFrame_->Fill(
                Context().sprite,
                {place.left + SavePicture::kLeft, tops[i] - 2,
                 place.left + SavePicture::kLeft + static_cast<int>(SavePicture::kWidth) - 1, tops[i] + 26},
                kPictureBandColour);
        font->DrawText(lines[static_cast<std::size_t>(i)], &rect, platform::kTextCentre, colour);
    }
}

HotAreas SlotScreen::GetHotAreas() const
{
    HotAreas areas;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const SlotPlace& place = kSlots[slot];
        // The same test and bounds as in SlotUnderCursor, so the areas announced are those that
        // respond.
        if (Offered(slot)) areas.push_back({{place.left, place.top, place.right, place.bottom}, HotArea::Kind::Thing});
    }
    if (HasBackArea()) areas.push_back({kBackArea, HotArea::Kind::Exit});
    return areas;
}

int SlotScreen::SlotUnderCursor() const
{
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const SlotPlace& place = kSlots[slot];
        if (Offered(slot) && CursorIn(place.left, place.top, place.right, place.bottom)) return slot;
    }
    // The slots do not overlap (469 < 580 across, 368 < 380 down), so at most one can match;
    // callers take a negative number as "none".
    return -1;
}

bool SlotScreen::LoadClickedSlot() const
{
    const int slot = SlotUnderCursor();
    // Only the cursor's place is tested, not the button, so the caller must have seen the click.
    // True means that a read was started, not that it succeeded: Read reports nothing back.
    if (slot < 0 || saveGame_ == nullptr) return false;
    saveGame_->Read(SlotPath(slot));
    // Nothing of this object is touched after Read, as a restore may destroy the SaveGame that
    // started it.
    return true;
}
