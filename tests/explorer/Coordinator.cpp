/*
 * Serves many game processes from one poll loop and decides which reached state is played on next.
 * A request arrives in Serve, goes through Handle to its handler, and after the round of messages
 * Schedule hands out work. Two limits run side by side: tokens_ bounds the processes playing an
 * action, expanding_ the states being explored or replayed. A client's role records what must be
 * undone when its connection closes, so role, queue, anchors and expanding_ have to change
 * together. Listen must succeed before Serve.
 */
#include "explorer/Coordinator.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

namespace {

// Takes the words that KindName in ForkExplorer.cpp sends, so the two must change together; any
// other text, including "playing", counts as Playing.
StateKind KindFrom(const std::string& text)
{
    if (text == "escaped") return StateKind::Escaped;
    if (text == "lost") return StateKind::Lost;
    if (text == "menu") return StateKind::Menu;
    return StateKind::Playing;
}

// The words of a key from the one after the marker to the next marker, or its end.
std::set<std::string> Words(const std::string& key, const std::string& from, const std::string& to)
{
    const std::size_t start = key.find(from);
    if (start == std::string::npos) return {};
    const std::size_t end = to.empty() ? std::string::npos : key.find(to, start);
    // For " flags a b puzzles" the first marker starts at 0 and is 7 long, the second starts at
    // 10, so 3 characters are taken: "a b". Without the second marker the rest of the key is
    // taken.
    std::istringstream text(
        key.substr(start + from.size(), end == std::string::npos ? end : end - start - from.size()));
    std::set<std::string> words;
    for (std::string word; text >> word;)
        words.insert(word);
    return words;
}

std::string RoomOf(const std::string& key)
{
    return key.substr(0, key.find(" camera "));
}

} // namespace

Coordinator::Coordinator(const Options& options)
    : options_(options),
      start_(std::chrono::steady_clock::now()),
      tokens_(options.jobs),
      queue_(options.mostWaiting)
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

// Adds three counts: rooms, flags set now but not at first, and puzzle steps. With 2 rooms, flags
// "a b" against "a", and "(step 3 total 1" in the key it gives 2 + 1 + 3 = 6. A flag that was set
// at first and has since gone adds nothing.
int Coordinator::Progress(const std::string& key, const std::string& first, std::size_t roomsSeen)
{
    int progress = static_cast<int>(roomsSeen);
    const std::set<std::string> now = Words(key, " flags ", " puzzles"), then = Words(first, " flags ", " puzzles");
    for (const std::string& flag : now)
        progress += then.contains(flag) ? 0 : 1;
    // How far a script's puzzle got is its "step" or "progress": "(step 3 total 1 ...)".
    for (const char* word : {"(step ", "(progress "})
        for (std::size_t at = key.find(word); at != std::string::npos; at = key.find(word, at + 1))
            progress += std::atoi(key.c_str() + at + std::strlen(word));
    return progress;
}

void Coordinator::Serve(pid_t first)
{
    bool firstRuns = true;
    while (firstRuns || !clients_.empty()) {
        std::vector<pollfd> fds = {{listenFd_, POLLIN, 0}};
        for (const auto& [fd, client] : clients_)
            fds.push_back({fd, POLLIN, 0});
        // The 100 ms timeout keeps the deadline, the progress line and the reaping of children
        // going while no process sends anything.
        if (::poll(fds.data(), fds.size(), 100) < 0) continue;
        if (fds[0].revents & POLLIN) {
            // Accepted before the departed clients below are closed, so the new descriptor cannot
            // repeat a number in fds. The new client is first polled in the next turn.
            const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd >= 0) clients_.emplace(fd, Client{ExplorerLink(fd)});
            figures_.mostProcesses = std::max(figures_.mostProcesses, clients_.size());
        }
        for (std::size_t i = 1; i < fds.size(); ++i) {
            // poll sets hang-ups and errors in revents without being asked, so a closed connection
            // also gets to Handle, where Receive fails.
            if (fds[i].revents == 0) continue;
            auto found = clients_.find(fds[i].fd);
            if (found == clients_.end() || Handle(found->second)) continue;
            // Gone needs the client still in clients_, and the descriptor must leave waiting_
            // along with it, because Release looks up waiting descriptors with at(). Erasing the
            // client closes its socket.
            Gone(found->second);
            std::erase(waiting_, fds[i].fd);
            clients_.erase(found);
        }
        Schedule();
        PrintProgress();
        // Waiting processes outlive the parents that forked them; this process adopts them.
        for (pid_t pid; (pid = ::waitpid(-1, nullptr, WNOHANG)) > 0;)
            if (pid == first) firstRuns = false;
    }
    ::close(listenFd_);
}

