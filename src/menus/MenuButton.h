#pragma once

#include <cstdint>

#include "menus/Button.h"

class GameHost;
class SequencePlayer;

// A panel button that remembers where the player is and takes them to one screen of the menu
// room; the concrete buttons differ only in that screen's camera.
class MenuButton : public Button {
public:
    // What every menu button is given, all borrowed.
    struct Parts {
        platform::RenderDevice* device;
        ScreenImage& target;
        Cursor& cursor;
        GameHost& host;
        SequencePlayer& sequencePlayer;
    };

    MenuButton(const Parts& parts, std::uint32_t camera)
        : Button(parts.device, &parts.target, &parts.cursor),
          host_(parts.host),
          sequencePlayer_(parts.sequencePlayer),
          camera_(camera)
    {}

protected:
    void OnEnter() override {}
    void OnLeave() override {}
    void OnClick() override;

private:
    GameHost& host_;
    SequencePlayer& sequencePlayer_;
    std::uint32_t camera_;
};
