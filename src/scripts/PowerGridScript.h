#pragma once

#include <array>
#include <memory>

#include "scripts/EventScript.h"

class ScreenImage;

// The power unit of the execution zone: a 5 x 5 grid of lit buttons. A press flips a button
// and its neighbours; all dark opens the unit. Every visit starts with the whole grid lit.
class PowerGridScript final : public EventScript {
public:
    static constexpr int kSize = 5;
    // The buttons are hit on a square pitch but drawn on a taller one; the picture of the unit
    // was made to match both (the lowest row's hit area ends above its picture's bottom).
    static constexpr int kLeft = 308, kTop = 150;
    static constexpr int kHitPitch = 87;
    static constexpr int kDrawPitchX = 87, kDrawPitchY = 92;

    explicit PowerGridScript(const ScriptContext& context);
    ~PowerGridScript() override;

    int HandleMouse() override;
    HotAreas GetHotAreas() const override;
    int Render() override;
    int Activate() override;
    int Deactivate() override;

    bool IsLit(int row, int column) const { return cells_[Index(row, column)]; }
    // The press at a screen point; nothing outside the grid.
    void Press(int x, int y);

private:
    static std::size_t Index(int row, int column) { return static_cast<std::size_t>(row * kSize + column); }
    void Flip(int row, int column);
    bool AllDark() const;
    void SetAll(bool lit);

    std::array<bool, kSize * kSize> cells_{};
    std::unique_ptr<ScreenImage> lit_;

public:
    // The presses that darken the grid from how it is lit now.
    ExplorerInputs GetExplorerInputs() const override;
};
