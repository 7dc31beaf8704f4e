#pragma once

namespace platform {
class RenderDevice;
}
class Character;
class CharacterAssets;
class Cursor;
class GameFlags;
class GameHost;
class ScreenFader;
class ScreenImage;
class SoundPlayer;
class Sprite;
class TextDisplay;

// What the game always has, built whole before anything that uses it and outliving all of it.
// Handed on as one bundle: a collaborator takes this plus what is its own, and a pointer beside
// it means "really optional".
struct GameServices {
    GameHost& host;
    GameFlags& flags;
    platform::RenderDevice& device;
    Sprite& sprite;
    ScreenImage& backBuffer;
    Cursor& cursor;
    SoundPlayer& sounds;
    ScreenFader& fader;
    TextDisplay& text;
    Character& player;
    CharacterAssets& characterAssets;
};
