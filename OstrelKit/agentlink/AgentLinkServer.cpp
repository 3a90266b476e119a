#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <list>
#include <mutex>
#include <system_error>
#include <vector>

#include "OstrelKit/agentlink/AgentLink.h"
#include "OstrelKit/agentlink/LinkWire.h"
#include "OstrelKit/platform/Tasks.h"

namespace ostrel::AgentLink {

namespace fs = std::filesystem;

namespace {

using LinkClock = std::chrono::steady_clock;

// The retryable code: the request was not looked at, so sending it again is safe.
constexpr const char* kBusyReply =
    R"({"ok":false,"code":"BUSY","error":"Trevanta is answering too many requests at once: try again in a moment."})";

std::string errnoText(int number) { return std::error_code(number, std::generic_category()).message(); }

std::string mebibytes(size_t bytes) {
    return bytes % (size_t(1) << 20) == 0 ? std::to_string(bytes >> 20) + " MiB" : std::to_string(bytes) + " bytes";
}

std::string tooLargeReply(size_t limit) {
    return nlohmann::json{{"ok", false},
                          {"code", "TOO_LARGE"},
                          {"error", "The request is larger than the link's limit of " + mebibytes(limit) +
                                        ", so it wasn't read. Send less in one request."}}
        .dump();
}

std::string timedOutReply(int seconds) {
    return nlohmann::json{{"ok", false},
                          {"code", "TIMED_OUT"},
                          {"error", "The request line didn't arrive whole within " + std::to_string(seconds) +
                                        " s, so it wasn't read. Send the whole line at once."}}
        .dump();
}

// Whether the request line asks for progress lines before its reply.
bool asksForProgress(const std::string& line) {
    // A cheap look first: most lines never mention it.
    if (line.find("\"progress\"") == std::string::npos) return false;
    const auto parsed = nlohmann::json::parse(line, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) return false;
    const auto it = parsed.find("progress");
    return it != parsed.end() && it->is_boolean() && it->get<bool>();
}

// Report lines a connection keeps for a reader that lags; past them further
// reports are dropped, never the reply.
constexpr size_t kMostQueued = size_t(1) << 20;

struct Connection;

// The connections with bytes waiting for the listener thread to write them.
struct Outbox {
    std::mutex handing;
    std::vector<std::shared_ptr<Connection>> toWrite;  // under `handing`
    // Wakes the listener when bytes are waiting.
    const int kick = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    Outbox() = default;
    ~Outbox() {
        if (kick >= 0) ::close(kick);
    }
    Outbox(const Outbox&) = delete;
    Outbox& operator=(const Outbox&) = delete;
};

}  // namespace

// The server's worker pool, the count of open connections and the outbox.
// Connections hold the count and the outbox, never the pool: the last holder
// of the pool joins its threads, which a worker letting go of a connection
// cannot do to itself.
struct Server::Core {
    WorkerPool workers;
    std::shared_ptr<std::atomic<size_t>> open = std::make_shared<std::atomic<size_t>>(0);
    std::shared_ptr<Outbox> outbox = std::make_shared<Outbox>();
    explicit Core(unsigned threads) : workers(threads, WorkerPool::Priority::interface) {}
};

namespace {

// One connection past its line; closed when its last holder lets go. Its
// bytes are written by the listener thread alone, as the socket takes them,
// so no thread ever waits on a reader that is slow or stopped.
struct Connection {
    int fd;
    std::shared_ptr<std::atomic<size_t>> open;
    std::weak_ptr<Outbox> outbox;
    std::mutex writing;
    bool answered = false;  // under `writing`
    bool done = false;      // under `writing`: nothing more is written
    bool handed = false;    // under `writing`: with the listener
    std::string out;        // under `writing`: bytes not yet taken, from `taken` on
    size_t taken = 0;       // under `writing`
    std::atomic<bool> counted{true};
    Connection(int descriptor, std::shared_ptr<std::atomic<size_t>> count, std::weak_ptr<Outbox> box)
        : fd(descriptor), open(std::move(count)), outbox(std::move(box)) {}
    ~Connection() {
        countOut();
        ::close(fd);
    }
    // Counted out before the peer can see its reply, so it may come again at once.
    void countOut() {
        if (counted.exchange(false)) open->fetch_sub(1);
    }
};

// Queues a line for the listener to write: the one reply, or a report before
// it. Later replies and reports after the reply are dropped.
void queueLine(const std::shared_ptr<Connection>& connection, std::string_view bytes, bool reply) {
    std::shared_ptr<Outbox> box;
    {
        std::lock_guard hold(connection->writing);
        if (connection->answered || connection->done) return;
        if (reply) {
            connection->answered = true;
            connection->countOut();
        } else if (connection->out.size() - connection->taken > kMostQueued) {
            return;
        }
        connection->out.append(bytes);
        connection->out.push_back('\n');
        if (connection->handed) return;
        box = connection->outbox.lock();
        if (!box) return;
        connection->handed = true;
    }
    {
        std::lock_guard hold(box->handing);
        box->toWrite.push_back(connection);
    }
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t woken = ::write(box->kick, &one, sizeof one);
}

void writeReply(const std::shared_ptr<Connection>& connection, const std::string& bytes) {
    queueLine(connection, bytes, true);
}

// False once the client has gone: its request's work stays done.
bool writeProgress(const std::shared_ptr<Connection>& connection, const std::string& bytes) {
    queueLine(connection, bytes, false);
    std::lock_guard hold(connection->writing);
    return !connection->done;
}

enum class Flush : unsigned char { more, finished };

// On the listener thread: writes what the socket takes now. Finished once the
// reply is out whole or the reader has gone; `took` says whether any byte went.
Flush flush(Connection& c, bool& took) {
    std::lock_guard hold(c.writing);
    took = false;
    while (!c.done && c.taken < c.out.size()) {
        const ssize_t n = ::send(c.fd, c.out.data() + c.taken, c.out.size() - c.taken, MSG_DONTWAIT | MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return Flush::more;
        if (n <= 0) {
            // The client has gone: its request's work stays done.
            c.done = true;
            break;
        }
        c.taken += size_t(n);
        took = true;
    }
    c.out.clear();
    c.out.shrink_to_fit();
    c.taken = 0;
    c.handed = false;
    if (c.answered || c.done) {
        // Closed for the client at once, though the handler may hold the
        // connection a while yet: the reply is its last line.
        c.done = true;
        ::shutdown(c.fd, SHUT_RDWR);
    }
    return Flush::finished;
}

// On the listener thread: a reader that took nothing in its time loses its connection.
void giveUp(Connection& c) {
    std::lock_guard hold(c.writing);
    c.done = true;
    c.handed = false;
    c.out.clear();
    c.out.shrink_to_fit();
    c.taken = 0;
    c.countOut();
    ::shutdown(c.fd, SHUT_RDWR);
}

void serve(std::shared_ptr<Connection> connection, const Server::ReportingHandler& handle, std::string line) {
    Server::Progress progress;
    if (asksForProgress(line))
        progress = [connection](std::string bytes) { return writeProgress(connection, bytes); };
    Server::Reply reply = [connection](std::string bytes) { writeReply(connection, bytes); };
    handle(std::move(line), std::move(reply), std::move(progress));
}

// A connection whose line is still coming, read by the listener thread.
struct PendingLine {
    int fd = -1;
    LinkClock::time_point deadline;
    std::string line;
    bool tooLong = false;  // past the limit: the rest is read and dropped
};

enum class LineRead : unsigned char { more, line, gone };

// Takes what the socket holds without waiting.
LineRead readPending(PendingLine& p, size_t limit) {
    char chunk[65536];
    for (;;) {
        const ssize_t n = ::recv(p.fd, chunk, sizeof chunk, MSG_DONTWAIT);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return LineRead::more;
        if (n <= 0) return LineRead::gone;
        const char* feed = static_cast<const char*>(std::memchr(chunk, '\n', size_t(n)));
        if (!p.tooLong) {
            p.line.append(static_cast<const char*>(chunk), feed ? feed : chunk + n);
            if (p.line.size() > limit) {
                p.tooLong = true;
                p.line.clear();
                p.line.shrink_to_fit();
            }
        }
        if (feed) return LineRead::line;
    }
}

}  // namespace

Server::Server(fs::path url, Handler handle, ServerLimits limits)
    : url_(std::move(url)),
      handle_([handle = std::move(handle)](std::string line, Reply reply, Progress) {
          handle(std::move(line), std::move(reply));
      }),
      limits_(limits) {}

Server::Server(fs::path url, ReportingHandler handle, ServerLimits limits)
    : url_(std::move(url)), handle_(std::move(handle)), limits_(limits) {}

Server::~Server() {
    stop();
    // Waits for the reads and writes under way; queued ones are dropped.
    core_.reset();
}

void Server::start() {
    if (listening()) return;
    const fs::path dir = url_.parent_path();
    if (!dir.empty()) {
        fs::create_directories(dir);
        // The default folder is the user's alone, also when an earlier run made it looser.
        if (dir.lexically_normal() == folder().lexically_normal())
            fs::permissions(dir, fs::perms::owner_all, fs::perm_options::replace);
    }
    const std::string path = url_.string();
    // A socket left by an earlier run goes; anything else stays where it is.
    struct stat existing {};
    if (::lstat(path.c_str(), &existing) == 0) {
        if (!S_ISSOCK(existing.st_mode))
            throw LinkError::failed("couldn't listen at " + path + ": something that isn't a socket is there");
        ::unlink(path.c_str());
    }
    // Not blocking: the listener takes every waiting connection in one turn.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) throw LinkError::failed("couldn't make a socket");
    try {
        const sockaddr_un record = wire::address(path);
        if (::bind(fd, reinterpret_cast<const sockaddr*>(&record), sizeof record) != 0)
            throw LinkError::failed("couldn't listen at " + path + ": " + errnoText(errno));
        struct stat bound {};
        if (::chmod(path.c_str(), 0600) != 0 || ::lstat(path.c_str(), &bound) != 0) {
            const int number = errno;
            ::unlink(path.c_str());
            throw LinkError::failed("couldn't listen at " + path + ": " + errnoText(number));
        }
        // A burst connecting at once waits in the backlog rather than being
        // refused at connect: it holds at least as many as are queued.
        const int backlog = int(std::clamp<size_t>(limits_.connections, 64, SOMAXCONN));
        if (::listen(fd, backlog) != 0) {
            const int number = errno;
            ::unlink(path.c_str());
            throw LinkError::failed("couldn't listen at " + path + ": " + errnoText(number));
        }
        device_ = bound.st_dev;
        inode_ = bound.st_ino;
        wake_ = ::eventfd(0, EFD_CLOEXEC);
        if (wake_ < 0) {
            const int number = errno;
            ::unlink(path.c_str());
            throw LinkError::failed("couldn't listen at " + path + ": " + errnoText(number));
        }
    } catch (...) {
        ::close(fd);
        throw;
    }
    fd_ = fd;
    if (!core_) core_ = std::make_shared<Core>(std::max(1u, limits_.workers));
    listener_ = std::thread([this] { listen(); });
}

void Server::stop() {
    if (!listening()) return;
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t woken = ::write(wake_, &one, sizeof one);
    listener_.join();
    ::close(fd_);
    ::close(wake_);
    fd_ = -1;
    wake_ = -1;
    // Only the file this server bound: another server may have taken the path over.
    const std::string path = url_.string();
    struct stat now {};
    if (::lstat(path.c_str(), &now) == 0 && S_ISSOCK(now.st_mode) && now.st_dev == device_ && now.st_ino == inode_)
        ::unlink(path.c_str());
}

// On the listener thread: accepts connections, reads every line still coming,
// each within its own time, and writes every reply as its socket takes it; a
// whole line goes to a worker at once.
void Server::listen() {
    const uid_t owner = limits_.peerUid.value_or(::getuid());
    const auto readTime = std::chrono::seconds(std::max(1, limits_.readSeconds));
    const auto writeTime = std::chrono::seconds(std::max(1, limits_.writeSeconds));
    // A reply being written, and when its reader last took a byte.
    struct Writing {
        std::shared_ptr<Connection> connection;
        LinkClock::time_point took;
    };
    std::list<PendingLine> pending;
    std::vector<Writing> writing;
    std::vector<pollfd> waits;
    std::vector<std::list<PendingLine>::iterator> order;

    // Past its line: counted, then answered by the handler or at once.
    auto handOver = [&](int fd, std::optional<std::string> answer, std::optional<std::string> line) {
        core_->open->fetch_add(1);
        auto connection = std::make_shared<Connection>(fd, core_->open, std::weak_ptr<Outbox>(core_->outbox));
        if (answer) return writeReply(connection, *answer);
        if (core_->open->load() > limits_.connections) return writeReply(connection, kBusyReply);
        core_->workers.post([connection, handle = handle_, line = std::move(*line)]() mutable {
            serve(connection, handle, std::move(line));
        });
    };

    // Writes what each socket takes; drops the finished and those whose reader took nothing in its time.
    auto writeAll = [&](size_t first) {
        const auto now = LinkClock::now();
        std::vector<Writing> still;
        for (size_t i = 0; i < writing.size(); ++i) {
            Writing& w = writing[i];
            bool took = false;
            if (waits[first + i].revents != 0 && flush(*w.connection, took) == Flush::finished) continue;
            if (took) w.took = now;
            if (now - w.took >= writeTime) {
                giveUp(*w.connection);
                continue;
            }
            still.push_back(std::move(w));
        }
        writing = std::move(still);
    };

    for (;;) {
        waits.clear();
        order.clear();
        waits.push_back({fd_, POLLIN, 0});
        waits.push_back({wake_, POLLIN, 0});
        waits.push_back({core_->outbox->kick, POLLIN, 0});
        int timeout = -1;
        const auto now = LinkClock::now();
        auto waitUntil = [&](LinkClock::time_point deadline) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - now).count();
            const int ms = int(std::clamp<long long>(left, 0, 1 << 30));
            timeout = timeout < 0 ? ms : std::min(timeout, ms);
        };
        for (auto it = pending.begin(); it != pending.end(); ++it) {
            waits.push_back({it->fd, POLLIN, 0});
            order.push_back(it);
            waitUntil(it->deadline);
        }
        const size_t firstWriting = waits.size();
        for (const Writing& w : writing) {
            waits.push_back({w.connection->fd, POLLOUT, 0});
            waitUntil(w.took + writeTime);
        }
        if (::poll(waits.data(), nfds_t(waits.size()), timeout) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        if (waits[1].revents) break;

        writeAll(firstWriting);
        if (waits[2].revents) {
            uint64_t count = 0;
            [[maybe_unused]] const ssize_t drained = ::read(core_->outbox->kick, &count, sizeof count);
            std::vector<std::shared_ptr<Connection>> handed;
            {
                std::lock_guard hold(core_->outbox->handing);
                handed.swap(core_->outbox->toWrite);
            }
            // Written at once as far as the socket takes it; the rest when it has room.
            for (auto& c : handed) {
                bool took = false;
                if (flush(*c, took) == Flush::more) writing.push_back({std::move(c), LinkClock::now()});
            }
        }

        for (size_t i = 0; i < order.size(); ++i) {
            PendingLine& p = *order[i];
            const short events = waits[i + 3].revents;
            if (events) {
                const LineRead got = readPending(p, limits_.requestBytes);
                if (got == LineRead::gone) {
                    // Closed before its line feed: nothing to answer.
                    ::close(p.fd);
                    pending.erase(order[i]);
                    continue;
                }
                if (got == LineRead::line) {
                    const int fd = p.fd;
                    if (p.tooLong)
                        handOver(fd, tooLargeReply(limits_.requestBytes), std::nullopt);
                    else
                        handOver(fd, std::nullopt, std::move(p.line));
                    pending.erase(order[i]);
                    continue;
                }
            }
            if (LinkClock::now() >= p.deadline) {
                // A line trickled in, or never sent: the time counts for the whole line.
                const int fd = p.fd;
                pending.erase(order[i]);
                handOver(fd, timedOutReply(limits_.readSeconds), std::nullopt);
            }
        }

        if (!(waits[0].revents & POLLIN)) continue;
        // Every connection the backlog holds, so a burst is read in one turn.
        for (;;) {
            const int client = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0 && errno == EINTR) continue;
            if (client < 0) break;
            ucred peer{};
            socklen_t size = sizeof peer;
            if (::getsockopt(client, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 || peer.uid != owner ||
                pending.size() >= limits_.reading) {
                ::close(client);
                continue;
            }
            wire::setTimeouts(client, limits_.readSeconds, limits_.writeSeconds);
            pending.push_back(PendingLine{client, LinkClock::now() + readTime, {}, false});
        }
    }
    for (PendingLine& p : pending) ::close(p.fd);
    // Replies not yet taken go with the listener.
    for (Writing& w : writing) giveUp(*w.connection);
}

}  // namespace ostrel::AgentLink
