/*
 * Turns each command into one word and joins the words with single spaces; an empty list gives an
 * empty string. Word chooses the form by command type, because p1 to p5 mean different things from
 * type to type, and takes colours and positions from the small helpers. Tests compare the result
 * as text, so a changed spelling here breaks the strings they expect.
 */
#include "scripts/CommandSignature.h"

#include <string>

namespace {

std::string Colour(const SequenceCommand& c)
{
    if (c.p1 == 255 && c.p2 == 255 && c.p3 == 255) return "white";
    if (c.p1 == 255 && c.p2 == 0 && c.p3 == 0) return "red";
    return "rgb" + std::to_string(c.p1) + "," + std::to_string(c.p2) + "," + std::to_string(c.p3);
}

// The colour part of a fade: with p4 = 2000, red gives "fadeout:red2000" and black just
// "fadeout2000".
std::string Tint(const SequenceCommand& c)
{
    return c.p1 == 0 && c.p2 == 0 && c.p3 == 0 ? "" : ":" + Colour(c);
}

std::string Point(std::uint32_t x, std::uint32_t y)
{
    return std::to_string(x) + "," + std::to_string(y);
}

std::string Word(const SequenceCommand& c)
{
    using T = CommandType;
    // Marks a non-zero p5, but only waits and sounds add it to their word.
    const std::string skip = c.p5 != 0 ? "s" : "";
    switch (c.type) {
        case T::ShowText: return c.text.empty() ? "clear:" + Colour(c) : Colour(c);
        case T::Wait: return "wait" + std::to_string(c.p1) + skip;
        case T::SignalScripts:
            return "sig" + std::to_string(c.p1) + "." + std::to_string(c.p2) + ":" + std::to_string(c.p3);
        case T::PlayAnimation: return "anim" + std::to_string(c.p1);
        case T::StopPlayer: return "stop";
        case T::SetFlag: return "flag" + std::to_string(c.p1) + "=" + std::to_string(c.p2);
        case T::PlaySound: return "sound" + std::to_string(c.p1) + (c.p2 == 1 ? "w" : "") + skip;
        case T::ChangeRoom: return "room'" + c.text + "'" + std::to_string(c.p1) + "@" + Point(c.p2, c.p3);
        case T::FacePoint: return "face" + Point(c.p2, c.p3);
        case T::WalkTo: return "walk" + Point(c.p2, c.p3) + (c.p4 == 1 ? "w" : "");
        case T::PlacePlayer: return "place" + Point(c.p1, c.p2);
        // Black, the usual fade, goes without saying.
        case T::FadeOut: return "fadeout" + Tint(c) + std::to_string(c.p4);
        case T::FadeIn: return "fadein" + Tint(c) + std::to_string(c.p4);
        case T::SetCursor: return "cursor" + std::to_string(c.p1);
        case T::DisableInventory: return "nopanel";
        // A type without a word of its own still shows up by number, so it cannot drop out of a
        // compared list unnoticed.
        default: return "type" + std::to_string(static_cast<std::uint32_t>(c.type));
    }
}

} // namespace

std::string Signature(std::span<const SequenceCommand> commands)
{
    std::string words;
    for (const SequenceCommand& command : commands) {
        if (!words.empty()) words += ' ';
        words += Word(command);
    }
    return words;
}
