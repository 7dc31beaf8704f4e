/*
 * Replaces a file by way of a temporary one, keeping the first errno so that later cleanup calls
 * cannot overwrite the reported cause.
 */
#include "platform/AtomicFile.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace platform {

bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string* error)
{
    const std::string temporary = path + ".tmp";
    std::FILE* f = std::fopen(temporary.c_str(), "wb");
    if (!f) {
        if (error) *error = "cannot create " + temporary + ": " + std::strerror(errno);
        return false;
    }
    int failure = 0;
    // The order matters: fflush hands the buffered bytes to the system before fsync forces them to
    // disk.
    if (std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size() || std::fflush(f) != 0 ||
        ::fsync(::fileno(f)) != 0) {
        failure = errno;
    }
    // Closes even after a failure, and must succeed before the rename may happen.
    if (std::fclose(f) != 0 && failure == 0) failure = errno;
    if (failure == 0 && std::rename(temporary.c_str(), path.c_str()) != 0) failure = errno;
    if (failure != 0) {
        std::remove(temporary.c_str());
        if (error) *error = "cannot write " + path + ": " + std::strerror(failure);
        return false;
    }
    return true;
}

} // namespace platform
