/*
 * Lists which scripts run at which room and camera, as factories rather than objects, so nothing
 * is made until a registry builds from the rows.
 */
#include "scripts/ScriptTable.h"

#include "scripts/BalloonGuessScript.h"
#include "scripts/MarloScript.h"

#include "state/ExitScreen.h"
#include "state/LoadScreen.h"
#include "state/MenuLoadScreen.h"
#include "state/SaveScreen.h"

namespace {

constexpr std::int32_t kMarloRoom = 1;
constexpr std::int32_t kMenuRoom = 9;

} // namespace

std::span<const ScriptTableRow> ScriptTable()
{
    // Static because the span returned only points into it; a plain local would be gone by the
    // time the caller reads the rows.
    static const std::vector<ScriptTableRow> table = {
        {kMarloRoom, 1, {&MakeScript<MarloScript>}},   {kMarloRoom, 3, {&MakeScript<BalloonGuessScript>}},
        {kMenuRoom, 4, {&MakeScript<MenuLoadScreen>}}, {kMenuRoom, 5, {&MakeScript<ExitScreen>}},
        {kMenuRoom, 6, {&MakeScript<SaveScreen>}},     {kMenuRoom, 7, {&MakeScript<LoadScreen>}},
    };
    return table;
}
