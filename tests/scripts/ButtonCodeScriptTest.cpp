// The button code's rules, driven by the signals its press lists send.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scripts/ButtonCodeScript.h"
#include "scripts/ScriptGroup.h"
#include "support/TestGameParts.h"

namespace {

// Signals go straight to the script through OnCommand. Its progress lives in the flags of parts_,
// so a test that needs a fresh start has to clear them as well as build a new script.
class ButtonCodeTest : public ::testing::Test {
protected:
    testhost::TestGameParts parts_;
    ScriptGroup phone_{3, 2};
    // Must stay declared after parts_ and phone_: members are initialised in declaration order,
    // and this one is built from both.
    ButtonCodeScript script_{parts_.Context(), phone_};

    // Presses written as digits; 'r' sends the release signal (p3 = 0).
    void Press(const std::string& presses)
    {
        // A digit is sent as its number, so '2' becomes p3 = 2; p1 and p2 match the numbers phone_
        // was made with.
        for (char c : presses)
            script_.OnCommand(SequenceCommand{.type = CommandType::SignalScripts,
                                              .p1 = 3,
                                              .p2 = 2,
                                              .p3 = c == 'r' ? 0u : static_cast<std::uint32_t>(c - '0')});
    }
};

struct CodeCase {
    const char* name;
    const char* presses;
    // State expected after the last press: the index of the sum being entered, that sum so far,
    // and the lit button, with 0 for none.
    int step, total, selected;
};

// The code is 2, 1, 2, 3, 5, 7, 9: each sum that meets its target moves on a step and
// starts the next sum at 0.
const CodeCase kCodeCases[] = {
    {"two meets the first target", "2", 1, 0, 2},
    {"one then meets the second", "21", 2, 0, 1},
    {"three overshoots two: start again", "3", 0, 0, 0},
    {"one then one: the second press releases, so one is still short", "11", 0, 1, 0},
    {"five as two and three",
     "2123"
     "23",
     5, 0, 3},
    {"a lit button pressed again is released and counts nothing",
     "2123"
     "22",
     4, 2, 0},
    {"so five can also be two, two released, three",
     "2123"
     "223",
     5, 0, 3},
    {"an overshoot half-way starts again from the first step",
     "2123"
     "213",
     0, 0, 0},
    {"seven as three, one, three after a release",
     "212323"
     "r313",
     6, 0, 3},
    {"nine as three and a release, three times",
     "212323r313"
     "3r3r3r3",
     6, 9, 3},
    {"after the code a further press overshoots",
     "212323r313"
     "3r3r3r3"
     "1",
     0, 0, 0},
    {"after an overshoot the code can be entered again",
     "3"
     "212323r313"
     "3r3r3r3",
     6, 9, 3},
};

TEST_F(ButtonCodeTest, PressesAddUpToTheCodeStepByStep)
{
    for (const CodeCase& c : kCodeCases) {
        parts_.flags.Clear(); // the code keeps its state in the story
        ButtonCodeScript script(parts_.Context(), phone_);
        // In "212323r313" the first six presses reach step 5 with 3 still lit. Without the 'r' the
        // next 3 would only put that button out; after it, 3 + 1 + 3 makes 7 and step 6.
        for (char p : std::string(c.presses))
            script.OnCommand(SequenceCommand{.type = CommandType::SignalScripts,
                                             .p3 = p == 'r' ? 0u : static_cast<std::uint32_t>(p - '0')});
        // The last sum does not move on: 9 leaves step 6 and total 9 standing, which is why one
        // more press of 1 makes 10 and falls back to 0.
        EXPECT_EQ(script.Step(), c.step) << c.name;
        EXPECT_EQ(script.Total(), c.total) << c.name;
        EXPECT_EQ(script.Selected(), c.selected) << c.name;
    }
}

TEST_F(ButtonCodeTest, TheButtonsCameraLightsButtonsButCountsNothing)
{
    ScriptGroup buttons(3, 1);
    ButtonCodeScript script(parts_.Context(), buttons);
    // For the phone's group this signal would meet the first target and give step 1.
    script.OnCommand({.type = CommandType::SignalScripts, .p1 = 3, .p2 = 1, .p3 = 2});
    EXPECT_EQ(script.Selected(), 2);
    EXPECT_EQ(script.Step(), 0);
    EXPECT_EQ(script.Total(), 0);
    script.OnCommand({.type = CommandType::SignalScripts, .p1 = 3, .p2 = 1, .p3 = 3});
    EXPECT_EQ(script.Selected(), 3);
    EXPECT_EQ(script.Total(), 0);
}

TEST_F(ButtonCodeTest, WavesRunBetweenTheirSignalsAndOtherCodesDoNothing)
{
    Press("2");
    script_.OnCommand({.type = CommandType::SignalScripts, .p3 = 4});
    EXPECT_TRUE(script_.WavesOn());
    // Taken as a press, 7 would overshoot the second target of 1 and reset the step, so the
    // unchanged step and button show it was ignored.
    script_.OnCommand({.type = CommandType::SignalScripts, .p3 = 7});
    EXPECT_TRUE(script_.WavesOn());
    EXPECT_EQ(script_.Selected(), 2);
    EXPECT_EQ(script_.Step(), 1);
    script_.OnCommand({.type = CommandType::SignalScripts, .p3 = 5});
    EXPECT_FALSE(script_.WavesOn());
}

TEST_F(ButtonCodeTest, ProgressSurvivesLeavingTheCamera)
{
    Press("21");
    script_.Activate();
    script_.Deactivate();
    script_.Activate();
    EXPECT_EQ(script_.Step(), 2);
    EXPECT_EQ(script_.Selected(), 1);
    script_.Deactivate();
}

} // namespace
