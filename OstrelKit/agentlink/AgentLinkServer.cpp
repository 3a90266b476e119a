#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "OstrelKit/agentlink/AgentLink.h"
#include "OstrelKit/agentlink/LinkWire.h"
#include "OstrelKit/platform/Tasks.h"

namespace ostrel::AgentLink {

namespace fs = std::filesystem;

namespace {

constexpr const char* kBusyReply =
    R"({"ok":false,"code":"FAILED","error":"Trevanta is answering too many requests at once: try again in a moment."})";

// Whether the running thread is one of a server's workers, which write their
// replies themselves rather than queue them behind their own job.
thread_local bool onLinkWorker = false;

std::string errnoText(int number) { return std::error_code(number, std::generic_category()).message(); }

}  // namespace

// The server's worker pool and the count of open connections. Connections
// hold the count, never the pool: the last holder of the pool joins its
// threads, which a worker letting go of a connection cannot do to itself.
struct Server::Core {
    WorkerPool workers;
    std::shared_ptr<std::atomic<size_t>> open = std::make_shared<std::atomic<size_t>>(0);
    explicit Core(unsigned threads) : workers(threads) {}
};

namespace {

// One accepted connection; closed when its last holder lets go.
struct Connection {
    int fd;
    std::shared_ptr<std::atomic<size_t>> open;
    std::atomic<bool> answered{false};
    Connection(int descriptor, std::shared_ptr<std::atomic<size_t>> count) : fd(descriptor), open(std::move(count)) {}
    ~Connection() {
        // Counted out before the peer can see the end, so it may come again at once.
        open->fetch_sub(1);
        ::close(fd);
    }
};

void writeReply(const std::shared_ptr<Connection>& connection, const std::string& bytes) {
    try {
        wire::writeLine(connection->fd, bytes);
    } catch (const LinkError&) {
        // The client has gone: its request's work stays done.
    }
}

void serve(std::shared_ptr<Connection> connection, std::weak_ptr<Server::Core> core, Server::Handler handle,
           size_t limit) {
    onLinkWorker = true;
    std::optional<std::string> line = wire::readLine(connection->fd, limit);
    if (!line) return;
    Server::Reply reply = [connection, core](std::string bytes) {
        if (connection->answered.exchange(true)) return;
        // A worker writes at once and never takes hold of the pool.
        if (onLinkWorker) {
            writeReply(connection, bytes);
            return;
        }
        auto shared = core.lock();
        if (!shared) {
            writeReply(connection, bytes);
            return;
        }
        shared->workers.post([connection, bytes = std::move(bytes)] { writeReply(connection, bytes); });
    };
    handle(std::move(*line), std::move(reply));
}

}  // namespace

Server::Server(fs::path url, Handler handle, ServerLimits limits)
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
        if (::listen(fd, 8) != 0) {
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

// On the listener thread: takes each connection and hands it to a worker at once.
void Server::listen() {
    const uid_t owner = limits_.peerUid.value_or(::getuid());
    for (;;) {
        pollfd waits[2] = {{fd_, POLLIN, 0}, {wake_, POLLIN, 0}};
        if (::poll(waits, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        if (waits[1].revents) return;
        if (!(waits[0].revents & POLLIN)) continue;
        const int client = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) continue;
        ucred peer{};
        socklen_t size = sizeof peer;
        if (::getsockopt(client, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 || peer.uid != owner) {
            ::close(client);
            continue;
        }
        wire::setTimeouts(client, limits_.readSeconds, limits_.writeSeconds);
        core_->open->fetch_add(1);
        auto connection = std::make_shared<Connection>(client, core_->open);
        if (core_->open->load() > limits_.connections) {
            // Its line is read first, so the client's write never meets a closed socket.
            core_->workers.post([connection, limit = limits_.requestBytes] {
                if (wire::readLine(connection->fd, limit)) writeReply(connection, kBusyReply);
            });
            continue;
        }
        core_->workers.post([connection, core = std::weak_ptr<Core>(core_), handle = handle_,
                             limit = limits_.requestBytes] { serve(connection, core, handle, limit); });
    }
}

}  // namespace ostrel::AgentLink
