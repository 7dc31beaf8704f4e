/*
 * Finds one member's slice of a record's packed 32-bit words and wraps it in an XMember. A look-up
 * by name becomes one by index, which takes the slice from ready-made offset tables or, without
 * them, measures the record's data.
 */
#include "platform/xfile/XRecord.h"

#include <vector>

#include "platform/xfile/XLayout.h"

namespace platform {

std::size_t XRecord::MemberCount() const
{
    return template_ ? template_->members.size() : 0;
}

XMember XRecord::Member(std::size_t index) const
{
    if (!template_ || index >= template_->members.size()) return {};
    std::size_t begin = 0;
    std::size_t end = 0;
    std::size_t count = 0;
    if (offsets_ && counts_) {
        begin = offsets_[index];
        end = offsets_[index + 1];
        count = counts_[index];
    } else {
        // This path calls MemberLayout again for every look-up, so a loop over n members lays the
        // record out n times.
        std::size_t n = template_->members.size();
        std::vector<std::uint32_t> offsets(n + 1);
        std::vector<std::size_t> counts(n + 1);
        if (!xlayout::MemberLayout(*template_, data_, words_, offsets.data(), counts.data())) return {};
        begin = offsets[index];
        end = offsets[index + 1];
        count = counts[index];
    }
    // Offsets count 32-bit words: offsets 3 and 7 give a view that starts 12 bytes in and spans 4
    // words.
    return XMember(&template_->members[index], data_ + begin * 4, count, end - begin, strings_);
}

XMember XRecord::Member(std::string_view name) const
{
    if (!template_) return {};
    int index = template_->FindMember(name);
    return index < 0 ? XMember{} : Member(static_cast<std::size_t>(index));
}

} // namespace platform
