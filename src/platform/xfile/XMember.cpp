/*
 * Reads elements straight from the object's words and converts them by the member's declared type.
 * The number readers pass to one another for types they do not load themselves, and each checks
 * the declaration and the index first. Record and Records find varying elements by adding up the
 * sizes of those before, while the two span getters expose the whole storage without copying.
 */
#include "platform/xfile/XMember.h"

#include <cstring>

#include "platform/xfile/XLayout.h"
#include "platform/xfile/XRecord.h"

namespace platform {

std::string_view XMember::Name() const
{
    return decl_ ? std::string_view(decl_->name) : "";
}

XType XMember::Type() const
{
    return decl_ ? decl_->type : XType::Dword;
}

bool XMember::IsArray() const
{
    return decl_ && decl_->IsArray();
}

namespace {

// Floats read as integers keep their whole part; what no 32-bit integer can hold reads as 0.
std::uint32_t WholePart(double d)
{
    // The bounds are one beyond the integer ranges because the fraction is dropped: 4294967295.5
    // still gives 4294967295. NaN fails both comparisons, so the negated test sends it to 0.
    if (!(d > -2147483649.0 && d < 4294967296.0)) return 0;
    // Negative values go through int32_t, since converting them directly to unsigned is undefined.
    // -2.7 becomes -2, which Int32 gets back from the bit pattern.
    return d < 0 ? static_cast<std::uint32_t>(static_cast<std::int32_t>(d)) : static_cast<std::uint32_t>(d);
}

} // namespace

std::uint32_t XMember::Uint32(std::size_t i) const
{
    if (!decl_ || i >= count_) return 0;
    switch (decl_->type) {
        case XType::Float:
        case XType::Double: return WholePart(Double(i));
        case XType::String:
        case XType::Record: return 0;
        default: return xlayout::LoadWord(data_, i);
    }
}

std::int32_t XMember::Int32(std::size_t i) const
{
    return static_cast<std::int32_t>(Uint32(i));
}

float XMember::Float(std::size_t i) const
{
    if (!decl_ || i >= count_) return 0.0f;
    if (decl_->type == XType::Float) {
        float f;
        std::memcpy(&f, data_ + i * 4, 4);
        return f;
    }
    return static_cast<float>(Double(i));
}

double XMember::Double(std::size_t i) const
{
    if (!decl_ || i >= count_) return 0.0;
    switch (decl_->type) {
        case XType::Double: {
            double d;
            // Values are packed in 32-bit words, so a DOUBLE may start at an address that is not a
            // multiple of 8; memcpy reads it from there.
            std::memcpy(&d, data_ + i * 8, 8);
            return d;
        }
        case XType::Float: return Float(i);
        case XType::String:
        case XType::Record: return 0.0;
        default: {
            std::uint32_t w = xlayout::LoadWord(data_, i);
            // The word 0xFFFFFFFF reads as -1 for a signed type and as 4294967295 for an unsigned
            // one.
            if (XTypeIsSigned(decl_->type)) return static_cast<std::int32_t>(w);
            return w;
        }
    }
}

std::string_view XMember::String(std::size_t i) const
{
    if (!decl_ || decl_->type != XType::String || i >= count_ || !strings_) return "";
    // The stored word is an index into the document's string table, not text.
    std::uint32_t index = xlayout::LoadWord(data_, i);
    return index < strings_->size() ? std::string_view((*strings_)[index]) : "";
}

XRecord XMember::Record(std::size_t i) const
{
    if (!decl_ || decl_->type != XType::Record || i >= count_) return {};
    const XTemplate& t = *decl_->record;
    std::size_t at = 0;
    if (t.FixedWords() >= 0) {
        // Elements of equal size need no walk: with 3 words each, element 2 starts at word 6.
        at = i * static_cast<std::size_t>(t.FixedWords());
    } else {
        for (std::size_t e = 0; e < i; ++e) {
            std::size_t w = xlayout::RecordWords(t, data_ + at * 4, words_ - at);
            // RecordWords reports an overrun as one word more than is left.
            if (w > words_ - at) return {};
            at += w;
        }
    }
    std::size_t w = xlayout::RecordWords(t, data_ + at * 4, words_ - at);
    if (w > words_ - at) return {};
    return XRecord(&t, data_ + at * 4, w, strings_);
}

std::vector<XRecord> XMember::Records() const
{
    std::vector<XRecord> out;
    if (!decl_ || decl_->type != XType::Record) return out;
    out.reserve(count_);
    std::size_t at = 0;
    for (std::size_t e = 0; e < count_; ++e) {
        std::size_t w = xlayout::RecordWords(*decl_->record, data_ + at * 4, words_ - at);
        // An element that runs past the storage ends the list, which is then shorter than Count().
        if (w > words_ - at) break;
        out.emplace_back(decl_->record, data_ + at * 4, w, strings_);
        at += w;
    }
    return out;
}

std::span<const std::uint32_t> XMember::Uint32s() const
{
    if (!decl_) return {};
    bool integers =
        decl_->type == XType::Record ? decl_->record->LeafKind() == XLeafKind::Integer : XTypeIsInteger(decl_->type);
    if (!integers || words_ == 0) return {};
    // The length is in words, not elements: 10 records of three integers give a span of 30.
    return {reinterpret_cast<const std::uint32_t*>(data_), words_};
}

std::span<const float> XMember::Floats() const
{
    if (!decl_) return {};
    bool floats =
        decl_->type == XType::Record ? decl_->record->LeafKind() == XLeafKind::Float : decl_->type == XType::Float;
    if (!floats || words_ == 0) return {};
    return {reinterpret_cast<const float*>(data_), words_};
}

} // namespace platform
