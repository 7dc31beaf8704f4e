/*
 * Searches the name for three case-sensitive marks, so text around a mark does not matter.
 */
#include "platform/RendererKind.h"

namespace platform {

bool IsSoftwareRendererName(std::string_view renderer)
{
    for (std::string_view mark : {"llvmpipe", "softpipe", "Software"})
        if (renderer.find(mark) != std::string_view::npos) return true;
    return false;
}

} // namespace platform
