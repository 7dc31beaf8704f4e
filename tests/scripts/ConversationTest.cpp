/*
 * Builds conversations through the chained calls of Conversation and checks the commands that come
 * out. The table of cases pairs a function that writes into a fresh conversation with the
 * signature expected from it, and one test runs them all. Signatures leave out ordinals and line
 * texts, so a second test checks those on the records themselves.
 */
#include <gtest/gtest.h>

#include <functional>

#include "scripts/CommandSignature.h"
#include "scripts/Conversation.h"

namespace {

struct Case {
    const char* name;
    // Receives an empty conversation made with 1, 1; those two numbers come back in the words as
    // sig1.1.
    std::function<void(Conversation&)> write;
    const char* signature;
};

// The animation switches at a change of speaker are the whole point of the builder; each case
// is a short list with one of the rules in it.
const Case kCases[] = {
    {"a list that starts with Vex starts his talking, with no signal",
     [](Conversation& c) {
         c.Vex({{"a", 4000}});
     },
     "anim2 white wait4000 stop"},
    {"a list that starts with the other speaker sends no signal",
     [](Conversation& c) {
         c.Other({{"a", 3000}});
     },
     "red wait3000"},
    {"a change to Vex stops her and starts him; a change to her signals her to talk",
     [](Conversation& c) {
         // At b the signal with 0 comes before anim2; after b his stop comes before the signal
         // with 2. Line d follows c with no switch between them, because the speaker stays the
         // same.
         c.Other({{"a", 3000}}).Vex({{"b", 5000}}).Other({{"c", 4000}, {"d", 5000}});
     },
     "red wait3000 sig1.1:0 anim2 white wait5000 stop sig1.1:2 red wait4000 red wait5000"},
    {"Vex may start already talking and keep talking after his turn",
     [](Conversation& c) {
         // The two options remove one word each: AlreadyTalking the leading anim2, KeepTalking the
         // trailing stop.
         c.Vex({{"a", 2000}}, Conversation::Start::AlreadyTalking, Conversation::End::KeepTalking);
     },
     "white wait2000"},
    {"a line carries a command before it, one between text and wait, or no wait",
     [](Conversation& c) {
         // The sound sits between a's text and its wait, and the turn to 7,8 comes before b's
         // text. With waitMs 0 no wait is written, so b's red is followed directly by c's;
         // skippable adds the s to the last wait.
         c.Other(
             {{.text = "a", .waitMs = 4000, .withText = SequenceCommand{.type = CommandType::PlaySound, .p1 = 6}},
              {.text = "b", .waitMs = 0, .before = SequenceCommand{.type = CommandType::FacePoint, .p2 = 7, .p3 = 8}},
              {.text = "c", .waitMs = 4000, .skippable = true}});
     },
     "red sound6 wait4000 face7,8 red red wait4000s"},
    {"closing clears, stands her up and lowers the talk flag before the stage flags",
     [](Conversation& c) {
         // The first argument is the talk flag, written as flag2=0; the pairs follow in the order
         // given.
         c.Vex({{"a", 4000}}).Close(2, {{3, 1}, {14, 1}}, Conversation::kRed);
     },
     "anim2 white wait4000 stop clear:red sig1.1:1 flag2=0 flag3=1 flag14=1"},
    {"signals can go to another camera, lines can be said without a turn",
     [](Conversation& c) {
         // SignalTo names its own target, 3.2, while the later Signal still goes to the 1.1 of the
         // constructor.
         c.SignalTo(3, 2, 4).Say({{"a", 2000}}, Conversation::kRed).Signal(5);
     },
     "sig3.2:4 red wait2000 sig1.1:5"},
};

TEST(ConversationTest, TurnsWriteTheAnimationSwitchesOfEachChangeOfSpeaker)
{
    for (const Case& c : kCases) {
        Conversation conversation(1, 1);
        c.write(conversation);
        EXPECT_EQ(Signature(conversation.Commands()), c.signature) << c.name;
    }
}

TEST(ConversationTest, RecordsAreNumberedByTheirPlaceAndKeepTheirTexts)
{
    // Two different numbers, so that swapping them would show in the sig words.
    Conversation conversation(5, 6);
    conversation.Other({{"Who are you?", 4000}}).Vex({{"Nobody.", 2000}}).Close(4, {{5, 1}});
    const std::vector<SequenceCommand> commands = conversation.Commands();
    for (std::size_t i = 0; i < commands.size(); ++i)
        EXPECT_EQ(commands[i].ordinal, i);
    EXPECT_EQ(commands[0].text, "Who are you?");
    // Record 4 because her text and wait, the signal and anim2 take records 0 to 3.
    EXPECT_EQ(commands[4].text, "Nobody.");
    // Close was given no colour here, and the clear comes out white.
    EXPECT_EQ(Signature(commands),
              "red wait4000 sig5.6:0 anim2 white wait2000 stop clear:white sig5.6:1 flag4=0 flag5=1");
}

} // namespace
