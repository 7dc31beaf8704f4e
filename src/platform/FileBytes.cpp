#include "platform/FileBytes.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include <sys/stat.h>

namespace platform {

Result ReadFileBytes(const std::string& path, std::size_t maxBytes, std::vector<std::uint8_t>* bytes,
                     std::string* error)
{
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) return Fail(error, std::string("cannot open: ") + std::strerror(errno));
    bytes->clear();
    // One read into a buffer of the file's size: growing it chunk by chunk copied a large
    // background several times over on every room change. The size is only a hint (the file
    // may change under us), so the read still goes on until the end.
    struct stat info {};
    if (fstat(fileno(file.get()), &info) == 0 && info.st_size > 0 &&
        static_cast<std::uint64_t>(info.st_size) <= maxBytes)
        bytes->reserve(static_cast<std::size_t>(info.st_size) + 1);
    std::size_t n;
    do {
        if (bytes->capacity() == bytes->size()) bytes->reserve(bytes->size() + 65536);
        const std::size_t used = bytes->size();
        bytes->resize(bytes->capacity());
        n = std::fread(bytes->data() + used, 1, bytes->size() - used, file.get());
        bytes->resize(used + n);
        if (bytes->size() > maxBytes) return Fail(error, "file too large");
    } while (n > 0);
    if (std::ferror(file.get())) return Fail(error, "read error");
    return kOk;
}

} // namespace platform
