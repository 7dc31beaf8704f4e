/*
 * Keeps a title, note lines and entries, lays them out on a centred plate and turns mouse and keys
 * into a choice. Show replaces the contents; Point and Key then move one shared highlight and
 * return a choice only on a click or on Enter. The rectangles are worked out anew from the current
 * contents, so drawing and hit tests agree. The highlight rests only on enabled entries, because
 * Point and MoveHighlight skip the others.
 */
#include "menus/PauseMenu.h"

#include <algorithm>

#include "core/GameConstants.h"
#include "gfx/RectangleFrame.h"
#include "platform/Platform.h"

namespace {

constexpr std::int32_t kTitleHeight = 40;
constexpr std::int32_t kNoteHeight = 20;
constexpr std::int32_t kNoteLineHeight = 26;
// Above the entries: the title and the space around it, and the note's lines.
constexpr std::int32_t kHeadWithoutNote = 80;
constexpr std::int32_t kFoot = 24;
constexpr platform::Rect kScreen{0, 0, game::kScreenWidth - 1, game::kScreenHeight - 1};

std::unique_ptr<platform::Font> MakeFont(platform::RenderDevice& device, std::int32_t height, std::uint32_t weight)
{
    return device.CreateFont({.height = height, .width = 0, .weight = weight, .face = "Arial"});
}

} // namespace

PauseMenu::PauseMenu(platform::RenderDevice& device)
    : device_(device),
      boxes_(std::make_unique<RectangleFrame>(device)),
      titleFont_(MakeFont(device, kTitleHeight, 700)),
      entryFont_(MakeFont(device, 28, 700)),
      noteFont_(MakeFont(device, kNoteHeight, 400))
{}

PauseMenu::~PauseMenu() = default;

void PauseMenu::Show(std::string title, std::string note, std::vector<Entry> entries)
{
    title_ = std::move(title);
    noteLines_.clear();
    for (std::size_t start = 0; start < note.size();) {
        // Without a further '\n', find returns npos and min cuts it to the note's size, which ends
        // the loop. "a\n\nb" gives three lines, the middle one empty; a final '\n' adds none.
        const std::size_t end = std::min(note.find('\n', start), note.size());
        noteLines_.push_back(note.substr(start, end - start));
        start = end + 1;
    }
    entries_ = std::move(entries);
    // The old index may lie past the end of the new entries. Cleared, it makes MoveHighlight begin
    // before entry 0.
    highlighted_.reset();
    MoveHighlight(1);
}

std::int32_t PauseMenu::Head() const
{
    // Two note lines give 80 + 52 + 10 = 142; without a note the extra 10 is dropped too.
    return kHeadWithoutNote + static_cast<std::int32_t>(noteLines_.size()) * kNoteLineHeight +
           (noteLines_.empty() ? 0 : 10);
}

platform::Rect PauseMenu::PlateRect() const
{
    const std::int32_t height = Head() + static_cast<std::int32_t>(entries_.size()) * kEntryHeight + kFoot;
    const std::int32_t left = (game::kScreenWidth - kPlateWidth) / 2;
    const std::int32_t top = (game::kScreenHeight - height) / 2;
    // Right and bottom are the last pixels inside, hence the - 1. Three entries without a note
    // make a height of 80 + 132 + 24 = 236.
    return {left, top, left + kPlateWidth - 1, top + height - 1};
}

platform::Rect PauseMenu::EntryRect(std::size_t index) const
{
    const platform::Rect plate = PlateRect();
    const std::int32_t top = plate.top + Head() + static_cast<std::int32_t>(index) * kEntryHeight;
    // Of each 44-pixel step the entry covers 38, since its bottom edge counts as inside; the 6
    // between entries belong to none.
    return {plate.left + 30, top, plate.right - 30, top + kEntryHeight - 7};
}

