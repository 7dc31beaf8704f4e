/*
 * Finds a part's maker by name and runs it on a fresh writer. MakePart hands over the finished
 * shape only if the maker asked for every key the room gave; on failure it fills `error` and
 * leaves `out` untouched.
 */
#include "PartTable.h"

#include <algorithm>
#include <utility>

#include "PartMakers.h"

namespace {

// Built on first use and kept for the whole run, so the pointers FindPart returns into it stay
// valid.
const std::vector<std::pair<std::string, PartMaker>>& Table()
{
    static const std::vector<std::pair<std::string, PartMaker>> table = {
        {"barrel", MakeBarrel},       {"bench", MakeBench},
        {"cabinet", MakeCabinet},     {"cable", MakeCable},
        {"cableTray", MakeCableTray}, {"console", MakeConsole},
        {"crate", MakeCrate},         {"creature", MakeCreature},
        {"decal", MakeDecal},         {"door", MakeDoor},
        {"duct", MakeDuct},           {"emitter", MakeEmitter},
        {"grating", MakeGrating},     {"lamp", MakeLamp},
        {"locker", MakeLocker},       {"monitor", MakeMonitor},
        {"pipe", MakePipe},           {"riddleMachine", MakeRiddleMachine},
        {"boulder", MakeBoulder},     {"rubble", MakeRubble},
        {"sign", MakeSign},           {"teleportPad", MakeTeleportPad},
        {"wallPanel", MakeWallPanel}, {"workbench", MakeWorkbench},
    };
    return table;
}

} // namespace

const PartMaker* FindPart(const std::string& name)
{
    // Binds by reference, since the address of a copied maker would dangle after the return.
    for (const auto& [key, maker] : Table())
        if (key == name) return &maker;
    return nullptr;
}

std::vector<std::string> PartNames()
{
    std::vector<std::string> out;
    for (const auto& entry : Table())
        out.push_back(entry.first);
    return out;
}

bool MakePart(const std::string& name, const PartParams& params, PartShape* out, std::string* error)
{
    const PartMaker* maker = FindPart(name);
    if (!maker) {
        *error = "no part \"" + name + "\"";
        return false;
    }
    PartWriter writer;
    (*maker)(params, writer);
    // Has to follow the maker's run, because its reads are what mark keys as known. Only the first
    // unread key is reported, numbers before words.
    std::vector<std::string> unread = params.Unread();
    if (!unread.empty()) {
        *error = "part \"" + name + "\" has no parameter \"" + unread.front() + "\"";
        return false;
    }
    *out = writer.Finish();
    return true;
}
