#pragma once

#include <cstdint>
#include <string_view>

namespace platform {

// The kinds of template members. Integers of every width are kept as 32-bit values (signed
// kinds sign-extended), FLOAT as a 32-bit float, DOUBLE as a 64-bit float, strings as text.
enum class XType : std::uint8_t {
    Word,
    Dword,
    Float,
    Double,
    Char,
    Uchar,
    Byte,
    Sword,
    Sdword,
    String, // STRING, LPSTR, CSTRING and UNICODE members
    Record, // a member whose type is another template
};

// The keyword a template declaration uses for a type ("DWORD", "FLOAT"...); "" for Record.
std::string_view XTypeKeyword(XType type);
bool XTypeIsInteger(XType type);
bool XTypeIsSigned(XType type);

} // namespace platform
