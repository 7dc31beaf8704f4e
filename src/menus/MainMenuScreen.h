#pragma once

#include <memory>

#include "menus/Autosave.h"
#include "platform/Rect.h"
#include "scripts/EventScript.h"

class RectangleFrame;
class Texture;

// The main menu's Continue: above New game while the autosave holds a game, it loads that game.
// The menu's other buttons are the room's own.
class MainMenuScreen final : public EventScript {
public:
    static constexpr platform::Rect kContinueRect{412, 250, 612, 310};
    static constexpr const char* kPlateFile = "Continue.LOC";

    explicit MainMenuScreen(const ScriptContext& context);
    ~MainMenuScreen() override;

    int Activate() override;
    int Deactivate() override;
    int Render() override;
    int HandleMouse() override;
    bool OffersContinue() const { return offered_; }

private:
    bool CursorOnContinue() const
    {
        return CursorIn(kContinueRect.left, kContinueRect.top, kContinueRect.right, kContinueRect.bottom);
    }

    Autosave autosave_;
    std::unique_ptr<Texture> plate_;
    std::unique_ptr<RectangleFrame> hoverFrame_;
    bool offered_ = false;
};
