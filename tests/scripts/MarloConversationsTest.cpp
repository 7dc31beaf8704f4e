/*
 * Checks the command lists of Marlo's talks against signatures written out by hand, without
 * running a game. Small helpers build the expected words from spoken lines, waits and animation
 * switches, and one table pairs them with the real list and its length. Two tests walk that table:
 * one compares length and signature, the other the numbering and which texts are empty. The last
 * test leaves the lists alone and checks which hint a typed guess gets.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scripts/CommandSignature.h"
#include "scripts/MarloConversations.h"

namespace {

// The words of a red line of Marlo and of a white line of Vex with their waits.
std::string Marlo(std::initializer_list<int> waits)
{
    // Each wait stands for one line of text plus the wait that holds it, so {4000, 5000} gives "
    // red wait4000 red wait5000", four commands. The leading space lets the pieces be joined
    // without separators.
    std::string words;
    for (int ms : waits)
        words += " red wait" + std::to_string(ms);
    return words;
}
std::string Vex(std::initializer_list<int> waits)
{
    std::string words;
    for (int ms : waits)
        words += " white wait" + std::to_string(ms);
    return words;
}
// The animation switches at a change of speaker.
const std::string kToVex = " sig1.1:0 anim2";
// One command here against two in the switch to Vex, which matters when a count is worked out by
// hand.
const std::string kToMarlo = " sig1.1:2";
const std::string kStop = " stop";

std::string Trim(const std::string& words)
{
    // Drops the space that the first piece brings along. The words must hold something besides
    // spaces, or substr is given npos and throws.
    return words.substr(words.find_first_not_of(' '));
}

struct ListCase {
    const char* name;
    std::vector<SequenceCommand> commands;
    // One per word of the signature. M2 has anim2, two for Vex's line, stop, the switch, six for
    // Marlo's three lines and four closing commands: 15.
    std::size_t count;
    std::string signature;
};

std::vector<ListCase> Cases()
{
    const std::string m1 = Marlo({3000}) + kToVex + Vex({5000}) + kStop + kToMarlo + Marlo({4000, 5000}) + kToVex +
                           Vex({4000}) + kStop + kToMarlo + Marlo({4000, 4000}) + kToVex + Vex({2000}) + kStop +
                           kToMarlo + Marlo({2000}) + kToVex + Vex({4000, 3000}) + kStop + kToMarlo + Marlo({4000}) +
                           kToVex + Vex({4000}) + kStop + kToMarlo + Marlo({3000, 4000, 4000, 4000, 4000}) + kToVex +
                           Vex({4000}) + kStop + kToMarlo + Marlo({3000, 3000, 3000}) +
                           " sig1.1:3 anim8 red sound6 wait4000 stop" + kToVex + Vex({4000}) + kStop + kToMarlo +
                           Marlo({3000}) + " clear:red sig1.1:1 flag2=0 flag3=1 flag14=1";
    const std::string m2 =
        " anim2" + Vex({4000}) + kStop + kToMarlo + Marlo({4000, 4000, 4000}) + " clear:white sig1.1:1 flag2=0 flag3=2";
    // The first line of M3 comes without his talking animation.
    const std::string m3 = Vex({2000}) + kStop + kToMarlo + Marlo({2000}) + kToVex + Vex({4000}) + kStop + kToMarlo +
                           Marlo({4000, 4000, 4000, 4000}) + kToVex + Vex({4000, 4000}) + kStop + kToMarlo +
                           Marlo({3000, 4000, 4000}) + kToVex + Vex({3000}) + kStop +
                           " clear:white sig1.1:1 flag2=0 flag3=3";
    const std::string m4 =
        " anim2" + Vex({4000}) + kStop + kToMarlo + Marlo({4000}) + " clear:white sig1.1:1 flag2=0 room''3@0,0";
    const std::string back = " room''1@489,619 face693,410 sig1.1:2";
    const std::string right =
        back + Marlo({4000, 4000}) + " sound6" + kToVex + Vex({4000}) + " clear:white stop sig1.1:1 flag3=4 flag15=1";
    const std::string wrong = back + Marlo({4000}) + " clear:white stop sig1.1:1";
    return {
        {"M1", marlo::FirstMeeting(), 87, Trim(m1)},
        {"M2", marlo::TheKorvath(), 15, Trim(m2)},
        {"M3", marlo::TheJar(), 43, Trim(m3)},
        {"M4", marlo::AskToGuess(), 11, Trim(m4)},
        {"right guess", marlo::RightGuess(), 17, Trim(right)},
        {"wrong guess", marlo::WrongGuess("0237"), 8, Trim(wrong)},
    };
}

TEST(MarloConversationsTest, EveryListHasItsCommandsInOrder)
{
    for (const ListCase& c : Cases()) {
        EXPECT_EQ(c.commands.size(), c.count) << c.name;
        EXPECT_EQ(Signature(c.commands), c.signature) << c.name;
    }
}

TEST(MarloConversationsTest, EveryLineIsWrittenAndRecordsAreNumbered)
{
    for (const ListCase& c : Cases()) {
        for (std::size_t i = 0; i < c.commands.size(); ++i) {
            const SequenceCommand& command = c.commands[i];
            // The ordinal must equal the position in the list, starting from 0.
            EXPECT_EQ(command.ordinal, i) << c.name;
            if (command.type != CommandType::ShowText) continue;
            // Here a line is always held by a wait (or its sound); a text with neither is a clear.
            const CommandType next = i + 1 < c.commands.size() ? c.commands[i + 1].type : CommandType::ShowText;
            const bool line = next == CommandType::Wait || next == CommandType::PlaySound;
            EXPECT_EQ(command.text.empty(), !line) << c.name << " record " << i;
        }
    }
}

TEST(MarloConversationsTest, AWrongGuessSaysWhichWayToGo)
{
    // The cases pin the answer at 237: 236 asks for more and 238 for fewer. Guesses compare as
    // numbers, since as text "99" would come after "237". Leading noughts are remarked on when the
    // rest is right; "0000" just gets "More".
    const struct {
        const char* typed;
        const char* hint;
    } cases[] = {
        {"0237", "noughts"}, {"00237", "noughts"}, {"", "number"},    {"236", "More"},  {"0", "More"},
        {"99", "More"},      {"238", "Fewer"},     {"1000", "Fewer"}, {"0000", "More"}, {"2370", "Fewer"},
    };
    for (const auto& c : cases)
        EXPECT_NE(marlo::WrongGuessLine(c.typed).find(c.hint), std::string::npos) << "'" << c.typed << "'";
}

} // namespace
