/*
 * Turns one line of a room source into a RoomCommand. Parse splits the line with Tokenise, looks
 * its first word up in kCommandNames, and a switch on the command type decides which arguments
 * follow and which p fields take them. An Arguments cursor reads the tokens in turn; a failed read
 * stops the chain and leaves its message in a string local to Parse, which hands it on with the
 * source line in front. LengthenReadingWaits works on a whole list instead, since it has to see a
 * ShowText together with the Wait behind it.
 */
#include "CommandParser.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "FlagResolver.h"
#include "core/GameConstants.h"
#include "sequence/CommandType.h"

namespace {

struct Token {
    std::string text;
    // Keeps "" and a quoted number apart from plain words, so an empty file name still counts as
    // an argument.
    bool quoted = false;
};

// Splits at white space but keeps text between double quotes as one token, without the quotes:
// ShowText "Who is there?" 255 255 255 gives five tokens. There is no escape, so a quoted text
// cannot contain a double quote.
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

const CommandName* FindCommand(const std::string& name)
{
    for (const CommandName& command : kCommandNames)
        if (command.name == name) return &command;
    return nullptr;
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
        if (!FlagResolver::WholeNumber(t, out)) return Fail("\"" + t + "\" is not a whole number within 32 bits");
        ++next_;
        return true;
    }
    // A story flag by name, then its value.
    bool Flag(std::uint32_t* key, std::uint32_t* value)
    {
        std::string word;
        // The key has to be read first, because the words allowed as a value depend on the flag;
        // the && chain keeps that order and stops at the first error.
        return Plain("expected a flag", &word) && FlagResolver::Key(word, key, error_) &&
               Plain("expected a value", &word) && FlagResolver::Value(*key, word, value, error_);
    }
    bool CursorKind(std::uint32_t* kind)
    {
        std::string word;
        return Plain("expected a cursor kind", &word) && FlagResolver::CursorKind(word, kind, error_);
    }
    // The next word that is not quoted.
    bool Plain(const char* expected, std::string* out)
    {
        if (next_ >= tokens_.size() || tokens_[next_].quoted) return Fail(expected);
        *out = tokens_[next_++].text;
        return true;
    }
    bool Float(float* out)
    {
        if (next_ >= tokens_.size() || tokens_[next_].quoted) return Fail("expected a number");
        try {
            std::size_t used = 0;
            *out = std::stof(tokens_[next_].text, &used);
            // std::stof stops quietly at the first character it cannot use: "12px" gives 12 with 2
            // of 4 characters used, so the length check is what refuses it.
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
    // go on to read the same token as something else.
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
    // A reference, so the token list must outlive this reader; Parse keeps both as locals.
    const std::vector<Token>& tokens_;
    std::string* error_;
    // Token 0 is the command name, which Parse has already looked up.
    std::size_t next_ = 1;
};

} // namespace

CommandParser::CommandParser(std::string roomFile, std::uint32_t camera, FloorToScreen floorToScreen)
    : roomFile_(std::move(roomFile)),
      camera_(camera),
      floorToScreen_(std::move(floorToScreen))
{}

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
    const CommandName* type = FindCommand(tokens[0].text);
    if (type == nullptr) return fail("unknown command");
    *command = RoomCommand{};
    command->type = static_cast<std::uint32_t>(type->type);
    Arguments args(tokens, &why);
    // A screen point, or "floor X Z" seen through the given room's camera.
    auto point = [&](const std::string& room, std::uint32_t camera, std::uint32_t* x, std::uint32_t* y) {
        // Without the word "floor" nothing has been consumed yet, and the two tokens are read as
        // pixels. Only a projected floor point is checked against the screen size; typed pixels
        // are taken as they are.
        if (!args.Word("floor")) return args.Number(x) && args.Number(y);
        float fx = 0, fz = 0;
        int sx = 0, sy = 0;
        if (!args.Float(&fx) || !args.Float(&fz)) return false;
        if (!floorToScreen_(room, camera, fx, fz, &sx, &sy, &why)) return false;
        if (sx < 0 || sy < 0 || sx > game::kScreenWidth || sy > game::kScreenHeight)
            return args.Fail("floor point is off screen in camera " + std::to_string(camera));
        *x = static_cast<std::uint32_t>(sx);
        *y = static_cast<std::uint32_t>(sy);
        return true;
    };
    RoomCommand& c = *command;
    // Stays true for commands without a case below: they take no arguments, and the check after
    // the switch refuses any that were given.
    bool ok = true;
    using T = CommandType;
    switch (type->type) {
        case T::FacePoint: ok = point(roomFile_, camera_, &c.p2, &c.p3); break;
        case T::Wait:
            ok = args.Number(&c.p1);
            c.p5 = ok && args.Word("skippable");
            break;
        case T::WalkTo:
            ok = point(roomFile_, camera_, &c.p2, &c.p3);
            c.p4 = ok && args.Word("wait");
            break;
        case T::PlaySound:
            ok = args.Number(&c.p1);
            // The optional words have a fixed order: after "skippable", a "wait" is left unread
            // and the line is refused as having unexpected words.
            c.p2 = ok && args.Word("wait");
            c.p5 = ok && args.Word("skippable");
            break;
        case T::PlayAnimation: ok = args.Number(&c.p1); break;
        case T::SetCursor: ok = args.CursorKind(&c.p1); break;
        // The point goes to p1 and p2 here, while FacePoint, WalkTo and ChangeRoom put theirs in
        // p2 and p3.
        case T::PlacePlayer: ok = point(roomFile_, camera_, &c.p1, &c.p2); break;
        case T::SetFlag: ok = args.Flag(&c.p1, &c.p2); break;
        case T::ChangeRoom:
            // File and camera must be read before the point, since a floor point is projected
            // through the target camera. An empty file name means a camera of the room being
            // built.
            ok = args.Quoted(&c.text) && args.Number(&c.p1) &&
                 point(c.text.empty() ? roomFile_ : c.text, c.p1, &c.p2, &c.p3);
            break;
        case T::FadeOut:
        case T::FadeIn:
            ok = args.Number(&c.p1) && args.Number(&c.p2) && args.Number(&c.p3) && args.Number(&c.p4);
            break;
        case T::ShowText:
            ok = args.Quoted(&c.text) && args.Number(&c.p1) && args.Number(&c.p2) && args.Number(&c.p3);
            break;
        case T::SignalScripts:
            ok = args.Number(&c.p1) && args.Number(&c.p2);
            // P4 can only follow P3; whichever is left out keeps the value the fresh RoomCommand
            // gave it.
            if (ok && !args.AtEnd()) ok = args.Number(&c.p3) && (args.AtEnd() || args.Number(&c.p4));
            break;
        default: break;
    }
    if (!ok) return fail(why);
    if (!args.AtEnd()) return fail("unexpected words at the end");
    return true;
}

std::uint32_t CommandParser::ReadingTime(const std::string& text)
{
    std::uint32_t characters = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++characters; // UTF-8: count the first byte of each character
    // Milliseconds: 60 characters need 60 * 1000 / 15 = 4000, while 20 would need only 1333 and
    // are raised to 3000.
    return std::max<std::uint32_t>(3000, characters * 1000 / 15);
}

void CommandParser::LengthenReadingWaits(std::vector<RoomCommand>* commands)
{
    // Written as i + 1 < size because size - 1 would wrap around on an empty list.
    for (std::size_t i = 0; i + 1 < commands->size(); ++i) {
        const RoomCommand& line = (*commands)[i];
        RoomCommand& next = (*commands)[i + 1];
        // Only a Wait directly after the text is changed, and only upwards, so a longer wait in
        // the source survives and a second pass changes nothing.
        if (line.Is(CommandType::ShowText) && !line.text.empty() && next.Is(CommandType::Wait))
            next.p1 = std::max(next.p1, ReadingTime(line.text));
    }
}
