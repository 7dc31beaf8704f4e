#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/Rect.h"

namespace platform {

// The draws of one frame, kept until the frame ends and then compared with the frame before:
// only the pixels where the two differ are drawn again. On a software GL a character walking
// through a still room then costs his own rectangle, not a whole screen of pixels.
// Pixels outside the redraw keep last frame's values, which is what the same draws give them
// as long as each frame starts by covering the screen (a clear or an opaque picture).
class DrawList {
public:
    // Draws with the pixels it may change clipped to `clip` (the GL scissor is the caller's).
    using Run = std::function<void(const Rect& clip)>;

    // `bounds`: every pixel the draw may change; `digest`: everything that decides them.
    void Add(const Rect& bounds, std::uint64_t digest, Run run);
    bool Pending() const { return ran_ < draws_.size(); }
    // The pixels this frame must draw again, as a few rectangles apart: where its draws differ
    // from the last frame's, or the whole `screen` when there is nothing to compare with (the
    // first frame, or draws of this frame already run). Two characters at either side of the
    // screen cost their own rectangles, not the screen between them.
    std::vector<Rect> Redraws(const Rect& screen) const;
    // The rectangle that holds all of them.
    Rect Redraw(const Rect& screen) const;
    // Runs the draws not run yet that reach `clip`, clipped to it, and keeps them to run again.
    void Replay(const Rect& clip);
    // Runs the draws not run yet that reach `clip`, clipped to it.
    void RunPending(const Rect& clip);
    // Takes back the frame's last draw if it has not run; false when there is none to take.
    bool DropLastPending();
    // The frame's draws become the ones the next frame is compared with.
    void EndFrame();

private:
    struct Drawn {
        Rect bounds;
        std::uint64_t digest = 0;
    };
    struct Draw {
        Drawn drawn;
        Run run;
    };
    // At most this many rectangles: each one runs every draw that reaches it again.
    static constexpr std::size_t kMostRedraws = 4;

    std::vector<Draw> draws_;
    std::size_t ran_ = 0;
    std::vector<Drawn> last_;
    bool comparable_ = false;
};

} // namespace platform
