#pragma once

#include <cstdint>

#include "menus/Button.h"
#include "sequence/GameServices.h"

class SequencePlayer;

// A panel button that remembers where the player is and takes them to one screen of the menu
// room; the concrete buttons differ only in that screen's camera.
class MenuButton : public Button {
public:
    // Draws into the back buffer; everything is borrowed.
    MenuButton(const GameServices& services, SequencePlayer& sequencePlayer, std::uint32_t camera)
        : Button(services.device, services.backBuffer, services.cursor),
          host_(services.host),
          sequencePlayer_(sequencePlayer),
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
