/*
 * Runs a screen fade on a clock that the tests set by hand. StartFade() records the colour, start
 * alpha, direction and duration; each Render() then works out the alpha from the time passed,
 * updates the quad and draws it. A fade can therefore only advance or finish inside Render(), and
 * IsFading() changes there or in ResetFade(). The tests read the alpha and colour from the quad
 * and the draw itself from the device's records.
 */
#include <gtest/gtest.h>

#include "gfx/ScreenFader.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/headless/HeadlessRenderDevice.h"

namespace {

using platform::Milliseconds;

class FadeTest : public ::testing::Test {
protected:
    platform::HeadlessPlatform platform_;
    platform::HeadlessRenderDevice& device_ = platform_.HeadlessDevice();
    // Declared after the platform, because it takes the device's address on construction.
    ScreenFader fader_{&device_, 1024, 768};

    FadeQuad& Quad() { return *fader_.Quad(); }
    // Advances the clock and lets the fader draw (and advance) inside a scene.
    void RenderAfter(Milliseconds ms)
    {
        // The clock moves before the draw, so this render already sees the new time. The scene
        // must be open while the fader draws.
        platform_.AdvanceClock(ms);
        device_.BeginScene();
        fader_.Render();
        device_.EndScene();
    }
};

TEST_F(FadeTest, StartsClearAndDrawsNothing)
{
    EXPECT_FALSE(fader_.IsFading());
    EXPECT_EQ(Quad().Alpha(), 0);
    RenderAfter(0);
    // At alpha 0 the quad would change nothing on the screen, so no draw is issued for it.
    EXPECT_TRUE(device_.Draws().primitives.empty());
}

// One fade with a single render at the given time after its start, and the alpha and state
// expected right after that render.
struct FadeCase {
    const char* name;
    std::int32_t startAlpha;
    FadeDirection direction;
    std::uint32_t duration;
    Milliseconds elapsed;
    std::int32_t alpha;
    bool fading;
};

class FadeAlphaTest : public FadeTest, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(FadeAlphaTest, AlphaFollowsTheClock)
{
    const FadeCase& c = GetParam();
    fader_.StartFade(10, 20, 30, c.startAlpha, c.direction, c.duration);
    // This holds even for a duration of 0: the fade counts as running until the first render
    // completes it.
    ASSERT_TRUE(fader_.IsFading());
    RenderAfter(c.elapsed);
    EXPECT_EQ(Quad().Alpha(), c.alpha);
    EXPECT_EQ(fader_.IsFading(), c.fading);
    // The colour 10, 20, 30 is 0A141E in hex and the alpha sits in the top byte, so an alpha of
    // 127 gives 0x7F0A141E.
    EXPECT_EQ(Quad().VertexColour(), static_cast<std::uint32_t>(c.alpha) << 24 | 0x0A141Eu);
}

// Alphas are cut down to whole numbers, not rounded. Halfway from 0 is 127.5 and gives 127, a
// quarter is 63.75 and gives 63, and from 100 halfway to 255 is 177.5 and gives 177. Once the
// duration has passed, the value stays at its end, however late the render comes.
INSTANTIATE_TEST_SUITE_P(
    Fades, FadeAlphaTest,
    ::testing::Values(FadeCase{"OutAtStart", 0, FadeDirection::ToOpaque, 2000, 0, 0, true},
                      FadeCase{"OutHalfway", 0, FadeDirection::ToOpaque, 2000, 1000, 127, true},
                      FadeCase{"OutQuarter", 0, FadeDirection::ToOpaque, 2000, 500, 63, true},
                      FadeCase{"OutJustBeforeEnd", 0, FadeDirection::ToOpaque, 2000, 1999, 254, true},
                      FadeCase{"OutAtEnd", 0, FadeDirection::ToOpaque, 2000, 2000, 255, false},
                      FadeCase{"OutLongAfter", 0, FadeDirection::ToOpaque, 2000, 90000, 255, false},
                      FadeCase{"InHalfway", 255, FadeDirection::ToClear, 2000, 1000, 127, true},
                      FadeCase{"InAtEnd", 255, FadeDirection::ToClear, 2000, 2000, 0, false},
                      FadeCase{"OutFromHalf", 100, FadeDirection::ToOpaque, 1000, 500, 177, true},
                      FadeCase{"ZeroDurationCompletesAtOnce", 0, FadeDirection::ToOpaque, 0, 0, 255, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FadeTest, FadeToOpaqueWhenAlreadyOpaqueDoesNotStart)
{
    Quad().SetColour(0, 0, 0, 255);
    fader_.StartFade(0, 0, 0, 255, FadeDirection::ToOpaque, 1000);
    EXPECT_FALSE(fader_.IsFading());
    // The quad was made opaque above, yet a fade to clear from alpha 0 is refused: the start alpha
    // passed in decides whether there is anything to fade.
    fader_.StartFade(0, 0, 0, 0, FadeDirection::ToClear, 1000);
    EXPECT_FALSE(fader_.IsFading()) << "already clear";
}

TEST_F(FadeTest, RunningFadeIsNotReplacedUntilReset)
{
    fader_.StartFade(255, 0, 0, 0, FadeDirection::ToOpaque, 1000);
    // This call is ignored because the first fade is still running. Halfway through, the quad is
    // still red and its alpha is rising.
    fader_.StartFade(0, 0, 255, 255, FadeDirection::ToClear, 1000);
    RenderAfter(500);
    EXPECT_EQ(Quad().Alpha(), 127);
    EXPECT_EQ(Quad().VertexColour() & 0xFFFFFF, 0xFF0000u);

    fader_.ResetFade();
    EXPECT_FALSE(fader_.IsFading());
    fader_.StartFade(0, 0, 255, 255, FadeDirection::ToClear, 1000);
    RenderAfter(250);
    // A quarter of the way from 255 to 0 leaves 191.25, cut to 191.
    EXPECT_EQ(Quad().Alpha(), 191);
    EXPECT_EQ(Quad().VertexColour() & 0xFFFFFF, 0x0000FFu);
}

TEST_F(FadeTest, SurvivesTheClockWrapping)
{
    // The clock stands 256 ms before its 32-bit wrap. Afterwards it reads 244, less than the
    // start, and only unsigned subtraction still gives the 500 ms that passed. Comparing against a
    // computed end time would go wrong here.
    platform_.Clock().Set(0xFFFFFF00u);
    fader_.StartFade(0, 0, 0, 0, FadeDirection::ToOpaque, 1000);
    RenderAfter(0x100 + 244); // 500 ms after the start, across the wrap
    EXPECT_EQ(Quad().Alpha(), 127);
}

TEST_F(FadeTest, RenderDrawsTheQuadWithIdentityTransformsAndRestoresThem)
{
    // Both matrices differ from identity and from each other, so a transform that was not
    // restored, or was restored to the wrong slot, would show.
    const platform::Matrix view = platform::MatrixTranslation(1, 2, 3);
    const platform::Matrix projection = platform::MatrixPerspectiveFovLH(0.7f, 1.0f, 1.0f, 100.0f);
    device_.SetTransform(platform::TransformKind::View, view);
    device_.SetTransform(platform::TransformKind::Projection, projection);

    fader_.StartFade(255, 0, 0, 0, FadeDirection::ToOpaque, 1000);
    // Rendering at the full duration makes the alpha exactly 255, which fixes the vertex colour
    // checked below.
    RenderAfter(1000);

    ASSERT_EQ(device_.Draws().primitives.size(), 1u);
    const platform::PrimitiveDrawRecord& draw = device_.Draws().primitives[0];
    EXPECT_EQ(draw.type, platform::PrimitiveType::TriangleStrip);
    // Four vertices in a strip make two triangles, enough for one rectangle.
    EXPECT_EQ(draw.primitiveCount, 2u);
    EXPECT_EQ(draw.world, platform::Matrix::Identity());
    EXPECT_EQ(draw.view, platform::Matrix::Identity());
    EXPECT_EQ(draw.projection, platform::Matrix::Identity());
    EXPECT_TRUE(draw.blend.enabled);
    EXPECT_EQ(draw.blend.source, platform::kBlendSrcAlpha);
    EXPECT_EQ(draw.blend.destination, platform::kBlendInvSrcAlpha);
    ASSERT_EQ(draw.colours.size(), 4u);
    for (std::uint32_t colour : draw.colours)
        EXPECT_EQ(colour, 0xFFFF0000u);
    ASSERT_EQ(draw.positions.size(), 4u);
    // With identity transforms only coordinates from -1 to 1 are visible, so corners this far out
    // cover the whole screen.
    EXPECT_FLOAT_EQ(draw.positions[0].x, -30.0f);
    EXPECT_FLOAT_EQ(draw.positions[3].y, -50.0f);

    EXPECT_EQ(device_.GetTransform(platform::TransformKind::View), view);
    EXPECT_EQ(device_.GetTransform(platform::TransformKind::Projection), projection);
    // Blending is on for the quad alone and must be off again for whatever is drawn next.
    EXPECT_EQ(device_.GetRenderState(platform::RenderState::AlphaBlendEnable), 0u);
}

TEST_F(FadeTest, CompletedFadeOutStaysOpaqueUntilFadedIn)
{
    fader_.StartFade(0, 0, 0, 0, FadeDirection::ToOpaque, 100);
    RenderAfter(100);
    EXPECT_FALSE(fader_.IsFading());
    // The finished fade leaves its quad opaque, so the screen stays covered until another fade
    // clears it.
    EXPECT_EQ(Quad().Alpha(), 255);
    fader_.ResetFade();
    fader_.StartFade(0, 0, 0, 255, FadeDirection::ToClear, 100);
    RenderAfter(100);
    EXPECT_EQ(Quad().Alpha(), 0);
    EXPECT_FALSE(fader_.IsFading());
}

} // namespace
