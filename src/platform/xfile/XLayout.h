#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/xfile/XTemplate.h"

// How values sit in an object's storage: every value in declaration order, arrays and nested
// records inline, one 32-bit word per integer, FLOAT or string index, two per DOUBLE.
namespace platform::xlayout {

inline std::uint32_t LoadWord(const std::byte* data, std::size_t word)
{
    std::uint32_t v;
    std::memcpy(&v, data + word * 4, 4);
    return v;
}

inline std::size_t BasicWords(XType t)
{
    return t == XType::Double ? 2 : 1;
}

// Storage words of one record at data, which holds at most limit words; limit + 1 when the
// record would run past the limit.
std::size_t RecordWords(const XTemplate& t, const std::byte* data, std::size_t limit);

// Offset (in words) of every member of the record at data, plus its end, and each member's
// element count. False when the record runs past limit.
bool MemberLayout(const XTemplate& t, const std::byte* data, std::size_t limit, std::uint32_t* offsets,
                  std::size_t* counts);

} // namespace platform::xlayout
