/*
 * Finds where the members of a record lie by walking its values, since an array's size may itself
 * be an earlier value. MemberLayout and RecordWords call each other for nested records of varying
 * size, passing down the number of words left as the limit.
 */
#include "platform/xfile/XLayout.h"

#include <vector>

namespace platform::xlayout {

namespace {

// Far more elements than any file can hold values for; only arrays of records without values
// come near it, and those cost nothing.
constexpr std::uint64_t kMaxCount = std::uint64_t{1} << 40;

// Elements of member m, reading its size members from the record's earlier values; above
// kMaxCount when the sizes cannot be right.
std::uint64_t ElementCount(const XMemberDecl& m, const std::byte* data, const std::uint32_t* offsets, std::size_t limit)
{
    std::uint64_t count = 1;
    for (const XDimension& d : m.dimensions) {
        std::uint64_t n = d.constant;
        if (d.memberIndex >= 0) {
            std::size_t at = offsets[d.memberIndex];
            // The size member's offset was stored by an earlier turn of the caller's loop, but it
            // may equal the limit when no word is left to read.
            if (at >= limit) return kMaxCount + 1;
            n = LoadWord(data, at);
        }
        // Dividing first keeps the product from overflowing. A zero dimension makes the whole
        // array empty.
        if (n != 0 && count > kMaxCount / n) return kMaxCount + 1;
        count *= n;
    }
    return count;
}

} // namespace

bool MemberLayout(const XTemplate& t, const std::byte* data, std::size_t limit, std::uint32_t* offsets,
                  std::size_t* counts)
{
    std::size_t at = 0;
    for (std::size_t i = 0; i < t.members.size(); ++i) {
        const XMemberDecl& m = t.members[i];
        offsets[i] = static_cast<std::uint32_t>(at);
        std::uint64_t wide = ElementCount(m, data, offsets, limit);
        if (wide > kMaxCount) return false;
        std::size_t count = static_cast<std::size_t>(wide);
        counts[i] = count;
        if (m.type != XType::Record) {
            std::size_t words = BasicWords(m.type);
            // Compares by division so that count * words cannot overflow: with 5 words left, 2
            // DOUBLE values fit and 3 are refused.
            if (count > (limit - at) / words) return false;
            at += count * words;
        } else if (m.record->FixedWords() >= 0) {
            std::size_t words = static_cast<std::size_t>(m.record->FixedWords());
            // Records without values take no room at any count, and the test for 0 also prevents a
            // division by zero.
            if (words != 0 && count > (limit - at) / words) return false;
            at += count * words;
        } else {
            // Elements differ in size, so each must be measured to find the start of the next.
            for (std::size_t e = 0; e < count; ++e) {
                std::size_t w = RecordWords(*m.record, data + at * 4, limit - at);
                if (w > limit - at) return false;
                at += w;
            }
        }
    }
    offsets[t.members.size()] = static_cast<std::uint32_t>(at);
    return true;
}

std::size_t RecordWords(const XTemplate& t, const std::byte* data, std::size_t limit)
{
    if (t.FixedWords() >= 0) {
        std::size_t w = static_cast<std::size_t>(t.FixedWords());
        return w <= limit ? w : limit + 1;
    }
    std::size_t n = t.members.size();
    // Up to 15 members plus the end offset fit on the stack, which spares an allocation for each
    // element measured.
    std::uint32_t offsetsSmall[16];
    std::size_t countsSmall[16];
    std::vector<std::uint32_t> offsetsBig;
    std::vector<std::size_t> countsBig;
    std::uint32_t* offsets = offsetsSmall;
    std::size_t* counts = countsSmall;
    if (n + 1 > 16) {
        offsetsBig.resize(n + 1);
        countsBig.resize(n + 1);
        offsets = offsetsBig.data();
        counts = countsBig.data();
    }
    if (!MemberLayout(t, data, limit, offsets, counts)) return limit + 1;
    return offsets[n];
}

} // namespace platform::xlayout
