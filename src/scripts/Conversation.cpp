/*
 * Builds a command list by appending: the chained calls all end in Then, so the order of the calls
 * is the order of the list. Vex, Other and the two hand-over methods put signals and animations
 * around the lines that Say writes. Nothing is played here; Commands hands out a numbered copy.
 */
#include "scripts/Conversation.h"

#include "core/CharacterAnimations.h"

Conversation& Conversation::Vex(std::initializer_list<ConversationLine> lines, Start start, End end)
{
    // A list that opens with Vex has no earlier turn to end, so the signal is left out.
    if (!commands_.empty()) Signal(kStopTalking);
    if (start == Start::Talking) Then({.type = CommandType::PlayAnimation, .p1 = kTalkAnimation});
    Say(lines, kWhite);
    if (end == End::StopPlayer) StopPlayer();
    return *this;
}

Conversation& Conversation::Other(std::initializer_list<ConversationLine> lines)
{
    if (!commands_.empty()) Signal(kTalk);
    Say(lines, kRed);
    return *this;
}

Conversation& Conversation::HandToVex(const ConversationLine& line)
{
    // Unlike Other, this signals even at the head of a list, since the giving has to be started
    // here.
    Signal(kGive);
    Then({.type = CommandType::PlayAnimation, .p1 = animation::kReceive});
    Say({line}, kRed);
    return StopPlayer();
}

Conversation& Conversation::HandFromVex(const ConversationLine& line)
{
    if (!commands_.empty()) Signal(kStopTalking);
    Then({.type = CommandType::PlayAnimation, .p1 = animation::kHandOver});
    Signal(kTake);
    Say({line}, kWhite);
    return StopPlayer();
}

Conversation& Conversation::Say(std::initializer_list<ConversationLine> lines, const std::uint32_t (&colour)[3])
{
    // A line gives one to four commands: with before, withText and a wait they are before,
    // ShowText, withText, Wait; a bare line with waitMs 0 gives ShowText alone.
    for (const ConversationLine& line : lines) {
        if (line.before) Then(*line.before);
        Then(Text(line.text, colour));
        if (line.withText) Then(*line.withText);
        if (line.waitMs != 0) Then(Wait(line.waitMs, line.skippable));
    }
    return *this;
}

Conversation& Conversation::Clear(const std::uint32_t (&colour)[3])
{
    return Then(Text("", colour));
}

Conversation& Conversation::Signal(std::uint32_t code)
{
    return SignalTo(room_, camera_, code);
}

Conversation& Conversation::SignalTo(std::uint32_t room, std::uint32_t camera, std::uint32_t code)
{
    return Then({.type = CommandType::SignalScripts, .p1 = room, .p2 = camera, .p3 = code});
}

Conversation& Conversation::SetFlag(std::uint32_t key, std::uint32_t value)
{
    return Then({.type = CommandType::SetFlag, .p1 = key, .p2 = value});
}

Conversation& Conversation::StopPlayer()
{
    return Then({.type = CommandType::StopPlayer});
}

Conversation& Conversation::Then(const SequenceCommand& command)
{
    commands_.push_back(command);
    return *this;
}

// Sends no StopPlayer, so Vex must already have been stopped by the turn before.
Conversation& Conversation::Close(std::uint32_t talkFlag,
                                  std::initializer_list<std::pair<std::uint32_t, std::uint32_t>> flags,
                                  const std::uint32_t (&clearColour)[3])
{
    Clear(clearColour);
    Signal(kStand);
    SetFlag(talkFlag, 0);
    for (const auto& [key, value] : flags)
        SetFlag(key, value);
    return *this;
}

std::vector<SequenceCommand> Conversation::Commands() const
{
    // Numbering a copy leaves the builder free to grow, and a later call numbers again from 0.
    std::vector<SequenceCommand> list = commands_;
    for (std::size_t i = 0; i < list.size(); ++i)
        list[i].ordinal = static_cast<std::uint32_t>(i);
    return list;
}

SequenceCommand Conversation::Text(const std::string& text, const std::uint32_t (&colour)[3])
{
    return {.type = CommandType::ShowText, .text = text, .p1 = colour[0], .p2 = colour[1], .p3 = colour[2]};
}

SequenceCommand Conversation::Wait(std::uint32_t ms, bool skippable)
{
    return {.type = CommandType::Wait, .p1 = ms, .p5 = skippable ? 1u : 0u};
}
