/*
 * Turns one line of text into a numbered command record. Parse splits the line into tokens, looks
 * up the first as the command's name, then lets Arguments consume the rest in the order that
 * command expects. Any failure ends with a message that quotes the whole line.
 * LengthenReadingWaits works afterwards on a finished list, where a text and the wait behind it
 * can be seen together.
 */
#include "CommandParser.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <vector>

namespace {

// The quotes are stripped from the text, so the flag is what tells "5" from 5 and keeps an empty
// "" as a real argument.
struct Token {
    std::string text;
    bool quoted = false;
};

// A quote opens a text only at the start of a token; inside a word it is an ordinary character.
// There is no escape, so a quoted text cannot contain a quote.
bool Tokenise(const std::string& line, std::vector<Token>* tokens, std::string* error)
{
    std::size_t i = 0;
    while (i < line.size()) {
        if (std::isspace(static_cast<unsigned char>(line[i]))) {
            ++i;
        } else if (line[i] == '"') {
            std::size_t end = line.find('"', i + 1);
            if (end == std::string::npos) {
                *error = "unclosed quote";
                return false;
            }
            tokens->push_back({line.substr(i + 1, end - i - 1), true});
            i = end + 1;
        } else {
            std::size_t end = i;
            while (end < line.size() && !std::isspace(static_cast<unsigned char>(line[end])))
                ++end;
            tokens->push_back({line.substr(i, end - i), false});
            i = end;
        }
    }
    return true;
}

// These numbers are the record's type, and the switch in Parse and the constants in
// LengthenReadingWaits repeat them, so all three must change together.
const std::map<std::string, std::uint32_t>& Types()
{
    static const std::map<std::string, std::uint32_t> types = {
        {"FacePoint", 0},
        {"Wait", 1},
        {"WalkTo", 2},
        {"PlaySound", 3},
        {"StopPlayer", 4},
        {"PlayAnimation", 5},
        {"PlacePlayer", 6},
        {"SetFlag", 7},
        {"ChangeRoom", 8},
        {"FadeOut", 9},
        {"FadeIn", 10},
        {"ShowText", 11},
        {"SignalScripts", 12},
        {"SetCursor", 13},
        {"Quit", 14},
        {"DisableInventory", 15},
        {"EnableInventory", 16},
        {"HideSaveButton", 17},
        {"ShowSaveButton", 18},
        {"ClearFlags", 19},
    };
    return types;
}

// Reads the arguments left to right.
class Arguments {
public:
    Arguments(const std::vector<Token>& tokens, std::string* error)
        : tokens_(tokens),
          error_(error)
    {}

    bool Number(std::uint32_t* out)
    {
        if (next_ >= tokens_.size() || tokens_[next_].quoted) return Fail("expected a number");
        const std::string& t = tokens_[next_].text;
        // Ten digits are enough for the largest 32-bit value, 4294967295, and few enough that
        // stoull cannot overflow. 4294967296 passes here and is refused by the range check below.
        if (t.empty() || t.find_first_not_of("0123456789") != std::string::npos || t.size() > 10)
            return Fail("\"" + t + "\" is not a whole number");
        unsigned long long v = std::stoull(t);
        if (v > 0xFFFFFFFFull) return Fail("\"" + t + "\" is too large");
        *out = static_cast<std::uint32_t>(v);
        ++next_;
        return true;
    }
    bool Float(float* out)
    {
        if (next_ >= tokens_.size() || tokens_[next_].quoted) return Fail("expected a number");
        try {
            std::size_t used = 0;
            *out = std::stof(tokens_[next_].text, &used);
            // stof stops at the first character it cannot use: for "12abc" it reads 12 and reports
            // 2 characters used, so the sizes differ and the token is refused.
            if (used != tokens_[next_].text.size()) return Fail("\"" + tokens_[next_].text + "\" is not a number");
        } catch (...) {
            return Fail("\"" + tokens_[next_].text + "\" is not a number");
        }
        ++next_;
        return true;
    }
    bool Quoted(std::string* out)
    {
        if (next_ >= tokens_.size() || !tokens_[next_].quoted) return Fail("expected a quoted text");
        *out = tokens_[next_++].text;
        return true;
    }
    // Tests for an optional word. A mismatch consumes nothing and sets no error, so the caller can
    // go on to try something else.
    bool Word(const char* word)
    {
        if (next_ < tokens_.size() && !tokens_[next_].quoted && tokens_[next_].text == word) {
            ++next_;
            return true;
        }
        return false;
    }
    bool AtEnd() const { return next_ >= tokens_.size(); }
    bool Fail(const std::string& message)
    {
        *error_ = message;
        return false;
    }

private:
    // Held by reference, so the token list must outlive this reader.
    const std::vector<Token>& tokens_;
    std::string* error_;
    // Token 0 is the command's name, which Parse has already used.
    std::size_t next_ = 1;
};

} // namespace

