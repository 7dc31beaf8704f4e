#include "platform/xfile/XBinaryLexer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <limits>
#include "platform/xfile/XBinaryCodes.h"

namespace platform {

namespace {} // namespace

// Keeps the first error, which is nearest to the cause, and returns false so that callers can
// return its result directly.
bool XBinaryLexer::Fail(const std::string& message)
{
    if (error_.empty()) error_ = Where() + ": " + message;
    return false;
}

std::string XBinaryLexer::Where() const
{
    return "byte " + std::to_string(base_ + pos_);
}

std::size_t XBinaryLexer::Remaining() const
{
    return data_.size() - pos_;
}

// The casts to unsigned char keep bytes from 80 up from being sign-extended into the high half.
// The caller must have made sure that both bytes exist.
std::uint16_t XBinaryLexer::Word(std::size_t at) const
{
    return static_cast<std::uint16_t>(static_cast<unsigned char>(data_[at]) |
                                      (static_cast<unsigned char>(data_[at + 1]) << 8));
}

std::uint32_t XBinaryLexer::Dword(std::size_t at) const
{
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(data_[at + i]);
    return v;
}

XTok XBinaryLexer::Peek()
{
    if (list_ != ListKind::None && listLeft_ > 0) return list_ == ListKind::Integers ? XTok::Integer : XTok::Float;
    if (!peeked_) {
        ScanToken();
        peeked_ = true;
    }
    return tok_;
}

// Sets tok_ and tokenEnd_ for the token at pos_; a token whose payload runs past the end of
// the data is Other, which the grammar reports as unexpected.
void XBinaryLexer::ScanToken()
{
    list_ = ListKind::None;
    tokenEnd_ = pos_;
    // No bytes left is a proper end; a single stray byte is not.
    if (!Need(2)) {
        tok_ = Remaining() == 0 ? XTok::End : XTok::Other;
        return;
    }
    std::uint16_t code = Word(pos_);
    tokenEnd_ = pos_ + 2;
    tok_ = XTok::Other;
    auto sized = [&](std::size_t unit, XTok kind) {
        if (!Need(6)) return;
        std::uint64_t n = Dword(pos_ + 2);
        // Dividing the space instead of multiplying the count avoids overflow. With 30 bytes left
        // and 4-byte units, (30 - 6) / 4 allows 6 elements; a count of 7 leaves the token as
        // Other.
        if (n > (Remaining() - 6) / unit) return;
        tokenEnd_ = pos_ + 6 + static_cast<std::size_t>(n * unit);
        tok_ = kind;
    };
    auto type = [&](XType t) {
        tok_ = XTok::Type;
        peekedType_ = t;
    };
    switch (code) {
        case xbinary::kName: sized(1, XTok::Name); break;
        case xbinary::kString: sized(1, XTok::String); break;
        case xbinary::kInteger:
            if (Need(6)) {
                tok_ = XTok::Integer;
                tokenEnd_ = pos_ + 6;
            }
            break;
        case xbinary::kGuid:
            if (Need(18)) {
                tok_ = XTok::Guid;
                tokenEnd_ = pos_ + 18;
            }
            break;
        case xbinary::kIntegerList: sized(4, XTok::Integer); break;
        // The element size is not in the token; it comes from doubles_, which has to match the way
        // the data was written.
        case xbinary::kFloatList: sized(doubles_ ? 8 : 4, XTok::Float); break;
        case xbinary::kOBrace: tok_ = XTok::OBrace; break;
        case xbinary::kCBrace: tok_ = XTok::CBrace; break;
        case xbinary::kOBracket: tok_ = XTok::OBracket; break;
        case xbinary::kCBracket: tok_ = XTok::CBracket; break;
        case xbinary::kDot: tok_ = XTok::Dot; break;
        case xbinary::kComma: tok_ = XTok::Comma; break;
        case xbinary::kSemicolon: tok_ = XTok::Semicolon; break;
        case xbinary::kTemplate: tok_ = XTok::Template; break;
        case xbinary::kArray: tok_ = XTok::Array; break;
        case xbinary::kWord: type(XType::Word); break;
        case xbinary::kDword: type(XType::Dword); break;
        case xbinary::kFloat: type(XType::Float); break;
        case xbinary::kDouble: type(XType::Double); break;
        case xbinary::kChar: type(XType::Char); break;
        case xbinary::kUchar: type(XType::Uchar); break;
        case xbinary::kSword: type(XType::Sword); break;
        case xbinary::kSdword: type(XType::Sdword); break;
        case xbinary::kLpstr:
        case xbinary::kUnicode:
        case xbinary::kCstring: type(XType::String); break;
        default: break;
    }
}

// Does nothing inside an open list, where only the number readers may advance.
void XBinaryLexer::Skip()
{
    Peek();
    if (list_ != ListKind::None && listLeft_ > 0) return;
    pos_ = tokenEnd_;
    peeked_ = false;
}

// The view points into data_ and is valid only as long as that data. A token of another kind gives
// an empty name.
std::string_view XBinaryLexer::TakeName()
{
    Peek();
    std::string_view name;
    if (tok_ == XTok::Name) name = data_.substr(pos_ + 6, tokenEnd_ - pos_ - 6);
    Skip();
    return name;
}

bool XBinaryLexer::TakeGuid(XGuid* out)
{
    if (Peek() != XTok::Guid) return Fail("expected a GUID");
    std::size_t at = pos_ + 2;
    // The fields lie 4, 2, 2 and 8 bytes long behind the 2-byte code.
    out->data1 = Dword(at);
    out->data2 = Word(at + 4);
    out->data3 = Word(at + 6);
    for (int i = 0; i < 8; ++i)
        out->data4[i] = static_cast<std::uint8_t>(data_[at + 8 + i]);
    Skip();
    return true;
}

void XBinaryLexer::SkipSeparators()
{
    if (list_ != ListKind::None && listLeft_ > 0) return;
    while (Peek() == XTok::Comma || Peek() == XTok::Semicolon)
        Skip();
}

bool XBinaryLexer::OpenList(bool wantFloats)
{
    if (list_ != ListKind::None && listLeft_ > 0) {
        if (wantFloats || list_ == ListKind::Integers) return true;
        return Fail("expected an integer, found a float list");
    }
    for (;;) {
        XTok t = Peek();
        if (t == XTok::Comma || t == XTok::Semicolon) {
            Skip();
            continue;
        }
        if (t != XTok::Integer && t != XTok::Float)
            return Fail(wantFloats ? "expected a number" : "expected an integer");
        std::uint16_t code = Word(pos_);
        if (!wantFloats && code == xbinary::kFloatList) return Fail("expected an integer, found a float list");
        peeked_ = false;
        if (code == xbinary::kInteger) {
            list_ = ListKind::Integers;
            listLeft_ = 1;
            pos_ += 2;
        } else {
            list_ = code == xbinary::kFloatList ? ListKind::Floats : ListKind::Integers;
            listLeft_ = Dword(pos_ + 2);
            pos_ += 6;
        }
        if (listLeft_ == 0) {
            list_ = ListKind::None;
            continue;
        }
        return true;
    }
}

// Needs an open list with listLeft_ above zero. Integers are widened as unsigned values.
double XBinaryLexer::TakeListReal()
{
    --listLeft_;
    if (list_ == ListKind::Integers) {
        std::uint32_t v = Dword(pos_);
        pos_ += 4;
        return v;
    }
    if (doubles_) {
        double d;
        std::memcpy(&d, data_.data() + pos_, 8);
        pos_ += 8;
        return d;
    }
    float f;
    std::memcpy(&f, data_.data() + pos_, 4);
    pos_ += 4;
    return f;
}

// List borders need not match the reads: for 5 values from lists of 3 and 4, it takes 3, then 2,
// and leaves 2 for the next call.
bool XBinaryLexer::ReadIntegers(std::uint32_t* out, std::size_t n)
{
    std::size_t done = 0;
    while (done < n) {
        if (!OpenList(false)) return false;
        std::size_t k = std::min(n - done, listLeft_);
        std::memcpy(out + done, data_.data() + pos_, k * 4);
        pos_ += k * 4;
        listLeft_ -= k;
        done += k;
    }
    return true;
}

bool XBinaryLexer::ReadFloats(float* out, std::size_t n)
{
    std::size_t done = 0;
    while (done < n) {
        if (!OpenList(true)) return false;
        std::size_t k = std::min(n - done, listLeft_);
        // Stored floats are copied in one block; doubles and integers are converted one at a time.
        if (list_ == ListKind::Floats && !doubles_) {
            std::memcpy(out + done, data_.data() + pos_, k * 4);
            pos_ += k * 4;
            listLeft_ -= k;
        } else {
            for (std::size_t i = 0; i < k; ++i) {
                double d = TakeListReal();
                // Converting a finite double beyond the float range is undefined, so it becomes an
                // infinity of the same sign: 1e39 gives plus infinity. Infinities and NaN go
                // through the plain cast.
                out[done + i] =
                    std::isfinite(d) && std::abs(d) > 3.4028234663852886e38
                        ? (d < 0 ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity())
                        : static_cast<float>(d);
            }
        }
        done += k;
    }
    return true;
}

bool XBinaryLexer::ReadDouble(double* out)
{
    if (!OpenList(true)) return false;
    *out = TakeListReal();
    return true;
}

bool XBinaryLexer::ReadString(std::string* out)
{
    // Numbers left over in a list mean that the data does not fit the member being read.
    if (list_ != ListKind::None && listLeft_ > 0) return Fail("expected a string, found a number");
    SkipSeparators();
    if (Peek() != XTok::String) return Fail("expected a string");
    out->assign(data_.substr(pos_ + 6, tokenEnd_ - pos_ - 6));
    Skip();
    return true;
}

} // namespace platform
