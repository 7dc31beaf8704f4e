#pragma once

#include <memory>
#include <string>

#include "app/GameFixture.h"
#include "walkthroughs/ScratchWorld.h"

// The running game on the built world, started in one camera of one room.
class WorldGameTest : public gametest::GameTest {
protected:
    ScratchWorld world_;

    void TearDown() override { game_.reset(); }
    void StartIn(const char* roomFile, std::uint32_t camera, float x, float y)
    {
        std::string error;
        ASSERT_TRUE(world_.Create(ScratchWorld::BuiltWorld(), &error)) << error;
        game_ = std::make_unique<Game>(&platform_);
        ASSERT_TRUE(game_->Init("VEX Character Profile.x", roomFile, camera, x, y));
        ASSERT_TRUE(RunUntilIdle());
    }
};
