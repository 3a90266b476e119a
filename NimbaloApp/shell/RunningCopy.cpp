#include "NimbaloApp/shell/RunningCopy.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "OstrelKit/platform/Json.h"

namespace nimbalo {

namespace {
constexpr const char* kHandOverReply = "ok\n";
constexpr qint64 kHandOverLimit = 1 << 20;
}  // namespace

std::vector<std::string> launchPaths(const std::vector<std::string>& arguments) {
    std::vector<std::string> out;
    bool afterOption = false;
    for (const std::string& a : arguments) {
        const bool option = !a.empty() && a.front() == '-';
        if (!option && !afterOption) out.push_back(a);
        afterOption = option;
    }
    return out;
}

QString RunningCopy::defaultName() {
    const QByteArray chosen = qgetenv("NIMBALO_RUNNING_COPY");
    if (!chosen.isEmpty()) return QString::fromLocal8Bit(chosen);
    // The user's own runtime folder keeps other users from handing files over.
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty()) return QString::fromLocal8Bit(runtime) + "/Trevanta.socket";
    return QString("Trevanta-%1").arg(::getuid());
}

namespace {

bool goesAsText(const std::string& text) {
    try {
        (void)ostrel::json::Value(text).dump();
        return true;
    } catch (const ostrel::json::Value::exception&) {
        return false;
    }
}

std::string hexOfName(const std::string& bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (unsigned char c : bytes) {
        out.push_back(kDigits[c >> 4]);
        out.push_back(kDigits[c & 15]);
    }
    return out;
}

std::optional<std::string> nameOfHex(const std::string& hex) {
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    if (hex.size() % 2) return std::nullopt;
    std::string out;
    for (size_t i = 0; i < hex.size(); i += 2) {
        const int high = digit(hex[i]), low = digit(hex[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        out.push_back(char(high * 16 + low));
    }
    return out;
}

}  // namespace

std::string RunningCopy::message(const std::vector<Path>& files) {
    ostrel::json::Value list = ostrel::json::Value::array();
    // A name the system allows but that isn't UTF-8 goes as its bytes.
    for (const auto& f : files)
        list.push_back(goesAsText(f.string()) ? ostrel::json::Value(f.string()) : ostrel::json::Value{{"hex", hexOfName(f.string())}});
    return ostrel::json::Value{{"open", list}}.dump() + "\n";
}

std::optional<std::vector<RunningCopy::Path>> RunningCopy::files(const std::string& message) {
    const auto parsed = ostrel::json::Value::parse(message, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object() || !parsed.contains("open") || !parsed.at("open").is_array())
        return std::nullopt;
    std::vector<Path> out;
    for (const auto& f : parsed.at("open")) {
        if (f.is_string()) {
            out.emplace_back(f.get<std::string>());
            continue;
        }
        const auto hex = f.is_object() ? f.find("hex") : f.end();
        if (!f.is_object() || hex == f.end() || !hex->is_string()) return std::nullopt;
        const auto bytes = nameOfHex(hex->get<std::string>());
        if (!bytes) return std::nullopt;
        out.emplace_back(*bytes);
    }
    return out;
}

namespace {

// Where the local server of `name` listens: the name itself when it is a
// path, else in the temporary folder, as the toolkit's local server puts it.
std::string socketPath(const QString& name) {
    if (name.contains('/')) return name.toStdString();
    return (QDir::tempPath() + '/' + name).toStdString();
}

// Waits for `events` on `fd` until `deadline`; false on a time-out or an error.
bool readyBy(int fd, short events, std::chrono::steady_clock::time_point deadline) {
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd p{fd, events, 0};
        const int n = ::poll(&p, 1, int(left.count()));
        if (n > 0) return (p.revents & events) != 0;
        if (n < 0 && errno != EINTR) return false;
    }
}

struct Fd {
    int fd;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

bool RunningCopy::handOver(const QString& name, const std::vector<Path>& files, int timeoutMs) {
    // Plain sockets: a launch hands over before it sets up fonts, a display
    // connection or the toolkit's application, which a launch that hands over
    // never needs.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    const std::string path = socketPath(name);
    sockaddr_un address{};
    if (path.size() >= sizeof address.sun_path) return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const Fd socket{::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0)};
    if (socket.fd < 0) return false;
    if (::connect(socket.fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        // A full backlog answers "try again"; anything else: no copy serves the name.
        if (errno != EAGAIN && errno != EINPROGRESS) return false;
        if (!readyBy(socket.fd, POLLOUT, deadline)) return false;
        int failure = 0;
        socklen_t size = sizeof failure;
        if (::getsockopt(socket.fd, SOL_SOCKET, SO_ERROR, &failure, &size) != 0 || failure != 0) return false;
    }
    const std::string text = message(files);
    for (size_t sent = 0; sent < text.size();) {
        const ssize_t n = ::send(socket.fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
        if (n > 0) {
            sent += size_t(n);
        } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
            if (!readyBy(socket.fd, POLLOUT, deadline)) return false;
        } else {
            return false;
        }
    }
    std::string reply;
    while (reply.find('\n') == std::string::npos) {
        char chunk[64];
        const ssize_t n = ::recv(socket.fd, chunk, sizeof chunk, 0);
        if (n > 0) {
            reply.append(chunk, size_t(n));
        } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
            if (!readyBy(socket.fd, POLLIN, deadline)) return false;
        } else {
            return false;  // closed before it answered
        }
    }
    return reply.starts_with(kHandOverReply);
}

RunningCopy::RunningCopy() = default;

RunningCopy::~RunningCopy() {
    if (server_) server_->close();
}

bool RunningCopy::serve(const QString& name, Received received) {
    received_ = std::move(received);
    // A copy that answers keeps the name; a socket left by one that ended
    // without closing it answers nobody and is taken over.
    {
        QLocalSocket probe;
        probe.connectToServer(name);
        if (probe.waitForConnected(1000)) return false;
    }
    QLocalServer::removeServer(name);
    server_ = std::make_unique<QLocalServer>();
    if (!server_->listen(name)) {
        server_.reset();
        return false;
    }
    QObject::connect(server_.get(), &QLocalServer::newConnection, server_.get(), [this] {
        while (QLocalSocket* socket = server_->nextPendingConnection()) {
            QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            auto buffer = std::make_shared<QByteArray>();
            QObject::connect(socket, &QLocalSocket::readyRead, socket, [this, socket, buffer] {
                *buffer += socket->readAll();
                if (buffer->size() > kHandOverLimit) return socket->abort();
                const qsizetype end = buffer->indexOf('\n');
                if (end < 0) return;
                const auto files = RunningCopy::files(buffer->left(end).toStdString());
                if (!files) return socket->abort();
                socket->write(kHandOverReply);
                socket->flush();
                socket->disconnectFromServer();
                if (received_) received_(*files);
            });
        }
    });
    return true;
}

}  // namespace nimbalo
