#pragma once

#include <memory>

#include "app/Game.h"
#include "platform/headless/HeadlessPlatform.h"

// The headless game the save fuzzer and its seed writer run, started as the shell starts it in
// the current directory (the built world's data).
namespace savefuzz {

class FuzzGame {
public:
    FuzzGame();
    Game* Get() const { return game_.get(); }
    // Frames until the running sequence has ended, at most a bounded number.
    void RunUntilIdle();

private:
    void Frame();

    platform::HeadlessPlatform platform_;
    std::unique_ptr<Game> game_;
};

FuzzGame& TheGame();

} // namespace savefuzz
