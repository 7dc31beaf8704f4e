/*
 * Shows the settings as rows of label and value and lets clicks change them. Each opening reads a
 * fresh copy through read_; a click edits that copy with Step and hands the whole of it to apply_,
 * and Draw shows the same copy. Label, Value and Step know the rows by number, so a new or moved
 * row has to change in all three, along with kRowCount.
 */
#include "menus/OptionsScreen.h"

#include <algorithm>
#include <utility>

namespace {

constexpr std::int32_t kLabelLeft = 170;
constexpr std::int32_t kValueLeft = 560;
constexpr std::int32_t kValueRight = 860;
constexpr std::int32_t kArrowWidth = 40;

// Needs values that run from 0 to count - 1. Adding count before the remainder keeps a step back
// from going negative: with count 3, 0 - 1 + 3 = 2, the last value.
template <typename T>
void Cycle(T* value, int count, int direction)
{
    *value = static_cast<T>((static_cast<int>(*value) + direction + count) % count);
}

std::string OnOff(bool on)
{
    return on ? "On" : "Off";
}

std::string Volume(int steps)
{
    return steps == 0 ? "Silent" : std::to_string(steps) + " of " + std::to_string(Settings::kVolumeSteps);
}

} // namespace

OptionsScreen::OptionsScreen(const GameServices& services, Read read, Apply apply)
    : OverlayScreen(services),
      read_(std::move(read)),
      apply_(std::move(apply))
{}

const char* OptionsScreen::Label(std::size_t row)
{
    constexpr const char* kLabels[kRowCount] = {"Music volume", "Effects volume",       "Full screen", "Text speed",
                                                "Text size",    "A click skips a line", "Countdown"};
    return row < kRowCount ? kLabels[row] : "";
}

std::string OptionsScreen::Value(const Settings& settings, std::size_t row)
{
    switch (row) {
        case 0: return settings.musicMuted ? "Off" : Volume(settings.musicVolume);
        case 1: return Volume(settings.effectsVolume);
        case 2: return OnOff(settings.fullscreen);
        case 3: {
            constexpr const char* kSpeeds[] = {"Slow", "Normal", "Fast"};
            // The index has to stay within the three names, which is why Step cycles this row with
            // a count of 3.
            return kSpeeds[static_cast<int>(settings.textSpeed)];
        }
        case 4: return settings.textSize == TextSize::Large ? "Large" : "Normal";
        case 5: return OnOff(settings.clickSkipsLines);
        case 6: return settings.countdown == Countdown::Relaxed ? "6 minutes, relaxed" : "3 minutes";
        default: return "";
    }
}

void OptionsScreen::Step(Settings* settings, std::size_t row, int direction)
{
    auto volume = [direction](int* steps) {
        *steps = std::clamp(*steps + direction, 0, Settings::kVolumeSteps);
    };
    switch (row) {
        case 0:
            // The music's own step is the mute the End key keeps; a volume chosen here unmutes it.
            settings->musicMuted = false;
            // The step starts from the volume kept under the mute, which Value hides behind "Off":
            // muted at 1, a step back leaves 0, shown as "Silent".
            volume(&settings->musicVolume);
            break;
        case 1: volume(&settings->effectsVolume); break;
        case 2: settings->fullscreen = !settings->fullscreen; break;
        case 3: Cycle(&settings->textSpeed, 3, direction); break;
        case 4: Cycle(&settings->textSize, 2, direction); break;
        case 5: settings->clickSkipsLines = !settings->clickSkipsLines; break;
        case 6: Cycle(&settings->countdown, 2, direction); break;
        default: break;
    }
}

platform::Rect OptionsScreen::ValueArea(std::size_t row)
{
    const std::int32_t top = kFirstRowTop + static_cast<std::int32_t>(row) * kRowHeight;
    // Row 1 spans 224 to 264, and the 24 pixels left over part it from row 2 at 288.
    return {kValueLeft, top, kValueRight, top + kRowHeight - 24};
}

platform::Rect OptionsScreen::BackArrow(std::size_t row)
{
    platform::Rect area = ValueArea(row);
    area.right = area.left + kArrowWidth;
    return area;
}

void OptionsScreen::HandleMouse()
{
    for (std::size_t row = 0; row < kRowCount; ++row) {
        // The back arrow lies inside the value's area, so this one test lets both kinds of click
        // through. Anywhere else in the area, not just on the drawn right arrow, steps forward.
        if (!Clicked(ValueArea(row))) continue;
        Step(&settings_, row, Clicked(BackArrow(row)) ? -1 : 1);
        apply_(settings_);
        return;
    }
}

void OptionsScreen::Draw()
{
    for (std::size_t row = 0; row < kRowCount; ++row) {
        const platform::Rect area = ValueArea(row);
        const bool hovered = Hovered(area);
        const std::uint32_t colour = hovered ? kHoverColour : kLineColour;
        Text(Label(row), {kLabelLeft, area.top + 6, kValueLeft - 20, area.bottom}, platform::kTextLeft, colour);
        Text("<", {area.left, area.top + 6, area.left + kArrowWidth, area.bottom}, platform::kTextCentre, colour);
        Text(Value(settings_, row), {area.left + kArrowWidth, area.top + 6, area.right - kArrowWidth, area.bottom},
             platform::kTextCentre, colour);
        Text(">", {area.right - kArrowWidth, area.top + 6, area.right, area.bottom}, platform::kTextCentre, colour);
        if (hovered) Frame(area);
    }
}
