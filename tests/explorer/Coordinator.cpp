#include "explorer/Coordinator.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

StateKind KindFrom(const std::string& text)
{
    if (text == "escaped") return StateKind::Escaped;
    if (text == "lost") return StateKind::Lost;
    if (text == "menu") return StateKind::Menu;
    return StateKind::Playing;
}

} // namespace

Coordinator::Coordinator(const Options& options)
    : options_(options),
      start_(std::chrono::steady_clock::now()),
      tokens_(options.jobs)
{}

bool Coordinator::Listen(const std::string& address)
{
    listenFd_ = ExplorerLink::Listen(address);
    return listenFd_ >= 0;
}

double Coordinator::Elapsed() const
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

bool Coordinator::PastDeadline() const
{
    return options_.seconds > 0 && Elapsed() >= options_.seconds;
}

void Coordinator::Serve(pid_t first)
{
    bool firstRuns = true;
    while (firstRuns || !clients_.empty()) {
        std::vector<pollfd> fds = {{listenFd_, POLLIN, 0}};
        for (const auto& [fd, client] : clients_)
            fds.push_back({fd, POLLIN, 0});
        if (::poll(fds.data(), fds.size(), 100) < 0) continue;
        if (fds[0].revents & POLLIN) {
            const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd >= 0) clients_.emplace(fd, Client{ExplorerLink(fd)});
        }
        for (std::size_t i = 1; i < fds.size(); ++i) {
            if (fds[i].revents == 0) continue;
            auto found = clients_.find(fds[i].fd);
            if (found == clients_.end() || Handle(found->second)) continue;
            Release(found->second);
            std::erase(waiting_, fds[i].fd);
            clients_.erase(found);
        }
        if (firstRuns && ::waitpid(first, nullptr, WNOHANG) == first) firstRuns = false;
    }
    ::close(listenFd_);
}

bool Coordinator::Handle(Client& client)
{
    std::vector<std::string> fields;
    if (!client.link.Receive(&fields) || fields.empty()) return false;
    const std::string& request = fields[0];
    if (request == "run") {
        Run(client);
    } else if (request == "report") {
        Report(client, fields);
    } else if (request == "spare") {
        client.link.Send({clients_.size() < options_.spareProcesses && !PastDeadline() ? "yes" : "no"});
    } else if (request == "done" && fields.size() == 3) {
        if (fields[2] == "1") graph_.MarkExpanded(std::stoul(fields[1]), Elapsed());
    } else if (request == "finding" && fields.size() == 6) {
        findings_.push_back({fields[1], std::stoul(fields[2]), fields[3], fields[4], fields[5]});
    }
    return true;
}

void Coordinator::Run(Client& client)
{
    if (PastDeadline()) {
        client.link.Send({"stop"});
    } else if (tokens_ > 0) {
        --tokens_;
        client.holdsToken = true;
        client.link.Send({"go"});
    } else {
        waiting_.push_back(client.link.Fd());
    }
}

void Coordinator::Release(Client& client)
{
    if (!client.holdsToken) return;
    client.holdsToken = false;
    ++tokens_;
    while (tokens_ > 0 && !waiting_.empty()) {
        Client& next = clients_.at(waiting_.front());
        waiting_.pop_front();
        Run(next);
    }
}

// report, parent ("" for the first state), label, commands, key, kind, expectations
void Coordinator::Report(Client& client, const std::vector<std::string>& fields)
{
    Release(client);
    if (fields.size() != 7) {
        client.link.Send({"stop", "0"});
        return;
    }
    StoryGraph::State state;
    if (!fields[1].empty()) {
        state.parent = std::stoul(fields[1]);
        state.depth = graph_.At(*state.parent).depth + 1;
    }
    state.label = fields[2];
    state.action = fields[3];
    state.key = fields[4];
    state.kind = KindFrom(fields[5]);
    state.expectations = fields[6];
    state.foundAt = Elapsed();
    const bool playing = state.kind == StateKind::Playing;
    const std::size_t depth = state.depth;
    const auto [id, added] = graph_.Add(std::move(state));
    if (!fields[1].empty()) {
        const std::size_t from = std::stoul(fields[1]);
        graph_.AddEdge(from, id, fields[2]);
        // Saving and loading again must change nothing that counts.
        if (fields[2] == "save and load" && id != from)
            findings_.push_back({"save and load changed the state", from, fields[2], fields[3], graph_.At(id).key});
    }
    const std::string number = std::to_string(id);
    if (!added)
        client.link.Send({"known", number});
    else if (playing && !PastDeadline() && depth < options_.maxDepth)
        client.link.Send({"new", number});
    else
        client.link.Send({"stop", number});
}
