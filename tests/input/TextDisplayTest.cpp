/*
 * Checks how a TextDisplay stores a line of text and its colour, and what it sends to the headless
 * render device when rendered. The device records each text draw with its string, rectangle,
 * colour, format and font, and the tests compare those records instead of pixels. Rendering tests
 * run between BeginScene and EndScene, which the fixture supplies; the colour and size tests make
 * their own platform because they do not render.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "input/TextDisplay.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/headless/HeadlessRenderDevice.h"

namespace {

// The channels are signed and wider than a byte so that a case can pass values outside 0 to 255.
struct ColourCase {
    std::int32_t red, green, blue;
    std::uint32_t colour;
};

class TextDisplayColourTest : public ::testing::TestWithParam<ColourCase> {};

TEST_P(TextDisplayColourTest, ColourIsAlwaysOpaqueFromTheLowBytes)
{
    platform::HeadlessPlatform platform;
    TextDisplay text(&platform.Device());
    // Before any colour is set, the text is opaque white.
    EXPECT_EQ(text.GetColour(), 0xFFFFFFFFu);
    const ColourCase& c = GetParam();
    text.SetColour(c.red, c.green, c.blue);
    EXPECT_EQ(text.GetColour(), c.colour);
}

// The last case shows the cut to the low byte: 257 becomes 0x01, 514 becomes 0x02 and -1 becomes
// 0xFF, giving 0xFF0102FF. Nothing is clamped to 255 or 0.
INSTANTIATE_TEST_SUITE_P(Colours, TextDisplayColourTest,
                         ::testing::Values(ColourCase{255, 0, 0, 0xFFFF0000u}, ColourCase{0, 0, 0, 0xFF000000u},
                                           ColourCase{0x12, 0x34, 0x56, 0xFF123456u},
                                           ColourCase{256 + 1, 512 + 2, -1, 0xFF0102FFu}));

class TextDisplayTest : public ::testing::Test {
protected:
    platform::HeadlessPlatform platform_;
    platform::HeadlessRenderDevice& device_ = platform_.HeadlessDevice();
    // Takes the address of device_, so it must be declared after it.
    TextDisplay text_{&device_};

    void SetUp() override { device_.BeginScene(); }
    void TearDown() override { device_.EndScene(); }
};

TEST_F(TextDisplayTest, AnEmptyLineDrawsNothingAndFails)
{
    EXPECT_EQ(text_.Render(), platform::kFail);
    text_.SetText("Hello");
    // Setting an empty string after a real one must clear the line, not leave the old text to be
    // drawn.
    text_.SetText("");
    EXPECT_EQ(text_.Render(), platform::kFail);
    EXPECT_TRUE(device_.Draws().texts.empty());
}

TEST_F(TextDisplayTest, DrawsTheLineCentredInItsRectangle)
{
    ASSERT_NE(text_.GetFont(), nullptr);
    text_.SetColour(255, 0, 0);
    text_.SetText("The door is locked.");
    EXPECT_EQ(text_.Render(), platform::kOk);
    ASSERT_FALSE(device_.Draws().texts.empty());
    // The line comes last, over its dark outline: the same text around it, a pixel or two off.
    const platform::TextDrawRecord& draw = device_.Draws().texts.back();
    // Runs over the records before the last one, which are the outline.
    for (std::size_t i = 0; i + 1 < device_.Draws().texts.size(); ++i) {
        const platform::TextDrawRecord& ring = device_.Draws().texts[i];
        EXPECT_EQ(ring.text, draw.text);
        EXPECT_EQ(ring.colour, TextDisplay::kOutlineColour);
        // The horizontal and vertical offsets from the line's corner (70, 650) are added, so a
        // shift of (1, 2) passes and (2, 2) does not.
        EXPECT_LE(std::abs(ring.rect.left - 70) + std::abs(ring.rect.top - 650), 3);
    }
    // Five records are the line itself and at least four outline copies.
    EXPECT_GE(device_.Draws().texts.size(), 5u) << "an outline all round";
    EXPECT_EQ(draw.text, "The door is locked.");
    EXPECT_EQ(draw.rect, (platform::Rect{70, 650, 995, 750}));
    // Masking with both flags checks two things at once: centring is set and right alignment is
    // not.
    EXPECT_EQ(draw.format & (platform::kTextCentre | platform::kTextRight), platform::kTextCentre);
    EXPECT_EQ(draw.format & platform::kTextNoClip, 0u);
    EXPECT_EQ(draw.colour, 0xFFFF0000u);
    EXPECT_EQ(draw.font, text_.GetFont());
}

TEST_F(TextDisplayTest, ALongLineIsClippedNotWrapped)
{
    // The rectangle is 995 - 70 = 925 pixels wide, little more than two pixels for each of 400
    // letters, so the text cannot fit.
    text_.SetText(std::string(400, 'W'));
    text_.Render();
    ASSERT_FALSE(device_.Draws().texts.empty());
    const platform::Rect drawn = device_.Draws().texts.back().drawn;
    EXPECT_GE(drawn.left, 70);
    EXPECT_LE(drawn.right, 995);
    // The rectangle is 100 pixels high, so wrapped lines would have room to appear; the limit of
    // 30 rules them out.
    EXPECT_LE(drawn.Height(), 30) << "one line only";
}

TEST_F(TextDisplayTest, TheLineCopiesItsText)
{
    std::string line = "first";
    text_.SetText(line);
    line = "changed";
    EXPECT_EQ(text_.GetText(), "first");
}

} // namespace

namespace {

// The large size grows the line alone: the font that scripts borrowed for their own text stays
// the one they took (a riddle's typing keeps it across a change in the options), and a line
// that fits stays one line.
TEST(TextDisplaySizeTest, TheLargeSizeChangesTheLinesFontOnly)
{
    platform::HeadlessPlatform platform;
    TextDisplay text(&platform.Device());
    platform::Font* borrowed = text.GetFont();
    ASSERT_NE(borrowed, nullptr);
    text.SetText("Hm.");
    // Going large, back and large again covers both directions of the switch, and leaves the large
    // size on for the LineRect check below.
    for (bool large : {true, false, true}) {
        text.SetLarge(large);
        EXPECT_EQ(text.GetFont(), borrowed);
        // The line's own font is the borrowed one exactly when the size is normal.
        EXPECT_EQ(text.LineFont() == borrowed, !large);
        EXPECT_EQ(text.Lines(), std::vector<std::string>{"Hm."});
    }
    EXPECT_EQ(text.LineRect(0), TextDisplay::kLargeRect);
    // A display given its own rectangle keeps it at the large size; kLargeRect replaces just the
    // default one.
    TextDisplay note(&platform.Device(), {70, 14, 995, 60});
    note.SetLarge(true);
    EXPECT_EQ(note.LineRect(0), (platform::Rect{70, 14, 995, 60})) << "a rectangle asked for stays";
}

} // namespace
