#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace platform {

// A running 64-bit hash of everything that decides what a draw puts on screen (what, where,
// with which states and which version of each picture). Two draws with the same digest give
// the same pixels, so a backend whose pixels cost (a software GL) can keep last frame's.
class DrawDigest {
public:
    void Add(const void* data, std::size_t size);
    // For plain values without padding bytes (numbers, Rect, Vec2, Viewport, Matrix).
    template <typename T>
    void Add(const T& value)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        Add(&value, sizeof(T));
    }
    // The digest so far; the next Add starts afresh.
    std::uint64_t Take();

private:
    static constexpr std::uint64_t kStart = 0xcbf29ce484222325ull;
    std::uint64_t hash_ = kStart;
};

} // namespace platform
