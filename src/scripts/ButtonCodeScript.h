#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "core/StoryConstants.h"
#include "platform/Clock.h"
#include "scripts/EventScript.h"

class ScreenImage;
class ScriptGroup;
class Texture;

// The three buttons of the hallway. Pressing one walks Vex there and signals this script,
// which shows it lit. In the phone camera (room 3 camera 2) the presses are summed towards
// the code Dr Ozz reads out step by step; a sum past the target starts the code again, and
// the last target restores the power. The loudspeaker's sound waves run while he talks. Vex
// may walk away during the call; back at the phone, Dr Ozz says where they were. On the phone
// the lit button, the sum and the step live in the story flags, so that a saved game brings the
// code back where it was; away from it a lit button is only a picture.
class ButtonCodeScript final : public EventScript {
public:
    static constexpr std::array<int, 7> kCode = {2, 1, 2, 3, 5, 7, 9};

    ButtonCodeScript(const ScriptContext& context, const ScriptGroup& group);
    ~ButtonCodeScript() override;

    int HandleMouse() override;
    HotAreas GetHotAreas() const override;
    int Render() override;
    int Activate() override;
    int Deactivate() override;
    void OnCommand(const SequenceCommand& command) override;
    void OnStoryReset() override;

    int Selected() const { return ChecksCode() ? Read(story::kLitButtonFlag) : litHere_; }
    int Total() const { return Read(story::kButtonSumFlag); }
    int Step() const { return Read(story::kButtonStepFlag); }
    bool WavesOn() const { return wavesOn_; }

private:
    bool ChecksCode() const;
    void CheckCode();
    void Announce();
    void Fail();
    void Succeed();
    void RenderWaves();
    void HoverButtons();
    int ButtonUnderCursor() const;
    int Read(std::uint32_t key) const;
    // Straight into the flags: no room condition reads them, so they need not re-evaluate any.
    void Write(std::uint32_t key, int value) const;
    void Light(int button);

    std::array<std::unique_ptr<ScreenImage>, 3> lit_;
    std::unique_ptr<Texture> waves_;
    std::uint32_t room_;
    std::uint32_t camera_;
    int litHere_ = 0; // away from the phone
    bool wavesOn_ = false;
    platform::Milliseconds wavesStart_ = 0;
};
