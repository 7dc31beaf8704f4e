// Restores arbitrary bytes as a save file into a running headless game of the built world (run
// in its data directory), and plays the restore to its end.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "FuzzInput.h"
#include "SaveFuzzGame.h"
#include "menus/SaveGame.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    (void)savefuzz::TheGame();
    fuzzinput::QuietGameLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    savefuzz::FuzzGame& game = savefuzz::TheGame();
    const std::string& path = fuzzinput::WriteInput(data, size, "SAVEGAME.X");
    SaveGame(*game.Get(), *game.Get()->GetFlags(), *game.Get()->GetSequencePlayer()).Read(path);
    game.RunUntilIdle();
    return 0;
}
