#pragma once

namespace platform {
class Font;
class RenderDevice;
} // namespace platform
class CharacterAssets;
class Cursor;
class GameFlags;
class GameHost;
class Inventory;
class ScreenImage;
class SequencePlayer;
class Sprite;

// What every event script is given, all borrowed from the game and all there for the scripts'
// whole life. The host is the way to the game: cursor kinds, rooms, flags, the panel, the
// return point.
struct ScriptContext {
    platform::RenderDevice* device;
    Cursor& cursor;
    SequencePlayer& sequencePlayer;
    ScreenImage& backBuffer;
    Sprite& sprite;
    GameFlags& flags;
    GameHost& host;
    // The text line's font, for scripts that write their own text; null when it could not be made.
    platform::Font* font = nullptr;
    // The panel's items, for the scripts above it that show them; opaque to the scripts here.
    const Inventory* inventory = nullptr;
    // Where characters' files are kept once read; null reads them afresh every time.
    CharacterAssets* characterAssets = nullptr;
};
