/*
 * Checks how the headless font measures and places lines of text. Characters have a fixed advance,
 * so expected rectangles follow from string length, and drawn lines are read back from the
 * device's log. Drawing needs an open scene; measuring does not.
 */
#include <gtest/gtest.h>

#include "platform/headless/HeadlessRenderDevice.h"

using namespace platform;

TEST(HeadlessFont, MeasuresWithFixedMetrics)
{
    HeadlessRenderDevice device;
    auto font = device.CreateFont(FontDescription{}); // 22 high, 10 wide
    Rect rect{70, 650, 995, 750};
    // Five characters of 10 make 50, so right becomes 70 + 50 = 120 and bottom 650 + 22 = 672.
    // Measuring rewrites the rectangle and must log nothing.
    EXPECT_EQ(font->DrawText("Hello", &rect, kTextCalcRect, 0xFFFFFFFF), 22);
    EXPECT_EQ(rect, (Rect{70, 650, 120, 672}));
    EXPECT_EQ(device.Draws().texts.size(), 0u);
}

TEST(HeadlessFont, LogsAlignedClippedLines)
{
    HeadlessRenderDevice device;
    auto font = device.CreateFont(FontDescription{});
    struct Case {
        const char* name;
        std::string text;
        std::uint32_t format;
        Rect drawn;
    };
    const std::string wide(100, 'x'); // 1000 pixels in a 925-pixel rectangle
    // Centring rounds the spare half down: (925 - 40) / 2 gives 442, so the text starts at 512.
    // The wide string would start left of 70, so both ends are cut.
    const Case cases[] = {
        {"left", "abcd", kTextLeft, {70, 650, 110, 672}},
        {"centre", "abcd", kTextCentre, {512, 650, 552, 672}},
        {"centre, clipped at both edges", wide, kTextCentre, {70, 650, 995, 672}},
        {"left, clipped at the right", wide, kTextLeft, {70, 650, 995, 672}},
        {"not clipped", wide, kTextLeft | kTextNoClip, {70, 650, 1070, 672}},
    };
    device.BeginScene();
    for (const Case& c : cases) {
        Rect rect{70, 650, 995, 750};
        EXPECT_EQ(font->DrawText(c.text, &rect, c.format, 0xFFFF0000), 22) << c.name;
    }
    // Empty text accepts a null rectangle and adds no entry, which keeps the log as long as the
    // case table.
    EXPECT_EQ(font->DrawText("", nullptr, 0, 0), 0);
    device.EndScene();

    const auto& texts = device.Draws().texts;
    ASSERT_EQ(texts.size(), std::size(cases));
    for (std::size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(texts[i].text, cases[i].text);
        EXPECT_EQ(texts[i].drawn, cases[i].drawn);
        EXPECT_EQ(texts[i].colour, 0xFFFF0000u);
        EXPECT_EQ(texts[i].rect, (Rect{70, 650, 995, 750}));
        EXPECT_EQ(texts[i].font, font.get());
    }
}

TEST(HeadlessFont, EmptyTextOrNoSceneDrawsNothing)
{
    HeadlessRenderDevice device;
    auto font = device.CreateFont(FontDescription{});
    Rect rect{0, 0, 100, 100};
    EXPECT_EQ(font->DrawText("outside", &rect, kTextLeft, 0xFFFFFFFF), 0);
    device.BeginScene();
    EXPECT_EQ(font->DrawText("", &rect, kTextLeft, 0xFFFFFFFF), 0);
    device.EndScene();
    EXPECT_EQ(device.Draws().texts.size(), 0u);
}
