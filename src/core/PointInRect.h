#pragma once

// Whether a point lies in a rectangle given by its four bounds. Room files, hot spots, slots and
// buttons differ in whether the bounds themselves count, so every test says which it means.
namespace game {

// The bounds count as inside (obstacles, slots, buttons, panel items).
template <class T>
constexpr bool InsideInclusive(T x, T y, T left, T top, T right, T bottom)
{
    return left <= x && x <= right && top <= y && y <= bottom;
}

// Only points strictly between the bounds are inside (hot spots).
template <class T>
constexpr bool InsideExclusive(T x, T y, T left, T top, T right, T bottom)
{
    return left < x && x < right && top < y && y < bottom;
}

} // namespace game
