#include "platform/DrawList.h"

#include "platform/ScreenBounds.h"
#include "platform/TextLayout.h"

namespace platform {

void DrawList::Add(const Rect& bounds, std::uint64_t digest, Run run)
{
    draws_.push_back({{IsEmpty(bounds) ? Rect{} : bounds, digest}, std::move(run)});
}

Rect DrawList::Redraw(const Rect& screen) const
{
    if (!comparable_ || ran_ > 0) return screen;
    // A draw that changed, moved in the list or came or went dirties where it was and is:
    // every pixel outside those meets the same draws in the same order as last frame.
    Rect redraw;
    const std::size_t common = std::min(draws_.size(), last_.size());
    for (std::size_t i = 0; i < common; ++i) {
        const Drawn& now = draws_[i].drawn;
        if (now.digest == last_[i].digest && now.bounds == last_[i].bounds) continue;
        redraw = Union(redraw, Union(now.bounds, last_[i].bounds));
    }
    for (std::size_t i = common; i < draws_.size(); ++i)
        redraw = Union(redraw, draws_[i].drawn.bounds);
    for (std::size_t i = common; i < last_.size(); ++i)
        redraw = Union(redraw, last_[i].bounds);
    const Rect onScreen = Intersect(redraw, screen);
    return IsEmpty(onScreen) ? Rect{} : onScreen;
}

void DrawList::RunPending(const Rect& clip)
{
    for (; ran_ < draws_.size(); ++ran_) {
        Draw& draw = draws_[ran_];
        if (!IsEmpty(Intersect(draw.drawn.bounds, clip))) draw.run(clip);
        draw.run = nullptr; // lets go of the draw's vertices
    }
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
