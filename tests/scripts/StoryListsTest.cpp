// The lists of Dr Ozz, the button code, the teleporter pads and the execution zone, written as short words: the
// order of every command and the number of commands are the story's timing.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/ItemTable.h"
#include "scripts/CommandSignature.h"
#include "scripts/DrOzzConversations.h"
#include "scripts/ExecutionZoneLists.h"
#include "scripts/HallwayLists.h"
#include "scripts/RiddleTable.h"
#include "scripts/TeleportLists.h"

namespace {

// Puts a space before each repetition, so the result can follow another word directly: Times(2,
// "red wait4000") gives " red wait4000 red wait4000". What comes after it must bring its own
// leading space.
std::string Times(int n, const std::string& words)
{
    std::string out;
    for (int i = 0; i < n; ++i)
        out += " " + words;
    return out;
}

// One list and what it should be. The list is stored as a function, so it is built while a test
// runs and each test gets its own copy.
struct Case {
    const char* name;
    std::function<std::vector<SequenceCommand>()> make;
    // One for each command, which is not always one for each space-separated piece: the room word
    // with 'Korvath Chamber.x' contains a space but is a single command.
    std::size_t count;
    std::string signature;
};

// Five commands that return again and again in the talks started from camera 1. The camera is part
// of the text, so the talk from camera 6 spells its turns out with sig5.6. The leading space lets
// it follow another word.
const std::string kVexTurn1 = " sig5.1:0 anim2 white wait4000 stop";

// How to read the words: sig5.1:2 signals room 5, camera 1 with the value 2; flag4=0 sets flag 4
// to 0; room'Corridor.x'2@255,543 goes to camera 2 of that room at that position; white and red
// are lines of text in that colour, and clear:white removes one. Arguments show up in the result:
// PressList(2, 3, 1) signals sig3.1:2, and TimeOutList(8, 410, 600) places him at 410,600 and ends
// on camera 8 of GUI.X. The talks with flag4=0 near their end reset the flag that marks a talk as
// asked for.
const Case kCases[] = {
    {"D1, the introduction", [] { return drozz::Introduction(1); }, 76,
     "anim2 white wait4000 stop sig5.1:2 red wait4000"
     " sig5.1:0 anim2 face477,723 white wait4000 face269,579 white wait4000 stop"
     " sig5.1:2 red wait4000 red wait4000" +
         kVexTurn1 + " sig5.1:2" + Times(4, "red wait4000") + kVexTurn1 + " sig5.1:2 red wait4000 red wait4000" +
         kVexTurn1 + " sig5.1:2 red wait4000" + kVexTurn1 + " sig5.1:2" + Times(4, "red wait4000") +
         " sig5.1:0 anim2 white wait4000 clear:white stop sig5.1:1 flag4=0 flag5=1"},
    {"D2, the phone call, from camera 6", [] { return drozz::PhoneCall(6); }, 40,
     "anim7 sig5.6:4 white wait4000 stop sig5.6:2 red wait4000 sig5.6:0 anim2 white wait4000 stop sig5.6:2 red wait4000"
     " sig5.6:0 anim2 white wait4000 stop clear:white sig5.6:1 walk0,768w fadeout1000"
     " room'Corridor.x'2@255,543 sound1 walk307,574w anim6 sig3.2:4 red wait4000 red wait4000"
     " clear:white sig3.2:5 stop flag4=0 flag13=2 type17"},
    {"D3, the combination", [] { return drozz::Combination(1); }, 49,
     "anim2 white wait4000 white wait4000 stop sig5.1:2 red wait4000" + kVexTurn1 +
         " sig5.1:2 red wait4000 red wait4000" + kVexTurn1 +
         " sig5.1:2 red wait4000 sig5.1:0 anim2 white wait4000 white stop sig5.1:2" + Times(3, "red wait4000") +
         kVexTurn1 + " clear:white sig5.1:1 flag4=0 flag5=4"},
    {"R, the refusal", [] { return drozz::Refusal(); }, 4, "white wait4000s clear:white flag4=0"},
    {"a hint between talks, from camera 6", [] { return drozz::Hint(6, "Go."); }, 6,
     "sig5.6:2 red wait4000s clear:red sig5.6:1 flag4=0"},
    {"pressing button 1", [] { return hallway::PressList(1, 3, 2); }, 9,
     "walk229,672w face149,683 anim3 wait450 sound8 wait750 stop wait2800 sig3.2:1"},
    {"pressing button 2 from camera 1", [] { return hallway::PressList(2, 3, 1); }, 9,
     "walk373,535w face373,525 anim3 wait450 sound8 wait750 stop wait2800 sig3.1:2"},
    {"pressing button 3", [] { return hallway::PressList(3, 3, 2); }, 9,
     "walk859,529w face893,521 anim4 wait450 sound8 wait750 stop wait2800 sig3.2:3"},
    // On the phone Vex holds his tin to his ear for the whole call, his own lines too.
    {"the announcement of 1", [] { return hallway::Announcement(1, 3, 2); }, 7,
     "anim6 sig3.2:4 red wait2000 sig3.2:5 stop clear:red"},
    {"the announcement of 9", [] { return hallway::Announcement(6, 3, 2); }, 7,
     "anim6 sig3.2:4 red wait2000 sig3.2:5 stop clear:red"},
    {"the announcement of 5, where Vex objects", [] { return hallway::Announcement(4, 3, 2); }, 13,
     "anim6 sig3.2:4 red wait3000 sig3.2:5 white wait3000 sig3.2:4 red wait3000 sig3.2:5 stop clear:red"},
    {"a wrong order", [] { return hallway::Failure(3, 2); }, 7, "anim6 sig3.2:4 red wait2000 sig3.2:5 stop clear:red"},
    {"back on the line", [] { return hallway::BackOnTheLine(5, 2, 3, 2); }, 7,
     "anim6 sig3.2:4 red wait4000 sig3.2:5 stop clear:red"},
    {"a lit button pressed again", [] { return hallway::Released(); }, 5, "anim2 white wait3000 stop clear:white"},
    {"the power restored", [] { return hallway::Success(3, 2, 300, 560); }, 15,
     "sound6 sound9 anim6 sig3.2:4 red wait4000 sig3.2:5 white wait4000 stop clear:white room''1@300,560 flag7=1"
     " type18 flag5=2"},
    {"stepping on pad 1", [] { return teleport::StepList(teleport::kPads[0]); }, 6,
     "walk330,191w sound10 place767,343 white wait2000 clear:white"},
    {"stepping on pad 9", [] { return teleport::StepList(teleport::kPads[8]); }, 6,
     "walk848,579w sound18 place333,191 white wait2000 clear:white"},
    {"pads without power", [] { return teleport::NotWorkingList(); }, 3, "white wait4000s clear:white"},
    {"the journey", [] { return teleport::JourneyList(); }, 48,
     "white wait4000 clear:white sound19w fadeout1000 room'Conversation.x'1@350,550 fadein1000 white wait4000"
     " red wait3000 white wait3000 red wait5000" +
         Times(14, "red wait4000") +
         " clear:white fadeout1000 room'Korvath Chamber.x'1@685,593 fadein1000 walk535,431w"},
    {"a wrong answer", [] { return riddle::WrongList(riddle::kRiddles[0]); }, 2, "sound22 room''5@0,0"},
    {"a right answer, trio open", [] { return riddle::RightList(riddle::kRiddles[4]); }, 3,
     "sound21 flag24=1 room''12@0,0"},
    // The solved flag first, then the item, then the camera: the lights see both.
    {"the first trio's prize", [] { return riddle::PrizeList(riddle::kRiddles[2]); }, 10,
     "sound6 flag22=1 flag17=1 room''2@563,575 face563,725 anim2 white wait4000 stop clear:white"},
    {"the second trio's prize", [] { return riddle::PrizeList(riddle::kRiddles[5]); }, 10,
     "sound6 flag25=1 flag18=1 room''1@353,531 face353,681 anim2 white wait4000 stop clear:white"},
    {"a prize still held", [] { return riddle::PrizeKeptList(riddle::kRiddles[1]); }, 6,
     "sound21 flag21=1 room''5@0,0 white wait4000s clear:white"},
    {"the power unit's rules", [] { return zone::GridRulesList(); }, 4, "flag34=1 white wait4000s clear:white"},
    {"the power unit opened", [] { return zone::GridSolvedList(item::kDollWithTeleporter); }, 8,
     "flag29=1 sound6 wait1000 room''1@503,545 face503,739 white wait4000 clear:white"},
    // The emitter charges over his last line, fires as he flinches, and the picture burns white.
    {"executed", [] { return zone::TimeOutList(8, 410, 600); }, 15,
     "room''4@410,600 walk515,587w face515,687 sig7.4:1 white wait4000 clear:white anim10 sig7.4:2 sound23 wait1200"
     " fadeout:white1000 room'GUI.X'8@0,0 fadein:white1000 nopanel"},
    {"stranded", [] { return zone::TimeOutList(9, 0, 0); }, 15,
     "room''4@0,0 walk515,587w face515,687 sig7.4:1 white wait4000 clear:white anim10 sig7.4:2 sound23 wait1200"
     " fadeout:white1000 room'GUI.X'9@0,0 fadein:white1000 nopanel"},
};

// Compares each list with its row as a whole, so adding, dropping or swapping a command means
// changing the row as well. A new pause or line changes both the count and the signature.
TEST(StoryListsTest, EveryListHasItsCommandsInOrder)
{
    for (const Case& c : kCases) {
        const std::vector<SequenceCommand> list = c.make();
        // Both checks are EXPECTs, so a row that fails still reports its signature and the rows
        // after it still run. The count tells at once whether commands were added or lost; with an
        // equal count, the signature shows a changed order or value.
        EXPECT_EQ(list.size(), c.count) << c.name;
        EXPECT_EQ(Signature(list), c.signature) << c.name;
    }
}

// Covers what the signatures leave out: they give the colour of a line but not its words.
TEST(StoryListsTest, ALineThatIsHeldHasWords)
{
    for (const Case& c : kCases) {
        const std::vector<SequenceCommand> list = c.make();
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (list[i].type != CommandType::ShowText) continue;
            // An empty text is a clear; one held by a wait would be a silent pause instead of a line.
            const bool followedByWait = i + 1 < list.size() && list[i + 1].type == CommandType::Wait;
            // A clear is allowed anywhere except right before a wait. The index in the message
            // counts from 0, so command 1 is the second word of the signature.
            EXPECT_FALSE(followedByWait && list[i].text.empty()) << c.name << " command " << i;
        }
    }
}

} // namespace
