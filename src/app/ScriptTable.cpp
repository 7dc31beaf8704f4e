#include "app/ScriptTable.h"

#include "core/GameConstants.h"
#include "menus/ExitScreen.h"
#include "menus/LoadScreen.h"
#include "menus/MenuLoadScreen.h"
#include "menus/SaveScreen.h"

std::span<const ScriptTableRow> ScriptTable()
{
    static const std::vector<ScriptTableRow> table = {
        {game::kMenuRoom, game::kMenuLoadCamera, {&MakeScript<MenuLoadScreen>}},
        {game::kMenuRoom, game::kExitCamera, {&MakeScript<ExitScreen>}},
        {game::kMenuRoom, game::kSaveCamera, {&MakeScript<SaveScreen>}},
        {game::kMenuRoom, game::kLoadCamera, {&MakeScript<LoadScreen>}},
    };
    return table;
}
