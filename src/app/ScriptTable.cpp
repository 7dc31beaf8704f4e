/*
 * Maps a room and camera to the factories of the scripts that belong there. Most rows are written
 * out in the table, while the riddle and light rows are generated from the entries of
 * riddle::kRiddles and riddle::kLights, which also supply their cameras. The table holds only
 * factories, so building it creates no script; a script comes into being when a factory is called
 * with its context.
 */
#include "app/ScriptTable.h"

#include "core/GameConstants.h"
#include "core/StoryConstants.h"
#include "inventory/ExecutionItemScript.h"
#include "menus/ExitScreen.h"
#include "menus/LoadScreen.h"
#include "menus/MenuLoadScreen.h"
#include "menus/SaveScreen.h"
#include "scripts/BalloonGuessScript.h"
#include "scripts/ButtonCodeScript.h"
#include "scripts/CountdownScript.h"
#include "scripts/DrOzzScript.h"
#include "scripts/ExecutionLightScript.h"
#include "scripts/ExecutionZoneLists.h"
#include "scripts/GuardScript.h"
#include "scripts/HallwayLists.h"
#include "scripts/MarloConversations.h"
#include "scripts/MarloScript.h"
#include "scripts/PowerGridScript.h"
#include "scripts/RiddleLightsScript.h"
#include "scripts/RiddleScript.h"
#include "scripts/TeleportPadScript.h"

namespace {

// The index is a template argument, so each riddle gets a factory of its own with the signature
// the table expects, and the entry it needs is fixed at compile time. The script group is part of
// that signature but unused here.
template <std::size_t Row>
std::unique_ptr<EventScript> MakeRiddle(const ScriptContext& context, const ScriptGroup&)
{
    return std::make_unique<RiddleScript>(context, riddle::kRiddles[Row]);
}

template <std::size_t Row>
std::unique_ptr<EventScript> MakeLights(const ScriptContext& context, const ScriptGroup&)
{
    return std::make_unique<RiddleLightsScript>(context, riddle::kLights[Row]);
}

// Written out by hand because this script's constructor takes the inventory as a second argument
// beside the context.
std::unique_ptr<EventScript> MakeItemChoice(const ScriptContext& context, const ScriptGroup&)
{
    return std::make_unique<ExecutionItemScript>(context, context.inventory);
}

// Camera and factory come from the same entry, so a row cannot pair one riddle's camera with
// another's script: RiddleRow<2> reads the camera of kRiddles[2] and makes its script from
// kRiddles[2]. The index must lie within the array.
template <std::size_t Row>
ScriptTableRow RiddleRow()
{
    return {story::kLoungeRoom, static_cast<std::int32_t>(riddle::kRiddles[Row].camera), {&MakeRiddle<Row>}};
}

template <std::size_t Row>
ScriptTableRow LightsRow()
{
    return {story::kLoungeRoom, static_cast<std::int32_t>(riddle::kLights[Row].camera), {&MakeLights<Row>}};
}

} // namespace

std::span<const ScriptTableRow> ScriptTable()
{
    // Built on the first call and kept until the program ends. The returned span only points into
    // this vector, so the vector has to be static, and being const it never reallocates under a
    // caller. One camera may list several factories, as the grid camera does with its puzzle and
    // the countdown, and one script may serve several cameras. A new riddle or light entry needs
    // its own RiddleRow or LightsRow line, since the indices are spelled out.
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
        {story::kExecutionZoneRoom, zone::kExecutionCamera, {&MakeScript<ExecutionLightScript>}},
        {story::kExecutionZoneRoom, zone::kGridCamera, {&MakeScript<PowerGridScript>, &MakeScript<CountdownScript>}},
        RiddleRow<0>(),
        RiddleRow<1>(),
        RiddleRow<2>(),
        RiddleRow<3>(),
        RiddleRow<4>(),
        RiddleRow<5>(),
        LightsRow<0>(),
        LightsRow<1>(),
        {story::kLoungeRoom, story::kItemChoiceCamera, {&MakeItemChoice}},
        {story::kLoungeRoom, story::kLoungeCamera, {&MakeScript<GuardScript>}},
        {game::kMenuRoom, game::kMenuLoadCamera, {&MakeScript<MenuLoadScreen>}},
        {game::kMenuRoom, game::kExitCamera, {&MakeScript<ExitScreen>}},
        {game::kMenuRoom, game::kSaveCamera, {&MakeScript<SaveScreen>}},
        {game::kMenuRoom, game::kLoadCamera, {&MakeScript<LoadScreen>}},
    };
    return table;
}
