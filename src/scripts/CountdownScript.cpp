#include "scripts/CountdownScript.h"

#include <algorithm>
#include <string>

#include "core/GameConstants.h"
#include "core/StoryConstants.h"
#include "gfx/Sprite.h"
#include "gfx/Texture.h"
#include "input/Cursor.h"
#include "input/TextDisplay.h"
#include "platform/Font.h"
#include "platform/Rect.h"
#include "scripts/ExecutionZoneLists.h"
#include "scripts/TintPulse.h"
#include "sequence/GameHost.h"
#include "state/GameFlag.h"
#include "state/GameFlags.h"

namespace {

constexpr const char* kHeadingFile = "heading.LOC";
constexpr platform::Rect kSeconds = {791, 17, 993, 47};
constexpr std::uint32_t kOpaqueBlack = 0xFF000000u;
// The top byte is left empty for the alpha, which is shifted in when the colour is set.
constexpr std::uint32_t kTintRed = 0xFF0000u;

// Flags hold 32-bit values; the clock's are unsigned.
std::int32_t AsFlag(platform::Milliseconds ms)
{
    return static_cast<std::int32_t>(ms);
}

platform::Milliseconds AsMs(const GameFlag& flag)
{
    return static_cast<platform::Milliseconds>(flag.GetValue());
}

} // namespace

CountdownScript::CountdownScript(const ScriptContext& context)
    : EventScript(context)
{}

CountdownScript::~CountdownScript()
{
    // Reaches the host to hide the tint, so the host must outlive this script.
    CountdownScript::Deactivate();
}

void CountdownScript::OnFrame()
{
    Update();
    UpdatePulse();
}

int CountdownScript::Activate()
{
    Deactivate();
    heading_ = std::make_unique<Texture>(&Context().device);
    heading_->Load(kHeadingFile);
    Start();
    StartPulse();
    return 0;
}

int CountdownScript::Deactivate()
{
    // The next camera of the zone, and a save, go on from the time left now.
    if (running_) {
        Measure();
        Record();
    }
    Stop();
    StopPulse();
    heading_.reset();
    return 0;
}

void CountdownScript::Start()
{
    GameFlags& flags = Context().flags;
    running_ = true;
    const GameFlag* started = flags.Find(story::kCountdownStartFlag);
    // The time left is what the countdown wrote when it last stopped watching: on another
    // camera of the zone, or in a saved game, whose start belongs to another run's clock.
    if (const GameFlag* left = flags.Find(story::kCountdownLeftFlag); started != nullptr && left != nullptr) {
        ResumeWith(AsMs(*left));
        return;
    }
    if (started != nullptr) {
        start_ = AsMs(*started);
    } else {
        start_ = platform::NowMs();
        flags.Add(story::kCountdownStartFlag, AsFlag(start_));
    }
    Measure();
    Record();
}

void CountdownScript::Stop()
{
    running_ = false;
    start_ = 0;
    elapsed_ = 0;
    remaining_ = Duration();
}

platform::Milliseconds CountdownScript::Duration() const
{
    return Context().host.CountdownMs();
}

void CountdownScript::Measure()
{
    elapsed_ = platform::NowMs() - start_;
    const platform::Milliseconds duration = Duration();
    remaining_ = elapsed_ < duration ? duration - elapsed_ : 0;
}

void CountdownScript::Update()
{
    if (!running_) return;
    Measure();
    Record();
    // A list that runs now finishes first.
    if (remaining_ == 0 && Context().cursor.IsShown()) TimeOut();
}

void CountdownScript::Record()
{
    // Straight into the flags: no room condition reads the countdown's, so its many changes
    // need not re-evaluate any.
    Context().flags.Set(story::kCountdownLeftFlag, AsFlag(remaining_));
}

void CountdownScript::ResumeWith(platform::Milliseconds left)
{
    remaining_ = std::min(left, Duration());
    elapsed_ = Duration() - remaining_;
    start_ = platform::NowMs() - elapsed_;
    Context().flags.Set(story::kCountdownStartFlag, AsFlag(start_));
    Record();
}

void CountdownScript::TimeOut()
{
    const GameFlags& flags = Context().flags;
    // Stranded is for a charged device that knows no way home; a device left at the desk, or
    // one that knows the mine, ends like anyone else.
    const bool stranded = zone::CarriedDevice(flags) != 0 && flags.Holds(story::kPowerOpenFlag, 1) &&
                          !flags.Holds(story::kBookmarkFlag, 1);
    const std::optional<GamePlace> here = Context().host.CurrentPlace();
    const auto x = here ? static_cast<std::uint32_t>(here->x) : 0u;
    const auto y = here ? static_cast<std::uint32_t>(here->y) : 0u;
    // Stopped first, so the list plays once.
    Deactivate();
    PlayWithPlayerStopped(zone::TimeOutList(stranded ? game::kStrandedCamera : game::kExecutedCamera, x, y));
}

void CountdownScript::StartPulse()
{
    pulsing_ = true;
    pulseStart_ = platform::NowMs();
    Context().host.ShowTintOverlay();
    UpdatePulse();
}

void CountdownScript::StopPulse()
{
    pulsing_ = false;
    pulseStart_ = 0;
    alpha_ = 0;
    Context().host.HideTintOverlay();
}

void CountdownScript::UpdatePulse()
{
    if (!pulsing_) return;
    alpha_ = Context().host.TintPulses() ? tint::PulseAlpha(platform::NowMs() - pulseStart_) : tint::kSteady;
    Context().host.SetTintColour(static_cast<std::uint32_t>(alpha_) << 24 | kTintRed);
}

int CountdownScript::Render()
{
    platform::Font* font = Context().text.GetFont();
    if (!running_ || font == nullptr || heading_ == nullptr) return 0;
    heading_->SetPosition({0.0f, 0.0f});
    Context().sprite.Draw(heading_.get());
    platform::Rect seconds = kSeconds;
    font->DrawText(std::to_string(remaining_ / 1000), &seconds, platform::kTextCentre, kOpaqueBlack);
    return 0;
}

ExplorerInputs CountdownScript::GetExplorerInputs() const
{
    if (!running_) return {};
    return {ExplorerInput::Waiting(static_cast<unsigned>(remaining_) + 1000u)};
}
