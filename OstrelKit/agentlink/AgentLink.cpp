#include "OstrelKit/agentlink/AgentLink.h"

#include <pwd.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "OstrelKit/agentlink/LinkWire.h"
#include "OstrelKit/platform/AppFolders.h"
#include "base/Num.h"

namespace ostrel::AgentLink {

namespace fs = std::filesystem;

namespace {

constexpr const char* kNotRunning =
    "Trevanta isn't running, or agents may not work on open projects (Settings › AI & MCP Server). Open "
    "Trevanta, or use project_path for a saved project.";

// Replies may carry a whole project: far more than any request, still bounded.
constexpr size_t kReplyLimit = size_t(512) << 20;

// Closes a descriptor on every path out.
struct SocketGuard {
    int fd;
    ~SocketGuard() {
        if (fd >= 0) ::close(fd);
    }
};

std::string text(const nlohmann::json& value, const char* key, const char* fallback) {
    const auto it = value.find(key);
    return it != value.end() && it->is_string() ? it->get<std::string>() : std::string(fallback);
}

}  // namespace

LinkError::LinkError(Kind kind, std::string text, std::string code)
    : kind_(kind), text_(std::move(text)), code_(std::move(code)) {
    description_ = kind_ == Kind::refused ? code_ + ": " + text_ : text_;
}

LinkError LinkError::failed(std::string text) { return LinkError(Kind::failed, std::move(text), {}); }
LinkError LinkError::refused(std::string code, std::string error) {
    return LinkError(Kind::refused, std::move(error), std::move(code));
}
LinkError LinkError::notRunning() { return LinkError(Kind::notRunning, kNotRunning, {}); }

fs::path folder() {
    if (auto support = AppFolders::applicationSupport()) return *support / "Agent";
    // No home in the environment: the account's own.
    const passwd* account = ::getpwuid(::getuid());
    const fs::path home = account && account->pw_dir ? fs::path(account->pw_dir) : fs::temp_directory_path();
    return home / ".local" / "share" / "Kestrune" / "Agent";
}

fs::path socketURL(const std::string& bundleID) {
    if (const char* set = std::getenv("KESTRUNE_AGENT_SOCKET"); set && *set) return fs::path(set);
    return folder() / (bundleID == mainBundleID ? std::string("kestrune.sock") : bundleID + ".sock");
}

namespace wire {

sockaddr_un address(const std::string& path) {
    if (path.size() > kMaxPathBytes) throw LinkError::failed("the socket's path is too long: " + path);
    sockaddr_un record{};
    record.sun_family = AF_UNIX;
    std::memcpy(record.sun_path, path.data(), path.size());
    return record;
}

void writeLine(int fd, std::string_view bytes) {
    std::string line(bytes);
    line.push_back('\n');
    size_t sent = 0;
    while (sent < line.size()) {
        const ssize_t n = ::send(fd, line.data() + sent, line.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) throw LinkError::failed("the connection closed");
        sent += size_t(n);
    }
}

std::optional<std::string> readLine(int fd, size_t limit, NoLine* why) {
    std::string line;
    std::string chunk(65536, '\0');
    auto none = [why](NoLine reason) {
        if (why) *why = reason;
        return std::nullopt;
    };
    for (;;) {
        const ssize_t n = ::recv(fd, chunk.data(), chunk.size(), 0);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return none(NoLine::timedOut);
        if (n <= 0) return none(NoLine::closed);
        const char* begin = chunk.data();
        const char* end = begin + n;
        const char* feed = static_cast<const char*>(std::memchr(begin, '\n', size_t(n)));
        line.append(begin, feed ? feed : end);
        if (line.size() > limit) return none(NoLine::tooLong);
        if (feed) return line;
    }
}

void setTimeouts(int fd, long receiveSeconds, long sendSeconds) {
    timeval receive{receiveSeconds, 0};
    timeval send{sendSeconds, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &receive, sizeof receive);
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &send, sizeof send);
}

}  // namespace wire

namespace {

// Reads one line at a time off a connection, keeping the bytes past each
// line feed for the next: progress lines come before the reply.
class ReplyLines {
public:
    ReplyLines(int fd, size_t limit) : fd_(fd), limit_(limit) {}
    std::optional<std::string> next(wire::NoLine& why) {
        for (;;) {
            if (const size_t feed = kept_.find('\n', from_); feed != std::string::npos) {
                std::string line = kept_.substr(from_, feed - from_);
                from_ = feed + 1;
                return line;
            }
            if (kept_.size() - from_ > limit_) {
                why = wire::NoLine::tooLong;
                return std::nullopt;
            }
            kept_.erase(0, from_);
            from_ = 0;
            char chunk[65536];
            const ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
                why = wire::NoLine::timedOut;
                return std::nullopt;
            }
            if (n <= 0) {
                why = wire::NoLine::closed;
                return std::nullopt;
            }
            kept_.append(chunk, size_t(n));
        }
    }

private:
    int fd_;
    size_t limit_;
    std::string kept_;
    size_t from_ = 0;
};

