#pragma once

#include "inventory/Inventory.h"
#include "inventory/InventoryItem.h"
#include "scripts/ScriptContext.h"
#include "scripts/ScriptRegistry.h"
#include "sequence/SequencePlayer.h"
#include "support/TestServices.h"

namespace testhost {

// The services with what the game builds on them: the sequence player, the panel (without its
// picture) and a registry with no scripts, so a room or a script runs as in the game.
struct TestGameParts : TestServices {
    explicit TestGameParts(platform::RenderDevice* ownDevice = nullptr, platform::SoundDevice* ownSound = nullptr)
        : TestServices(ownDevice, ownSound)
    {
        host.sequencePlayer = &sequencePlayer;
    }

    ScriptContext Context() { return ScriptContext{services, sequencePlayer, inventory}; }

    SequencePlayer sequencePlayer{services};
    Inventory inventory{ItemContext{services, sequencePlayer}};
    ScriptRegistry scripts{ScriptContext{services, sequencePlayer, inventory}};
};

} // namespace testhost
