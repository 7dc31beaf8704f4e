#pragma once

#include <cstdint>
#include <memory>

// One story flag: a key and its value, linked in the order flags were first added.
class GameFlag {
public:
    GameFlag(std::int32_t key, std::int32_t value)
        : key_(key),
          value_(value)
    {}

    std::int32_t GetKey() const { return key_; }
    std::int32_t GetValue() const { return value_; }
    void SetValue(std::int32_t value) { value_ = value; }

    GameFlag* Next() const { return next_.get(); }
    GameFlag* Previous() const { return previous_; }

private:
    friend class GameFlags;

    std::int32_t key_;
    std::int32_t value_;
    std::unique_ptr<GameFlag> next_;
    GameFlag* previous_ = nullptr;
};
