/*
 * A click on one of the three buttons only plays a command list; the press takes effect later,
 * when a command reaches OnCommand with the button's number. At the phone the lit button, the sum
 * and the step are read from the story flags at each use, and a press that lights a button goes
 * through Light and then CheckCode, which waits for more, announces the next target, fails or
 * succeeds. In other cameras a press changes only litHere_. Activate loads the pictures, Render
 * draws them and Deactivate frees them.
 */
#include "scripts/ButtonCodeScript.h"

#include "core/GameConstants.h"
#include "core/StoryConstants.h"
#include "gfx/ScreenImage.h"
#include "gfx/Sprite.h"
#include "gfx/Texture.h"
#include "input/Cursor.h"
#include "scripts/HallwayLists.h"
#include "scripts/ScriptGroup.h"
#include "sequence/GameHost.h"
#include "state/GameFlags.h"

namespace {

struct ButtonArea {
    int left, top, right, bottom; // all bounds inside
    int litX, litY;               // where its lit picture goes
    const char* litFile;
};

// The order is the button number: entry i is button i + 1, and its lit picture is loaded into
// lit_[i].
constexpr ButtonArea kAreas[hallway::kButtonCount] = {
    {21, 459, 123, 573, 11, 451, "BALL_SELECTED1_B.LOC"},
    {353, 293, 397, 349, 336, 280, "BALL_SELECTED2_B.LOC"},
    {919, 389, 1007, 471, 919, 387, "BALL_SELECTED3_B.LOC"},
};

constexpr const char* kWavesFile = "SoundWaves.tga";
constexpr float kWavesFromX = 85, kWavesFromY = 65; // one sweep moves by as much again
constexpr platform::Milliseconds kSweepMs = 1000;

} // namespace

ButtonCodeScript::ButtonCodeScript(const ScriptContext& context, const ScriptGroup& group)
    : EventScript(context),
      room_(static_cast<std::uint32_t>(group.Room())),
      camera_(static_cast<std::uint32_t>(group.Camera()))
{}

// Defined here, where ScreenImage and Texture are complete types, because the header only declares
// them and unique_ptr needs the full type to delete.
ButtonCodeScript::~ButtonCodeScript()
{
    ButtonCodeScript::Deactivate();
}

bool ButtonCodeScript::ChecksCode() const
{
    return room_ == story::kHallwayRoom && camera_ == hallway::kPhoneCamera;
}

// Numbers start at 1 so that 0 can mean no button. The same number is what a press adds to the
// sum.
int ButtonCodeScript::ButtonUnderCursor() const
{
    for (int i = 0; i < hallway::kButtonCount; ++i) {
        const ButtonArea& a = kAreas[i];
        if (CursorIn(a.left, a.top, a.right, a.bottom)) return i + 1;
    }
    return 0;
}

HotAreas ButtonCodeScript::GetHotAreas() const
{
    HotAreas areas;
    for (const ButtonArea& a : kAreas)
        areas.push_back({{a.left, a.top, a.right, a.bottom}, HotArea::Kind::Thing});
    return areas;
}

int ButtonCodeScript::HandleMouse()
{
    if (LeftPressed()) {
        if (const int button = ButtonUnderCursor(); button != 0) {
            Play(hallway::PressList(button, room_, camera_));
            return 0;
        }
    }
    HoverButtons();
    return 0;
}

void ButtonCodeScript::HoverButtons()
{
    Cursor& cursor = Context().cursor;
    // Acts only on a cursor that has moved and still has kind 0, so a cursor already changed is
    // left alone and the flag is not written again each frame.
    if (!cursor.HasMoved() || cursor.GetKind() != 0 || ButtonUnderCursor() == 0) return;
    // Without a room the host does nothing with the flag, and the feedback is skipped.
    if (!Context().host.CurrentRoomId()) return;
    cursor.SetKind(game::kHotCursorKind);
    Context().host.SetFlag(game::kCursorFlag, game::kHotCursorKind);
}

void ButtonCodeScript::OnCommand(const SequenceCommand& command)
{
    // Button numbers and the other signals share p3, so the range of buttons is tested first.
    const auto code = command.p3;
    if (code >= 1 && code <= hallway::kButtonCount) {
        if (static_cast<int>(code) == Selected()) {
            Light(0); // pressed again: released, nothing counted
            // Where presses count, a press that counted nothing must say so.
            if (ChecksCode()) Play(hallway::Released());
            return;
        }
        // Light must come before CheckCode, which reads the number to add back through Selected().
        Light(static_cast<int>(code));
        if (ChecksCode()) CheckCode();
    } else if (code == hallway::kReleaseButton) {
        Light(0);
    } else if (code == hallway::kWavesOn) {
        wavesOn_ = true;
        wavesStart_ = platform::NowMs();
    } else if (code == hallway::kWavesOff) {
        wavesOn_ = false;
    } else if (code == hallway::kBackOnTheLine && ChecksCode()) {
        // Target and sum come from the flags, so the call resumes where it stopped: at step 4 he
        // repeats the target 5 with whatever was already added.
        Play(hallway::BackOnTheLine(kCode[static_cast<std::size_t>(Step())], Total(), room_, camera_));
    }
}

