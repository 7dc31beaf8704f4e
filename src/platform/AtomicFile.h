#pragma once

#include <string>
#include <string_view>

namespace platform {

// Writes the bytes beside the file, flushes them to the disk and renames them over it, so a
// crash or a full disk leaves the old file or the new one, never half of either. False with
// `error` set when it failed; the old file is then untouched.
bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string* error);

} // namespace platform
