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

constexpr const char* kBusyReply =
    R"({"ok":false,"code":"FAILED","error":"Trevanta is answering too many requests at once: try again in a moment."})";

// Whether the running thread is one of a server's workers, which write their
// replies themselves rather than queue them behind their own job.
thread_local bool onLinkWorker = false;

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

}  // namespace

// The server's worker pool and the count of open connections. Connections
// hold the count, never the pool: the last holder of the pool joins its
// threads, which a worker letting go of a connection cannot do to itself.
struct Server::Core {
    WorkerPool workers;
    std::shared_ptr<std::atomic<size_t>> open = std::make_shared<std::atomic<size_t>>(0);
    explicit Core(unsigned threads) : workers(threads, WorkerPool::Priority::interface) {}
};

namespace {

// One connection past its line; closed when its last holder lets go.
struct Connection {
    int fd;
    std::shared_ptr<std::atomic<size_t>> open;
    std::mutex writing;
    bool answered = false;  // under `writing`
    std::atomic<bool> gone{false};  // a line could not be written: the client has left
    std::atomic<bool> counted{true};
    Connection(int descriptor, std::shared_ptr<std::atomic<size_t>> count) : fd(descriptor), open(std::move(count)) {}
    ~Connection() {
        countOut();
        ::close(fd);
    }
    // Counted out before the peer can see its reply, so it may come again at once.
    void countOut() {
        if (counted.exchange(false)) open->fetch_sub(1);
    }
};

// False when the client has gone: its request's work stays done.
bool writeLinkLine(int fd, const std::string& bytes) {
    try {
        wire::writeLine(fd, bytes);
        return true;
    } catch (const LinkError&) {
        return false;
    }
}

// The one reply; later calls and progress after it are dropped.
void writeReply(const std::shared_ptr<Connection>& connection, const std::string& bytes) {
    std::lock_guard hold(connection->writing);
    if (connection->answered) return;
    connection->answered = true;
    connection->countOut();
    writeLinkLine(connection->fd, bytes);
}

void writeProgress(const std::shared_ptr<Connection>& connection, const std::string& bytes) {
    std::lock_guard hold(connection->writing);
    if (!connection->answered && !writeLinkLine(connection->fd, bytes)) connection->gone = true;
}

// Runs `write` at once on a worker, else on the pool so the caller (the
// editor's interface thread) never waits on a slow client.
void writeOnWorker(const std::weak_ptr<Server::Core>& core, std::function<void()> write) {
    if (onLinkWorker) return write();
    auto shared = core.lock();
    if (!shared) return write();
    shared->workers.post(std::move(write));
}

void serve(std::shared_ptr<Connection> connection, std::weak_ptr<Server::Core> core,
           const Server::ReportingHandler& handle, std::string line) {
    onLinkWorker = true;
    Server::Progress progress;
    if (asksForProgress(line))
        progress = [connection, core](std::string bytes) {
            if (connection->gone) return false;
            writeOnWorker(core, [connection, bytes = std::move(bytes)] { writeProgress(connection, bytes); });
            return true;
        };
    Server::Reply reply = [connection, core](std::string bytes) {
        writeOnWorker(core, [connection, bytes = std::move(bytes)] { writeReply(connection, bytes); });
    };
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
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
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
        if (::listen(fd, 64) != 0) {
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

// On the listener thread: accepts connections and reads every line still
// coming, each within its own time; a whole line goes to a worker at once.
void Server::listen() {
    const uid_t owner = limits_.peerUid.value_or(::getuid());
    const auto readTime = std::chrono::seconds(std::max(1, limits_.readSeconds));
    std::list<PendingLine> pending;
    std::vector<pollfd> waits;
    std::vector<std::list<PendingLine>::iterator> order;

    // Past its line: counted, then answered by the handler or at once.
    auto handOver = [&](int fd, std::optional<std::string> answer, std::optional<std::string> line) {
        core_->open->fetch_add(1);
        auto connection = std::make_shared<Connection>(fd, core_->open);
        if (answer) {
            core_->workers.post([connection, bytes = std::move(*answer)] { writeReply(connection, bytes); });
            return;
        }
        if (core_->open->load() > limits_.connections) {
            core_->workers.post([connection] { writeReply(connection, kBusyReply); });
            return;
        }
        core_->workers.post([connection, core = std::weak_ptr<Core>(core_), handle = handle_,
                             line = std::move(*line)]() mutable { serve(connection, core, handle, std::move(line)); });
    };

    for (;;) {
        waits.clear();
        order.clear();
        waits.push_back({fd_, POLLIN, 0});
        waits.push_back({wake_, POLLIN, 0});
        int timeout = -1;
        const auto now = LinkClock::now();
        for (auto it = pending.begin(); it != pending.end(); ++it) {
            waits.push_back({it->fd, POLLIN, 0});
            order.push_back(it);
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(it->deadline - now).count();
            const int ms = int(std::clamp<long long>(left, 0, 1 << 30));
            timeout = timeout < 0 ? ms : std::min(timeout, ms);
        }
        if (::poll(waits.data(), nfds_t(waits.size()), timeout) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        if (waits[1].revents) break;

        for (size_t i = 0; i < order.size(); ++i) {
            PendingLine& p = *order[i];
            const short events = waits[i + 2].revents;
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
        const int client = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) continue;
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
    for (PendingLine& p : pending) ::close(p.fd);
}

}  // namespace ostrel::AgentLink
