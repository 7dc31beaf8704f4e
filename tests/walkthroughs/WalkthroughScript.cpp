/*
 * Turns walkthrough text into one flat list of commands, with those of played files put in where
 * they are played. Load reads a file and gives its text to Parse, which clears earlier results and
 * calls Append. Append splits each line with Tokenize and hands it either to ReadCommand or to
 * Play, which reads another file and calls Append again. ArgumentReader keeps the first thing
 * wrong with a line, so the readers can ask for one argument after another and leave the check to
 * the end. The stack of files being read, shared by Append and Play, is what shows that a file
 * plays itself.
 */
#include "walkthroughs/WalkthroughScript.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <sstream>

#include "app/VirtualKeys.h"
#include "platform/FileBytes.h"

namespace fs = std::filesystem;

namespace {

// Both sizes are inclusive limits in ReadPoint: x 1024 and y 768 are accepted, x 1025 is not. The
// width also caps the tolerance of expect player.
constexpr std::int32_t kScreenWidth = 1024;
constexpr std::int32_t kScreenHeight = 768;
// A minute, for a waitidle that gives no time of its own.
constexpr std::uint32_t kDefaultIdleMs = 60000;
constexpr std::uint32_t kDefaultTextMs = 60000;
constexpr std::int32_t kDefaultPlayerTolerance = 4;

struct Token {
    std::string text;
    // Looked at only for the first word of a line, where a quoted name is no command. Among the
    // arguments a quoted word and a bare one read the same.
    bool quoted = false;
};

// Splits a line into words and quoted strings; stops at a `#` outside quotes.
bool Tokenize(const std::string& line, std::vector<Token>* tokens, std::string* why)
{
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '#') {
            break;
        } else if (c == '"') {
            // Pushed even when nothing stands between the quotes, so that expect text "" has an
            // argument that is empty, not one that is missing.
            Token token{"", true};
            ++i;
            while (i < line.size() && line[i] != '"') {
                if (line[i] == '\\' && i + 1 < line.size()) ++i;
                token.text += line[i++];
            }
            // The loop ends either on the closing quote or at the end of the line; only the first
            // is a finished string.
            if (i == line.size()) {
                *why = "unterminated quoted string";
                return false;
            }
            ++i;
            tokens->push_back(std::move(token));
        } else {
            // A bare word ends at a blank or a #, but not at a quote: 12#x gives 12, while ab"c is
            // one word with the quote in it.
            Token token;
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '#')
                token.text += line[i++];
            tokens->push_back(std::move(token));
        }
    }
    return true;
}

// Reads the arguments of one command; the first failure is kept in why_.
class ArgumentReader {
public:
    // The commands pass 1 as the first index, which skips their own name.
    ArgumentReader(const std::vector<Token>& tokens, std::size_t first)
        : tokens_(tokens),
          next_(first)
    {}

    bool Failed() const { return !why_.empty(); }
    const std::string& Why() const { return why_; }
    bool AtEnd() const { return next_ >= tokens_.size(); }
    // Only valid when AtEnd is false, since the index is not checked; callers test that first.
    const std::string& Peek() const { return tokens_[next_].text; }

    // Takes the next word as a decimal number within low..high, both included. After a failure the
    // returned value means nothing and may not fit the caller's cast; that does no harm, because a
    // command whose reader failed is not added to the list.
    std::int64_t Integer(const char* what, std::int64_t low, std::int64_t high)
    {
        const std::string* word = Next(what);
        if (!word) return 0;
        std::int64_t value = 0;
        const char* end = word->data() + word->size();
        // from_chars accepts a minus but no plus sign, and stops at the first character that is no
        // digit. For 1.5 it stops at the dot, so stop differs from end and the word is refused. A
        // number too large for 64 bits is reported as outside the range, not as a bad number.
        auto [stop, error] = std::from_chars(word->data(), end, value);
        if (error == std::errc::result_out_of_range)
            Fail(std::string(what) + " " + *word + " is outside " + std::to_string(low) + ".." + std::to_string(high));
        else if (error != std::errc() || stop != end)
            Fail(std::string(what) + " must be a whole number, not \"" + *word + "\"");
        else if (value < low || value > high)
            Fail(std::string(what) + " " + *word + " is outside " + std::to_string(low) + ".." + std::to_string(high));
        return value;
    }
    std::string Word(const char* what)
    {
        const std::string* word = Next(what);
        return word ? *word : std::string();
    }
    void Expect(const char* keyword)
    {
        const std::string* word = Next(keyword);
        if (word && *word != keyword) Fail(std::string("expected \"") + keyword + "\", not \"" + *word + "\"");
    }
    // Called once a command has taken all the arguments it knows: move 1 2 3 uses up 1 and 2, and
    // the 3 left over is the error.
    void End()
    {
        if (!Failed() && !AtEnd()) Fail("unexpected \"" + tokens_[next_].text + "\" at the end of the line");
    }
    void Fail(const std::string& why)
    {
        // The first reason stays, since later ones may only follow from it. The reason must not be
        // empty, because an empty why_ means that nothing failed.
        if (why_.empty()) why_ = why;
    }

private:
    // Gives the next word and steps past it, or null at the end of the line. After a failure it
    // takes no more words, which is why the readers need no check between arguments: in move x 2
    // the x fails and the 2 is never looked at.
    const std::string* Next(const char* what)
    {
        if (Failed()) return nullptr;
        if (AtEnd()) {
            Fail(std::string("missing ") + what);
            return nullptr;
        }
        return &tokens_[next_++].text;
    }

