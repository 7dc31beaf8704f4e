#pragma once

#include <optional>
#include <string>
#include <utility>

namespace core {

// Why something could not be done, in words for one line on stderr.
struct Failure {
    std::string reason;
};

// What a loader or decoder hands back: the value it made, or the reason it made none. Nothing is
// thrown; the caller decides whether to say the reason, go on without the value, or both.
template <typename T>
class [[nodiscard]] Outcome {
public:
    Outcome(T value)
        : value_(std::move(value))
    {}
    Outcome(Failure failure)
        : reason_(std::move(failure.reason))
    {}

    bool Ok() const { return value_.has_value(); }
    explicit operator bool() const { return Ok(); }
    // Only with Ok().
    T& Value() { return *value_; }
    const T& Value() const { return *value_; }
    T TakeValue() { return std::move(*value_); }
    // Empty with Ok().
    const std::string& Reason() const { return reason_; }

private:
    std::optional<T> value_;
    std::string reason_;
};

// The same for what makes no value: done, or why not.
template <>
class [[nodiscard]] Outcome<void> {
public:
    Outcome() = default;
    Outcome(Failure failure)
        : failed_(true),
          reason_(std::move(failure.reason))
    {}

    bool Ok() const { return !failed_; }
    explicit operator bool() const { return Ok(); }
    const std::string& Reason() const { return reason_; }

private:
    bool failed_ = false;
    std::string reason_;
};

using Status = Outcome<void>;

inline Failure Fail(std::string reason)
{
    return Failure{std::move(reason)};
}

} // namespace core
