#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/xfile/XTemplate.h"

namespace platform {

class XRecord;

// A view of one member of a data object (or of a nested record): a single value or an array.
// Views are cheap to copy and stay valid as long as their XDocument. Reading past the end or
// as the wrong kind gives 0 or "" instead of failing, so loaders need not check every step;
// Valid() tells a member that does not exist (an unknown name or index).
class XMember {
public:
    XMember() = default;
    XMember(const XMemberDecl* decl, const std::byte* data, std::size_t count, std::size_t words,
            const std::vector<std::string>* strings)
        : decl_(decl),
          data_(data),
          count_(count),
          words_(words),
          strings_(strings)
    {}

    bool Valid() const { return decl_ != nullptr; }
    const XMemberDecl* Decl() const { return decl_; }
    std::string_view Name() const;
    XType Type() const;
    bool IsArray() const;
    // Elements of an array (all dimensions multiplied); 1 for a single value.
    std::size_t Count() const { return count_; }

    // Element i as a number or text. Integers of any width convert to each other by their
    // 32-bit pattern; integers read as floats convert by value.
    std::uint32_t Uint32(std::size_t i = 0) const;
    std::int32_t Int32(std::size_t i = 0) const;
    float Float(std::size_t i = 0) const;
    double Double(std::size_t i = 0) const;
    std::string_view String(std::size_t i = 0) const;
    // Element i of a member of template type. When the elements vary in size (MeshFace) this
    // walks the elements before i; Records() visits them all in one pass.
    XRecord Record(std::size_t i = 0) const;
    // Every element of a member of template type, in order.
    std::vector<XRecord> Records() const;

    // Contiguous views over all values of the member in file order, nested records flattened
    // (an array of Vector is x0 y0 z0 x1 ...; an array of MeshFace is n0 i i i n1 ...).
    // Empty unless every value is an integer (Uint32s) or a FLOAT (Floats).
    std::span<const std::uint32_t> Uint32s() const;
    std::span<const float> Floats() const;
    // The member's storage size in 32-bit words.
    std::size_t WordCount() const { return words_; }

private:
    const XMemberDecl* decl_ = nullptr;
    const std::byte* data_ = nullptr;
    std::size_t count_ = 0;
    std::size_t words_ = 0;
    const std::vector<std::string>* strings_ = nullptr;
};

} // namespace platform
