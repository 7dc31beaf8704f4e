#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace platform {

// A running 64-bit hash of everything a frame draws (what, where, with which states and
// which version of each picture). Two frames with the same digest look the same, so a
// backend whose every present costs (a software GL copying the picture to the window) can
// leave an unchanged one out.
class FrameDigest {
public:
    void Add(const void* data, std::size_t size);
    // For plain values without padding bytes (numbers, Rect, Vec2, Viewport, Matrix).
    template <typename T>
    void Add(const T& value)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        Add(&value, sizeof(T));
    }
    // The frame's digest; the next frame starts afresh.
    std::uint64_t Take();

private:
    static constexpr std::uint64_t kStart = 0xcbf29ce484222325ull;
    std::uint64_t hash_ = kStart;
};

} // namespace platform
