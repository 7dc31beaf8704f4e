#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/DrawList.h"

using namespace platform;

namespace {

constexpr Rect kScreen{0, 0, 1024, 768};

struct Draw {
    Rect bounds;
    std::uint64_t digest;
};

// Adds the frame's draws; each one run notes its digest and the clip it was given.
void AddFrame(DrawList& list, const std::vector<Draw>& frame, std::vector<std::string>* ran)
{
    for (const Draw& draw : frame)
        list.Add(draw.bounds, draw.digest, [ran, digest = draw.digest](const Rect& clip) {
            ran->push_back(std::to_string(digest) + "@" + std::to_string(clip.left) + "," + std::to_string(clip.top));
        });
}

// The pixels a frame redraws after another.
Rect RedrawAfter(const std::vector<Draw>& last, const std::vector<Draw>& next)
{
    DrawList list;
    std::vector<std::string> ran;
    AddFrame(list, last, &ran);
    list.RunPending(list.Redraw(kScreen));
    list.EndFrame();
    AddFrame(list, next, &ran);
    return list.Redraw(kScreen);
}

const Draw kClear{kScreen, 1};
const Draw kSprite{{100, 100, 140, 140}, 2};
const Draw kMoved{{110, 100, 150, 140}, 3};
const Draw kText{{500, 600, 700, 630}, 4};

} // namespace

TEST(DrawListTest, RedrawsWhereDrawsDifferFromTheLastFrame)
{
    struct Case {
        const char* what;
        std::vector<Draw> last, next;
        Rect redraw;
    };
    const Case cases[] = {
        {"the same frame", {kClear, kSprite, kText}, {kClear, kSprite, kText}, {}},
        {"a sprite moved: where it was and is",
         {kClear, kSprite, kText},
         {kClear, kMoved, kText},
         {100, 100, 150, 140}},
        {"new pixels in the same place", {kClear, kSprite}, {kClear, {kSprite.bounds, 9}}, kSprite.bounds},
        {"a draw came at the end", {kClear, kSprite}, {kClear, kSprite, kText}, kText.bounds},
        {"a draw went from the end", {kClear, kSprite, kText}, {kClear, kSprite}, kText.bounds},
        {"a draw went from the middle: those after it moved up",
         {kClear, kSprite, kText},
         {kClear, kText},
         {100, 100, 700, 630}},
        {"two draws swapped", {kClear, kSprite, kText}, {kClear, kText, kSprite}, {100, 100, 700, 630}},
        {"the clear changed", {kClear, kSprite}, {{kScreen, 7}, kSprite}, kScreen},
        {"off the screen", {kClear}, {kClear, {{1000, 700, 1200, 900}, 5}}, {1000, 700, 1024, 768}},
        {"wholly off the screen", {kClear}, {kClear, {{2000, 100, 2100, 200}, 5}}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RedrawAfter(c.last, c.next), c.redraw) << c.what;
}

TEST(DrawListTest, WithoutALastFrameToCompareTheWholeScreenIsRedrawn)
{
    DrawList list;
    std::vector<std::string> ran;
    AddFrame(list, {kClear, kSprite}, &ran);
    EXPECT_EQ(list.Redraw(kScreen), kScreen) << "the first frame";
    list.RunPending(kScreen);
    list.EndFrame();

    // Draws of a frame run before it ends (a read-back): the rest of it cannot be compared.
    AddFrame(list, {kClear}, &ran);
    list.RunPending(kScreen);
    AddFrame(list, {kSprite}, &ran);
    EXPECT_EQ(list.Redraw(kScreen), kScreen) << "a frame partly run early";
    list.RunPending(kScreen);
    list.EndFrame();

    list.Forget();
    AddFrame(list, {kClear, kSprite}, &ran);
    EXPECT_EQ(list.Redraw(kScreen), kScreen) << "after Forget";
}

TEST(DrawListTest, RunsOnlyTheDrawsThatReachTheClipAndEachOnce)
{
    DrawList list;
    std::vector<std::string> ran;
    AddFrame(list, {kClear, kSprite, kText}, &ran);
    EXPECT_TRUE(list.Pending());
    list.RunPending({90, 90, 120, 120});
    EXPECT_EQ(ran, (std::vector<std::string>{"1@90,90", "2@90,90"}));
    EXPECT_FALSE(list.Pending());
    list.RunPending(kScreen);
    EXPECT_EQ(ran.size(), 2u) << "a draw runs once";
}
