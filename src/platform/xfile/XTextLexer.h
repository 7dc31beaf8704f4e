#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/xfile/XGuid.h"
#include "platform/xfile/XToken.h"
#include "platform/xfile/XType.h"

namespace platform {

// Tokens of the text form. Values are read directly (the hot path for big arrays); the
// separators ';' and ',' between values are skipped wherever a value is expected, as the
// writers of the format disagree on how many they write.
class XTextLexer {
public:
    explicit XTextLexer(std::string_view body)
        : text_(body)
    {}

    XTok Peek();
    void Skip(); // the peeked token
    std::string_view TakeName();
    bool TakeGuid(XGuid* out);
    XType PeekedType() const { return peekedType_; }
    void SkipSeparators();

    bool ReadIntegers(std::uint32_t* out, std::size_t n);
    bool ReadFloats(float* out, std::size_t n);
    bool ReadDouble(double* out);
    bool ReadString(std::string* out);

    std::size_t Offset() const { return pos_; }
    std::size_t Remaining() const { return text_.size() - pos_; }
    // "line N" of the current position.
    std::string Where() const;
    const std::string& Error() const { return error_; }
    bool Fail(const std::string& message);

private:
    void SkipSpace();
    void ScanToken();
    bool ReadInteger(std::uint32_t* out);
    bool ReadFloat(float* out);

    std::string_view text_;
    std::size_t pos_ = 0;
    std::size_t tokenEnd_ = 0;
    bool peeked_ = false;
    XTok tok_ = XTok::End;
    XType peekedType_ = XType::Dword;
    std::string error_;
};

} // namespace platform
