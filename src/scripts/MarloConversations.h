#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sequence/SequenceCommand.h"

// Marlo's four talks with Vex and her answers to his guesses at the balloon jar, written as
// the command lists the scripts play.
namespace marlo {

// The camera of Marlo's script: with her room, the address of her signals.
inline constexpr std::uint32_t kCamera = 1;
// The guessing close-up of her room.
inline constexpr std::uint32_t kGuessCamera = 3;

// Stages of flag 3 after each talk; the prize ends them.
inline constexpr std::uint32_t kMet = 1;
inline constexpr std::uint32_t kToldOfTheKorvath = 2;
inline constexpr std::uint32_t kToldOfTheJar = 3;
inline constexpr std::uint32_t kPrizeWon = 4;

inline constexpr const char* kAnswer = "237";

// The first meeting: the sentence, the mine, the device (given at the end).
std::vector<SequenceCommand> FirstMeeting();
// Where the Korvath is and how one gets there.
std::vector<SequenceCommand> TheKorvath();
// The balloon jar and its prize.
std::vector<SequenceCommand> TheJar();
// Vex asks to guess: the close-up of the jar.
std::vector<SequenceCommand> AskToGuess();

// Marlo's answer to a guess; typed is the text Vex typed.
std::vector<SequenceCommand> RightGuess();
std::vector<SequenceCommand> WrongGuess(const std::string& typed);
// Her line for a wrong guess: it points the way without giving the number.
std::string WrongGuessLine(const std::string& typed);

} // namespace marlo