    // Held by reference, and Next returns pointers into it, so the tokens must outlive the reader
    // and stay unchanged.
    const std::vector<Token>& tokens_;
    std::size_t next_;
    std::string why_;
};

void ReadPoint(ArgumentReader& args, WalkthroughCommand* command)
{
    command->x = static_cast<std::int32_t>(args.Integer("x", 0, kScreenWidth));
    command->y = static_cast<std::int32_t>(args.Integer("y", 0, kScreenHeight));
}

void ReadClick(ArgumentReader& args, WalkthroughCommand* command)
{
    ReadPoint(args, command);
    // Without a button word the command keeps its default, 0 for left; 1 is right.
    if (args.AtEnd() || args.Failed()) return;
    const std::string button = args.Word("button");
    if (button == "right")
        command->button = 1;
    else if (button != "left")
        args.Fail("the button is left or right, not \"" + button + "\"");
}

void ReadKey(ArgumentReader& args, WalkthroughCommand* command)
{
    const std::string name = args.Word("key name");
    if (args.Failed()) return;
    if (auto key = VirtualKeys::FromName(name))
        command->keys.push_back(*key);
    else
        args.Fail("unknown key \"" + name + "\"");
}

void ReadTyping(ArgumentReader& args, WalkthroughCommand* command)
{
    command->text = args.Word("text to type");
    // The loop goes on after a character without a key, but only the first such character is
    // reported.
    for (char c : command->text)
        if (auto key = VirtualKeys::FromCharacter(c))
            command->keys.push_back(*key);
        else
            args.Fail(std::string("no key types '") + c + "'");
    // Reached by type "", which has an argument but no characters; a bare type has already failed
    // for want of text.
    if (!args.Failed() && command->keys.empty()) args.Fail("nothing to type");
}

void ReadPanelItems(ArgumentReader& args, WalkthroughCommand* command)
{
    // none counts only as the first word; after an id it is read as a number and refused. Word
    // uses it up so that End finds nothing left over, and the empty item list then stands for an
    // empty panel.
    if (!args.AtEnd() && args.Peek() == "none") {
        args.Word("items");
        return;
    }
    // The body runs at least once, so expect panel alone fails with "missing item id". The test of
    // Failed is needed to leave the loop: a failed reader no longer moves forward, so AtEnd might
    // never become true.
    do {
        command->items.push_back(static_cast<std::int32_t>(args.Integer("item id", 11, 26)));
    } while (!args.Failed() && !args.AtEnd());
}

