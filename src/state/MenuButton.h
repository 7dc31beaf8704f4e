#pragma once

#include <cstdint>

#include "state/Button.h"

class Game;

// A panel button that remembers where the player is and takes them to one screen of the menu
// room; the concrete buttons differ only in that screen's camera.
class MenuButton : public Button {
public:
    static constexpr const char* kMenuRoomFile = "GUI.X";

    MenuButton(platform::RenderDevice* device, ScreenImage* target, Cursor* cursor, Game* game, std::uint32_t camera)
        : Button(device, target, cursor),
          game_(game),
          camera_(camera)
    {}

protected:
    void OnEnter() override {}
    void OnLeave() override {}
    void OnClick() override;

private:
    Game* game_;
    std::uint32_t camera_;
};
