#include "platform/DrawDigest.h"

#include <cstring>

namespace platform {

namespace {

constexpr std::uint64_t kPrime = 0x100000001b3ull;

// A vertex array of a walking character is a few hundred kilobytes a frame: it is mixed in
// eight bytes at a time, with a final scramble so nearby words spread over the whole hash.
std::uint64_t Mix(std::uint64_t hash, std::uint64_t word)
{
    hash = (hash ^ word) * kPrime;
    return hash ^ (hash >> 29);
}

} // namespace

void DrawDigest::Add(const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const unsigned char*>(data);
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes + i, 8);
        hash_ = Mix(hash_, word);
    }
    std::uint64_t tail = size; // the length too: "ab"+"c" and "a"+"bc" differ
    for (; i < size; ++i)
        tail = (tail << 8) | bytes[i];
    hash_ = Mix(hash_, tail);
}

std::uint64_t DrawDigest::Take()
{
    const std::uint64_t digest = hash_;
    hash_ = kStart;
    return digest;
}

} // namespace platform
