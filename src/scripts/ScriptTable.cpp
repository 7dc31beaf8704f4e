#include "scripts/ScriptTable.h"

#include "core/GameConstants.h"
#include "state/ExitScreen.h"
#include "state/LoadScreen.h"
#include "state/MenuLoadScreen.h"
#include "state/SaveScreen.h"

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
