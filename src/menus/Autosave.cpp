/*
 * Writes, compares and reloads one extra saved game through SaveGame. Write keeps a snapshot of
 * what it saved, and IsCurrent compares a fresh one with it instead of reading the file.
 * CanContinue does read the file's summary.
 */
#include "menus/Autosave.h"

#include "menus/SaveGame.h"
#include "platform/Log.h"
#include "state/GameFlags.h"

std::string Autosave::Path() const
{
    return (host_.SavesDirectory() / kFile).string();
}

Autosave::Snapshot Autosave::Take(const GamePlace& place) const
{
    Snapshot snapshot{.roomFile = place.roomFile, .camera = place.camera, .flags = {}};
    // Pairs follow the order of the flag list, and the comparison is sensitive to it.
    for (const GameFlag* flag = flags_.First(); flag != nullptr; flag = flag->Next())
        snapshot.flags.emplace_back(flag->GetKey(), flag->GetValue());
    return snapshot;
}

bool Autosave::Write(const GamePlace& place)
{
    if (!SaveGame(host_, flags_, sequencePlayer_).Write(Path(), place)) return false;
    // Reached only after a successful write, so a failed one leaves the earlier snapshot standing.
    written_ = Take(place);
    // A good file stands in the damaged one's place: should it break again, say so again.
    damageReported_ = false;
    return true;
}

bool Autosave::IsCurrent(const GamePlace& place) const
{
    return written_ && *written_ == Take(place);
}

bool Autosave::CanContinue()
{
    const SlotSummary summary = SaveGame::Summarize(Path(), host_);
    if (summary.state == SlotSummary::State::Damaged && !damageReported_) {
        platform::LogFileError(Path(), "the autosave is damaged and is ignored; Continue is not offered");
        damageReported_ = true;
    }
    return summary.state == SlotSummary::State::Used;
}

void Autosave::Continue() const
{
    SaveGame(host_, flags_, sequencePlayer_).Read(Path());
}
