#pragma once

namespace platform {
class RenderDevice;
}
class Cursor;
class Game;
class GameFlags;
class ScreenImage;
class SequencePlayer;
class Sprite;

// What every event script is given: all borrowed from the game, any of them may be null.
struct ScriptContext {
    platform::RenderDevice* device = nullptr;
    Cursor* cursor = nullptr;
    SequencePlayer* sequencePlayer = nullptr;
    ScreenImage* backBuffer = nullptr;
    Sprite* sprite = nullptr;
    GameFlags* flags = nullptr;
    Game* game = nullptr;
};
