#include "app/ScriptTable.h"

#include "core/GameConstants.h"
#include "menus/ExitScreen.h"
#include "menus/LoadScreen.h"
#include "menus/MenuLoadScreen.h"
#include "menus/SaveScreen.h"
#include "scripts/BalloonGuessScript.h"
#include "scripts/ButtonCodeScript.h"
#include "scripts/DrOzzScript.h"
#include "scripts/MarloScript.h"
#include "scripts/TeleportPadScript.h"

namespace {

constexpr std::int32_t kMarloRoom = 1;
constexpr std::int32_t kMarloCamera = 1;
constexpr std::int32_t kBalloonGuessCamera = 3;
constexpr std::int32_t kHallway = 3;
constexpr std::int32_t kTeleportCentre = 5;

} // namespace

std::span<const ScriptTableRow> ScriptTable()
{
    static const std::vector<ScriptTableRow> table = {
        {kMarloRoom, kMarloCamera, {&MakeScript<MarloScript>}},
        {kMarloRoom, kBalloonGuessCamera, {&MakeScript<BalloonGuessScript>}},
        {kTeleportCentre, 1, {&MakeGroupScript<DrOzzScript>}},
        {kTeleportCentre, 6, {&MakeGroupScript<DrOzzScript>}},
        {kHallway, 1, {&MakeGroupScript<ButtonCodeScript>}},
        {kHallway, 2, {&MakeGroupScript<ButtonCodeScript>}},
        {kTeleportCentre, 2, {&MakeScript<TeleportPadScript>}},
        {game::kMenuRoom, game::kMenuLoadCamera, {&MakeScript<MenuLoadScreen>}},
        {game::kMenuRoom, game::kExitCamera, {&MakeScript<ExitScreen>}},
        {game::kMenuRoom, game::kSaveCamera, {&MakeScript<SaveScreen>}},
        {game::kMenuRoom, game::kLoadCamera, {&MakeScript<LoadScreen>}},
    };
    return table;
}
