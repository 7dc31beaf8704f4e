// The hint screen shows one hint on opening and one more only when asked, up to the answer; what
// was shown for a stage stays shown, and a new stage starts again at its nudge.
#include <gtest/gtest.h>

#include "core/ItemTable.h"
#include "core/StoryConstants.h"
#include "menus/HintScreen.h"
#include "scripts/StoryHints.h"
#include "support/TestServices.h"

namespace {

TEST(HintScreenTest, OneHintAtATimeNeverMoreThanAskedFor)
{
    testhost::TestServices services;
    services.host.roomId = story::kMarloRoom;
    HintScreen screen(services.services);
    ASSERT_NE(screen.Stage(), nullptr);
    EXPECT_EQ(screen.Stage()->name, "device");
    EXPECT_EQ(screen.Shown(), 0u) << "nothing before the player asks";

    screen.Open();
    EXPECT_EQ(screen.Shown(), 1u) << "opening asks for the nudge";
    screen.Close();
    screen.Open();
    EXPECT_EQ(screen.Shown(), 1u) << "opening again asks for nothing more";
    for (std::size_t asked = 2; asked <= 4; ++asked) {
        screen.ShowAnother();
        EXPECT_EQ(screen.Shown(), std::min<std::size_t>(asked, 3));
    }

    services.flags.Add(item::kTeleporter, item::kHeld);
    EXPECT_EQ(screen.Stage()->name, "bookmark");
    EXPECT_EQ(screen.Shown(), 0u);
    screen.Open();
    EXPECT_EQ(screen.Shown(), 1u) << "a new stage starts at its nudge";
}

} // namespace
