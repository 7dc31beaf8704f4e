#pragma once

#include <string>
#include <string_view>

namespace platform {

// Writes the bytes beside the file, flushes them to the disk and renames them over it, so a
// crash or a full disk leaves the old file or the new one, never half of either. A symbolic
// link is followed and its target replaced (the link stays a link); anything but a regular file
// at the end of it (a device, a FIFO, a directory) is refused and left alone. The temporary a
// killed write left behind is cleared by the next write. False with `error` set when it failed;
// the old file is then untouched.
bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string* error);

} // namespace platform
