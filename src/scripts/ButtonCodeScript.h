#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "platform/Clock.h"
#include "scripts/EventScript.h"

class ScreenImage;
class ScriptGroup;
class Texture;

// The three buttons of the hallway. Pressing one walks Vex there and signals this script,
// which shows it lit. In the phone camera (room 3 camera 2) the presses are summed towards
// the code Dr Ozz reads out step by step; a sum past the target starts the code again, and
// the last target restores the power. The loudspeaker's sound waves run while he talks. Vex
// may walk away during the call; back at the phone, Dr Ozz says where they were.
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

    int Selected() const { return selected_; }
    int Total() const { return total_; }
    int Step() const { return step_; }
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

    std::array<std::unique_ptr<ScreenImage>, 3> lit_;
    std::unique_ptr<Texture> waves_;
    std::uint32_t room_;
    std::uint32_t camera_;
    int selected_ = 0;
    int total_ = 0;
    int step_ = 0;
    bool wavesOn_ = false;
    platform::Milliseconds wavesStart_ = 0;

public:
    std::string PuzzleState() const override;
};
