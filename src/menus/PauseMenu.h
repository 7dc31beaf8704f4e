#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Font.h"
#include "platform/Rect.h"
#include "platform/RenderDevice.h"

class RectangleFrame;
class Sprite;

// The menu drawn over the game while it stands still: a title, a line under it and a column of
// entries on a dark plate in the middle of the dimmed frame. It shows what it is given (the
// game's entries, or a question and its answers) and says which entry the mouse or the keys
// chose; what an entry does is the game's.
class PauseMenu {
public:
    enum class Choice { Resume, Save, Load, Options, Hints, Log, QuitToMenu, QuitGame, Yes, No };
    struct Entry {
        Choice choice;
        std::string label;
        // A disabled entry is drawn faint and chooses nothing.
        bool enabled = true;
    };

    static constexpr std::uint32_t kDimColour = 0xB8000000u;
    static constexpr std::uint32_t kPlateColour = 0xE0101214u;
    static constexpr std::uint32_t kEdgeColour = 0xFFFAC446u;
    static constexpr std::uint32_t kTitleColour = 0xFFFFE296u;
    static constexpr std::uint32_t kEntryColour = 0xFFECE8DCu;
    static constexpr std::uint32_t kHoverColour = 0xFFFFE8A0u;
    static constexpr std::uint32_t kDisabledColour = 0xFF6A6C70u;
    static constexpr std::uint32_t kNoteColour = 0xFFC8C4B8u;
    static constexpr std::int32_t kEntryHeight = 44;
    static constexpr std::int32_t kPlateWidth = 380;

    explicit PauseMenu(platform::RenderDevice& device);
    ~PauseMenu();
    PauseMenu(const PauseMenu&) = delete;
    PauseMenu& operator=(const PauseMenu&) = delete;

    // Replaces what is shown; the note's lines are parted by '\n'. The first enabled entry is
    // highlighted.
    void Show(std::string title, std::string note, std::vector<Entry> entries);
    const std::string& Title() const { return title_; }
    const std::vector<Entry>& Entries() const { return entries_; }
    // The screen rectangle of entry `index`.
    platform::Rect EntryRect(std::size_t index) const;
    // Where the mouse is: the enabled entry under it lights up. Its choice on a click, if any.
    std::optional<Choice> Point(std::int32_t x, std::int32_t y, bool clicked);
    // Up and Down move the light over the enabled entries; Enter chooses the lit one.
    std::optional<Choice> Key(int key);
    std::optional<Choice> Highlighted() const;

    void Render(Sprite& sprite);
    // The frame dimmed and one word over it: the game waits for the window to come back.
    void RenderPaused(Sprite& sprite);

private:
    std::int32_t Head() const;
    platform::Rect PlateRect() const;
    void MoveHighlight(int step);

    platform::RenderDevice& device_;
    std::unique_ptr<RectangleFrame> boxes_;
    std::unique_ptr<platform::Font> titleFont_;
    std::unique_ptr<platform::Font> entryFont_;
    std::unique_ptr<platform::Font> noteFont_;
    std::string title_;
    std::vector<std::string> noteLines_;
    std::vector<Entry> entries_;
    std::optional<std::size_t> highlighted_;
};
