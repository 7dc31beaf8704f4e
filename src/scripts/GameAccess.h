#pragma once

struct ScriptContext;
class Room;
namespace platform {
class Font;
}

// The few things scripts take from the game beyond their context, reached in one place.
platform::Font* TextFont(const ScriptContext& context);
Room* CurrentRoom(const ScriptContext& context);