// The listener's user: the agent server talks to its own user's editor only.
void listenerTrusted(int fd, const fs::path& socket, uid_t expected) {
    ucred peer{};
    socklen_t size = sizeof peer;
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0)
        throw LinkError::failed("couldn't tell who listens at " + socket.string() + ", so nothing was sent there.");
    if (peer.uid != expected)
        throw LinkError::failed("The socket at " + socket.string() + " belongs to another user (uid " +
                                std::to_string(peer.uid) +
                                "), so nothing was sent there. Point KESTRUNE_AGENT_SOCKET at your own Trevanta, or "
                                "unset it.");
}

}  // namespace

void CallStop::stop() {
    std::lock_guard hold(lock_);
    stopped_ = true;
    if (fd_ >= 0) ::shutdown(fd_, SHUT_RDWR);
}

bool CallStop::stopped() const {
    std::lock_guard hold(lock_);
    return stopped_;
}

bool CallStop::attach(int fd) {
    std::lock_guard hold(lock_);
    fd_ = fd;
    return !stopped_;
}

nlohmann::json call(const std::string& op, const nlohmann::json& args, const std::string& agent,
                    const fs::path& socket, double timeoutSeconds, const CallOptions& options) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) throw LinkError::failed("couldn't make a socket");
    SocketGuard guard{fd};
    // Let go before the socket closes: its number may be another's then.
    struct Detach {
        CallStop* stop;
        ~Detach() {
            if (stop) stop->attach(-1);
        }
    } detach{options.stop.get()};
    if (options.stop && !options.stop->attach(fd)) throw LinkError::failed("The call was stopped.");
    const sockaddr_un record = wire::address(socket.string());
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&record), sizeof record) != 0) throw LinkError::notRunning();
    listenerTrusted(fd, socket, options.listenerUid.value_or(::getuid()));

    // Whole seconds; a zero time-out would mean waiting for ever. Each read
    // waits this long, so the time counts again from every progress line.
    const long seconds = std::max<long>(1, base::num::sat_cast<long>(timeoutSeconds));
    wire::setTimeouts(fd, seconds, seconds);

    if (!args.is_object()) throw LinkError::failed("the request isn't JSON");
    nlohmann::json request = {{"op", op}, {"args", args}, {"agent", agent}};
    if (options.progress) request["progress"] = true;
    std::optional<LinkError> unsent;
    try {
        wire::writeLine(fd, request.dump());
    } catch (const LinkError& error) {
        // The editor may have answered why it stopped reading: that reply says more.
        unsent = error;
    }

    ReplyLines reader(fd, kReplyLimit);
    for (;;) {
        wire::NoLine why = wire::NoLine::closed;
        const std::optional<std::string> line = reader.next(why);
        if (!line) {
            if (options.stop && options.stop->stopped()) throw LinkError::failed("The call was stopped.");
            if (unsent) throw *unsent;
            if (why == wire::NoLine::timedOut)
                throw LinkError::failed("Trevanta didn't answer in " + std::to_string(seconds) + " s");
            if (why == wire::NoLine::tooLong)
                throw LinkError::failed("Trevanta's answer is larger than " + std::to_string(kReplyLimit >> 20) +
                                        " MiB, so it wasn't read.");
            throw LinkError::failed("Trevanta didn't answer: it closed the connection before replying.");
        }
        const nlohmann::json reply = nlohmann::json::parse(*line);
        if (!reply.is_object()) throw LinkError::failed("Trevanta's answer isn't JSON");
        if (const auto progress = reply.find("progress"); progress != reply.end() && !reply.contains("ok")) {
            if (options.progress) options.progress(*progress);
            continue;
        }
        if (const auto ok = reply.find("ok"); ok != reply.end() && ok->is_boolean() && ok->get<bool>()) {
            const auto result = reply.find("result");
            return result != reply.end() && result->is_object() ? *result : nlohmann::json::object();
        }
        throw LinkError::refused(text(reply, "code", "FAILED"), text(reply, "error", "failed"));
    }
}

}  // namespace ostrel::AgentLink
