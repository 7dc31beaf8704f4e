/*
 * Pages through the dialogue log, counting back from its newest entry. back_ holds how many lines
 * the view is scrolled back; Scroll changes it, and FirstShown turns it into the index from which
 * Draw fills the page.
 */
#include "menus/LogScreen.h"

#include <algorithm>

#include "platform/Platform.h"
#include "sequence/DialogueLog.h"

namespace {

constexpr std::int32_t kTop = 150;
constexpr std::int32_t kLineHeight = 26;
constexpr std::int32_t kSpeakerLeft = 40;
constexpr std::int32_t kTextLeft = 170;
constexpr std::int32_t kTextRight = 995;
constexpr std::uint32_t kVexColour = 0xFFFFFFFFu;
constexpr std::uint32_t kOtherColour = 0xFFFF7060u;

} // namespace

LogScreen::LogScreen(const GameServices& services, const DialogueLog& log)
    : OverlayScreen(services),
      log_(log)
{}

std::size_t LogScreen::FirstShown() const
{
    // With 100 entries the newest page starts at 82, and back_ at 18 gives 64. A log shorter than
    // a page starts at 0, since the unsigned subtraction is skipped.
    const std::size_t count = log_.Entries().size();
    const std::size_t newestPage = count > kPageLines ? count - kPageLines : 0;
    return newestPage - std::min(back_, newestPage);
}

void LogScreen::Scroll(int pages)
{
    const std::size_t count = log_.Entries().size();
    const std::size_t most = count > kPageLines ? count - kPageLines : 0;
    // Only the sign of pages counts. With 40 entries the most is 22, so going back gives 18, then
    // 22; going forward gives 4, then 0. Comparing before subtracting keeps the unsigned value
    // from wrapping.
    if (pages > 0)
        back_ = std::min(most, std::min(back_, most) + kPageLines);
    else
        back_ = std::min(back_, most) > kPageLines ? std::min(back_, most) - kPageLines : 0;
}

void LogScreen::HandleMouse()
{
    if (Clicked(kEarlierArea)) Scroll(1);
    if (Clicked(kLaterArea)) Scroll(-1);
}

void LogScreen::OnKey(int key)
{
    if (key == platform::kKeyUp || key == platform::kKeyPageUp) Scroll(1);
    if (key == platform::kKeyDown || key == platform::kKeyPageDown) Scroll(-1);
}

void LogScreen::Draw()
{
    const auto& entries = log_.Entries();
    if (entries.empty()) {
        Text("Nothing has been said yet. Enjoy it.", {0, 360, 1024, 400}, platform::kTextCentre, kQuietColour);
        return;
    }
    const std::size_t first = FirstShown();
    const std::size_t last = std::min(entries.size(), first + kPageLines);
    for (std::size_t i = first; i < last; ++i) {
        // Rows count from the top of the page, not of the log. The 18 rows end at 150 + 18 * 26 =
        // 618, above the Later area at 626.
        const std::int32_t top = kTop + static_cast<std::int32_t>(i - first) * kLineHeight;
        const DialogueLog::Entry& entry = entries[i];
        const std::uint32_t colour = entry.speaker == "Vex" ? kVexColour : kOtherColour;
        SmallText(entry.speaker, {kSpeakerLeft, top, kTextLeft - 10, top + kLineHeight}, platform::kTextLeft, colour);
        SmallText(entry.text, {kTextLeft, top, kTextRight, top + kLineHeight}, platform::kTextLeft, kLineColour);
    }
    if (first > 0)
        Text("Earlier", kEarlierArea, platform::kTextCentre, Hovered(kEarlierArea) ? kHoverColour : kLineColour);
    if (last < entries.size())
        Text("Later", kLaterArea, platform::kTextCentre, Hovered(kLaterArea) ? kHoverColour : kLineColour);
}
