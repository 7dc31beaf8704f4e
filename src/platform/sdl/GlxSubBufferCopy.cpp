/*
 * Looks up the GLX copy call at run time and binds it to one X11 window. Find returns an object
 * only when each of its checks passes, so Copy can call the stored pointer without testing it.
 */
#include "platform/sdl/GlxSubBufferCopy.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <sstream>
#include <string>

namespace platform {
namespace {

constexpr const char* kExtension = "GLX_MESA_copy_sub_buffer";

using QueryExtensionsFunction = const char* (*)(Display* display, int screen);
using CurrentContextFunction = void* (*)();

bool HasExtension(const char* extensions, const std::string& wanted)
{
    // Whole words are compared, since a substring search would also accept a longer name that
    // contains the wanted one. A null list reads as empty.
    std::istringstream names(extensions ? extensions : "");
    for (std::string name; names >> name;)
        if (name == wanted) return true;
    return false;
}

template <typename Function>
Function GlxFunction(const char* name)
{
    return reinterpret_cast<Function>(SDL_GL_GetProcAddress(name));
}

} // namespace

std::unique_ptr<GlxSubBufferCopy> GlxSubBufferCopy::Find(SDL_Window* window)
{
    SDL_SysWMinfo info;
    // SDL wants the caller's version in the struct before it will fill it.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
    // SDL may drive an X11 window through EGL, where GLX calls reach no context of ours.
    const auto currentContext = GlxFunction<CurrentContextFunction>("glXGetCurrentContext");
    const auto queryExtensions = GlxFunction<QueryExtensionsFunction>("glXQueryExtensionsString");
    const auto copy = GlxFunction<CopyFunction>("glXCopySubBufferMESA");
    Display* display = info.info.x11.display;
    // A non-null address does not prove support, so the extension list is checked too. The
    // pointers are tested first because the later terms call them.
    if (!currentContext || !queryExtensions || !copy || !currentContext() ||
        !HasExtension(queryExtensions(display, DefaultScreen(display)), kExtension))
        return nullptr;
    return std::unique_ptr<GlxSubBufferCopy>(new GlxSubBufferCopy(display, info.info.x11.window, copy));
}

// In a window 768 high, a part with bottom 300 starts at y = 768 - 300 = 468.
void GlxSubBufferCopy::Copy(const Rect& part, int windowHeight) const
{
    // GLX counts rows from the window's bottom.
    copy_(display_, window_, part.left, windowHeight - part.bottom, part.Width(), part.Height());
}

} // namespace platform