void ReadExpectation(ArgumentReader& args, WalkthroughCommand* command)
{
    const std::string what = args.Word("what to expect (flag, room, text, cursor, player or panel)");
    if (args.Failed()) return;
    if (what == "flag") {
        command->action = WalkthroughAction::ExpectFlag;
        command->flagKey = static_cast<std::int32_t>(args.Integer("flag key", INT32_MIN, INT32_MAX));
        // With none, flagValue stays without a value, which means the flag must be absent and
        // differs from a value of 0. When nothing follows the key, the other branch reports the
        // missing value.
        if (!args.Failed() && !args.AtEnd() && args.Peek() == "none")
            args.Word("flag value");
        else
            command->flagValue = static_cast<std::int32_t>(args.Integer("flag value", INT32_MIN, INT32_MAX));
    } else if (what == "room") {
        command->action = WalkthroughAction::ExpectRoom;
        command->text = args.Word("room file");
        if (!args.Failed() && !args.AtEnd()) {
            args.Expect("camera");
            // Integer works in 64 bits, so the whole unsigned 32-bit range passes through it
            // before the cast.
            command->camera = static_cast<std::uint32_t>(args.Integer("camera", 0, UINT32_MAX));
        }
    } else if (what == "text") {
        command->action = WalkthroughAction::ExpectText;
        command->text = args.Word("text");
    } else if (what == "cursor") {
        command->action = WalkthroughAction::ExpectCursor;
        command->cursorKind = static_cast<std::int32_t>(args.Integer("cursor kind", 0, 26));
    } else if (what == "player") {
        command->action = WalkthroughAction::ExpectPlayer;
        ReadPoint(args, command);
        command->tolerance = kDefaultPlayerTolerance;
        if (!args.Failed() && !args.AtEnd())
            command->tolerance = static_cast<std::int32_t>(args.Integer("tolerance", 0, kScreenWidth));
    } else if (what == "panel") {
        command->action = WalkthroughAction::ExpectPanel;
        ReadPanelItems(args, command);
    } else {
        args.Fail("cannot expect \"" + what + "\" (flag, room, text, cursor, player or panel)");
    }
}

// False with the reason in *why when the words are no command.
bool ReadCommand(const std::vector<Token>& tokens, WalkthroughCommand* command, std::string* why)
{
    // The list must not be empty; Append sets blank and comment lines aside before it calls this.
    const Token& name = tokens[0];
    ArgumentReader args(tokens, 1);
    if (name.quoted) {
        args.Fail("a command starts with its name, not a quoted string");
    } else if (name.text == "move") {
        command->action = WalkthroughAction::Move;
        ReadPoint(args, command);
    } else if (name.text == "click") {
        command->action = WalkthroughAction::Click;
        ReadClick(args, command);
    } else if (name.text == "key") {
        command->action = WalkthroughAction::Key;
        ReadKey(args, command);
    } else if (name.text == "type") {
        command->action = WalkthroughAction::Type;
        ReadTyping(args, command);
    } else if (name.text == "wait") {
        command->action = WalkthroughAction::Wait;
        // An hour at most, the same limit as for waitidle and waittext.
        command->ms = static_cast<std::uint32_t>(args.Integer("milliseconds", 0, 3600000));
    } else if (name.text == "waitidle") {
        command->action = WalkthroughAction::WaitIdle;
        command->ms = kDefaultIdleMs;
        if (!args.AtEnd()) command->ms = static_cast<std::uint32_t>(args.Integer("milliseconds", 0, 3600000));
    } else if (name.text == "waittext") {
        command->action = WalkthroughAction::WaitText;
        command->text = args.Word("text");
        command->ms = kDefaultTextMs;
        if (!args.AtEnd()) command->ms = static_cast<std::uint32_t>(args.Integer("milliseconds", 0, 3600000));
    } else if (name.text == "expect") {
        ReadExpectation(args, command);
    } else {
        args.Fail("unknown command \"" + name.text + "\"");
    }
    // Adds a complaint about leftover words only if nothing failed before. Why is then empty
    // exactly when the command is good, and Append relies on that.
    args.End();
    *why = args.Why();
    return !args.Failed();
}

// Cuts the indentation and the blanks at the end, along with the \r that getline leaves on lines
// ending in \r\n. A trailing # comment stays, so a message shows the line as it was written.
std::string Trimmed(const std::string& line)
{
    const std::size_t first = line.find_first_not_of(" \t");
    const std::size_t last = line.find_last_not_of(" \t\r");
    return first == std::string::npos ? std::string() : line.substr(first, last - first + 1);
}

// Told apart before ReadCommand, because a play line makes no command of its own but brings in
// those of another file.
bool IsPlay(const std::vector<Token>& tokens)
{
    return !tokens[0].quoted && tokens[0].text == "play";
}

// The returned name counts only when *why is left empty.
std::string ReadPlay(const std::vector<Token>& tokens, std::string* why)
{
    ArgumentReader args(tokens, 1);
    std::string file = args.Word("file to play");
    args.End();
    *why = args.Why();
    return file;
}

std::string PlayedFromSuffix(const std::string& playedFrom)
{
    return playedFrom.empty() ? std::string() : " (played from " + playedFrom + ")";
}

// Compares resolved paths, so that two spellings of a path, or a link and its target, count as one
// file. weakly_canonical also accepts a path that does not exist, as when Parse is given a mere
// label like t.walk.
bool SameFile(const fs::path& a, const fs::path& b)
{
    std::error_code ignored;
    return fs::weakly_canonical(a, ignored) == fs::weakly_canonical(b, ignored);
}

