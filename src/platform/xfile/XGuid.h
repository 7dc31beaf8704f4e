#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// A 128-bit identifier as X files write it: "<xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx>".
struct XGuid {
    std::uint32_t data1 = 0;
    std::uint16_t data2 = 0;
    std::uint16_t data3 = 0;
    std::array<std::uint8_t, 8> data4{};

    // Accepts the form with or without the angle brackets or curly braces, any hex case.
    static constexpr std::optional<XGuid> Parse(std::string_view text);
    // Parse for constants written in code; an unreadable text gives the zero GUID.
    static constexpr XGuid FromString(std::string_view text) { return Parse(text).value_or(XGuid{}); }
    // "<XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX>", upper case.
    std::string Format() const;
    bool IsZero() const;

    friend bool operator==(const XGuid&, const XGuid&) = default;
    friend auto operator<=>(const XGuid&, const XGuid&) = default;
};

namespace xguid_detail {

constexpr int HexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads `digits` hex digits at text[pos], then the optional separator; -1 on a mismatch.
constexpr long long ReadHex(std::string_view text, std::size_t& pos, int digits, char separator)
{
    if (text.size() < pos + static_cast<std::size_t>(digits)) return -1;
    long long v = 0;
    for (int i = 0; i < digits; ++i) {
        int h = HexValue(text[pos + i]);
        if (h < 0) return -1;
        v = v * 16 + h;
    }
    pos += digits;
    if (separator) {
        if (pos >= text.size() || text[pos] != separator) return -1;
        ++pos;
    }
    return v;
}

} // namespace xguid_detail

constexpr std::optional<XGuid> XGuid::Parse(std::string_view text)
{
    if (text.size() >= 2 &&
        ((text.front() == '<' && text.back() == '>') || (text.front() == '{' && text.back() == '}')))
        text = text.substr(1, text.size() - 2);
    if (text.size() != 36) return std::nullopt;
    XGuid g;
    std::size_t pos = 0;
    long long parts[3] = {xguid_detail::ReadHex(text, pos, 8, '-'), 0, 0};
    if (parts[0] < 0) return std::nullopt;
    parts[1] = xguid_detail::ReadHex(text, pos, 4, '-');
    if (parts[1] < 0) return std::nullopt;
    parts[2] = xguid_detail::ReadHex(text, pos, 4, '-');
    if (parts[2] < 0) return std::nullopt;
    for (int i = 0; i < 8; ++i) {
        long long b = xguid_detail::ReadHex(text, pos, 2, i == 1 ? '-' : '\0');
        if (b < 0) return std::nullopt;
        g.data4[i] = static_cast<std::uint8_t>(b);
    }
    if (pos != text.size()) return std::nullopt;
    g.data1 = static_cast<std::uint32_t>(parts[0]);
    g.data2 = static_cast<std::uint16_t>(parts[1]);
    g.data3 = static_cast<std::uint16_t>(parts[2]);
    return g;
}

} // namespace platform
