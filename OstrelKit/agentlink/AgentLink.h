#pragma once
// The local link between the agent server (the client) and the running
// editor (the server): a Unix-domain stream socket of the user's own, one
// request line and one reply line per connection, each a compact JSON value
// ended by a line feed. The link carries bytes; what the ops mean is the
// editor's.
#include <sys/types.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

namespace ostrel::AgentLink {

// The bundle identifier of the shipped editor.
inline constexpr const char* mainBundleID = "com.quillane.kestrune";

// The socket's default folder: "Agent" in the application's support folder.
std::filesystem::path folder();

// KESTRUNE_AGENT_SOCKET when set and not empty, else the default folder's
// "kestrune.sock" for the shipped editor and "<bundle id>.sock" for another.
std::filesystem::path socketURL(const std::string& bundleID);

// A failure of the client side, or of starting a server.
class LinkError : public std::exception {
public:
    enum class Kind : uint8_t { failed, refused, notRunning };
    static LinkError failed(std::string text);
    static LinkError refused(std::string code, std::string error);
    static LinkError notRunning();

    Kind kind() const { return kind_; }
    // The failure's text, or the reply's code and error text.
    const std::string& text() const { return text_; }
    const std::string& code() const { return code_; }
    const char* what() const noexcept override { return description_.c_str(); }

private:
    LinkError(Kind kind, std::string text, std::string code);
    Kind kind_;
    std::string text_;
    std::string code_;
    std::string description_;
};

// Ends a call under way from another thread: its connection is shut, so the
// editor hears at its next progress line that nobody waits for the answer,
// and the call throws at once.
class CallStop {
public:
    void stop();
    bool stopped() const;
    // The call's own: the connection to shut while it runs, -1 once it ended.
    bool attach(int fd);

private:
    mutable std::mutex lock_;
    int fd_ = -1;
    bool stopped_ = false;
};

struct CallOptions {
    // Told each progress report of a long op, on the calling thread; none:
    // the request asks for no reports.
    std::function<void(const nlohmann::json& progress)> progress;
    // Stops the call when told; none: it runs to its reply or its limit.
    std::shared_ptr<CallStop> stop;
    // The only user whose listener is trusted; none: this process's user.
    std::optional<uid_t> listenerUid;
};

// Sends one request and waits for its reply on the calling thread, at most
// `timeoutSeconds` (whole seconds, at least 1) since the request or the last
// progress report. Returns the reply's "result" object (empty when it has
// none); throws LinkError, or the JSON coder's own error for bytes it cannot code.
nlohmann::json call(const std::string& op, const nlohmann::json& args, const std::string& agent,
                    const std::filesystem::path& socket, double timeoutSeconds, const CallOptions& options = {});

// How much one server takes on. A request line longer than `requestBytes` is
// answered TOO_LARGE; one not whole within `readSeconds` of the connection is
// answered TIMED_OUT. Lines are read and replies written by one thread for
// every connection, so a slow, silent or non-reading client holds nothing but
// its own socket; one whose reader takes nothing of its reply for
// `writeSeconds` is closed.
struct ServerLimits {
    size_t requestBytes = size_t(4) << 20;
    int readSeconds = 10;
    int writeSeconds = 10;
    unsigned workers = 4;
    // Requests queued for their op or being answered: a burst up to this
    // many is answered whole, and the listen backlog holds as many; one
    // more is answered BUSY at once, asking to try again in a moment.
    size_t connections = 256;
    // Connections whose line is still coming; one more is closed at once.
    size_t reading = 512;
    // The only user whose connections are served; none: this process's user.
    std::optional<uid_t> peerUid;
};

// One listening socket. `handle` gets each request line (without its line
// feed) and a reply function to call once, from any thread, with the reply's
// bytes; it may return before replying. No thread waits for a reply: the
// reply is written when it comes.
class Server {
public:
    using Reply = std::function<void(std::string bytes)>;
    using Handler = std::function<void(std::string line, Reply reply)>;
    // A line of its own before the reply, for a request that asked for
    // reports ("progress": true); dropped once the reply is under way.
    // False once a line could not be written: the client has gone, and
    // nobody waits for the op's answer.
    using Progress = std::function<bool(std::string bytes)>;
    using ReportingHandler = std::function<void(std::string line, Reply reply, Progress progress)>;

    Server(std::filesystem::path url, Handler handle, ServerLimits limits = {});
    Server(std::filesystem::path url, ReportingHandler handle, ServerLimits limits = {});
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    const std::filesystem::path& url() const { return url_; }
    // Makes the folder, binds and listens; returns once connections are taken.
    // Throws LinkError or the file system's error; a file at the path that is
    // not a socket stays, and the start fails.
    void start();
    // Stops listening and removes the socket file while it is still the one
    // this server made. Requests being served still run; their replies are dropped.
    void stop();
    bool listening() const { return fd_ >= 0; }

    struct Core;

private:
    std::filesystem::path url_;
    ReportingHandler handle_;
    ServerLimits limits_;
    int fd_ = -1;
    int wake_ = -1;
    dev_t device_ = 0;
    ino_t inode_ = 0;
    std::thread listener_;
    std::shared_ptr<Core> core_;

    void listen();
};

}  // namespace ostrel::AgentLink