// Far more than any walkthrough; only a regular file is read, so a FIFO never stalls a run.
constexpr std::size_t kMostWalkthroughBytes = std::size_t{16} << 20;

// The text, or why it cannot be read ("cannot be read (is a FIFO, not a file)").
bool ReadText(const fs::path& file, std::string* text, std::string* why)
{
    core::Outcome<std::string> read = platform::ReadFileText(file.string(), kMostWalkthroughBytes);
    if (read) {
        *text = read.TakeValue();
        return true;
    }
    *why = "cannot be read (" + read.Reason() + ")";
    return false;
}

} // namespace

// The name need not be a real file, but played files are looked for from its folder.
bool WalkthroughScript::Parse(const std::string& text, const std::string& name, std::string* error)
{
    name_ = name;
    commands_.clear();
    files_.clear();
    std::vector<fs::path> playing;
    if (Append(text, name, "", &playing, error)) return true;
    // Append adds commands as it reads, so those before the bad line are dropped here.
    commands_.clear();
    return false;
}

bool WalkthroughScript::Load(const fs::path& file, std::string* error)
{
    std::string text, why;
    if (ReadText(file, &text, &why)) return Parse(text, file.string(), error);
    *error = file.string() + ": " + why;
    return false;
}

bool WalkthroughScript::Append(const std::string& text, const std::string& name, const std::string& playedFrom,
                               std::vector<fs::path>* playing, std::string* error)
{
    // Play takes the last entry as the file whose line it is reading. The entry comes off again
    // only on success; after an error the whole parse ends and the stack goes with it.
    playing->push_back(name);
    // A file played twice is listed once, under the name it was first read by.
    if (std::none_of(files_.begin(), files_.end(), [&](const fs::path& read) { return SameFile(read, name); }))
        files_.push_back(name);
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        std::vector<Token> tokens;
        std::string why;
        // A new command for each line, so that no field carries over from the line before.
        WalkthroughCommand command;
        // An unterminated string also takes this branch, with its reason in why, and is reported
        // after the chain.
        if (!Tokenize(line, &tokens, &why) || tokens.empty()) {
            // Nothing to do on an empty or comment line.
        } else if (IsPlay(tokens)) {
            const std::string file = ReadPlay(tokens, &why);
            // A failed Play has already written the full message, so it returns at once. A play
            // line that is itself wrong skips Play and is reported below with this file's name and
            // line.
            if (why.empty() && !Play(file, name + ":" + std::to_string(number), playedFrom, playing, error))
                return false;
        } else if (ReadCommand(tokens, &command, &why)) {
            command.file = name;
            command.line = number;
            command.source = Trimmed(line);
            command.playedFrom = playedFrom;
            commands_.push_back(std::move(command));
        }
        if (!why.empty()) {
            *error = name + ":" + std::to_string(number) + ": " + why + PlayedFromSuffix(playedFrom);
            return false;
        }
    }
    playing->pop_back();
    return true;
}

// from is the place of the play line as "file:line"; playedFrom is the chain of places that led to
// the file holding that line, empty for the outermost file.
bool WalkthroughScript::Play(const std::string& file, const std::string& from, const std::string& playedFrom,
                             std::vector<fs::path>* playing, std::string* error)
{
    // Taken from the folder of the file being read: in steps/start.walk, "../steps/./end.walk"
    // becomes steps/end.walk. An absolute path replaces the folder.
    const fs::path path = (playing->back().parent_path() / file).lexically_normal();
    // Only files still being read count, so one that has ended may be played again. The search
    // comes before reading, as a circle would otherwise call Append without end.
    const auto again =
        std::find_if(playing->begin(), playing->end(), [&](const fs::path& open) { return SameFile(open, path); });
    std::string text, why;
    if (again != playing->end()) {
        std::string circle;
        // Starts at the earlier opening of the file, not at the outermost one: if deep plays a, a
        // plays b and b plays a, the circle reads a -> b -> a.
        for (auto open = again; open != playing->end(); ++open)
            circle += open->string() + " -> ";
        *error = from + ": " + path.string() + " plays itself: " + circle + path.string();
    } else if (!ReadText(path, &text, &why)) {
        *error = from + ": " + path.string() + " " + why;
    } else {
        // The newest place goes in front, giving "steps/start.walk:3, all.walk:2" for a file two
        // levels down.
        return Append(text, path.string(), from + (playedFrom.empty() ? "" : ", " + playedFrom), playing, error);
    }
    *error += PlayedFromSuffix(playedFrom);
    return false;
}
