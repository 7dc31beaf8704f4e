#pragma once

#include <cstdint>

namespace platform {

// What the next token of either form is, as the grammar sees it.
enum class XTok : std::uint8_t {
    End,
    Name,
    String,
    Integer,
    Float,
    Guid,
    OBrace,
    CBrace,
    OBracket,
    CBracket,
    Comma,
    Semicolon,
    Dot,
    Template,
    Array,
    Type, // a basic type keyword
    Other,
};

} // namespace platform
