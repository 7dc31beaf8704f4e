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

    // Remembers where the player is (in the autosave too) and takes them to that screen of the
    // menu room; the save screen first asks the host for the picture its slot keeps. Nothing
    // without a place.
    static void GoToScreen(GameHost& host, SequencePlayer& sequencePlayer, std::uint32_t camera);

protected:
    void OnEnter() override {}
    void OnLeave() override {}
    void OnClick() override;

private:
    GameHost& host_;
    SequencePlayer& sequencePlayer_;
    std::uint32_t camera_;
};
