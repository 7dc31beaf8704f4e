/*
 * Drives a whole Game on the headless platform and reads the results back from the cursor, the
 * flags, the fader and the device's record of what was drawn. Time moves only when a test advances
 * the simulated clock, usually through the fixture's Frame, which then updates and renders once.
 * Init starts an opening sequence of two seconds that hides the cursor, and dropping an item needs
 * a visible cursor. Tests about play therefore begin with Frame(2000), while those about the fade
 * or teardown stay inside the sequence.
 */
#include "app/Game.h"

#include <gtest/gtest.h>

#include "app/GameFixture.h"
#include "app/Shell.h"
#include "gfx/ScreenFader.h"
#include "gfx/ScreenImage.h"
#include "gfx/Sprite.h"
#include "gfx/Texture.h"
#include "input/Cursor.h"
#include "input/SoundPlayer.h"
#include "input/TextDisplay.h"
#include "sequence/SequencePlayer.h"
#include "state/GameFlags.h"
#include "support/NoMousePlatform.h"

namespace {

using gametest::GameTest;

TEST_F(GameTest, ConstructionBuildsEveryServiceWhole)
{
    // Built without Init, so the services can be checked before anything that uses them exists.
    Game game(platform_);
    const GameServices& services = game.Services();
    EXPECT_EQ(&services.host, &game);
    EXPECT_EQ(&services.device, &platform_.Device());
    EXPECT_EQ(services.backBuffer.Surface(), device_.GetBackBuffer());
    EXPECT_NE(services.sprite.Interface(), nullptr);
    EXPECT_FALSE(services.fader.IsFading());
    EXPECT_TRUE(services.cursor.HasMouseDevice());
    // The getters return unrelated types, so both sides are held as plain addresses. Equality
    // shows that a getter hands out the service itself and not a second object.
    const struct {
        const void* got;
        const void* service;
    } same[] = {{game.GetBackBuffer(), &services.backBuffer},
                {game.GetSprite(), &services.sprite},
                {game.GetFlags(), &services.flags},
                {game.GetFader(), &services.fader},
                {game.GetTextDisplay(), &services.text},
                {game.GetCursor(), &services.cursor},
                {game.GetSoundPlayer(), &services.sounds},
                {game.GetPlayer(), &services.player},
                {game.GetCharacterAssets(), &services.characterAssets}};
    for (const auto& s : same)
        EXPECT_EQ(s.got, s.service);

    EXPECT_EQ(game.GetSequencePlayer(), nullptr) << "Init makes what uses the services";
    EXPECT_EQ(game.GetRoom(), nullptr);
    EXPECT_EQ(game.GetTintOverlay(), nullptr);
    EXPECT_EQ(game.GetTintColour(), 0xFF000000u);
    EXPECT_FALSE(game.IsQuitRequested());
    EXPECT_FALSE(game.ReturnRoomFile().has_value());
    EXPECT_EQ(game.ReturnPoint().camera, 0);
    EXPECT_EQ(game.ReturnPoint().x, 0);
    EXPECT_EQ(game.ReturnPoint().y, 0);
}

// Nobody can play without a mouse: the game does not start, as without a window.
TEST_F(GameTest, WithoutAMouseTheGameDoesNotStart)
{
    testhost::NoMousePlatform platform;
    Game game(platform);
    EXPECT_FALSE(game.Init("VEX Character Profile.x", "GUI.X", 1, 297.0f, 596.0f));
    EXPECT_EQ(game.GetSequencePlayer(), nullptr) << "nothing after the input was made";
    // The shell meets the same refusal from Init and must not keep a half-started game.
    Shell shell(&platform);
    EXPECT_FALSE(shell.Start());
    EXPECT_EQ(shell.GetGame(), nullptr);
}

TEST_F(GameTest, InitRegistersEveryCursorKindAndStartsTheOpeningSequence)
{
    StartGameWithData();
    Cursor* cursor = game_->GetCursor();
    ASSERT_NE(cursor, nullptr);
    // Kinds 0 to 19 and kind 26 have an image, which makes 21.
    EXPECT_EQ(cursor->KindCount(), 21u);
    EXPECT_EQ(cursor->GetKind(), 0);
    ASSERT_FALSE(device_.Cursor().argb.empty());
    // WriteGameData paints each image 0xFF000000 plus its kind, so one pixel tells which image is
    // on the device.
    EXPECT_EQ(device_.Cursor().argb[0], 0xFF000000u) << "the image of kind 0";
    EXPECT_EQ(device_.Cursor().hotSpotX, 0u);
    EXPECT_NE(game_->GetSoundPlayer(), nullptr);
    ASSERT_NE(game_->GetSequencePlayer(), nullptr);

    // The opening list hides the cursor and fades in from black over two seconds.
    EXPECT_FALSE(cursor->IsShown());
    EXPECT_TRUE(game_->GetFader()->IsFading());
    EXPECT_EQ(game_->GetFader()->Quad()->Alpha(), 255);
    Frame(1000);
    // Half of the 2000 ms has passed: 255 * 1000 / 2000 is 127.5, cut to 127.
    EXPECT_EQ(game_->GetFader()->Quad()->Alpha(), 127);
    EXPECT_FALSE(cursor->IsShown());
    Frame(1000);
    EXPECT_FALSE(game_->GetFader()->IsFading());
    EXPECT_EQ(game_->GetFader()->Quad()->Alpha(), 0);
    EXPECT_TRUE(cursor->IsShown()) << "the list ended";
    EXPECT_TRUE(device_.Cursor().shown);
    EXPECT_FALSE(game_->GetSequencePlayer()->IsRunning());
}

TEST_F(GameTest, WithoutDataTheGameRunsAndNamesEveryMissingImage)
{
    testing::internal::CaptureStderr();
    StartGame();
    const std::string errors = testing::internal::GetCapturedStderr();
    // At least one line and not exactly one, because the ten item icons are cursor images too and
    // are reported again when the panel asks for them.
    for (const auto& [file, kind] : gametest::CursorFiles())
        EXPECT_GE(testfiles::CountLinesContaining(errors, file), 1) << file;
    EXPECT_EQ(testfiles::CountLinesContaining(errors, "GUI.X"), 1) << errors;
    EXPECT_EQ(testfiles::CountLinesContaining(errors, "VEX Character Profile.x"), 1) << errors;
    EXPECT_EQ(testfiles::CountLinesContaining(errors, "korvath: "), 40)
        << "21 cursor images, the profile, the panel, six button images, ten item icons and the room: " << errors;
    // A kind is registered only when its image could be loaded, so none are left here.
    EXPECT_EQ(game_->GetCursor()->KindCount(), 0u);
    // 200 frames of 16 ms make 3200 ms, more than the opening sequence needs, so the cursor must
    // be back even though no file was found.
    for (int i = 0; i < 200; ++i)
        Frame();
    EXPECT_TRUE(game_->GetCursor()->IsShown());
}

TEST_F(GameTest, RenderDrawsTintThenTextThenFade)
{
    StartGameWithData();
    game_->GetTextDisplay()->SetText("Welcome");
    game_->ShowTintOverlay();
    game_->SetTintColour(0x80FF0000u);
    // 500 ms falls inside the two-second fade, so the fader still draws its quad. After the fade
    // there would be no primitive to compare the order with.
    Frame(500);

    const platform::DrawLog& draws = device_.Draws();
    ASSERT_EQ(draws.sprites.size(), 1u);
    // The line comes last among its outline's copies.
    ASSERT_EQ(draws.texts.size(), 1u + TextDisplay::kOutlineCopies);
    ASSERT_EQ(draws.primitives.size(), 1u);
    EXPECT_LT(draws.sprites[0].order, draws.texts.front().order);
    EXPECT_LT(draws.texts.back().order, draws.primitives[0].order);
}

TEST_F(GameTest, TintOverlayIsBlendedWithItsColourAndLoadedOnce)
{
    StartGameWithData();
    Frame(2000);
    game_->ShowTintOverlay();
    Texture* overlay = game_->GetTintOverlay();
    ASSERT_NE(overlay, nullptr);
    ASSERT_NE(overlay->DeviceTexture(), nullptr);
    // Showing an overlay that is already shown must keep the same texture and not load another.
    game_->ShowTintOverlay();
    EXPECT_EQ(game_->GetTintOverlay(), overlay);

    game_->SetTintColour(0x55FF0000u);
    // Drops what earlier frames recorded, so the one sprite counted below belongs to this frame.
    device_.ClearDrawLog();
    Frame();
    ASSERT_EQ(device_.Draws().sprites.size(), 1u);
    const platform::SpriteDrawRecord& draw = device_.Draws().sprites[0];
    EXPECT_EQ(draw.texture, overlay->DeviceTexture());
    EXPECT_EQ(draw.colour, 0x55FF0000u);
    EXPECT_EQ(draw.transform, platform::Matrix::Identity());
    EXPECT_TRUE(draw.blend.enabled);
    EXPECT_EQ(draw.blend.source, platform::kBlendSrcAlpha);
    EXPECT_EQ(draw.blend.destination, platform::kBlendInvSrcAlpha);
    // Blending was on for the sprite, as its record shows, and has to be off again afterwards so
    // that it does not leak into later drawing.
    EXPECT_EQ(device_.GetRenderState(platform::RenderState::AlphaBlendEnable), 0u);

    game_->HideTintOverlay();
    EXPECT_EQ(game_->GetTintOverlay(), nullptr);
    Frame();
    // The log is not cleared by hand before this frame, so the check also relies on the record
    // starting anew with each frame.
    EXPECT_TRUE(device_.Draws().sprites.empty());

    // The countdown shows it again on every camera it runs in.
    game_->ShowTintOverlay();
    // Hiding makes the getter return null but keeps the texture, so the same pointer comes back
    // without a second load.
    EXPECT_EQ(game_->GetTintOverlay(), overlay);
}

TEST_F(GameTest, AMissingTintImageStillMakesTheOverlayButDrawsNothing)
{
    // Started before the capture, so the many lines about the other missing files stay out of the
    // count.
    StartGame();
    testing::internal::CaptureStderr();
    game_->ShowTintOverlay();
    game_->ShowTintOverlay();
    const std::string errors = testing::internal::GetCapturedStderr();
    // Two calls but one line: a failed load is not tried again while the overlay object exists.
    EXPECT_EQ(testfiles::CountLinesContaining(errors, "FadeToRed.LOC"), 1) << errors;
    EXPECT_NE(game_->GetTintOverlay(), nullptr);
    Frame(3000);
    EXPECT_TRUE(device_.Draws().sprites.empty());
}

TEST_F(GameTest, TheHardwareCursorFollowsTheMouse)
{
    StartGameWithData();
    Frame(2000);
    platform_.MoveMouse(200, 150);
    Frame();
    EXPECT_EQ(device_.Cursor().x, 200);
    EXPECT_EQ(device_.Cursor().y, 150);
    // Mouse movement is relative: 200 + 5000 and 150 - 5000 are clamped to 1024 and 0. The right
    // limit is the screen width itself, not 1023.
    platform_.MoveMouse(5000, -5000);
    Frame();
    EXPECT_EQ(device_.Cursor().x, 1024);
    EXPECT_EQ(device_.Cursor().y, 0);
}

// The parameter is a button index and whether pressing that button drops the held item.
class DropItemTest : public GameTest, public ::testing::WithParamInterface<std::pair<int, bool>> {};

TEST_P(DropItemTest, OnlyRightMiddleAndFourthButtonsDropTheHeldItem)
{
    const auto [button, drops] = GetParam();
    StartGameWithData();
    Frame(2000);
    game_->SetCursorKind(13);
    ASSERT_EQ(game_->GetCursor()->GetKind(), 13);
    platform_.SetButton(button, true);
    Frame();
    // The press alone decides; the button is not released in this test.
    EXPECT_EQ(game_->GetCursor()->GetKind(), drops ? 0 : 13);
}

INSTANTIATE_TEST_SUITE_P(Buttons, DropItemTest,
                         ::testing::Values(std::pair{0, false}, std::pair{1, true}, std::pair{2, true},
                                           std::pair{3, true}));

TEST_F(GameTest, WhileASequenceRunsButtonsDoNotDropTheItem)
{
    StartGameWithData();
    Frame(2000);
    game_->SetCursorKind(13);
    // The opening sequence is already over, so the hidden cursor stands in for a running one. That
    // state alone has to block the drop.
    game_->GetCursor()->Show(false);
    platform_.SetButton(1, true);
    Frame();
    EXPECT_EQ(game_->GetCursor()->GetKind(), 13);
}

TEST_F(GameTest, SetCursorKindChangesTheImageOnlyForKnownKinds)
{
    StartGameWithData();
    game_->SetCursorKind(12);
    EXPECT_EQ(game_->GetCursor()->GetKind(), 12);
    EXPECT_EQ(device_.Cursor().argb.at(0), 0xFF00000Cu);
    // The hot spot of an item is the middle of its 128-pixel image, whereas the neutral cursor has
    // it at 0.
    EXPECT_EQ(device_.Cursor().hotSpotX, 64u);
    game_->SetCursorKind(23);
    EXPECT_EQ(game_->GetCursor()->GetKind(), 12) << "kinds 20 to 25 have no image";
    game_->SetCursorKind(26);
    EXPECT_EQ(game_->GetCursor()->GetKind(), 26);
}

TEST_F(GameTest, StoryFlagOneMirrorsTheCursorKindOnlyWhenItChanges)
{
    // WriteGameData makes no room file, so the start complains about GUI.X; the captured text is
    // discarded.
    testing::internal::CaptureStderr();
    StartGameWithData();
    Frame(2000);
    testing::internal::GetCapturedStderr();
    ASSERT_NE(game_->GetRoom(), nullptr) << "the opening list made the room, file or not";
    GameFlags* flags = game_->GetFlags();
    ASSERT_EQ(flags->Find(1), nullptr);

    game_->SetCursorKind(0);
    EXPECT_EQ(flags->Find(1), nullptr) << "unchanged kind, flag untouched";
    game_->SetCursorKind(12);
    ASSERT_NE(flags->Find(1), nullptr);
    EXPECT_EQ(flags->Find(1)->GetValue(), 12);

    // A value no cursor kind has: if the next call wrote the flag again, it would read 12 instead
    // of 99.
    flags->Find(1)->SetValue(99);
    game_->SetCursorKind(12);
    EXPECT_EQ(flags->Find(1)->GetValue(), 99) << "unchanged kind, flag untouched";

    platform_.SetButton(1, true);
    Frame();
    EXPECT_EQ(game_->GetCursor()->GetKind(), 0) << "the right button drops the item";
    EXPECT_EQ(flags->Find(1)->GetValue(), 0);
    // Dropping the item sets the existing entry to 0 and does not remove it, so one flag remains.
    EXPECT_EQ(flags->Count(), 1);
}

TEST_F(GameTest, SetReturnPointKeepsTheLastCall)
{
    // The return point needs no Init, so a bare Game is enough.
    Game game(platform_);
    game.SetReturnPoint("Corridor.x", 3, 120, 640);
    game.SetReturnPoint("Mine.x", 2, 500, 410);
    ASSERT_TRUE(game.ReturnRoomFile().has_value());
    EXPECT_EQ(*game.ReturnRoomFile(), "Mine.x");
    EXPECT_EQ(game.ReturnPoint().camera, 2);
    EXPECT_EQ(game.ReturnPoint().x, 500);
    EXPECT_EQ(game.ReturnPoint().y, 410);
}

TEST_F(GameTest, SoundEventsReachTheSoundPlayer)
{
    StartGameWithData();
    testfiles::WriteBytes("ding.wav", testfiles::MakeWav(50));
    Sound* sound = game_->GetSoundPlayer()->AddSound("ding.wav", 4, 0);
    sound->Play();
    platform_.AdvanceClock(60);
    platform::Event event;
    bool sawSoundEvent = false;
    // Frame does not poll events, so the test drains the queue itself and passes the sound event
    // on to the game.
    while (platform_.PollEvent(&event)) {
        if (event.type == platform::EventType::SoundEvent) {
            sawSoundEvent = true;
            game_->OnSoundEvent();
        }
    }
    EXPECT_TRUE(sawSoundEvent);
    EXPECT_FALSE(sound->IsPlaying());
}

TEST_F(GameTest, TeardownWithEverythingRunningIsClean)
{
    StartGameWithData();
    testfiles::WriteBytes("loop.wav", testfiles::MakeWav(30));
    game_->GetSoundPlayer()->AddSound("loop.wav", 1, -1)->Play();
    game_->ShowTintOverlay();
    game_->SetReturnPoint("GUI.X", 5, 1, 2);
    // Only 100 ms into the opening, so the fade, the sequence, the sound and the overlay are all
    // still alive when the game is destroyed.
    Frame(100);
    game_.reset();
    // The platform outlives the game. Moving its clock on gives anything the game left registered
    // there a chance to act on a destroyed object.
    platform_.AdvanceClock(1000);
}

} // namespace