void Coordinator::PrintProgress()
{
    if (Elapsed() < printedAt_ + kPrintSeconds) return;
    printedAt_ = Elapsed();
    std::fprintf(stderr, "story_explorer: %.0f s, %zu states, %zu edges, %zu queued, %zu waiting, %zu replayed\n",
                 printedAt_, graph_.States().size(), graph_.Edges().size(), queue_.Size(), queue_.Waiting(),
                 figures_.replays);
}

// Only a failed or empty receive ends the connection; a request that is unknown or, where the
// count is checked here, has the wrong number of fields is ignored.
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
        client.link.Send({tokens_ > 0 && !PastDeadline() ? "yes" : "no"});
    } else if (request == "done" && fields.size() == 3) {
        Done(client, fields);
    } else if (request == "replaying" && fields.size() == 2) {
        client.role = Client::Role::Replaying;
        client.state = std::stoul(fields[1]);
    } else if (request == "replayed" && fields.size() == 3) {
        Replayed(client, fields);
    } else if (request == "finding" && fields.size() == 6) {
        findings_.push_back({fields[1], std::stoul(fields[2]), fields[3], fields[4], fields[5]});
    }
    return true;
}

// With no token free nothing is sent: the client stays blocked in Ask until Release reaches it, in
// the order of asking.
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

// Does nothing for a client without a token, so Report, Replayed and Gone may call it freely. Past
// the deadline Run answers "stop" without taking a token, so the loop then empties waiting_ in one
// go.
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

// The role changes with the order: after an "exit" it is Playing, so Gone has no role left to undo
// when the connection closes.
void Coordinator::Tell(Client& client, Client::Role role, const std::vector<std::string>& fields)
{
    client.role = role;
    client.link.Send(fields);
}

void Coordinator::Gone(Client& client)
{
    Release(client);
    const int fd = client.link.Fd();
    if (anchor_ == fd) anchor_.reset();
    switch (client.role) {
        case Client::Role::Anchor: anchors_.erase(client.state); break;
        case Client::Role::Waiting: queue_.Lost(fd); break;
        case Client::Role::Expanding: --expanding_; break; // its state stays not fully explored
        case Client::Role::Replaying:
            --expanding_;
            findings_.push_back({"a replay broke off", client.state, "replay", "", graph_.At(client.state).key});
            break;
        case Client::Role::Playing: break;
    }
}

