/*
 * Solves p1 + t*r = q1 + s*u with cross products; the segments meet when both t and s lie within 0
 * to 1.
 */
#include "nav/SegmentIntersection.h"

namespace {

float Cross(const Point2& a, const Point2& b)
{
    return a.x * b.y - a.y * b.x;
}

} // namespace

bool SegmentsIntersect(const Point2& p1, const Point2& p2, const Point2& q1, const Point2& q2)
{
    if (p1 == p2 || q1 == q2) return false;
    Point2 r = p2 - p1;
    Point2 u = q2 - q1;
    Point2 w = p1 - q1;
    float denominator = Cross(r, u);
    // Zero means parallel directions, and would otherwise be a divisor.
    if (denominator == 0.0f) return false;
    float t = Cross(u, w) / denominator;
    float s = Cross(r, w) / denominator;
    return s >= 0.0f && s <= 1.0f && t >= 0.0f && t <= 1.0f;
}
