#pragma once

#include <cstdint>
#include <vector>

#include "platform/PixelFormat.h"

namespace platform {

enum class MemoryPool { Default, SystemMemory };

// A plain 2D pixel array in one format. System-memory surfaces live entirely on the CPU; the
// back buffer is a Default-pool surface owned by the device (its pixels live on the GPU for the
// sdl backend, so `Pixels` of the back buffer is empty there; read it with
// RenderDevice::ReadBackBuffer).
class Surface {
public:
    Surface(std::uint32_t width, std::uint32_t height, PixelFormat format, MemoryPool pool);
    // A surface whose pixels live only on the device (no CPU storage).
    struct DeviceOnly {};
    Surface(std::uint32_t width, std::uint32_t height, PixelFormat format, MemoryPool pool, DeviceOnly);

    std::uint32_t Width() const { return width_; }
    std::uint32_t Height() const { return height_; }
    PixelFormat Format() const { return format_; }
    MemoryPool Pool() const { return pool_; }
    std::uint32_t Pitch() const { return width_ * BytesPerPixel(format_); }
    std::uint8_t* Pixels() { return pixels_.data(); }
    const std::uint8_t* Pixels() const { return pixels_.data(); }
    std::size_t ByteSize() const { return pixels_.size(); }
    // Bumped by writers so a backend can tell when its GPU copy is stale.
    std::uint64_t Version() const { return version_; }
    void MarkChanged() { ++version_; }

private:
    std::uint32_t width_, height_;
    PixelFormat format_;
    MemoryPool pool_;
    std::vector<std::uint8_t> pixels_;
    std::uint64_t version_ = 0;
};

} // namespace platform
