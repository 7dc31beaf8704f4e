/*
 * Carries lists of strings as single packets over a local socket: Send joins the fields with a
 * separator, Receive splits them again, and Ask pairs the two. The object owns its descriptor, and
 * -1 means none. The socket type keeps packet boundaries, so one Send is matched by one Receive.
 */
#include "explorer/ExplorerLink.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>
#include <utility>

namespace {

// No field may contain this character, since nothing escapes it.
constexpr char kSeparator = '\x1f';
constexpr std::size_t kLargestMessage = 1 << 16;

// An abstract address: a leading NUL, no file.
socklen_t AddressOf(const std::string& name, sockaddr_un* address)
{
    std::memset(address, 0, sizeof(*address));
    address->sun_family = AF_UNIX;
    const std::size_t length = std::min(name.size(), sizeof(address->sun_path) - 1);
    std::memcpy(address->sun_path + 1, name.data(), length);
    // The length counts the leading NUL and the name, since an abstract name is its exact bytes:
    // "story" gives the offset plus 6. Names longer than sun_path allows are cut above.
    return static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + length);
}

} // namespace

ExplorerLink::~ExplorerLink()
{
    Close();
}

ExplorerLink::ExplorerLink(ExplorerLink&& other) noexcept
    : fd_(std::exchange(other.fd_, -1))
{}

ExplorerLink& ExplorerLink::operator=(ExplorerLink&& other) noexcept
{
    if (this != &other) {
        Close();
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

void ExplorerLink::Close()
{
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

int ExplorerLink::Listen(const std::string& name)
{
    const int fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    sockaddr_un address;
    const socklen_t length = AddressOf(name, &address);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(fd, 128) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool ExplorerLink::Connect(const std::string& name)
{
    Close();
    fd_ = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
    if (fd_ < 0) return false;
    sockaddr_un address;
    const socklen_t length = AddressOf(name, &address);
    return ::connect(fd_, reinterpret_cast<sockaddr*>(&address), length) == 0;
}

bool ExplorerLink::Send(const std::vector<std::string>& fields) const
{
    std::string message;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i != 0) message += kSeparator;
        message += fields[i];
    }
    // MSG_NOSIGNAL turns a closed peer into a false result instead of a SIGPIPE that would by
    // default end the process.
    return ::send(fd_, message.data(), message.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(message.size());
}

bool ExplorerLink::Receive(std::vector<std::string>* fields) const
{
    std::string buffer(kLargestMessage, '\0');
    const ssize_t got = ::recv(fd_, buffer.data(), buffer.size(), 0);
    if (got <= 0) return false;
    buffer.resize(static_cast<std::size_t>(got));
    fields->clear();
    std::size_t start = 0;
    // Empty fields are kept, at the end too, so the first state's empty parent still leaves a
    // report at seven fields.
    for (std::size_t end; (end = buffer.find(kSeparator, start)) != std::string::npos; start = end + 1)
        fields->push_back(buffer.substr(start, end - start));
    fields->push_back(buffer.substr(start));
    return true;
}

std::vector<std::string> ExplorerLink::Ask(const std::vector<std::string>& fields) const
{
    std::vector<std::string> answer;
    if (!Send(fields) || !Receive(&answer)) answer.clear();
    return answer;
}
