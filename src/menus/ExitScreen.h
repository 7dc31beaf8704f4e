#pragma once

#include "menus/MenuScreen.h"

// The quit screen reached from the panel: its back area returns to the game (quitting itself
// is the room's data).
class ExitScreen final : public MenuScreen {
public:
    explicit ExitScreen(const ScriptContext& context)
        : MenuScreen(context)
    {}

    int HandleMouse() override;
    HotAreas GetHotAreas() const override { return {{kBackArea, HotArea::Kind::Exit}}; }

private:
    static constexpr platform::Rect kBackArea{644, 389, 749, 453};
    bool CursorInBackArea() const { return CursorIn(kBackArea.left, kBackArea.top, kBackArea.right, kBackArea.bottom); }
};
