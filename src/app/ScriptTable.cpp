#include "app/ScriptTable.h"

#include "core/GameConstants.h"
#include "core/StoryConstants.h"
#include "menus/ExitScreen.h"
#include "menus/LoadScreen.h"
#include "menus/MenuLoadScreen.h"
#include "menus/SaveScreen.h"
#include "scripts/BalloonGuessScript.h"
#include "scripts/ButtonCodeScript.h"
#include "scripts/CountdownScript.h"
#include "scripts/DrOzzScript.h"
#include "scripts/ExecutionZoneLists.h"
#include "scripts/HallwayLists.h"
#include "scripts/MarloConversations.h"
#include "scripts/MarloScript.h"
#include "scripts/PowerGridScript.h"
#include "scripts/TeleportPadScript.h"

std::span<const ScriptTableRow> ScriptTable()
{
    static const std::vector<ScriptTableRow> table = {
        {story::kMarloRoom, marlo::kCamera, {&MakeScript<MarloScript>}},
        {story::kMarloRoom, marlo::kGuessCamera, {&MakeScript<BalloonGuessScript>}},
        {story::kTeleportCentreRoom, 1, {&MakeGroupScript<DrOzzScript>}},
        {story::kTeleportCentreRoom, 6, {&MakeGroupScript<DrOzzScript>}},
        {story::kHallwayRoom, hallway::kButtonsCamera, {&MakeGroupScript<ButtonCodeScript>}},
        {story::kHallwayRoom, hallway::kPhoneCamera, {&MakeGroupScript<ButtonCodeScript>}},
        {story::kTeleportCentreRoom, 2, {&MakeScript<TeleportPadScript>}},
        {story::kExecutionZoneRoom, zone::kArrivalCamera, {&MakeScript<CountdownScript>}},
        {story::kExecutionZoneRoom, zone::kWalkwayCamera, {&MakeScript<CountdownScript>}},
        {story::kExecutionZoneRoom, zone::kGridCamera, {&MakeScript<PowerGridScript>, &MakeScript<CountdownScript>}},
        {game::kMenuRoom, game::kMenuLoadCamera, {&MakeScript<MenuLoadScreen>}},
        {game::kMenuRoom, game::kExitCamera, {&MakeScript<ExitScreen>}},
        {game::kMenuRoom, game::kSaveCamera, {&MakeScript<SaveScreen>}},
        {game::kMenuRoom, game::kLoadCamera, {&MakeScript<LoadScreen>}},
    };
    return table;
}
