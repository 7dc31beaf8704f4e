/*
 * Splits text into tokens for a parser and reads numbers and strings straight from the buffer.
 * Peek skips blanks and comments, then caches one token while pos_ stays on its first character;
 * Skip, TakeName and TakeGuid consume it. The value readers ignore the cached token and start at
 * pos_, and SkipSeparators drops the cache before they move. The first failure is kept with its
 * line number.
 */
#include "platform/xfile/XTextLexer.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>

namespace platform {

namespace {

enum CharClass : std::uint8_t { kOther = 0, kSpace = 1, kSeparator = 2, kDelimiter = 4 };

// Characters not listed stay kOther and can form words. That includes '.', '-' and '+', so
// Corridor.x is a single name.
constexpr std::array<std::uint8_t, 256> MakeClasses()
{
    std::array<std::uint8_t, 256> c{};
    for (char ch : {' ', '\t', '\r', '\n', '\f', '\v'})
        c[static_cast<unsigned char>(ch)] = kSpace;
    c[';'] = kSeparator;
    c[','] = kSeparator;
    for (char ch : {'{', '}', '[', ']', '<', '>', '"', '#', '(', ')'})
        c[static_cast<unsigned char>(ch)] = kDelimiter;
    return c;
}

constexpr std::array<std::uint8_t, 256> kClasses = MakeClasses();

// The cast keeps bytes from 0x80 up from becoming negative indexes where char is signed.
inline std::uint8_t ClassOf(char ch)
{
    return kClasses[static_cast<unsigned char>(ch)];
}

inline bool IsDigit(char ch)
{
    return ch >= '0' && ch <= '9';
}

struct Keyword {
    std::string_view text;
    XTok tok;
    // Has a meaning only when tok is XTok::Type; the entries for template and array just carry a
    // filler.
    XType type;
};

constexpr Keyword kKeywords[] = {
    {"template", XTok::Template, XType::Dword}, {"array", XTok::Array, XType::Dword},
    {"WORD", XTok::Type, XType::Word},          {"DWORD", XTok::Type, XType::Dword},
    {"FLOAT", XTok::Type, XType::Float},        {"DOUBLE", XTok::Type, XType::Double},
    {"CHAR", XTok::Type, XType::Char},          {"UCHAR", XTok::Type, XType::Uchar},
    {"BYTE", XTok::Type, XType::Byte},          {"SWORD", XTok::Type, XType::Sword},
    {"SDWORD", XTok::Type, XType::Sdword},      {"STRING", XTok::Type, XType::String},
    {"LPSTR", XTok::Type, XType::String},       {"CSTRING", XTok::Type, XType::String},
    {"UNICODE", XTok::Type, XType::String},
};

} // namespace

// Keeps the first message, since later ones tend to follow from it, and returns false so that
// callers can return the call itself.
bool XTextLexer::Fail(const std::string& message)
{
    if (error_.empty()) error_ = Where() + ": " + message;
    return false;
}

std::string XTextLexer::Where() const
{
    std::size_t end = std::min(pos_, text_.size());
    std::size_t lines = 1 + static_cast<std::size_t>(std::count(text_.begin(), text_.begin() + end, '\n'));
    return "line " + std::to_string(lines);
}

void XTextLexer::SkipSpace()
{
    while (pos_ < text_.size()) {
        char ch = text_[pos_];
        if (ClassOf(ch) == kSpace) {
            ++pos_;
        } else if (ch == '#' || (ch == '/' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '/')) {
            // A comment on the last line may lack a newline; the position then goes to the end of
            // the text.
            std::size_t eol = text_.find('\n', pos_);
            pos_ = eol == std::string_view::npos ? text_.size() : eol + 1;
        } else {
            break;
        }
    }
}

void XTextLexer::SkipSeparators()
{
    // The position is about to move, which would leave the cached token and tokenEnd_ pointing at
    // the wrong text.
    peeked_ = false;
    for (;;) {
        SkipSpace();
        if (pos_ < text_.size() && ClassOf(text_[pos_]) == kSeparator)
            ++pos_;
        else
            return;
    }
}

XTok XTextLexer::Peek()
{
    if (!peeked_) {
        SkipSpace();
        ScanToken();
        peeked_ = true;
    }
    return tok_;
}

// Sets tok_ and tokenEnd_ but leaves pos_ alone, so the token's text is always the range from pos_
// to tokenEnd_.
void XTextLexer::ScanToken()
{
    tokenEnd_ = pos_ + 1;
    if (pos_ >= text_.size()) {
        tok_ = XTok::End;
        // The end token has no length, so skipping it repeatedly cannot push pos_ past the text.
        tokenEnd_ = pos_;
        return;
    }
    char ch = text_[pos_];
    switch (ch) {
        case '{': tok_ = XTok::OBrace; return;
        case '}': tok_ = XTok::CBrace; return;
        case '[': tok_ = XTok::OBracket; return;
        case ']': tok_ = XTok::CBracket; return;
        case ',': tok_ = XTok::Comma; return;
        case ';': tok_ = XTok::Semicolon; return;
        // Covers the opening quote only; ReadString looks for the closing one itself.
        case '"': tok_ = XTok::String; return;
        case '<': {
            std::size_t close = text_.find('>', pos_);
            // A GUID in the form TakeGuid names has its '>' 37 characters after the '<'. The limit
            // keeps a stray '<' from swallowing text up to some distant '>'.
            tok_ = (close != std::string_view::npos && close - pos_ <= 40) ? XTok::Guid : XTok::Other;
            if (tok_ == XTok::Guid) tokenEnd_ = close + 1;
            return;
        }
        default: break;
    }
    // A '.' starts a number only before a digit: .5 is a number, while each '.' of "..." is a Dot.
    bool number =
        IsDigit(ch) || ch == '-' || ch == '+' || (ch == '.' && pos_ + 1 < text_.size() && IsDigit(text_[pos_ + 1]));
    if (ch == '.' && !number) {
        tok_ = XTok::Dot;
        return;
    }
    // Control characters are classed kOther, so they need their own test to stay out of names.
    if (ClassOf(ch) != kOther || static_cast<unsigned char>(ch) < 0x20) {
        tok_ = XTok::Other;
        return;
    }
    std::size_t end = pos_;
    while (end < text_.size() && ClassOf(text_[end]) == kOther)
        ++end;
    tokenEnd_ = end;
    std::string_view word = text_.substr(pos_, end - pos_);
    if (number) {
        // Judges by spelling alone: 12 is an Integer, 1e5 a Float. The digits are checked when the
        // value is read.
        tok_ = word.find_first_of(".eE") == std::string_view::npos ? XTok::Integer : XTok::Float;
        return;
    }
    tok_ = XTok::Name;
    for (const Keyword& k : kKeywords) {
        if (word == k.text) {
            tok_ = k.tok;
            peekedType_ = k.type;
            return;
        }
    }
}

void XTextLexer::Skip()
{
    Peek();
    pos_ = tokenEnd_;
    peeked_ = false;
}

// Returns the text of whatever token is next, without checking its kind. The view points into the
// lexer's input and lives only as long as that does.
std::string_view XTextLexer::TakeName()
{
    Peek();
    std::string_view word = text_.substr(pos_, tokenEnd_ - pos_);
    Skip();
    return word;
}

// On failure the token stays unread and *out keeps its value.
bool XTextLexer::TakeGuid(XGuid* out)
{
    if (Peek() != XTok::Guid) return Fail("expected a GUID");
    std::optional<XGuid> g = XGuid::Parse(text_.substr(pos_, tokenEnd_ - pos_));
    if (!g) return Fail("expected a GUID of the form <xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx>");
    *out = *g;
    Skip();
    return true;
}

// Expects pos_ on the sign or first digit and moves it only on success. Negative input wraps to 32
// bits, so -1 gives 0xFFFFFFFF.
bool XTextLexer::ReadInteger(std::uint32_t* out)
{
    const char* p = text_.data() + pos_;
    const char* end = text_.data() + text_.size();
    bool negative = false;
    if (p < end && (*p == '-' || *p == '+')) negative = *p++ == '-';
    if (p >= end || !IsDigit(*p)) return Fail("expected an integer");
    std::uint64_t v = 0;
    while (p < end && IsDigit(*p)) {
        v = v * 10 + static_cast<unsigned>(*p++ - '0');
        // Checked after each digit, so the 64-bit v cannot overflow however long the number is.
        if (v > 0xFFFFFFFFull) return Fail("integer too large for 32 bits");
    }
    // Without this, 1.5 would be read as 1 and leave .5 to pass for the next value.
    if (p < end && (*p == '.' || *p == 'e' || *p == 'E')) return Fail("expected an integer, not a fraction");
    std::uint32_t u = static_cast<std::uint32_t>(v);
    *out = negative ? 0u - u : u;
    pos_ = static_cast<std::size_t>(p - text_.data());
    return true;
}

// Skips separators before each value, not after, so those behind the last one stay for the next
// read. On failure the earlier elements are already stored.
bool XTextLexer::ReadIntegers(std::uint32_t* out, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i) {
        SkipSeparators();
        if (!ReadInteger(&out[i])) return false;
    }
    return true;
}

