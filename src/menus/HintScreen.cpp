/*
 * Reveals a stage's hints one at a time and draws those revealed so far. The stage is worked out
 * afresh from the flags and the current room whenever it is needed; only a count per stage name is
 * kept. Opening the screen, clicking the button area and pressing Enter all raise that count
 * through ShowAnother, and Draw reads it through Shown.
 */
#include "menus/HintScreen.h"

#include <algorithm>

#include "platform/Platform.h"
#include "scripts/StoryHints.h"
#include "sequence/GameHost.h"

namespace {

constexpr std::int32_t kFirstHintTop = 240;
constexpr std::int32_t kHintHeight = 64;

} // namespace

HintScreen::HintScreen(const GameServices& services)
    : OverlayScreen(services)
{}

const HintStage* HintScreen::Stage() const
{
    return StageOf(Services().flags, Services().host.CurrentRoomId().value_or(0));
}

std::size_t HintScreen::Shown() const
{
    const HintStage* stage = Stage();
    if (!stage) return 0;
    const auto it = shown_.find(std::string(stage->name));
    return it == shown_.end() ? 0 : it->second;
}

void HintScreen::ShowAnother()
{
    const HintStage* stage = Stage();
    if (!stage) return;
    // A stage seen for the first time starts at 0. The cap keeps Draw's index in range: with 3
    // hints, a fourth call stays at 3.
    std::size_t& shown = shown_[std::string(stage->name)];
    shown = std::min(shown + 1, stage->hints.size());
}

void HintScreen::OnOpen()
{
    // Opening the screen is asking for the first hint; the rest wait for their own asking.
    if (Shown() == 0) ShowAnother();
}

void HintScreen::HandleMouse()
{
    if (Clicked(kMoreArea)) ShowAnother();
}

void HintScreen::OnKey(int key)
{
    if (key == platform::kKeyEnter) ShowAnother();
}

std::string HintScreen::Subtitle() const
{
    const HintStage* stage = Stage();
    return stage ? std::string(stage->title) : std::string();
}

void HintScreen::Draw()
{
    const HintStage* stage = Stage();
    if (!stage) {
        Text("No hint for this. You are on your own, which is how the colony likes it.", {40, 300, 984, 340},
             platform::kTextCentre, kQuietColour);
        return;
    }
    const std::size_t shown = Shown();
    for (std::size_t i = 0; i < shown; ++i) {
        const std::int32_t top = kFirstHintTop + static_cast<std::int32_t>(i) * kHintHeight;
        SmallText(std::to_string(i + 1) + ".", {60, top, 100, top + 30}, platform::kTextLeft, kTitleColour);
        SmallText(std::string(stage->hints[i]), {100, top, 1000, top + 30}, platform::kTextLeft, kLineColour);
    }
    if (shown < stage->hints.size()) {
        // With 3 hints and 1 shown the label is "Another hint"; with 2 shown, 2 + 1 equals 3 and
        // the last is announced. With all 3 shown there is no button.
        const char* label = shown + 1 == stage->hints.size() ? "Just tell me" : "Another hint";
        Text(label, kMoreArea, platform::kTextCentre, Hovered(kMoreArea) ? kHoverColour : kLineColour);
        if (Hovered(kMoreArea)) Frame(kMoreArea);
    }
}
