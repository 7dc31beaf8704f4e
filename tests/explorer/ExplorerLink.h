#pragma once

#include <string>
#include <vector>

// One connection to the explorer's coordinator: whole messages of text fields, over a local
// socket of the abstract namespace. Each process of the search opens its own.
class ExplorerLink {
public:
    ExplorerLink() = default;
    explicit ExplorerLink(int fd)
        : fd_(fd)
    {}
    ~ExplorerLink();
    ExplorerLink(const ExplorerLink&) = delete;
    ExplorerLink& operator=(const ExplorerLink&) = delete;
    ExplorerLink(ExplorerLink&& other) noexcept;
    ExplorerLink& operator=(ExplorerLink&& other) noexcept;

    // A listening socket at the address, or -1.
    static int Listen(const std::string& address);
    // Lets go of any connection it had (a forked child's copy of its parent's) and opens its own.
    bool Connect(const std::string& address);
    bool Send(const std::vector<std::string>& fields) const;
    // False when the other side has gone.
    bool Receive(std::vector<std::string>* fields) const;
    // One message out, its answer back.
    std::vector<std::string> Ask(const std::vector<std::string>& fields) const;
    int Fd() const { return fd_; }

private:
    void Close();

    int fd_ = -1;
};
