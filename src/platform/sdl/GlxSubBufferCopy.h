#pragma once

#include <memory>

#include "platform/Rect.h"

struct SDL_Window;
struct _XDisplay;

namespace platform {

// Copies a part of the window's back buffer to the window and leaves the rest of the window
// as it is (GLX_MESA_copy_sub_buffer). A software GL copies every pixel of a swap to the X
// server; a frame where only a walking character changed then costs his rectangle instead.
// The copy does not wait for the display.
class GlxSubBufferCopy {
public:
    // Null unless the window is an X11 one with a current GLX context that offers the copy.
    static std::unique_ptr<GlxSubBufferCopy> Find(SDL_Window* window);

    // `part`: window pixels, top-left origin, inside the window.
    void Copy(const Rect& part, int windowHeight) const;

private:
    using CopyFunction = void (*)(_XDisplay* display, unsigned long drawable, int x, int y, int width, int height);
    GlxSubBufferCopy(_XDisplay* display, unsigned long window, CopyFunction copy)
        : display_(display),
          window_(window),
          copy_(copy)
    {}

    _XDisplay* display_;
    unsigned long window_;
    CopyFunction copy_;
};

} // namespace platform
