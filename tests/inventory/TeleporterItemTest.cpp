/*
 * Checks the device at three levels. Choose maps room, held item, power and bookmark to a use;
 * ListOf turns a use into commands, compared here as a signature text; and clicks in a running
 * game show that the chosen list really moves the player and sets the flags. The first two need no
 * game, the last runs on rooms written for the test.
 */
#include <gtest/gtest.h>

#include <string>

#include "input/TextDisplay.h"
#include "inventory/Inventory.h"
#include "inventory/TeleporterItem.h"
#include "menus/PlayFixture.h"
#include "scripts/CommandSignature.h"

namespace {

using Use = TeleporterItem::Use;

TEST(TeleporterItemTest, ThePlaceAndTheItemInHandChooseWhatTheDeviceDoes)
{
    // In room 7 with an empty hand, missing power gives Recharge even with a bookmark; with power,
    // the bookmark decides between Escape and TooLate. An item in hand gives NoNeed except for 19
    // in room 6, which gives Hide; the same 19 in room 5 does not.
    const struct {
        std::optional<std::uint32_t> room;
        std::int32_t held;
        bool power, bookmarked;
        Use use;
    } cases[] = {
        {2, 0, false, false, Use::Bookmark}, {2, 0, true, true, Use::Bookmark},
        {2, 15, false, false, Use::NoNeed},  {6, 19, false, false, Use::Hide},
        {6, 0, true, true, Use::Recharge},   {6, 17, false, false, Use::NoNeed},
        {7, 0, false, true, Use::Recharge},  {7, 0, true, true, Use::Escape},
        {7, 0, true, false, Use::TooLate},   {7, 26, true, true, Use::NoNeed},
        {1, 0, true, true, Use::NoNeed},     {std::nullopt, 0, true, true, Use::NoNeed},
        {5, 19, false, false, Use::NoNeed},
    };
    for (const auto& c : cases) {
        // A missing room is printed as room 0 in the failure message.
        EXPECT_EQ(TeleporterItem::Choose(c.room, c.held, c.power, c.bookmarked), c.use)
            << "room " << c.room.value_or(0) << " held " << c.held << " power " << c.power << " marked "
            << c.bookmarked;
    }
}

std::string Repeat(const std::string& words, int times)
{
    std::string all;
    for (int i = 0; i < times; ++i)
        all += words;
    return all;
}

TEST(TeleporterItemTest, EveryListHasItsCommandsInOrder)
{
    // Starts with a space because it is appended to a signature already begun; the escape contains
    // it four times.
    const std::string talk = " sound31 room''5@663,569 fadein300 anim2";
    const std::string escape =
        "room''4@412,377 sound6w white wait4000s clear:white sig7.4:3 sound29w fadeout:white1000"
        " room'Mine.x'5@629,553 fadein:white1000 walk663,569 anim2 white wait4000 white wait5000 white wait5000"
        " white wait5000 white wait4000 stop clear:white"
        " room'End Sequence.x'1@629,553 fadein300 wait7000 sound31 room''2@629,553 fadein300 wait7000" +
        talk + " white wait5000 stop clear:white sound31 room''3@663,569 fadein300 wait5000" + talk +
        " white wait5000 stop clear:white sound31 room''4@663,569 fadein300 wait5000" + talk +
        " white wait6000 stop clear:white sound31 room''6@0,0 fadein300 wait6000" + talk +
        " white wait5000 white wait5000 stop clear:white flag14=2"
        " fadeout1000 room'GUI.X'10@0,0 fadein1000 nopanel";
    // The signature has one entry for each command, so count and text must agree: TooLate has
    // three times two entries and the final clear, which makes 7.
    const struct {
        Use use;
        std::size_t count;
        std::string signature;
    } cases[] = {
        {Use::Bookmark, 8, "sound6w white sound30 wait5000 white wait3000s clear:white flag31=1"},
        {Use::Hide, 7, "sound6w white wait5000 clear:white flag14=2 flag19=2 flag26=1"},
        {Use::Recharge, 3, "white wait4000s clear:white"},
        {Use::TooLate, 7, Repeat("white wait4000s ", 3) + "clear:white"},
        {Use::NoNeed, 3, "white wait4000s clear:white"},
        {Use::Escape, 82, escape},
    };
    for (const auto& c : cases) {
        // The position passed here comes back in the escape's first entry, 412,377; the other
        // lists do not show it.
        const std::vector<SequenceCommand> list = TeleporterItem::ListOf(c.use, 412, 377);
        EXPECT_EQ(list.size(), c.count) << static_cast<int>(c.use);
        EXPECT_EQ(Signature(list), c.signature) << static_cast<int>(c.use);
        for (std::size_t i = 0; i < list.size(); ++i) {
            // Ordinals count from 0 and match the place in the list.
            EXPECT_EQ(list[i].ordinal, i);
            if (list[i].type == CommandType::ShowText && list[i].text.empty()) continue;
            EXPECT_TRUE(list[i].type != CommandType::ShowText || !list[i].text.empty());
        }
    }
}

// The device clicked in the panel of a running game, in stand-ins of the rooms it names.
class TeleporterPlayTest : public playtest::PlayTest {
protected:
    void SetUp() override
    {
        PlayTest::SetUp();
        // The numbers 7, 6 and 2 are the rooms for which Choose has a use of the device. The lists
        // in braces must hold the cameras the tests enter and those the escape goes to, such as 4
        // in Korvath.x, 5 in Mine.x and 10 in GUI.X.
        StandInRoom("Korvath.x", 7, {1, 4});
        StandInRoom("Korvath Chamber.x", 6, {1});
        StandInRoom("Mine.x", 2, {1, 5});
        StandInRoom("End Sequence.x", 8, {1, 2, 3, 4, 5, 6});
        StandInRoom("GUI.X", 9, {1, 10});
    }
    void ClickDevice(std::int32_t held)
    {
        MoveTo(300, 760);
        Frame(300);
        // Set once the mouse has raised the panel, so that the click is made with this kind in
        // hand.
        game_->SetCursorKind(held);
        for (const auto& item : game_->GetInventory()->Items()) {
            // Found only if the test has set flag 14 to 1 beforehand; otherwise the helper ends in
            // the FAIL below.
            if (item->Id() == TeleporterItem::kId && item->IsShown()) {
                MoveTo(item->X() + 64, 620);
                Click();
                return;
            }
        }
        FAIL() << "the device is not in the panel";
    }
    std::int32_t Flag(std::int32_t key) const
    {
        const GameFlag* flag = game_->GetFlags()->Find(key);
        return flag ? flag->GetValue() : -1;
    }
};

TEST_F(TeleporterPlayTest, TheEscapeTakesVexThroughTheMineToTheEnd)
{
    Enter("Korvath.x", 1);
    // Flag 14 puts the device in the panel, 31 is the one the bookmark list sets, and 29 supplies
    // the power. With an empty hand in room 7 that makes Choose return Escape.
    SetFlags({{14, 1}, {29, 1}, {31, 1}});
    ClickDevice(0);
    // The waits in the escape's list alone add up to 83000, before fades, walks and sounds, so
    // this run gets a bound of its own.
    ASSERT_TRUE(RunUntilIdle(200000));
    EXPECT_EQ(RoomFile(), "GUI.X") << "the story ends on a closing card";
    EXPECT_EQ(CameraId(), 10u);
    EXPECT_EQ(Flag(14), 2);
    EXPECT_EQ(game_->GetTextDisplay()->GetText(), "");
}

TEST_F(TeleporterPlayTest, InTheMineTheDeviceIsBookmarked)
{
    Enter("Mine.x", 1);
    // Without flag 29 there is no power, but room 2 gives Bookmark either way.
    SetFlags({{14, 1}});
    ClickDevice(0);
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(Flag(31), 1);
    EXPECT_EQ(Flag(14), 1) << "the device stays in the panel";
}

TEST_F(TeleporterPlayTest, InTheLoungeTheDeviceGoesIntoTheToy)
{
    Enter("Korvath Chamber.x", 1);
    SetFlags({{14, 1}, {19, 1}});
    ClickDevice(19);
    // Checked before the list has run: the click itself empties the hand.
    EXPECT_EQ(game_->GetCursor()->GetKind(), 0) << "nothing stays in hand";
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(Flag(14), 2);
    EXPECT_EQ(Flag(19), 2);
    // Item 26 takes the place of 14 and 19, both now at 2.
    EXPECT_EQ(Flag(26), 1);
}

} // namespace
