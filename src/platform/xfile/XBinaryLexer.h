#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/xfile/XGuid.h"
#include "platform/xfile/XToken.h"
#include "platform/xfile/XType.h"

namespace platform {

// Tokens of the binary form: 16-bit token codes, little-endian payloads. Numbers come in
// integer and float lists that may span several members; values are taken from them one by
// one or in bulk, whatever the list boundaries.
class XBinaryLexer {
public:
    XBinaryLexer(std::string_view body, int floatBits, std::size_t headerBytes)
        : data_(body),
          doubles_(floatBits == 64),
          base_(headerBytes)
    {}

    XTok Peek();
    void Skip();
    std::string_view TakeName();
    bool TakeGuid(XGuid* out);
    XType PeekedType() const { return peekedType_; }
    void SkipSeparators();

    bool ReadIntegers(std::uint32_t* out, std::size_t n);
    bool ReadFloats(float* out, std::size_t n);
    bool ReadDouble(double* out);
    bool ReadString(std::string* out);

    std::size_t Offset() const { return pos_; }
    std::size_t Remaining() const;
    std::string Where() const;
    const std::string& Error() const { return error_; }
    bool Fail(const std::string& message);

private:
    enum class ListKind : std::uint8_t { None, Integers, Floats };

    bool Need(std::size_t bytes) const { return data_.size() - pos_ >= bytes; }
    std::uint16_t Word(std::size_t at) const;
    std::uint32_t Dword(std::size_t at) const;
    void ScanToken();
    // Makes a number list current (a single integer counts as a list of one).
    bool OpenList(bool wantFloats);
    double TakeListReal();

    std::string_view data_;
    bool doubles_;
    std::size_t base_;
    std::size_t pos_ = 0;
    std::size_t tokenEnd_ = 0;
    bool peeked_ = false;
    XTok tok_ = XTok::End;
    XType peekedType_ = XType::Dword;
    ListKind list_ = ListKind::None;
    std::size_t listLeft_ = 0;
    std::string error_;
};

} // namespace platform
