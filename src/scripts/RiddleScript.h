#pragma once

#include <memory>

#include "scripts/EventScript.h"
#include "scripts/RiddleTable.h"
#include "scripts/TextEntry.h"

// One riddle machine: Vex types the answer and submits it with Enter or the Submit button.
// The typed word lasts only while the machine's camera is current.
class RiddleScript final : public EventScript {
public:
    static constexpr int kEntryX = 211;
    static constexpr float kEntryY = 510.0f;
    static constexpr int kMaxLength = 35;

    RiddleScript(const ScriptContext& context, const riddle::RiddleRow& row);
    ~RiddleScript() override;

    int HandleMouse() override;
    HotAreas GetHotAreas() const override;
    void OnKeyDown(int key) override;
    int Render() override;
    int Activate() override;
    int Deactivate() override;

    const TextEntry* Entry() const { return entry_.get(); }

private:
    void Submit() const;
    bool OthersSolved() const;
    // Two toys would look alike at the desk: the prize is not given while it, or what was
    // made of it, is held.
    bool PrizeHeld() const;

    const riddle::RiddleRow& row_;
    std::unique_ptr<TextEntry> entry_;

public:
    ExplorerInputs GetExplorerInputs() const override;
};
