#pragma once

#include <cstddef>
#include <map>
#include <string>

#include "menus/OverlayScreen.h"

struct HintStage;

// The hints for where the story stands: one shown at first, the next only when asked for, up
// to the answer. What was shown for a stage stays shown when the screen opens again.
class HintScreen final : public OverlayScreen {
public:
    static constexpr platform::Rect kMoreArea{362, 560, 662, 600};

    explicit HintScreen(const GameServices& services);

    // The stage the flags are at now; null when no stage fits (a world test looks for that).
    const HintStage* Stage() const;
    // How many of the stage's hints the player has seen.
    std::size_t Shown() const;
    void ShowAnother();

private:
    void OnOpen() override;
    void HandleMouse() override;
    void OnKey(int key) override;
    void Draw() override;
    std::string Title() const override { return "Hints"; }
    std::string Subtitle() const override;

    std::map<std::string, std::size_t> shown_;
};
