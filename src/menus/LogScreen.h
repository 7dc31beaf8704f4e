#pragma once

#include <cstddef>

#include "menus/OverlayScreen.h"

class DialogueLog;

// The lines said lately, newest at the bottom, a page at a time: Up and Down (or the arrows on
// the screen) turn back and forth.
class LogScreen final : public OverlayScreen {
public:
    static constexpr std::size_t kPageLines = 18;
    static constexpr platform::Rect kEarlierArea{880, 100, 980, 136};
    static constexpr platform::Rect kLaterArea{880, 626, 980, 662};

    LogScreen(const GameServices& services, const DialogueLog& log);

    // The index of the first entry on the page shown.
    std::size_t FirstShown() const;
    void Scroll(int pages);

private:
    void OnOpen() override { back_ = 0; }
    void HandleMouse() override;
    void OnKey(int key) override;
    void Draw() override;
    std::string Title() const override { return "What was said"; }
    std::string Subtitle() const override { return "The last hundred lines, the newest at the bottom"; }

    const DialogueLog& log_;
    // Lines scrolled back from the newest page.
    std::size_t back_ = 0;
};