// report, parent ("" for the first state), label, commands, key, kind, expectations
void Coordinator::Report(Client& client, const std::vector<std::string>& fields)
{
    // The action has been played, so its token can serve another process. Try sends a short report
    // after a failed action for this effect alone.
    Release(client);
    if (fields.size() != 7) {
        client.link.Send({"stop", "0"});
        return;
    }
    StoryGraph::State state;
    std::set<std::string> rooms = {RoomOf(fields[4])};
    if (!fields[1].empty()) {
        state.parent = std::stoul(fields[1]);
        state.depth = graph_.At(*state.parent).depth + 1;
        rooms.insert(rooms_[*state.parent].begin(), rooms_[*state.parent].end());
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
    // rooms_ grows only with the graph, which keeps its index equal to the state's id; a state
    // reached again keeps the rooms of its first way.
    if (added) rooms_.push_back(std::move(rooms));
    if (!fields[1].empty()) {
        const std::size_t from = std::stoul(fields[1]);
        graph_.AddEdge(from, id, fields[2]);
        // Saving and loading again must change nothing that counts.
        if (fields[2] == "save and load" && id != from)
            findings_.push_back({"save and load changed the state", from, fields[2], fields[3], graph_.At(id).key});
    }
    const std::string number = std::to_string(id);
    if (!added) {
        // The sender ends on "known" and "stop"; only "new" makes it stay with the state and wait
        // for orders.
        client.link.Send({"known", number});
    } else if (playing && !PastDeadline() && depth < options_.maxDepth) {
        client.state = id;
        Tell(client, Client::Role::Waiting, {"new", number});
        const int progress = Progress(graph_.At(id).key, graph_.At(0).key, rooms_[id].size());
        queue_.Add(id, progress, depth, client.link.Fd());
        figures_.mostWaiting = std::max(figures_.mostWaiting, queue_.Waiting());
    } else {
        client.link.Send({"stop", number});
    }
}

// replayed, state, key
void Coordinator::Replayed(Client& client, const std::vector<std::string>& fields)
{
    Release(client);
    const std::size_t state = std::stoul(fields[1]);
    client.state = state;
    if (fields[2] == graph_.At(state).key) {
        Tell(client, Client::Role::Expanding, {"expand"});
        return;
    }
    // The game went another way on the same inputs: the walkthroughs written could not be trusted.
    findings_.push_back({"a replay from New Game reached another state", state, "replay", "", fields[2]});
    // The matching case above goes on counting in expanding_ until Done; this one ends here, and
    // the Playing role keeps Gone from subtracting it again.
    --expanding_;
    Tell(client, Client::Role::Playing, {"exit"});
}

// done, state, "1" when every action was tried
void Coordinator::Done(Client& client, const std::vector<std::string>& fields)
{
    if (fields[2] == "1") graph_.MarkExpanded(std::stoul(fields[1]), Elapsed());
    --expanding_;
    // The first process stays at New Game, to replay the states let go; others stay while there
    // is room, to replay what was found from them.
    if (client.state == 0) {
        anchor_ = client.link.Fd();
        client.role = Client::Role::Anchor;
    } else if (queue_.Waiting() + anchors_.size() < options_.mostWaiting) {
        anchors_[client.state] = client.link.Fd();
        anchorAge_.push_back(client.state);
        client.role = Client::Role::Anchor;
    } else {
        Tell(client, Client::Role::Playing, {"exit"});
    }
}

std::pair<int, std::string> Coordinator::WayFromAnchor(std::size_t state) const
{
    const std::vector<std::size_t> path = graph_.PathTo(state);
    std::size_t from = 0;
    int fd = *anchor_;
    // Goes back from the state before the target and stops short of index 0, which anchor_ stands
    // for. With 5 states on the path it looks at 3, 2, 1; an anchor at 2 leaves the actions of 3
    // and 4 to play.
    for (std::size_t i = path.size() - 1; i-- > 1;) {
        if (const auto found = anchors_.find(path[i]); found != anchors_.end()) {
            from = i;
            fd = found->second;
            break;
        }
    }
    std::string commands;
    for (std::size_t i = from + 1; i < path.size(); ++i)
        commands += graph_.At(path[i]).action;
    return {fd, commands};
}

void Coordinator::Expand(const SearchQueue::Next& next)
{
    // Counted before the order goes out, and for replays too; Done, Replayed or Gone takes it off
    // again.
    ++expanding_;
    if (next.process) {
        Client& client = clients_.at(*next.process);
        Tell(client, Client::Role::Expanding, {"expand"});
        return;
    }
    ++figures_.replays;
    const auto [fd, commands] = WayFromAnchor(next.state);
    // The anchor keeps its role, because it forks a process for the replay, and that one connects
    // by itself and sends "replaying".
    clients_.at(fd).link.Send({"replay", std::to_string(next.state), commands});
}

void Coordinator::Schedule()
{
    if (PastDeadline())
        for (const int fd : queue_.Clear())
            Tell(clients_.at(fd), Client::Role::Playing, {"exit"});
    while (expanding_ < options_.jobs) {
        // Most turns go to the furthest into the story, every third to the stage with the fewest.
        const SearchQueue::Order order =
            ++turns_ % kTurnsPerStageTurn == 0 ? SearchQueue::Order::FewestTurns : SearchQueue::Order::Furthest;
        const std::optional<SearchQueue::Next> next = queue_.Take(order);
        if (!next) break;
        if (!next->process && !anchor_) {
            // Nothing to replay it from yet: the first state is still being played on.
            queue_.PutBack(*next);
            break;
        }
        Expand(*next);
    }
    // The oldest anchors go first: a waiting state costs a replay to make again.
    while (!anchorAge_.empty() && queue_.Waiting() + anchors_.size() > options_.mostWaiting) {
        // With a limit of 400, 398 waiting and 5 anchors make 403, so the three oldest anchors
        // leave. The process at New Game is in anchor_, outside this count. A state whose anchor
        // has already gone is skipped.
        const auto found = anchors_.find(anchorAge_.front());
        anchorAge_.pop_front();
        if (found == anchors_.end()) continue;
        Tell(clients_.at(found->second), Client::Role::Playing, {"exit"});
        anchors_.erase(found);
    }
    while (const std::optional<int> fd = queue_.Evict()) {
        ++figures_.evictions;
        Tell(clients_.at(*fd), Client::Role::Playing, {"exit"});
    }
    // Nothing waits and nothing is played on: the search is over.
    if (anchor_ && queue_.Empty() && expanding_ == 0) {
        // These exits let the remaining processes close their connections, which Serve waits for.
        // Resetting anchor_ keeps this block from running again.
        Tell(clients_.at(*anchor_), Client::Role::Playing, {"exit"});
        anchor_.reset();
        for (const auto& [state, fd] : anchors_)
            Tell(clients_.at(fd), Client::Role::Playing, {"exit"});
        anchors_.clear();
    }
}