// The code's own state went with the flags.
void ButtonCodeScript::OnStoryReset()
{
    litHere_ = 0;
    // wavesStart_ may stay stale, because kWavesOn sets it again before RenderWaves can read it.
    wavesOn_ = false;
}

int ButtonCodeScript::Read(std::uint32_t key) const
{
    // A flag not yet set reads as 0, which gives a fresh code: no button lit, sum 0, step 0.
    return Context().flags.ValueOr(static_cast<std::int32_t>(key), 0);
}

void ButtonCodeScript::Write(std::uint32_t key, int value) const
{
    Context().flags.Set(static_cast<std::int32_t>(key), value);
}

void ButtonCodeScript::Light(int button)
{
    if (ChecksCode())
        Write(story::kLitButtonFlag, button);
    else
        litHere_ = button;
}

// Adds the lit button to the sum and compares it with the target of the current step. With target
// 2, button 2 reaches it at once; button 1 leaves the sum at 1 and waits; button 2 after that
// makes 3 and fails. Button 1 pressed three times also works: counted, released, counted again.
void ButtonCodeScript::CheckCode()
{
    const int total = Total() + Selected();
    Write(story::kButtonSumFlag, total);
    const int target = kCode[static_cast<std::size_t>(Step())];
    if (total == target) {
        if (Step() == static_cast<int>(kCode.size()) - 1)
            Succeed();
        else
            Announce();
        return;
    }
    if (total > target) Fail();
}

void ButtonCodeScript::Announce()
{
    // The step is raised first, so Step() below already names the new target. CheckCode does not
    // come here on the last step, which keeps the index inside kCode.
    Write(story::kButtonStepFlag, Step() + 1);
    Write(story::kButtonSumFlag, 0);
    Play(hallway::Announcement(Step(), room_, camera_));
}

void ButtonCodeScript::Fail()
{
    Write(story::kButtonStepFlag, 0);
    Write(story::kButtonSumFlag, 0);
    Write(story::kLitButtonFlag, 0);
    Play(hallway::Failure(room_, camera_));
}

void ButtonCodeScript::Succeed()
{
    // The cut to camera 1 keeps Vex where he stands now.
    const std::optional<GamePlace> here = Context().host.CurrentPlace();
    const auto x = here ? static_cast<std::uint32_t>(here->x) : 0u;
    const auto y = here ? static_cast<std::uint32_t>(here->y) : 0u;
    Play(hallway::Success(room_, camera_, x, y));
}

int ButtonCodeScript::Render()
{
    // One missing picture stops all drawing here, the waves included; this is the state before
    // Activate and after Deactivate.
    for (const auto& image : lit_)
        if (image == nullptr) return 0;
    RenderWaves();
    if (const int lit = Selected(); lit >= 1 && lit <= hallway::kButtonCount) {
        const ButtonArea& a = kAreas[lit - 1];
        Context().backBuffer.CopyFrom(lit_[static_cast<std::size_t>(lit - 1)].get(), nullptr, a.litX, a.litY);
    }
    return 0;
}

void ButtonCodeScript::RenderWaves()
{
    if (!wavesOn_ || waves_ == nullptr) return;
    const platform::Milliseconds now = platform::NowMs();
    const platform::Milliseconds elapsed = now - wavesStart_;
    float share = 1.0f;
    // A finished sweep is drawn once at its end point, (170, 130), and the clock restarts for the
    // next frame. Halfway, at 500 ms, the picture stands at (127.5, 97.5).
    if (elapsed >= kSweepMs)
        wavesStart_ = now;
    else
        share = static_cast<float>(elapsed) / static_cast<float>(kSweepMs);
    waves_->SetPosition({kWavesFromX + kWavesFromX * share, kWavesFromY + kWavesFromY * share});
    Context().sprite.DrawBlended(waves_.get());
}

int ButtonCodeScript::Activate()
{
    Deactivate();
    for (std::size_t i = 0; i < lit_.size(); ++i) {
        lit_[i] = std::make_unique<ScreenImage>(&Context().device);
        lit_[i]->Load(kAreas[i].litFile);
    }
    if (ChecksCode()) {
        waves_ = std::make_unique<Texture>(&Context().device);
        waves_->Load(kWavesFile);
    }
    return 0;
}

int ButtonCodeScript::Deactivate()
{
    // wavesOn_ is kept, so waves that were running go on after the next Activate.
    waves_.reset();
    for (auto& image : lit_)
        image.reset();
    return 0;
}
