#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/xfile/XMember.h"
#include "platform/xfile/XTemplate.h"

namespace platform {

// A view of the values of one template instance: a data object's data, or a nested record.
// Valid as long as its XDocument.
class XRecord {
public:
    XRecord() = default;
    XRecord(const XTemplate* t, const std::byte* data, std::size_t words, const std::vector<std::string>* strings,
            const std::uint32_t* offsets = nullptr, const std::uint32_t* counts = nullptr)
        : template_(t),
          data_(data),
          words_(words),
          strings_(strings),
          offsets_(offsets),
          counts_(counts)
    {}

    bool Valid() const { return template_ != nullptr; }
    const XTemplate* Template() const { return template_; }
    std::size_t MemberCount() const;
    // Members in declaration order; an invalid XMember for an unknown index or name.
    XMember Member(std::size_t index) const;
    XMember Member(std::string_view name) const;
    std::size_t WordCount() const { return words_; }

private:
    const XTemplate* template_ = nullptr;
    const std::byte* data_ = nullptr;
    std::size_t words_ = 0;
    const std::vector<std::string>* strings_ = nullptr;
    // Member offsets and counts when the owner has them at hand (a data object does).
    const std::uint32_t* offsets_ = nullptr;
    const std::uint32_t* counts_ = nullptr;
};

} // namespace platform
