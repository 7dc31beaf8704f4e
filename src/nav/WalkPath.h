#pragma once

#include <cstdint>
#include <memory>

#include "nav/Point2.h"

// One straight stretch of a walk, in screen pixels, with the animation played along it.
struct PathSegment {
    Point2 start;
    Point2 end;
    std::int32_t animationIndex = 0;
    std::unique_ptr<PathSegment> next;

    PathSegment* Next() const { return next.get(); }
};

// A walk made of straight segments in order. The character keeps its place in the path as the
// current segment.
class WalkPath {
public:
    WalkPath() = default;
    WalkPath(const WalkPath&) = delete;
    WalkPath& operator=(const WalkPath&) = delete;
    ~WalkPath();

    PathSegment* Append(const Point2& start, const Point2& end, std::int32_t animationIndex);
    // Unlinks and destroys the segment after `segment` (nothing when it has none).
    void RemoveNext(PathSegment* segment);

    PathSegment* First() const { return first_.get(); }
    PathSegment* Last() const { return last_; }
    PathSegment* Current() const { return current_; }
    void SetCurrent(PathSegment* segment) { current_ = segment; }
    std::int32_t Count() const { return count_; }

private:
    std::unique_ptr<PathSegment> first_;
    PathSegment* current_ = nullptr;
    PathSegment* last_ = nullptr;
    std::int32_t count_ = 0;
};
