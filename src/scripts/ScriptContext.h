#pragma once

namespace platform {
class RenderDevice;
}
class Cursor;
class GameFlags;
class GameHost;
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
};
