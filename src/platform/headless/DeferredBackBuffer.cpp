/*
 * Records fills and copies and replays them in order onto a pixel surface when the pixels are
 * read. Fill and Copy each build a Write for Queue, which drops hidden writes and flushes a full
 * queue; ReadArgb flushes and then converts. Snapshots are matched by version number alone, so two
 * surfaces with different pixels must never carry the same version.
 */
#include "platform/headless/DeferredBackBuffer.h"

#include <algorithm>
#include <cstring>

#include "platform/SurfaceCopy.h"

namespace platform {
namespace {

// Enough for a background, a panel and a few buttons of one frame; older ones are let go.
constexpr std::size_t kKeptSnapshots = 6;
// Past this many queued writes (a test copying small pieces for ever) the queue is applied.
constexpr std::size_t kMaxPending = 256;

} // namespace

DeferredBackBuffer::DeferredBackBuffer(std::uint32_t width, std::uint32_t height)
    : pixels_(width, height, PixelFormat::X8R8G8B8, MemoryPool::Default)
{}

void DeferredBackBuffer::Fill(const Rect& area, std::uint32_t argb)
{
    Write write;
    write.area = area;
    write.colour = argb;
    Queue(std::move(write));
}

void DeferredBackBuffer::Copy(const Surface& source, const Rect& sourceRect, std::int32_t x, std::int32_t y)
{
    if (source.ByteSize() == 0) return;
    Write write;
    write.area = {x, y, x + sourceRect.Width(), y + sourceRect.Height()};
    write.source = SnapshotOf(source);
    write.sourceLeft = sourceRect.left;
    write.sourceTop = sourceRect.top;
    Queue(std::move(write));
}

void DeferredBackBuffer::Queue(Write write)
{
    const bool whole = write.area.left <= 0 && write.area.top <= 0 &&
                       write.area.right >= static_cast<std::int32_t>(pixels_.Width()) &&
                       write.area.bottom >= static_cast<std::int32_t>(pixels_.Height());
    // Nothing queued earlier can show through a write that covers every pixel. On a 1024 by 768
    // buffer, {0, 0, 1024, 768} empties the queue, while an area ending at 1023 does not.
    if (whole) pending_.clear();
    // Flushing before the push keeps the order: older writes land first and the queue restarts
    // with this one.
    if (pending_.size() >= kMaxPending) Flush();
    pending_.push_back(std::move(write));
}

DeferredBackBuffer::Snapshot DeferredBackBuffer::SnapshotOf(const Surface& source)
{
    auto found = std::find_if(snapshots_.begin(), snapshots_.end(),
                              [&](const Snapshot& s) { return s.version == source.Version(); });
    if (found != snapshots_.end()) return *found;
    Snapshot snapshot;
    snapshot.version = source.Version();
    snapshot.pitch = source.Pitch();
    snapshot.pixels =
        std::make_shared<const std::vector<std::uint8_t>>(source.Pixels(), source.Pixels() + source.ByteSize());
    // The entry stored first goes, however recently it was used. Queued writes share ownership of
    // their pixels, so dropping it here does not take them away.
    if (snapshots_.size() >= kKeptSnapshots) snapshots_.erase(snapshots_.begin());
    snapshots_.push_back(snapshot);
    return snapshot;
}

void DeferredBackBuffer::Apply(const Write& write)
{
    const Rect& a = write.area;
    // There is no clipping here: the area must lie inside the buffer, whose rows are taken as
    // Width() words without padding.
    auto* words = reinterpret_cast<std::uint32_t*>(pixels_.Pixels());
    const std::size_t rowBytes = static_cast<std::size_t>(a.Width()) * 4;
    for (std::int32_t y = a.top; y < a.bottom; ++y) {
        std::uint32_t* row = words + static_cast<std::size_t>(y) * pixels_.Width() + a.left;
        if (!write.source.pixels) {
            std::fill(row, row + a.Width(), write.colour);
            continue;
        }
        // Source rows step by the snapshot's pitch in bytes. With sourceTop 2, sourceLeft 3 and
        // pitch 64, the first row starts at 2 * 64 + 3 * 4 = 140.
        const std::size_t from = static_cast<std::size_t>(write.sourceTop + (y - a.top)) * write.source.pitch +
                                 static_cast<std::size_t>(write.sourceLeft) * 4;
        std::memcpy(row, write.source.pixels->data() + from, rowBytes);
    }
}

void DeferredBackBuffer::Flush()
{
    for (const Write& write : pending_)
        Apply(write);
    pending_.clear();
}

std::vector<std::uint32_t> DeferredBackBuffer::ReadArgb()
{
    Flush();
    return SurfaceToArgb(pixels_);
}

} // namespace platform
