/*
 * Keeps a bounded queue of spoken lines and names a speaker from the line's colour first, then
 * from the room.
 */
#include "sequence/DialogueLog.h"

#include <utility>

#include "core/StoryConstants.h"

void DialogueLog::Add(std::string speaker, std::string text)
{
    if (entries_.size() == kCapacity) entries_.pop_front();
    entries_.push_back(Entry{std::move(speaker), std::move(text)});
}

std::string DialogueLog::Speaker(std::uint32_t argb, std::optional<std::uint32_t> room)
{
    constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
    if (argb == kWhite) return "Vex";
    // An empty `room` equals none of these constants and falls through to the voice.
    if (room == story::kMarloRoom) return "Marlo";
    if (room == story::kHallwayRoom || room == story::kTeleportCentreRoom) return "Dr Ozz";
    return "The voice";
}
