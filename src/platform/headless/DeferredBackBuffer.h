#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Rect.h"
#include "platform/Surface.h"

namespace platform {

// The headless back buffer's pixels, written only when someone reads them. Clears and surface
// copies queue up; one that covers the whole buffer drops everything queued before it, so a
// frame costs a few small records instead of two full-screen passes. A copy keeps a snapshot
// of its source (shared between frames while the source's version stays the same), so later
// changes to the source or its destruction do not reach the queued copy.
class DeferredBackBuffer {
public:
    DeferredBackBuffer(std::uint32_t width, std::uint32_t height);

    // Fills the area (already inside the buffer) with one 0xAARRGGBB colour.
    void Fill(const Rect& area, std::uint32_t argb);
    // Copies a checked rectangle of a CPU surface of the buffer's format to (x, y).
    void Copy(const Surface& source, const Rect& sourceRect, std::int32_t x, std::int32_t y);
    // The pixels as 0xAARRGGBB words, top row first, after every queued write.
    std::vector<std::uint32_t> ReadArgb();
    std::size_t PendingWrites() const { return pending_.size(); }

private:
    struct Snapshot {
        std::uint64_t version = 0;
        std::uint32_t pitch = 0;
        std::shared_ptr<const std::vector<std::uint8_t>> pixels;
    };
    struct Write {
        Rect area;                   // in the buffer
        std::uint32_t colour = 0;    // for a fill
        Snapshot source;             // for a copy; no pixels for a fill
        std::int32_t sourceLeft = 0; // the copy's top-left in the source
        std::int32_t sourceTop = 0;
    };

    void Queue(Write write);
    Snapshot SnapshotOf(const Surface& source);
    void Apply(const Write& write);
    void Flush();

    Surface pixels_;
    std::vector<Write> pending_;
    std::vector<Snapshot> snapshots_; // the latest few, oldest first
};

} // namespace platform
