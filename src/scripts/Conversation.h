#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/CharacterAnimations.h"
#include "sequence/SequenceCommand.h"

// One line of a turn: shown, then held for its wait (no Wait at all when waitMs is 0, so the
// next line replaces it at once).
struct ConversationLine {
    std::string text;
    std::uint32_t waitMs = 0;
    bool skippable = false;
    // A command played just before the line (Vex turning to someone, say).
    std::optional<SequenceCommand> before{};
    // A command played between the line and its wait (a sound that goes with the words).
    std::optional<SequenceCommand> withText{};
};

// Writes a conversation between Vex and another character as one command list. The animation
// switches at every change of speaker are written here once: a turn of Vex stops the other
// speaker (a signal to her script) and starts Vex talking; a turn of the other speaker signals
// her script to talk; Vex stops after his turn.
class Conversation {
public:
    // Colours of the text line: Vex speaks in white, everyone else in red.
    static constexpr std::uint32_t kWhite[3] = {255, 255, 255};
    static constexpr std::uint32_t kRed[3] = {255, 0, 0};
    // Signal codes the talking scripts understand.
    static constexpr std::uint32_t kStopTalking = 0;
    static constexpr std::uint32_t kStand = 1;
    static constexpr std::uint32_t kTalk = 2;
    static constexpr std::uint32_t kGive = 3;
    static constexpr std::uint32_t kTake = 4;
    // The player's talking animation.
    static constexpr std::uint32_t kTalkAnimation = animation::kTalk;

    enum class Start { Talking, AlreadyTalking };
    enum class End { StopPlayer, KeepTalking };

    // room, camera: the other speaker's script, the address of her signals.
    Conversation(std::uint32_t room, std::uint32_t camera)
        : room_(room),
          camera_(camera)
    {}

    // A turn of Vex. Start::AlreadyTalking leaves out his talking animation; End::KeepTalking
    // leaves out the StopPlayer after it (the caller writes it, after a clear for instance).
    Conversation& Vex(std::initializer_list<ConversationLine> lines, Start start = Start::Talking,
                      End end = End::StopPlayer);
    // A turn of the other speaker; a list that begins with her sends no signal (the script
    // started her talking itself).
    Conversation& Other(std::initializer_list<ConversationLine> lines);

    // A line of the other speaker while she hands Vex something and he takes it.
    Conversation& HandToVex(const ConversationLine& line);
    // A line of Vex while he hands her something and she takes it.
    Conversation& HandFromVex(const ConversationLine& line);

    // Lines alone, with no change of animation (a voice on the phone, a thought).
    Conversation& Say(std::initializer_list<ConversationLine> lines, const std::uint32_t (&colour)[3]);
    Conversation& Clear(const std::uint32_t (&colour)[3] = kWhite);
    // A signal to the other speaker's script, or to another (room, camera).
    Conversation& Signal(std::uint32_t code);
    Conversation& SignalTo(std::uint32_t room, std::uint32_t camera, std::uint32_t code);
    Conversation& SetFlag(std::uint32_t key, std::uint32_t value);
    Conversation& StopPlayer();
    Conversation& Then(const SequenceCommand& command);
    // The usual ending: clear, the other speaker back to standing, the talk flag lowered before
    // the stage flags change (so their flag-change calls find nobody asking to talk), then the
    // given flags in order.
    Conversation& Close(std::uint32_t talkFlag, std::initializer_list<std::pair<std::uint32_t, std::uint32_t>> flags,
                        const std::uint32_t (&clearColour)[3] = kWhite);

    // The finished list, each record numbered by its place.
    std::vector<SequenceCommand> Commands() const;

    // Single commands, for lists that are not conversations.
    static SequenceCommand Text(const std::string& text, const std::uint32_t (&colour)[3]);
    static SequenceCommand Wait(std::uint32_t ms, bool skippable = false);

private:
    std::vector<SequenceCommand> commands_;
    std::uint32_t room_;
    std::uint32_t camera_;
};
