/*
 * Keeps three separate reasons for the game to stand still (the menu, a screen over the game, a
 * lost focus) and stops the clock while at least one of them holds. Keys and mouse clicks both end
 * in Choose, which resumes, opens a screen, leaves for the save or load camera, or starts a quit.
 * A quit may first turn the same menu into a question, with the pending choice held until it is
 * answered. Opening the menu takes over the cursor and closing it gives the cursor back, so the
 * paths that leave the menu close it before anything else.
 */
#include "app/GamePause.h"

#include "app/Game.h"
#include "core/GameConstants.h"
#include "input/Cursor.h"
#include "menus/MenuButton.h"
#include "platform/Platform.h"
#include "sequence/SequencePlayer.h"

GamePause::GamePause(Game& game, platform::GameClock& clock)
    : game_(game),
      clock_(clock),
      menu_(*game.GetDevice())
{}

GamePause::~GamePause() = default;

// Works from all three flags at once, so that ending one pause cannot restart the clock under
// another: if a screen closes over an open menu, screenOpen_ turns false but menuOpen_ still holds
// the clock.
void GamePause::ApplyClock()
{
    clock_.SetPaused(IsPaused());
}

void GamePause::SetScreenOpen(bool open)
{
    screenOpen_ = open;
    ApplyClock();
}

void GamePause::OpenMenu()
{
    // A second call would record the menu's own pointer as the story's, and CloseMenu could no
    // longer restore the real one.
    if (menuOpen_) return;
    Cursor& cursor = *game_.GetCursor();
    playerHadControl_ = cursor.IsShown();
    cursorKind_ = cursor.GetKind();
    menuOpen_ = true;
    pendingQuit_.reset();
    ShowEntries();
    // The plain pointer for the menu, straight on the cursor: the story's flag 1 keeps the item.
    cursor.SetKind(game::kNeutralCursorKind);
    cursor.Show(true);
    ApplyClock();
}

void GamePause::CloseMenu()
{
    if (!menuOpen_) return;
    Cursor& cursor = *game_.GetCursor();
    cursor.SetKind(cursorKind_);
    // For a menu opened mid-scene playerHadControl_ is false: the cursor is hidden again while the
    // sequence runs, but shown if none is running by now.
    cursor.Show(playerHadControl_ || !game_.GetSequencePlayer()->IsRunning());
    menuOpen_ = false;
    pendingQuit_.reset();
    ApplyClock();
}

void GamePause::SetFocused(bool focused)
{
    focusLost_ = !focused;
    ApplyClock();
}

void GamePause::ShowEntries()
{
    using Choice = PauseMenu::Choice;
    // Saving and loading leave for the menu room as the panel's buttons do: only where the panel
    // would offer them, never in the middle of a scene.
    const bool canSave = game_.CanSave();
    const bool canLoad = game_.InStoryWithPanel();
    menu_.Show("Paused", "",
               {{Choice::Resume, "Resume"},
                {Choice::Save, "Save", canSave},
                {Choice::Load, "Load", canLoad},
                {Choice::Options, "Options"},
                {Choice::Hints, "Hints"},
                {Choice::Log, "Dialogue log"},
                {Choice::QuitToMenu, "Quit to menu"},
                {Choice::QuitGame, "Quit game"}});
}

bool GamePause::OnKeyDown(int key)
{
    if (!menuOpen_) return false;
    if (key == platform::kKeyEscape) {
        if (pendingQuit_) {
            pendingQuit_.reset();
            ShowEntries();
        } else {
            CloseMenu();
        }
        return true;
    }
    // A key the menu has no choice for still counts as handled while the menu is open.
    if (const std::optional<PauseMenu::Choice> choice = menu_.Key(key)) Choose(*choice);
    return true;
}

void GamePause::Update()
{
    if (!menuOpen_) return;
    const Cursor& cursor = *game_.GetCursor();
    // The change is required as well as the press, so a button merely held down does not choose
    // again on every frame.
    const bool clicked = cursor.ButtonsChanged() && cursor.IsButtonDown(0);
    if (const std::optional<PauseMenu::Choice> choice = menu_.Point(cursor.GetX(), cursor.GetY(), clicked))
        Choose(*choice);
}

void GamePause::Choose(PauseMenu::Choice choice)
{
    using Choice = PauseMenu::Choice;
    switch (choice) {
        case Choice::Resume: CloseMenu(); break;
        case Choice::Save:
        case Choice::Load:
            // Closed before the move: restoring the cursor afterwards would override what the move
            // had done to it.
            CloseMenu();
            MenuButton::GoToScreen(game_, *game_.GetSequencePlayer(),
                                   choice == Choice::Save ? game::kSaveCamera : game::kLoadCamera);
            break;
        case Choice::QuitToMenu:
        case Choice::QuitGame: Quit(choice); break;
        case Choice::Yes:
            if (pendingQuit_) QuitNow(*pendingQuit_);
            break;
        case Choice::No:
            pendingQuit_.reset();
            ShowEntries();
            break;
        // Their screens cover the menu, which comes back when they close.
        case Choice::Options: game_.OpenOverlay(GameHost::Overlay::Options); break;
        case Choice::Hints: game_.OpenOverlay(GameHost::Overlay::Hints); break;
        case Choice::Log: game_.OpenOverlay(GameHost::Overlay::Log); break;
    }
}

// A true result from WriteAutosave means nothing would be lost, so no question is asked. Otherwise
// the choice waits in pendingQuit_ until Yes carries it out, or No or Escape drops it.
void GamePause::Quit(PauseMenu::Choice how)
{
    if (game_.WriteAutosave()) {
        QuitNow(how);
        return;
    }
    // Mid-scene or where the story allows no save: what happened since the last autosave is
    // lost, and the player says whether that is all right. Staying is what Enter takes.
    pendingQuit_ = how;
    const std::string room = game_.AutosaveRoomName();
    menu_.Show(how == PauseMenu::Choice::QuitGame ? "Quit the game?" : "Quit to the menu?",
               (room.empty() ? std::string("This game has no autosave yet") : "The autosave is from: " + room) +
                   "\nWhat happened since is lost",
               {{PauseMenu::Choice::No, "Stay"}, {PauseMenu::Choice::Yes, "Quit"}});
}

// The choice is passed by value because Choose hands over *pendingQuit_, which CloseMenu resets
// before the choice is tested here.
void GamePause::QuitNow(PauseMenu::Choice how)
{
    CloseMenu();
    if (how == PauseMenu::Choice::QuitGame) {
        game_.RequestQuit();
        return;
    }
    // The room, the flags and the inventory change between the two fades, after the old picture
    // has gone and before the menu room appears.
    const SequenceCommand commands[] = {
        {.type = CommandType::FadeOut, .p4 = game::kMenuFadeMs},
        {.type = CommandType::ChangeRoom, .text = game::kMenuRoomFile, .p1 = game::kMainMenuCamera},
        {.type = CommandType::ClearFlags},
        {.type = CommandType::DisableInventory},
        {.type = CommandType::FadeIn, .p4 = game::kMenuFadeMs},
    };
    game_.GetSequencePlayer()->PlayCommands(commands);
}

// The menu takes precedence over the dimmed notice when the focus is lost with it open; a screen
// open on its own gets nothing drawn from here.
void GamePause::Render()
{
    if (menuOpen_)
        menu_.Render(*game_.GetSprite());
    else if (focusLost_)
        menu_.RenderPaused(*game_.GetSprite());
}