namespace {

// Parses a number at [p, end); false when none is there. Underflow gives a signed zero,
// overflow fails.
template <typename T>
const char* ParseReal(const char* p, const char* end, T* out)
{
    // from_chars does not accept a leading '+'.
    if (p < end && *p == '+') ++p;
    auto [next, ec] = std::from_chars(p, end, *out, std::chars_format::general);
    if (ec == std::errc::result_out_of_range) {
        // from_chars reports overflow and underflow alike, so the exponent's sign tells them
        // apart: 1e-400 becomes zero, 1e400 fails.
        std::string_view token(p, static_cast<std::size_t>(next - p));
        if (token.find("e-") == std::string_view::npos && token.find("E-") == std::string_view::npos) return nullptr;
        *out = (p < end && *p == '-') ? -T(0) : T(0);
        return next;
    }
    if (ec != std::errc()) return nullptr;
    // Spellings such as 1.#INF would otherwise read as 1, with the rest skipped as a comment.
    if (next < end && *next == '#') return nullptr;
    return next;
}

} // namespace

bool XTextLexer::ReadFloat(float* out)
{
    const char* end = text_.data() + text_.size();
    const char* next = ParseReal(text_.data() + pos_, end, out);
    if (!next) return Fail("expected a number");
    pos_ = static_cast<std::size_t>(next - text_.data());
    return true;
}

bool XTextLexer::ReadFloats(float* out, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i) {
        SkipSeparators();
        if (!ReadFloat(&out[i])) return false;
    }
    return true;
}

bool XTextLexer::ReadDouble(double* out)
{
    SkipSeparators();
    const char* end = text_.data() + text_.size();
    const char* next = ParseReal(text_.data() + pos_, end, out);
    if (!next) return Fail("expected a number");
    pos_ = static_cast<std::size_t>(next - text_.data());
    return true;
}

// There are no escapes: the string runs to the next double quote, across lines if need be, and
// comment marks inside it are plain text.
bool XTextLexer::ReadString(std::string* out)
{
    SkipSeparators();
    if (pos_ >= text_.size() || text_[pos_] != '"') return Fail("expected a string in double quotes");
    std::size_t close = text_.find('"', pos_ + 1);
    // pos_ is still on the opening quote, so the error names the line where the string starts.
    if (close == std::string_view::npos) return Fail("string without an end");
    out->assign(text_.substr(pos_ + 1, close - pos_ - 1));
    pos_ = close + 1;
    return true;
}

} // namespace platform
