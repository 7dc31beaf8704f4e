#pragma once

#include "gfx/ScreenFader.h"
#include "gfx/ScreenImage.h"
#include "gfx/Sprite.h"
#include "input/Cursor.h"
#include "input/SoundPlayer.h"
#include "input/TextDisplay.h"
#include "model/Character.h"
#include "model/CharacterAssets.h"
#include "platform/headless/HeadlessPlatform.h"
#include "sequence/GameServices.h"
#include "state/GameFlags.h"
#include "support/FakeGameHost.h"

namespace testhost {

// The game's services without a game: the headless platform, a host that logs what it is asked,
// and the real small objects over them. A test may put its own device or sound device under
// them (one that records draws, sounds it finishes by hand).
struct TestServices {
    explicit TestServices(platform::RenderDevice* ownDevice = nullptr, platform::SoundDevice* ownSound = nullptr)
        : device(ownDevice ? *ownDevice : platform.Device()),
          sprite(&device),
          backBuffer(&device),
          cursor(device, platform, true),
          sounds(ownSound ? ownSound : &platform.Sound()),
          fader(&device, 1024, 768),
          text(&device),
          characterAssets(&device),
          player(&device, &sounds, &characterAssets)
    {
        backBuffer.AttachBackBuffer();
    }

    platform::HeadlessPlatform platform;
    platform::RenderDevice& device;
    FakeGameHost host;
    GameFlags flags;
    Sprite sprite;
    ScreenImage backBuffer;
    Cursor cursor;
    SoundPlayer sounds;
    ScreenFader fader;
    TextDisplay text;
    CharacterAssets characterAssets;
    Character player;
    GameServices services{.host = host,
                          .flags = flags,
                          .device = device,
                          .sprite = sprite,
                          .backBuffer = backBuffer,
                          .cursor = cursor,
                          .sounds = sounds,
                          .fader = fader,
                          .text = text,
                          .player = player,
                          .characterAssets = characterAssets};
};

} // namespace testhost