CommandParser::CommandParser(std::string roomFile, std::uint32_t camera, FloorToScreen floorToScreen)
    : roomFile_(std::move(roomFile)),
      camera_(camera),
      floorToScreen_(std::move(floorToScreen))
{}

// The record is reset once the name is known and then filled as arguments are read, so after a
// later failure it may be half filled; use it only when the result is true.
bool CommandParser::Parse(const std::string& line, RoomCommand* command, std::string* error) const
{
    std::vector<Token> tokens;
    std::string why;
    auto fail = [&](const std::string& message) {
        *error = "\"" + line + "\": " + message;
        return false;
    };
    if (!Tokenise(line, &tokens, &why)) return fail(why);
    if (tokens.empty() || tokens[0].quoted) return fail("expected a command name");
    auto type = Types().find(tokens[0].text);
    if (type == Types().end()) return fail("unknown command");
    *command = RoomCommand{};
    command->type = type->second;
    Arguments args(tokens, &why);
    // A screen point, or "floor X Z" seen through the given room's camera.
    auto point = [&](const std::string& room, std::uint32_t camera, std::uint32_t* x, std::uint32_t* y) {
        if (!args.Word("floor")) return args.Number(x) && args.Number(y);
        float fx = 0, fz = 0;
        int sx = 0, sy = 0;
        if (!args.Float(&fx) || !args.Float(&fz)) return false;
        if (!floorToScreen_(room, camera, fx, fz, &sx, &sy, &why)) return false;
        // Checked before the casts below, where a negative pixel would wrap to a huge unsigned
        // number.
        if (sx < 0 || sy < 0 || sx > 1024 || sy > 768)
            return args.Fail("floor point is off screen in camera " + std::to_string(camera));
        *x = static_cast<std::uint32_t>(sx);
        *y = static_cast<std::uint32_t>(sy);
        return true;
    };
    RoomCommand& c = *command;
    bool ok = true;
    switch (c.type) {
        case 0: ok = point(roomFile_, camera_, &c.p2, &c.p3); break;
        case 1:
            ok = args.Number(&c.p1);
            // Testing ok first keeps a failed number from being followed by more reading.
            c.p5 = ok && args.Word("skippable");
            break;
        case 2:
            ok = point(roomFile_, camera_, &c.p2, &c.p3);
            c.p4 = ok && args.Word("wait");
            break;
        case 3:
            ok = args.Number(&c.p1);
            // The order is fixed: in "PlaySound 5 skippable wait" the word "wait" is not next,
            // "skippable" is taken, and the leftover "wait" is refused at the end.
            c.p2 = ok && args.Word("wait");
            c.p5 = ok && args.Word("skippable");
            break;
        case 5:
        case 13: ok = args.Number(&c.p1); break;
        case 6: ok = point(roomFile_, camera_, &c.p1, &c.p2); break;
        case 7: ok = args.Number(&c.p1) && args.Number(&c.p2); break;
        case 8:
            // The file and camera must be read before the point, because a "floor" point is
            // projected through that target camera. An empty file means the current room.
            ok = args.Quoted(&c.text) && args.Number(&c.p1) &&
                 point(c.text.empty() ? roomFile_ : c.text, c.p1, &c.p2, &c.p3);
            break;
        case 9:
        case 10: ok = args.Number(&c.p1) && args.Number(&c.p2) && args.Number(&c.p3) && args.Number(&c.p4); break;
        case 11: ok = args.Quoted(&c.text) && args.Number(&c.p1) && args.Number(&c.p2) && args.Number(&c.p3); break;
        case 12:
            ok = args.Number(&c.p1) && args.Number(&c.p2);
            // The fourth number can only follow the third.
            if (ok && !args.AtEnd()) ok = args.Number(&c.p3) && (args.AtEnd() || args.Number(&c.p4));
            break;
        default: break;
    }
    if (!ok) return fail(why);
    // This also refuses arguments after commands that take none, which reach the default case.
    if (!args.AtEnd()) return fail("unexpected words at the end");
    return true;
}

std::uint32_t CommandParser::ReadingTime(const std::string& text)
{
    std::uint32_t characters = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++characters; // UTF-8: count the first byte of each character
    // Milliseconds at 15 characters a second: 60 characters give 4000, while 30 would give 2000
    // and are raised to 3000.
    return std::max<std::uint32_t>(3000, characters * 1000 / 15);
}

void CommandParser::LengthenReadingWaits(std::vector<RoomCommand>* commands)
{
    constexpr std::uint32_t kShowText = 11, kWait = 1;
    // Only a wait directly after the text counts, and it is never shortened: after 60 characters a
    // wait of 1000 becomes 4000 and one of 6000 stays. Writing i + 1 < size also copes with an
    // empty list.
    for (std::size_t i = 0; i + 1 < commands->size(); ++i) {
        const RoomCommand& line = (*commands)[i];
        RoomCommand& next = (*commands)[i + 1];
        if (line.type == kShowText && !line.text.empty() && next.type == kWait)
            next.p1 = std::max(next.p1, ReadingTime(line.text));
    }
}