std::optional<PauseMenu::Choice> PauseMenu::Point(std::int32_t x, std::int32_t y, bool clicked)
{
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const platform::Rect r = EntryRect(i);
        // A mouse outside the enabled entries leaves the highlight where it was, so the keys carry
        // on from there.
        if (!entries_[i].enabled || x < r.left || x > r.right || y < r.top || y > r.bottom) continue;
        highlighted_ = i;
        if (clicked) return entries_[i].choice;
        return std::nullopt;
    }
    return std::nullopt;
}

std::optional<PauseMenu::Choice> PauseMenu::Key(int key)
{
    switch (key) {
        case platform::kKeyUp: MoveHighlight(-1); return std::nullopt;
        case platform::kKeyDown: MoveHighlight(1); return std::nullopt;
        case platform::kKeyEnter: return Highlighted();
        default: return std::nullopt;
    }
}

std::optional<PauseMenu::Choice> PauseMenu::Highlighted() const
{
    // Empty when no entry was enabled at the last Show.
    if (!highlighted_) return std::nullopt;
    return entries_[*highlighted_].choice;
}

void PauseMenu::MoveHighlight(int step)
{
    const auto count = static_cast<int>(entries_.size());
    // With nothing lit the search starts just outside the list, so the first step lands on entry 0
    // going down or on the last entry going up.
    int at = highlighted_ ? static_cast<int>(*highlighted_) : (step > 0 ? -1 : count);
    for (int tried = 0; tried < count; ++tried) {
        // Wraps at both ends: with 4 entries, 3 + 1 gives 0 and 0 - 1 gives 3. The loop makes at
        // most count tries, so it ends even if all entries are disabled, and never divides by zero
        // for an empty list.
        at = (at + step + count) % count;
        if (entries_[static_cast<std::size_t>(at)].enabled) {
            highlighted_ = static_cast<std::size_t>(at);
            return;
        }
    }
}

void PauseMenu::Render(Sprite& sprite)
{
    boxes_->Fill(sprite, kScreen, kDimColour);
    const platform::Rect plate = PlateRect();
    boxes_->Fill(sprite, plate, kPlateColour);
    boxes_->Draw(sprite, plate, kEdgeColour);
    if (titleFont_) {
        platform::Rect rect{plate.left, plate.top + 18, plate.right, plate.top + 18 + kTitleHeight + 8};
        titleFont_->DrawText(title_, &rect, platform::kTextCentre, kTitleColour);
    }
    for (std::size_t i = 0; noteFont_ && i < noteLines_.size(); ++i) {
        const std::int32_t top = plate.top + 72 + static_cast<std::int32_t>(i) * kNoteLineHeight;
        platform::Rect rect{plate.left + 10, top, plate.right - 10, top + kNoteLineHeight};
        noteFont_->DrawText(noteLines_[i], &rect, platform::kTextCentre, kNoteColour);
    }
    // Without its font no entry is drawn, not even the lit one's background.
    if (entryFont_ == nullptr) return;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const platform::Rect r = EntryRect(i);
        const bool lit = highlighted_ == i;
        if (lit) boxes_->Fill(sprite, r, 0x40FAC446u);
        platform::Rect text{r.left, r.top + 4, r.right, r.bottom};
        const std::uint32_t colour = !entries_[i].enabled ? kDisabledColour : lit ? kHoverColour : kEntryColour;
        entryFont_->DrawText(entries_[i].label, &text, platform::kTextCentre, colour);
    }
}

void PauseMenu::RenderPaused(Sprite& sprite)
{
    // Uses neither the entries nor the highlight, so a menu already set up by Show is unchanged
    // afterwards.
    boxes_->Fill(sprite, kScreen, kDimColour);
    if (titleFont_ == nullptr) return;
    platform::Rect rect{0, game::kScreenHeight / 2 - kTitleHeight, game::kScreenWidth - 1,
                        game::kScreenHeight / 2 + 20};
    titleFont_->DrawText("Paused", &rect, platform::kTextCentre, kTitleColour);
}
