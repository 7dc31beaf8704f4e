#pragma once

#include "scripts/EventScript.h"
#include "scripts/TeleportLists.h"

// The nine teleporter pads. Without power they do nothing; with it each one moves Vex to
// another pad, and 2, 3, 5, 9 in a row take him to the execution place once he has read the
// combination (flag 30). The pads stepped on so far live in the story flags, so that the
// save screen and a saved game keep them; the centre's ways out forget them.
class TeleportPadScript final : public EventScript {
public:
    static constexpr int kCombination[] = {2, 3, 5, 9};

    explicit TeleportPadScript(const ScriptContext& context)
        : EventScript(context)
    {}

    int HandleMouse() override;
    HotAreas GetHotAreas() const override;
    int Activate() override;

    // How many pads of the combination have been stepped on in order.
    int Progress() const;

private:
    const teleport::PadEntry* PadUnderCursor() const;
    void StepOn(const teleport::PadEntry& pad);
    void SetCursorKind(int kind) const;
    // Straight into the flags: no room condition reads the progress.
    void SetProgress(int progress) const;

    teleport::PadEntry pads_[teleport::kPadCount]{};
};
