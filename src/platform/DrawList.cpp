#include "platform/DrawList.h"

#include <algorithm>

#include "platform/ScreenBounds.h"
#include "platform/TextLayout.h"

namespace platform {

void DrawList::Add(const Rect& bounds, std::uint64_t digest, Run run)
{
    draws_.push_back({{IsEmpty(bounds) ? Rect{} : bounds, digest}, std::move(run)});
}

namespace {

std::int64_t Area(const Rect& r)
{
    return IsEmpty(r) ? 0 : static_cast<std::int64_t>(r.Width()) * r.Height();
}

// Joins rectangles that overlap, or whose union costs little more than the two apart (a draw
// per rectangle has its price too), until at most `most` are left.
void Merge(std::vector<Rect>& rects, std::size_t most)
{
    constexpr std::int64_t kSmallWaste = 64 * 64;
    for (bool merged = true; merged;) {
        merged = false;
        std::size_t bestA = 0, bestB = 0;
        std::int64_t bestWaste = 0;
        bool found = false;
        for (std::size_t a = 0; a < rects.size(); ++a)
            for (std::size_t b = a + 1; b < rects.size(); ++b) {
                const std::int64_t waste = Area(Union(rects[a], rects[b])) - Area(rects[a]) - Area(rects[b]);
                const bool overlap = !IsEmpty(Intersect(rects[a], rects[b]));
                const bool wanted = overlap || waste <= kSmallWaste || rects.size() > most;
                if (wanted && (!found || waste < bestWaste)) bestA = a, bestB = b, bestWaste = waste, found = true;
            }
        if (found) {
            rects[bestA] = Union(rects[bestA], rects[bestB]);
            rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bestB));
            merged = true;
        }
    }
}

} // namespace

std::vector<Rect> DrawList::Redraws(const Rect& screen) const
{
    if (!comparable_ || ran_ > 0) return {screen};
    // A draw that changed, moved in the list or came or went dirties where it was and is:
    // every pixel outside those meets the same draws in the same order as last frame.
    std::vector<Rect> dirty;
    const auto add = [&](const Rect& r) {
        const Rect onScreen = Intersect(r, screen);
        if (!IsEmpty(onScreen)) dirty.push_back(onScreen);
    };
    const std::size_t common = std::min(draws_.size(), last_.size());
    for (std::size_t i = 0; i < common; ++i) {
        const Drawn& now = draws_[i].drawn;
        if (now.digest == last_[i].digest && now.bounds == last_[i].bounds) continue;
        add(now.bounds);
        add(last_[i].bounds);
    }
    for (std::size_t i = common; i < draws_.size(); ++i)
        add(draws_[i].drawn.bounds);
    for (std::size_t i = common; i < last_.size(); ++i)
        add(last_[i].bounds);
    Merge(dirty, kMostRedraws);
    return dirty;
}

Rect DrawList::Redraw(const Rect& screen) const
{
    Rect redraw;
    for (const Rect& r : Redraws(screen))
        redraw = Union(redraw, r);
    return redraw;
}

void DrawList::Replay(const Rect& clip)
{
    for (std::size_t i = ran_; i < draws_.size(); ++i)
        if (!IsEmpty(Intersect(draws_[i].drawn.bounds, clip))) draws_[i].run(clip);
}

void DrawList::RunPending(const Rect& clip)
{
    for (; ran_ < draws_.size(); ++ran_) {
        Draw& draw = draws_[ran_];
        if (!IsEmpty(Intersect(draw.drawn.bounds, clip))) draw.run(clip);
        draw.run = nullptr; // lets go of the draw's vertices
    }
}

bool DrawList::DropLastPending()
{
    if (ran_ >= draws_.size()) return false;
    draws_.pop_back();
    return true;
}

void DrawList::EndFrame()
{
    last_.clear();
    for (const Draw& draw : draws_)
        last_.push_back(draw.drawn);
    draws_.clear();
    ran_ = 0;
    comparable_ = true;
}

} // namespace platform
