/*
 * Follows the context's game pointer to the font and the room, giving null when a link is missing,
 * so callers must check the result.
 */
#include "scripts/GameAccess.h"

#include "app/Game.h"
#include "input/TextDisplay.h"
#include "scripts/ScriptContext.h"

platform::Font* TextFont(const ScriptContext& context)
{
    if (context.game == nullptr || context.game->GetTextDisplay() == nullptr) return nullptr;
    return context.game->GetTextDisplay()->GetFont();
}

Room* CurrentRoom(const ScriptContext& context)
{
    return context.game != nullptr ? context.game->GetRoom() : nullptr;
}
