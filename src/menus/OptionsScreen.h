#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "menus/OverlayScreen.h"
#include "menus/Settings.h"

// The player's choices, one row each: a click on the value moves it on, a click on its left
// arrow back. Every change is handed at once to whoever applies and keeps the settings.
class OptionsScreen final : public OverlayScreen {
public:
    using Apply = std::function<void(const Settings&)>;
    using Read = std::function<Settings()>;

    static constexpr std::size_t kRowCount = 7;
    static constexpr std::int32_t kFirstRowTop = 160;
    static constexpr std::int32_t kRowHeight = 64;

    OptionsScreen(const GameServices& services, Read read, Apply apply);

    // The row's label and its value as shown.
    static const char* Label(std::size_t row);
    static std::string Value(const Settings& settings, std::size_t row);
    // The value's area of a row and, at its left end, the arrow that steps back.
    static platform::Rect ValueArea(std::size_t row);
    static platform::Rect BackArrow(std::size_t row);
    // One step forward (+1) or back (-1), wrapping for choices, stopping at the ends for volumes.
    static void Step(Settings* settings, std::size_t row, int direction);
    const Settings& Shown() const { return settings_; }

private:
    void OnOpen() override { settings_ = read_(); }
    void HandleMouse() override;
    void Draw() override;
    std::string Title() const override { return "Options"; }
    std::string Subtitle() const override { return "Click a value to change it. The colony remembers."; }

    Read read_;
    Apply apply_;
    Settings settings_;
};
