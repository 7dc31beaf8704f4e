/*
 * Drives the headless platform as a script would, moving its clock, mouse, keys and focus by hand,
 * then checks what the game side sees. Mouse input is read as state from an acquired device, while
 * keys and focus changes arrive as queued events. Both sides share one platform object in the
 * fixture.
 */
#include <gtest/gtest.h>

#include "platform/headless/HeadlessPlatform.h"

using namespace platform;

namespace {

class HeadlessInput : public ::testing::Test {
protected:
    // Empties the queue, so a second call returns just the events posted since the first.
    std::vector<Event> Drain()
    {
        std::vector<Event> events;
        Event event;
        while (platform.PollEvent(&event))
            events.push_back(event);
        return events;
    }

    HeadlessPlatform platform;
    // Declared after the platform because its initialiser calls it; members are also destroyed in
    // reverse, so the mouse goes first.
    std::unique_ptr<MouseDevice> mouse = platform.CreateMouse();
};

} // namespace

TEST_F(HeadlessInput, InstallsItsClockWhileItLives)
{
    platform.Clock().Set(1234);
    EXPECT_EQ(NowMs(), 1234u);
    platform.AdvanceClock(6);
    EXPECT_EQ(NowMs(), 1240u);
}

TEST_F(HeadlessInput, ReadsFailUntilAcquired)
{
    MouseState state;
    EXPECT_NE(mouse->Poll(), kOk);
    EXPECT_NE(mouse->GetState(&state), kOk);
    EXPECT_EQ(mouse->Acquire(), kOk);
    EXPECT_EQ(mouse->Poll(), kOk);
    EXPECT_EQ(mouse->GetState(&state), kOk);
}

// Both moves add up before the read: 5 + 10 = 15 and -3 + 1 = -2. A read takes the motion and
// resets it to zero, while a button reports 0x80 for as long as it is held.
TEST_F(HeadlessInput, MotionAccumulatesUntilTheNextRead)
{
    mouse->Acquire();
    platform.MoveMouse(5, -3);
    platform.MoveMouse(10, 1, 120);
    platform.SetButton(0, true);
    platform.SetButton(3, true);
    MouseState state;
    ASSERT_EQ(mouse->GetState(&state), kOk);
    EXPECT_EQ(state.dx, 15);
    EXPECT_EQ(state.dy, -2);
    EXPECT_EQ(state.dz, 120);
    EXPECT_EQ(state.buttons[0], 0x80);
    EXPECT_EQ(state.buttons[1], 0);
    EXPECT_EQ(state.buttons[3], 0x80);

    platform.SetButton(0, false);
    ASSERT_EQ(mouse->GetState(&state), kOk);
    EXPECT_EQ(state.dx, 0);
    EXPECT_EQ(state.dy, 0);
    EXPECT_EQ(state.buttons[0], 0);
}

TEST_F(HeadlessInput, FocusLossFailsReadsUntilReacquired)
{
    mouse->Acquire();
    platform.SetFocused(false);
    platform.MoveMouse(50, 50); // lost: the game window does not see it
    MouseState state;
    EXPECT_NE(mouse->GetState(&state), kOk);
    EXPECT_NE(mouse->Acquire(), kOk);

    // Regaining focus is not enough: the device stays unacquired until Acquire succeeds again. The
    // motion made without focus must not show up then as a late jump.
    platform.SetFocused(true);
    EXPECT_NE(mouse->GetState(&state), kOk);
    EXPECT_EQ(mouse->Acquire(), kOk);
    ASSERT_EQ(mouse->GetState(&state), kOk);
    EXPECT_EQ(state.dx, 0);

    std::vector<Event> events = Drain();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].type, EventType::FocusLost);
    EXPECT_EQ(events[1].type, EventType::FocusGained);
}

TEST_F(HeadlessInput, KeysArriveInOrderAndEscapeAlsoTypesItsCharacter)
{
    platform.PressKey('A');
    // Escape yields two events, a key press and then a character, whereas 'A' yields just the key
    // press. That makes five events from four calls.
    platform.PressKey(kKeyEscape);
    platform.TypeChar('x');
    platform.PushEvent({EventType::Quit, 0});
    std::vector<Event> events = Drain();
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[0].type, EventType::KeyDown);
    EXPECT_EQ(events[0].key, 'A');
    EXPECT_EQ(events[1].type, EventType::KeyDown);
    EXPECT_EQ(events[1].key, kKeyEscape);
    EXPECT_EQ(events[2].type, EventType::Char);
    EXPECT_EQ(events[2].key, kKeyEscape);
    EXPECT_EQ(events[3].type, EventType::Char);
    EXPECT_EQ(events[3].key, 'x');
    EXPECT_EQ(events[4].type, EventType::Quit);
}

// A press is remembered until it has been read once, even if the release came first. The second
// read then shows the button up.
TEST_F(HeadlessInput, AClickBetweenTwoReadsIsNotLost)
{
    mouse->Acquire();
    platform.SetButton(0, true);
    platform.SetButton(0, false);
    MouseState state;
    ASSERT_EQ(mouse->GetState(&state), kOk);
    EXPECT_EQ(state.buttons[0], 0x80);
    ASSERT_EQ(mouse->GetState(&state), kOk);
    EXPECT_EQ(state.buttons[0], 0);
}
