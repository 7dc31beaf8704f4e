/*
 * A singly linked list in which each segment owns the next, while the last and current pointers
 * only borrow and must be kept in step with removals.
 */
#include "nav/WalkPath.h"

#include <utility>

WalkPath::~WalkPath()
{
    // Unlink one by one so a long path cannot exhaust the stack through nested destructors.
    std::unique_ptr<PathSegment> segment = std::move(first_);
    while (segment)
        segment = std::move(segment->next);
}

PathSegment* WalkPath::Append(const Point2& start, const Point2& end, std::int32_t animationIndex)
{
    auto segment = std::make_unique<PathSegment>();
    segment->start = start;
    segment->end = end;
    segment->animationIndex = animationIndex;
    PathSegment* added = segment.get();
    if (last_)
        last_->next = std::move(segment);
    else
        first_ = std::move(segment);
    last_ = added;
    ++count_;
    return added;
}

void WalkPath::RemoveNext(PathSegment* segment)
{
    if (!segment || !segment->next) return;
    std::unique_ptr<PathSegment> removed = std::move(segment->next);
    // The rest of the chain is taken over first; otherwise it would be destroyed along with the
    // removed segment.
    segment->next = std::move(removed->next);
    if (last_ == removed.get()) last_ = segment;
    // A walker on the removed segment falls back to the one before it.
    if (current_ == removed.get()) current_ = segment;
    --count_;
}
