#pragma once

#include "nav/Point2.h"

// Whether segments p1-p2 and q1-q2 cross or touch (ends included). Degenerate segments and
// parallel ones never intersect, not even when they overlap: walking along a wall is allowed.
bool SegmentsIntersect(const Point2& p1, const Point2& p2, const Point2& q1, const Point2& q2);
