#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace platform {
namespace {

// As many links as the kernel itself follows before it calls it a loop.
constexpr int kMostLinks = 40;
constexpr mode_t kNewFileMode = 0666; // less the umask, as any file the player makes

std::string Reason(const std::string& what, int error)
{
    return what + ": " + std::strerror(error);
}

// The file a write to `path` really replaces, following links (a dangling one names the file to
// make), with the mode to give it; false with `error` when that is not a regular file.
bool ResolveTarget(const std::string& path, std::string* target, mode_t* mode, std::string* error)
{
    std::filesystem::path current(path);
    for (int hop = 0; hop <= kMostLinks; ++hop) {
        struct stat info {};
        if (::lstat(current.c_str(), &info) != 0) {
            if (errno != ENOENT) return (*error = Reason("cannot write " + current.string(), errno), false);
            *target = current.string();
            *mode = kNewFileMode;
            return true;
        }
        if (S_ISREG(info.st_mode)) {
            *target = current.string();
            *mode = info.st_mode & 07777;
            return true;
        }
        if (!S_ISLNK(info.st_mode)) {
            *error = current.string() + (S_ISDIR(info.st_mode) ? " is a directory" : " is not a regular file") +
                     ", and is left as it is";
            return false;
        }
        std::error_code failure;
        const std::filesystem::path link = std::filesystem::read_symlink(current, failure);
        if (failure) return (*error = "cannot follow " + current.string() + ": " + failure.message(), false);
        current = link.is_absolute() ? link : current.parent_path() / link;
    }
    *error = Reason("cannot write " + path, ELOOP);
    return false;
}

bool WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// The rename itself reaches the disk only with its directory.
void SyncDirectoryOf(const std::string& file)
{
    const std::filesystem::path directory = std::filesystem::path(file).parent_path();
    const int fd = ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string* error)
{
    std::string ignored;
    if (error == nullptr) error = &ignored;
    std::string target;
    mode_t mode = kNewFileMode;
    if (!ResolveTarget(path, &target, &mode, error)) return false;
    const std::string temporary = target + ".tmp";
    // Whatever stands under the temporary's name was left by a write that was killed (or put
    // there by someone else): the name is removed, never followed or written through.
    if (::unlink(temporary.c_str()) != 0 && errno != ENOENT) {
        *error = Reason("cannot clear " + temporary, errno);
        return false;
    }
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd < 0) {
        *error = Reason("cannot create " + temporary, errno);
        return false;
    }
    int failure = 0;
    errno = 0;
    // The replaced file keeps its permissions (a private settings file stays private).
    if ((mode != kNewFileMode && ::fchmod(fd, mode) != 0) || !WriteAll(fd, bytes) || ::fsync(fd) != 0)
        failure = errno != 0 ? errno : EIO;
    if (::close(fd) != 0 && failure == 0) failure = errno;
    if (failure == 0 && std::rename(temporary.c_str(), target.c_str()) != 0) failure = errno;
    if (failure != 0) {
        ::unlink(temporary.c_str());
        *error = Reason("cannot write " + target, failure);
        return false;
    }
    SyncDirectoryOf(target);
    return true;
}

} // namespace platform
