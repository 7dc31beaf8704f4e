/*
 * Checks that software renderers are told from hardware ones by their name string, with an empty
 * name counted as hardware.
 */
#include <gtest/gtest.h>

#include "platform/RendererKind.h"

namespace {

TEST(RendererKindTest, SoftwareRasterisersAreKnownByTheirNames)
{
    struct Case {
        const char* renderer;
        bool software;
    };
    // The AMD name mentions LLVM too, so that word alone must not count.
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-18-amd64)", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::IsSoftwareRendererName(c.renderer), c.software) << c.renderer;
}

} // namespace
