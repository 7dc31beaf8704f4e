/*
 * Checks how a DrawList compares a frame's draws with those of the frame before and limits
 * redrawing to what differs. A frame is added, run and ended, and then becomes what the next one
 * is compared with. Redraw answers with one rectangle around all changes, Redraws with separate
 * ones for changes far apart. The callbacks paint nothing: they note their digest and clip in a
 * vector, which shows what ran.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/DrawList.h"

using namespace platform;

namespace {

constexpr Rect kWholeScreen{0, 0, 1024, 768};

// One draw as plain data. The digest stands for what it paints, so the same bounds with another
// digest mean new pixels in the same place.
struct KeptDraw {
    Rect bounds;
    std::uint64_t digest;
};

// Adds the frame's draws; each one run notes its digest and the clip it was given.
void AddDraws(DrawList& list, const std::vector<KeptDraw>& frame, std::vector<std::string>* ran)
{
    for (const KeptDraw& draw : frame)
        list.Add(
            draw.bounds, draw.digest,
            [ran, digest = draw.digest](const Rect& clip) {
                // This runs after the loop is over, so the digest is captured by value, and the
                // vector behind ran must outlive the pending draws. Draw 2 run with a clip
                // starting at 90,90 notes "2@90,90".
                ran->push_back(std::to_string(digest) + "@" + std::to_string(clip.left) + "," +
                               std::to_string(clip.top));
            });
}

// The pixels a frame redraws after another.
Rect RedrawAfter(const std::vector<KeptDraw>& last, const std::vector<KeptDraw>& next)
{
    DrawList list;
    std::vector<std::string> ran;
    AddDraws(list, last, &ran);
    // Running and ending the first frame makes it the one that the next draws are compared with.
    list.RunPending(list.Redraw(kWholeScreen));
    list.EndFrame();
    AddDraws(list, next, &ran);
    return list.Redraw(kWholeScreen);
}

const KeptDraw kClearDraw{kWholeScreen, 1};
const KeptDraw kSpriteDraw{{100, 100, 140, 140}, 2};
const KeptDraw kMovedSprite{{110, 100, 150, 140}, 3};
const KeptDraw kTextDraw{{500, 600, 700, 630}, 4};

} // namespace

TEST(DrawListTest, RedrawsWhereDrawsDifferFromTheLastFrame)
{
    struct Case {
        const char* what;
        std::vector<KeptDraw> last, next;
        Rect redraw;
    };
    // Draws are compared by their place in the list. With the sprite gone from the middle, the
    // text stands second and nothing stands third, so both places differ and the result spans the
    // sprite and the text: {100, 100, 700, 630}. Results are cut to the screen: a draw reaching
    // 1200,900 ends at 1024,768, and one wholly outside adds nothing.
    const Case cases[] = {
        {"the same frame", {kClearDraw, kSpriteDraw, kTextDraw}, {kClearDraw, kSpriteDraw, kTextDraw}, {}},
        {"a sprite moved: where it was and is",
         {kClearDraw, kSpriteDraw, kTextDraw},
         {kClearDraw, kMovedSprite, kTextDraw},
         {100, 100, 150, 140}},
        {"new pixels in the same place",
         {kClearDraw, kSpriteDraw},
         {kClearDraw, {kSpriteDraw.bounds, 9}},
         kSpriteDraw.bounds},
        {"a draw came at the end", {kClearDraw, kSpriteDraw}, {kClearDraw, kSpriteDraw, kTextDraw}, kTextDraw.bounds},
        {"a draw went from the end", {kClearDraw, kSpriteDraw, kTextDraw}, {kClearDraw, kSpriteDraw}, kTextDraw.bounds},
        {"a draw went from the middle: those after it moved up",
         {kClearDraw, kSpriteDraw, kTextDraw},
         {kClearDraw, kTextDraw},
         {100, 100, 700, 630}},
        {"two draws swapped",
         {kClearDraw, kSpriteDraw, kTextDraw},
         {kClearDraw, kTextDraw, kSpriteDraw},
         {100, 100, 700, 630}},
        {"the clear changed", {kClearDraw, kSpriteDraw}, {{kWholeScreen, 7}, kSpriteDraw}, kWholeScreen},
        {"off the screen", {kClearDraw}, {kClearDraw, {{1000, 700, 1200, 900}, 5}}, {1000, 700, 1024, 768}},
        {"wholly off the screen", {kClearDraw}, {kClearDraw, {{2000, 100, 2100, 200}, 5}}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RedrawAfter(c.last, c.next), c.redraw) << c.what;
}

TEST(DrawListTest, WithoutALastFrameToCompareTheWholeScreenIsRedrawn)
{
    DrawList list;
    std::vector<std::string> ran;
    AddDraws(list, {kClearDraw, kSpriteDraw}, &ran);
    EXPECT_EQ(list.Redraw(kWholeScreen), kWholeScreen) << "the first frame";
    list.RunPending(kWholeScreen);
    list.EndFrame();

    // Draws of a frame run before it ends (a read-back): the rest of it cannot be compared.
    AddDraws(list, {kClearDraw}, &ran);
    // The clear leaves the pending draws here, before Redraw is asked, so the sprite alone no
    // longer stands for the whole frame.
    list.RunPending(kWholeScreen);
    AddDraws(list, {kSpriteDraw}, &ran);
    EXPECT_EQ(list.Redraw(kWholeScreen), kWholeScreen) << "a frame partly run early";
    list.RunPending(kWholeScreen);
    list.EndFrame();
}

TEST(DrawListTest, RunsOnlyTheDrawsThatReachTheClipAndEachOnce)
{
    DrawList list;
    std::vector<std::string> ran;
    AddDraws(list, {kClearDraw, kSpriteDraw, kTextDraw}, &ran);
    EXPECT_TRUE(list.Pending());
    // The clip reaches the clear and the sprite but not the text at 500,600. The text is dropped,
    // not kept for later: nothing is pending, and the run over the whole screen below adds no
    // note.
    list.RunPending({90, 90, 120, 120});
    EXPECT_EQ(ran, (std::vector<std::string>{"1@90,90", "2@90,90"}));
    EXPECT_FALSE(list.Pending());
    list.RunPending(kWholeScreen);
    EXPECT_EQ(ran.size(), 2u) << "a draw runs once";
}

// Changes far apart are redrawn apart: two characters at either side of the screen cost their
// own rectangles, not the screen between them. Changes that overlap or lie close are one.
TEST(DrawListTest, ChangesFarApartAreRedrawnAsRectanglesOfTheirOwn)
{
    // The far sprite is 650 pixels from the moved one. The near sprite starts at x = 150, just
    // where the moved one ends, so those changes merge into one rectangle from 100 to 191.
    const KeptDraw farSprite{{800, 500, 840, 540}, 5}, farMoved{{801, 500, 841, 540}, 6};
    const KeptDraw nearSprite{{150, 100, 190, 140}, 7}, nearMoved{{151, 100, 191, 140}, 8};
    struct Case {
        const char* what;
        std::vector<KeptDraw> last, next;
        std::vector<Rect> redraws;
        std::size_t runs; // each rectangle runs the draws that reach it
    };
    // The far case counts four runs because the clear reaches both rectangles: clear and sprite,
    // twice. The merged case runs the clear and both sprites once, three in all.
    const Case cases[] = {
        {"two sprites far apart moved",
         {kClearDraw, kSpriteDraw, farSprite},
         {kClearDraw, kMovedSprite, farMoved},
         {{100, 100, 150, 140}, {800, 500, 841, 540}},
         4},
        {"two sprites side by side moved",
         {kClearDraw, kSpriteDraw, nearSprite},
         {kClearDraw, kMovedSprite, nearMoved},
         {{100, 100, 191, 140}},
         3},
        {"nothing changed", {kClearDraw, kSpriteDraw}, {kClearDraw, kSpriteDraw}, {}, 0},
    };
    for (const Case& c : cases) {
        DrawList list;
        std::vector<std::string> ran;
        AddDraws(list, c.last, &ran);
        list.RunPending(kWholeScreen);
        list.EndFrame();
        AddDraws(list, c.next, &ran);
        // Forgets the runs of the last frame, so that only the replays are counted.
        ran.clear();
        const std::vector<Rect> redraws = list.Redraws(kWholeScreen);
        EXPECT_EQ(redraws, c.redraws) << c.what;
        for (const Rect& r : redraws)
            list.Replay(r);
        // An empty clip reaches no draw, so this ends the pending draws without adding to the
        // count.
        list.RunPending(Rect{});
        EXPECT_EQ(ran.size(), c.runs) << c.what;
    }
}
