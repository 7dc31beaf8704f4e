#pragma once

#include <cmath>

// A point or difference in screen pixels (origin top left).
struct Point2 {
    float x = 0.0f;
    float y = 0.0f;

    void Set(float newX, float newY)
    {
        x = newX;
        y = newY;
    }
    Point2 operator-(const Point2& other) const { return {x - other.x, y - other.y}; }
    // Single precision on purpose: path costs are whole numbers truncated from this.
    float Length() const { return std::sqrt(x * x + y * y); }
    bool operator==(const Point2& other) const { return x == other.x && y == other.y; }
};
