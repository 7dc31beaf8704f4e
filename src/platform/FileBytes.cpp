#include "platform/FileBytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {
namespace {

std::string KindOf(mode_t mode)
{
    if (S_ISREG(mode)) return {};
    if (S_ISDIR(mode)) return "is a directory, not a file";
    if (S_ISFIFO(mode)) return "is a FIFO, not a file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device, not a file";
    if (S_ISSOCK(mode)) return "is a socket, not a file";
    return "is not a regular file";
}

class Descriptor {
public:
    explicit Descriptor(int fd)
        : fd_(fd)
    {}
    ~Descriptor()
    {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd_; }

private:
    int fd_;
};

template <typename Buffer>
Result ReadInto(const std::string& path, std::size_t maxBytes, Buffer* bytes, std::string* error)
{
    const Descriptor file(OpenRegularFile(path, error));
    if (file.Get() < 0) return kNotFound;
    bytes->clear();
    // One read into a buffer of the file's size: growing it chunk by chunk copied a large
    // background several times over on every room change. The size is only a hint (the file
    // may change under us), so the read still goes on until the end.
    struct stat info {};
    if (::fstat(file.Get(), &info) == 0 && info.st_size > 0 && static_cast<std::uint64_t>(info.st_size) <= maxBytes)
        bytes->reserve(static_cast<std::size_t>(info.st_size) + 1);
    for (;;) {
        if (bytes->capacity() == bytes->size()) bytes->reserve(bytes->size() + 65536);
        const std::size_t used = bytes->size();
        bytes->resize(bytes->capacity());
        const ssize_t n = ::read(file.Get(), bytes->data() + used, bytes->size() - used);
        const int readError = errno;
        bytes->resize(used + (n > 0 ? static_cast<std::size_t>(n) : 0));
        if (n < 0 && readError == EINTR) continue;
        if (n < 0) return Fail(error, std::string("read error: ") + std::strerror(readError));
        if (bytes->size() > maxBytes) return Fail(error, "file larger than the limit");
        if (n == 0) return kOk;
    }
}

} // namespace

std::string NotARegularFile(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return std::string("cannot open: ") + std::strerror(errno);
    return KindOf(info.st_mode);
}

int OpenRegularFile(const std::string& path, std::string* error)
{
    // A device is not even opened (opening one can act on it). Non-blocking, so that a FIFO put
    // in the file's place after that look returns at once; the status of what was opened decides.
    if (std::string why = NotARegularFile(path); !why.empty()) {
        Fail(error, why);
        return -1;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        Fail(error, std::string("cannot open: ") + std::strerror(errno));
        return -1;
    }
    struct stat info {};
    std::string why =
        ::fstat(fd, &info) != 0 ? std::string("cannot open: ") + std::strerror(errno) : KindOf(info.st_mode);
    // Reads of a regular file never block; the flag only mattered for the open.
    if (why.empty() && ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0)
        why = std::string("cannot open: ") + std::strerror(errno);
    if (!why.empty()) {
        ::close(fd);
        Fail(error, why);
        return -1;
    }
    return fd;
}

Result ReadFileBytes(const std::string& path, std::size_t maxBytes, std::vector<std::uint8_t>* bytes,
                     std::string* error)
{
    return ReadInto(path, maxBytes, bytes, error);
}

Result ReadFileText(const std::string& path, std::size_t maxBytes, std::string* text, std::string* error)
{
    return ReadInto(path, maxBytes, text, error);
}

} // namespace platform
