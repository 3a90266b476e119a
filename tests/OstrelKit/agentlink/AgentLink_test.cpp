#include <gtest/gtest.h>

#include <poll.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <fstream>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "../project/TempFolder.h"
#include "OstrelKit/agentlink/AgentLink.h"

using namespace ostrel;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// A short folder for sockets: their paths are limited to 103 bytes.
struct SocketFolder {
    fs::path path;
    SocketFolder() {
        std::string pattern = "/tmp/link-XXXXXX";
        if (::mkdtemp(pattern.data())) path = pattern;
    }
    ~SocketFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    fs::path operator/(const std::string& name) const { return path / name; }
};

// An environment variable set for one test, then put back.
class Env {
public:
    Env(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~Env() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

int connectTo(const fs::path& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    std::strncpy(a.sun_path, path.c_str(), sizeof a.sun_path - 1);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Sends `bytes` as they are and reads until the server closes.
std::string exchange(const fs::path& path, const std::string& bytes) {
    const int fd = connectTo(path);
    if (fd < 0) return "<no connection>";
    ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    ::shutdown(fd, SHUT_WR);
    std::string got;
    char chunk[4096];
    for (ssize_t n; (n = ::recv(fd, chunk, sizeof chunk, 0)) > 0;) got.append(chunk, size_t(n));
    ::close(fd);
    return got;
}

// A listener that answers one connection with fixed bytes, not through the server.
class RawListener {
public:
    RawListener(const fs::path& path, std::string answer) {
        fd_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un a{};
        a.sun_family = AF_UNIX;
        std::strncpy(a.sun_path, path.c_str(), sizeof a.sun_path - 1);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(fd_, 1);
        thread_ = std::thread([this, answer = std::move(answer)] {
            const int c = ::accept(fd_, nullptr, nullptr);
            std::string line;
            char ch;
            while (::recv(c, &ch, 1, 0) == 1 && ch != '\n') line.push_back(ch);
            request = line;
            ::send(c, answer.data(), answer.size(), MSG_NOSIGNAL);
            ::close(c);
        });
    }
    ~RawListener() {
        thread_.join();
        ::close(fd_);
    }
    std::string request;

private:
    int fd_;
    std::thread thread_;
};

// A server whose handler echoes the request line back inside a result.
AgentLink::Server echoServer(const fs::path& path, std::atomic<int>* calls = nullptr, AgentLink::ServerLimits limits = {}) {
    return AgentLink::Server(
        path,
        [calls](std::string line, AgentLink::Server::Reply reply) {
            if (calls) ++*calls;
            reply(json{{"ok", true}, {"result", {{"line", line}}}}.dump());
        },
        limits);
}

// Runs `f` on a thread of its own, joined when this goes.
template <class T>
class Aside {
public:
    explicit Aside(std::function<T()> f) {
        std::packaged_task<T()> task(std::move(f));
        result_ = task.get_future();
        thread_ = std::thread(std::move(task));
    }
    ~Aside() { thread_.join(); }
    T get() { return result_.get(); }

private:
    std::future<T> result_;
    std::thread thread_;
};

std::string linkFailure(const std::function<void()>& f) {
    try {
        f();
    } catch (const AgentLink::LinkError& e) {
        return e.what();
    }
    return "<no failure>";
}

}  // namespace

TEST(AgentLink, SocketPathComesFromTheVariableOrTheBundle) {
    Env data("XDG_DATA_HOME", "/data");
    struct Case {
        const char* variable;
        std::string bundle;
        std::string path;
    } cases[] = {
        {nullptr, AgentLink::mainBundleID, "/data/Kestrune/Agent/kestrune.sock"},
        {"", AgentLink::mainBundleID, "/data/Kestrune/Agent/kestrune.sock"},
        {nullptr, "com.example.other", "/data/Kestrune/Agent/com.example.other.sock"},
        {"/run/x.sock", "com.example.other", "/run/x.sock"},
        {"rel/x.sock", AgentLink::mainBundleID, "rel/x.sock"},
    };
    for (const Case& c : cases) {
        Env variable("KESTRUNE_AGENT_SOCKET", c.variable);
        EXPECT_EQ(AgentLink::socketURL(c.bundle), fs::path(c.path)) << (c.variable ? c.variable : "unset");
    }
}

TEST(AgentLink, PathsOfAtMost103BytesWorkOnBothSides) {
    SocketFolder folder;
    for (size_t bytes : {size_t(103), size_t(104)}) {
        const std::string prefix = folder.path.string() + "/";
        const fs::path path = prefix + std::string(bytes - prefix.size() - 5, 'p') + ".sock";
        ASSERT_EQ(path.string().size(), bytes);
        auto server = echoServer(path);
        const std::string tooLong = "the socket's path is too long: " + path.string();
        if (bytes == 103) {
            server.start();
            EXPECT_EQ(AgentLink::call("status", json::object(), "A", path, 3)["line"],
                      R"({"agent":"A","args":{},"op":"status"})");
        } else {
            EXPECT_EQ(linkFailure([&] { server.start(); }), tooLong);
            EXPECT_FALSE(server.listening());
            EXPECT_EQ(linkFailure([&] { AgentLink::call("status", json::object(), "A", path, 3); }), tooLong);
        }
    }
}

TEST(AgentLink, ClientReadsEachKindOfReply) {
    struct Case {
        std::string reply;
        std::string result;  // the result as JSON, or the failure's text
    } cases[] = {
        {"{\"ok\":true,\"result\":{\"a\":1}}\n", R"({"a":1})"},
        {"{\"ok\":true,\"result\":[1]}\nrest", "{}"},
        {"{\"ok\":true}\n", "{}"},
        {"{\"ok\":true,\"result\":{}}", "Trevanta didn't answer: it closed the connection before replying."},
        {"[]\n", "Trevanta's answer isn't JSON"},
        {"{\"result\":{}}\n", "FAILED: failed"},
        {"{\"ok\":\"true\",\"code\":7,\"error\":\"no\"}\n", "FAILED: no"},
        {"{\"ok\":false,\"code\":\"NO_VIDEO\",\"error\":\"Open one.\"}\n", "NO_VIDEO: Open one."},
    };
    for (const Case& c : cases) {
        SocketFolder folder;
        RawListener listener(folder / "s", c.reply);
        std::string got;
        try {
            got = AgentLink::call("open", {{"path", "/x"}}, "Claude", folder / "s", 3.7).dump();
        } catch (const AgentLink::LinkError& e) {
            got = e.what();
        }
        EXPECT_EQ(got, c.result) << c.reply;
        EXPECT_EQ(listener.request, R"({"agent":"Claude","args":{"path":"/x"},"op":"open"})");
    }
}

TEST(AgentLink, ClientWithoutAListenerFailsAtOnce) {
    SocketFolder folder;
    try {
        AgentLink::call("status", json::object(), "A", folder / "none.sock", 300);
        FAIL() << "no failure";
    } catch (const AgentLink::LinkError& e) {
        EXPECT_EQ(e.kind(), AgentLink::LinkError::Kind::notRunning);
        EXPECT_NE(std::string(e.what()).find("Trevanta isn't running"), std::string::npos);
    }
}

TEST(AgentLink, ServerHandsTheLineUpToItsFirstLineFeed) {
    SocketFolder folder;
    auto server = echoServer(folder / "s");
    server.start();
    struct Case {
        std::string sent;
        std::string line;
    } cases[] = {{"\n{\"op\":\"status\"}\n", ""}, {"abc\ndef\n", "abc"}};
    for (const Case& c : cases)
        EXPECT_EQ(exchange(folder / "s", c.sent), json({{"ok", true}, {"result", {{"line", c.line}}}}).dump() + "\n");
    // Closed before its line feed: no call, no reply.
    std::atomic<int> calls = 0;
    auto counted = echoServer(folder / "t", &calls);
    counted.start();
    EXPECT_EQ(exchange(folder / "t", ""), "");
    EXPECT_EQ(calls, 0);
}

TEST(AgentLink, ReplyMayComeLaterFromAnotherThread) {
    SocketFolder folder;
    std::promise<AgentLink::Server::Reply> held;
    AgentLink::Server server(folder / "s", [&held](std::string line, AgentLink::Server::Reply reply) {
        if (line == "quick")
            reply("{}");
        else
            held.set_value(std::move(reply));
    });
    server.start();
    Aside<json> answer([&] { return AgentLink::call("review", json::object(), "A", folder / "s", 30); });
    AgentLink::Server::Reply reply = held.get_future().get();
    // Another request is answered while the first still waits for its op.
    EXPECT_EQ(exchange(folder / "s", "quick\n"), "{}\n");
    reply(R"({"ok":true,"result":{"done":true}})");
    EXPECT_EQ(answer.get(), json({{"done", true}}));
}

TEST(AgentLink, SecondServerTakesThePathOverAndTheFirstLeavesIt) {
    SocketFolder folder;
    std::atomic<int> first = 0, second = 0;
    auto a = echoServer(folder / "s", &first);
    auto b = echoServer(folder / "s", &second);
    a.start();
    b.start();
    a.stop();
    EXPECT_TRUE(fs::is_socket(folder / "s"));
    AgentLink::call("status", json::object(), "A", folder / "s", 3);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    b.stop();
    EXPECT_FALSE(fs::exists(folder / "s"));
}

TEST(AgentLink, AFileThatIsNoSocketStaysAndIsNotListenedOn) {
    SocketFolder folder;
    { std::ofstream(folder / "s") << "keep me"; }
    auto server = echoServer(folder / "s");
    EXPECT_NE(linkFailure([&] { server.start(); }).find("couldn't listen at " + (folder / "s").string()),
              std::string::npos);
    EXPECT_FALSE(server.listening());
    EXPECT_EQ(TempFolder::contents(folder / "s"), "keep me");
}

TEST(AgentLink, DefaultSocketIsTheUsersAlone) {
    SocketFolder folder;
    Env data("XDG_DATA_HOME", folder.path.c_str());
    Env variable("KESTRUNE_AGENT_SOCKET", nullptr);
    fs::create_directories(AgentLink::folder());
    fs::permissions(AgentLink::folder(), fs::perms::all);  // an earlier run's looser folder
    auto server = echoServer(AgentLink::socketURL(AgentLink::mainBundleID));
    server.start();
    struct stat file {}, dir {};
    ASSERT_EQ(::stat(server.url().c_str(), &file), 0);
    ASSERT_EQ(::stat(AgentLink::folder().c_str(), &dir), 0);
    EXPECT_EQ(file.st_mode & 0777, 0600u);
    EXPECT_EQ(dir.st_mode & 0777, 0700u);
    EXPECT_EQ(server.url().filename(), "kestrune.sock");
}

TEST(AgentLink, AnotherUsersConnectionNeverReachesTheHandler) {
    SocketFolder folder;
    std::atomic<int> calls = 0;
    // The check told to serve another user only: this process's connection is foreign.
    AgentLink::ServerLimits others;
    others.peerUid = ::getuid() + 1;
    auto guarded = echoServer(folder / "g", &calls, others);
    guarded.start();
    EXPECT_EQ(exchange(folder / "g", "{}\n"), "");
    EXPECT_EQ(calls, 0);

    if (::getuid() != 0) return;
    // As root: a child that becomes nobody, past file modes loosened for it.
    const passwd* nobody = ::getpwnam("nobody");
    ASSERT_NE(nobody, nullptr);
    auto server = echoServer(folder / "s", &calls);
    server.start();
    fs::permissions(folder.path, fs::perms::all);
    fs::permissions(folder / "s", fs::perms::all);
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgid(nobody->pw_gid) != 0 || ::setuid(nobody->pw_uid) != 0) ::_exit(3);
        const int fd = connectTo(folder / "s");
        if (fd < 0) ::_exit(4);
        ::send(fd, "{}\n", 3, MSG_NOSIGNAL);
        char c;
        // The end of the stream, or a reset for the unread line: nothing was written.
        ::_exit(::recv(fd, &c, 1, 0) <= 0 ? 0 : 5);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);  // closed, nothing written
    EXPECT_EQ(calls, 0);
}

TEST(AgentLink, ServerBoundsLinesAndOpenConnections) {
    SocketFolder folder;
    std::atomic<int> calls = 0;
    AgentLink::ServerLimits limits;
    limits.requestBytes = 100;
    limits.connections = 1;
    std::promise<AgentLink::Server::Reply> held;
    AgentLink::Server server(
        folder / "s",
        [&](std::string, AgentLink::Server::Reply reply) {
            ++calls;
            held.set_value(std::move(reply));
        },
        limits);
    server.start();
    // Too long: answered with the limit, never handed on.
    EXPECT_EQ(linkFailure([&] { AgentLink::call("edit_title", {{"text", std::string(200, 'T')}}, "A", folder / "s", 3); }),
              "TOO_LARGE: The request is larger than the link's limit of 100 bytes, so it wasn't read. Send less in one "
              "request.");
    EXPECT_EQ(calls, 0);
    // One connection waits for its op: the next is refused at once.
    Aside<json> waiting([&] { return AgentLink::call("make", json::object(), "A", folder / "s", 30); });
    AgentLink::Server::Reply reply = held.get_future().get();
    EXPECT_EQ(linkFailure([&] { AgentLink::call("status", json::object(), "A", folder / "s", 3); }),
              "BUSY: Trevanta is answering too many requests at once: try again in a moment.");
    reply(R"({"ok":true,"result":{}})");
    EXPECT_EQ(waiting.get(), json::object());
}

namespace {

// Replies held until as many requests as a burst sends have been heard of,
// reaching the handler or failing at their client, then all given at once.
class HeldReplies {
public:
    explicit HeldReplies(int burst) : burst_(burst) {}
    void take(AgentLink::Server::Reply reply) {
        std::lock_guard hold(lock_);
        held_.push_back(std::move(reply));
        heard_.notify_all();
    }
    void failedAtClient() {
        std::lock_guard hold(lock_);
        ++failed_;
        heard_.notify_all();
    }
    // Waits for the whole burst (the limit only guards against a hang), then answers.
    void answerWhenAllHeard() {
        std::vector<AgentLink::Server::Reply> replies;
        {
            std::unique_lock hold(lock_);
            heard_.wait_for(hold, std::chrono::seconds(60), [this] { return int(held_.size()) + failed_ >= burst_; });
            replies.swap(held_);
        }
        for (auto& reply : replies) reply(R"({"ok":true,"result":{}})");
    }

private:
    const int burst_;
    std::mutex lock_;
    std::condition_variable heard_;
    std::vector<AgentLink::Server::Reply> held_;
    int failed_ = 0;
};

}  // namespace

// A burst is queued whole: 100 requests released together and 100 clients
// connecting at once, each without waiting at connect, all answered ok.
TEST(AgentLink, ABurstOfRequestsAndConnectsIsAnsweredWhole) {
    constexpr int kBurst = 100;
    SocketFolder folder;
    HeldReplies requests(kBurst);
    HeldReplies connects(kBurst);
    std::atomic<HeldReplies*> round = &requests;
    AgentLink::Server server(folder / "s",
                             [&round](std::string, AgentLink::Server::Reply reply) { round.load()->take(std::move(reply)); });
    server.start();

    std::vector<std::string> failures;
    std::mutex failing;
    {
        std::promise<void> go;
        std::shared_future<void> released = go.get_future().share();
        std::vector<std::thread> agents;
        for (int i = 0; i < kBurst; ++i)
            agents.emplace_back([&, released] {
                released.wait();
                const std::string failure = linkFailure([&] {
                    AgentLink::call("edit_title", {{"op", "add"}, {"text", "Hi"}}, "A", folder / "s", 60);
                });
                if (failure == "<no failure>") return;
                requests.failedAtClient();
                std::lock_guard hold(failing);
                failures.push_back(failure);
            });
        go.set_value();
        requests.answerWhenAllHeard();
        for (std::thread& t : agents) t.join();
    }
    EXPECT_TRUE(failures.empty()) << failures.size() << " of " << kBurst << " failed, first: " << failures.front();

    round = &connects;
    // Connected as fast as one thread can, none waiting on a full backlog.
    std::vector<int> clients;
    int refusedAtConnect = 0;
    for (int i = 0; i < kBurst; ++i) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
        sockaddr_un a{};
        a.sun_family = AF_UNIX;
        std::strncpy(a.sun_path, (folder / "s").c_str(), sizeof a.sun_path - 1);
        if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
            ++refusedAtConnect;
            ::close(fd);
            connects.failedAtClient();
            continue;
        }
        clients.push_back(fd);
    }
    EXPECT_EQ(refusedAtConnect, 0);
    const std::string line = json{{"op", "status"}, {"args", json::object()}, {"agent", "A"}}.dump() + "\n";
    for (int fd : clients) ::send(fd, line.data(), line.size(), MSG_NOSIGNAL);
    connects.answerWhenAllHeard();
    int answered = 0;
    for (int fd : clients) {
        std::string got;
        char chunk[4096];
        pollfd wait{fd, POLLIN, 0};
        while (::poll(&wait, 1, 30'000) == 1) {
            const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
            if (n <= 0) break;
            got.append(chunk, size_t(n));
        }
        answered += got == "{\"ok\":true,\"result\":{}}\n";
        ::close(fd);
    }
    EXPECT_EQ(answered, kBurst);
}

namespace {

// A connection open for as long as it lives, with nothing sent.
struct IdleClient {
    int fd;
    explicit IdleClient(const fs::path& path) : fd(connectTo(path)) {}
    ~IdleClient() {
        if (fd >= 0) ::close(fd);
    }
    IdleClient(IdleClient&& other) noexcept : fd(std::exchange(other.fd, -1)) {}
};

}  // namespace

TEST(AgentLink, IdleConnectionsHoldNoWorker) {
    SocketFolder folder;
    AgentLink::ServerLimits limits;
    limits.workers = 4;
    limits.readSeconds = 60;
    auto server = echoServer(folder / "s", nullptr, limits);
    server.start();
    std::vector<IdleClient> idle;
    for (int i = 0; i < 100; ++i) {
        idle.emplace_back(folder / "s");
        ASSERT_GE(idle.back().fd, 0);
    }
    // Answered at once, far inside the silent ones' own time.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(AgentLink::call("status", json::object(), "A", folder / "s", 5)["line"],
              R"({"agent":"A","args":{},"op":"status"})");
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    ::testing::Test::RecordProperty("status_ms_with_100_idle", std::to_string(ms));
}

TEST(AgentLink, ALineMustArriveWholeWithinItsTime) {
    SocketFolder folder;
    std::atomic<int> calls = 0;
    AgentLink::ServerLimits limits;
    limits.readSeconds = 1;
    auto server = echoServer(folder / "s", &calls, limits);
    server.start();
    // One byte every 0.3 s: each read is quick, the line never whole.
    const int fd = connectTo(folder / "s");
    ASSERT_GE(fd, 0);
    timeval wait{0, 300000};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    std::string got;
    const auto start = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - start < std::chrono::seconds(8)) {
        if (::send(fd, "{", 1, MSG_NOSIGNAL) != 1) break;
        char chunk[4096];
        const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
        if (n == 0) break;
        if (n > 0) got.append(chunk, size_t(n));
        if (got.find('\n') != std::string::npos) break;
    }
    ::close(fd);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(4));
    EXPECT_EQ(got, json({{"ok", false},
                         {"code", "TIMED_OUT"},
                         {"error", "The request line didn't arrive whole within 1 s, so it wasn't read. Send the "
                                   "whole line at once."}})
                           .dump() +
                       "\n");
    EXPECT_EQ(calls, 0);
}

TEST(AgentLink, ClientTellsWhatHappenedToItsRequest) {
    SocketFolder folder;
    // Closed without a reply: said so at once, not as a time-out.
    {
        RawListener closing(folder / "c", "");
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(linkFailure([&] { AgentLink::call("status", json::object(), "A", folder / "c", 300); }),
                  "Trevanta didn't answer: it closed the connection before replying.");
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    }
    // Past the default limit: the limit is named.
    auto server = echoServer(folder / "s");
    server.start();
    EXPECT_EQ(linkFailure([&] {
                  AgentLink::call("edit_title", {{"text", std::string(5'000'000, 'T')}}, "A", folder / "s", 30);
              }),
              "TOO_LARGE: The request is larger than the link's limit of 4 MiB, so it wasn't read. Send less in one "
              "request.");
}

TEST(AgentLink, ClientSendsNothingToAnotherUsersListener) {
    SocketFolder folder;
    std::atomic<int> calls = 0;
    auto server = echoServer(folder / "s", &calls);
    server.start();
    AgentLink::CallOptions options;
    options.listenerUid = ::getuid() + 1;  // told to trust another user: this listener is foreign
    const std::string text =
        linkFailure([&] { AgentLink::call("open", {{"path", "/secret"}}, "A", folder / "s", 3, options); });
    EXPECT_EQ(text, "The socket at " + (folder / "s").string() + " belongs to another user (uid " +
                        std::to_string(::getuid()) +
                        "), so nothing was sent there. Point KESTRUNE_AGENT_SOCKET at your own Trevanta, or unset it.");
    EXPECT_EQ(calls, 0);
}

TEST(AgentLink, ProgressLinesRestartTheClientsLimit) {
    SocketFolder folder;
    std::vector<std::thread> ops;
    std::vector<AgentLink::Server::Reply> stalled;  // held, never called
    std::atomic<bool> asked{false};
    AgentLink::Server server(
        folder / "s",
        AgentLink::Server::ReportingHandler(
            [&](std::string line, AgentLink::Server::Reply reply, AgentLink::Server::Progress progress) {
                if (line.find("stalls") != std::string::npos) return stalled.push_back(std::move(reply));
                asked = bool(progress);
                if (!progress) return reply(R"({"ok":true,"result":{"reports":0}})");
                // Three reports 0.6 s apart: 1.8 s in all, each within the client's 1 s.
                ops.emplace_back([reply, progress] {
                    for (int i = 1; i <= 3; ++i) {
                        std::this_thread::sleep_for(std::chrono::milliseconds(600));
                        progress(json{{"progress", {{"percent", i * 25}}}}.dump());
                    }
                    reply(R"({"ok":true,"result":{"reports":3}})");
                });
            }));
    server.start();
    std::vector<json> heard;
    AgentLink::CallOptions options;
    options.progress = [&](const json& report) { heard.push_back(report); };
    EXPECT_EQ(AgentLink::call("export", json::object(), "A", folder / "s", 1, options), json({{"reports", 3}}));
    EXPECT_TRUE(asked);
    EXPECT_EQ(heard, (std::vector<json>{{{"percent", 25}}, {{"percent", 50}}, {{"percent", 75}}}));
    // Without a listener for reports none are asked for; a stalled op still runs out.
    EXPECT_EQ(AgentLink::call("export", json::object(), "A", folder / "s", 1), json({{"reports", 0}}));
    EXPECT_FALSE(asked);
    EXPECT_EQ(linkFailure([&] { AgentLink::call("stalls", json::object(), "A", folder / "s", 1, options); }),
              "Trevanta didn't answer in 1 s");
    for (auto& t : ops) t.join();
}

// A stopped call ends at once, whatever its limit, and the editor's next
// progress line finds nobody listening, so it can stop the work.
TEST(AgentLink, AStoppedCallEndsAtOnceAndItsProgressFindsNobody) {
    SocketFolder folder;
    std::thread op;
    std::atomic<bool> listening{true};
    AgentLink::Server server(
        folder / "s",
        AgentLink::Server::ReportingHandler(
            [&](std::string, AgentLink::Server::Reply reply, AgentLink::Server::Progress progress) {
                op = std::thread([reply, progress, &listening] {
                    // Notes until one finds the client gone; the bound only guards a hang.
                    for (int i = 0; i < 6000 && listening; ++i) {
                        listening = progress(json{{"progress", {{"percent", 1}}}}.dump());
                        std::this_thread::sleep_for(std::chrono::milliseconds(50));
                    }
                    reply(R"({"ok":true,"result":{}})");
                });
            }));
    server.start();
    auto stop = std::make_shared<AgentLink::CallStop>();
    AgentLink::CallOptions options;
    std::atomic<int> heard{0};
    options.progress = [&](const json&) {
        if (++heard == 2) stop->stop();
    };
    options.stop = stop;
    EXPECT_EQ(linkFailure([&] { AgentLink::call("export", json::object(), "A", folder / "s", 300, options); }),
              "The call was stopped.");
    op.join();
    EXPECT_FALSE(listening);
    // Stopped before it starts, a call sends nothing.
    EXPECT_EQ(linkFailure([&] { AgentLink::call("export", json::object(), "A", folder / "s", 300, options); }),
              "The call was stopped.");
}

namespace {

// A request sent whose reply is never read.
struct NonReader : IdleClient {
    NonReader(const fs::path& path, const std::string& op) : IdleClient(path) {
        const std::string line = json{{"op", op}, {"args", json::object()}, {"agent", "A"}}.dump() + "\n";
        if (fd >= 0) ::send(fd, line.data(), line.size(), MSG_NOSIGNAL);
    }
};

// Whether the server closed the connection, its unread bytes still there;
// the limit only guards against a hang.
bool closedByServer(int fd) {
    pollfd wait{fd, POLLRDHUP, 0};
    return ::poll(&wait, 1, 30'000) == 1 && (wait.revents & (POLLRDHUP | POLLHUP));
}

}  // namespace

// The reply is the connection's last line: the client sees it closed at
// once, however long the handler holds on to its reply function.
TEST(AgentLink, TheConnectionClosesOnceItsReplyIsOut) {
    SocketFolder folder;
    std::mutex holding;
    std::vector<AgentLink::Server::Reply> kept;
    AgentLink::Server server(folder / "s", [&](std::string, AgentLink::Server::Reply reply) {
        reply(R"({"ok":true,"result":{}})");
        std::lock_guard hold(holding);
        kept.push_back(std::move(reply));
    });
    server.start();
    const int fd = connectTo(folder / "s");
    ASSERT_GE(fd, 0);
    const std::string line = json{{"op", "status"}, {"args", json::object()}, {"agent", "A"}}.dump() + "\n";
    ::send(fd, line.data(), line.size(), MSG_NOSIGNAL);
    std::string got;
    bool closed = false;
    char chunk[4096];
    // The limit only guards against a hang.
    for (pollfd wait{fd, POLLIN, 0}; !closed && ::poll(&wait, 1, 30'000) == 1;) {
        const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
        closed = n <= 0;
        if (n > 0) got.append(chunk, size_t(n));
    }
    ::close(fd);
    EXPECT_EQ(got, "{\"ok\":true,\"result\":{}}\n");
    EXPECT_TRUE(closed);
}

TEST(AgentLink, ClientsThatNeverReadDelayNoOtherReply) {
    SocketFolder folder;
    AgentLink::ServerLimits limits;
    limits.workers = 4;
    limits.writeSeconds = 2;
    // Far more than a socket holds unread.
    const std::string big(2'000'000, 'T');
    AgentLink::Server server(
        folder / "s",
        [&big](std::string line, AgentLink::Server::Reply reply) {
            if (line.find("project") != std::string::npos)
                return reply(json{{"ok", true}, {"result", {{"titles", big}}}}.dump());
            reply(R"({"ok":true,"result":{"windows":[]}})");
        },
        limits);
    server.start();
    std::vector<NonReader> stopped;
    for (int i = 0; i < 8; ++i) {
        stopped.emplace_back(folder / "s", "project");
        ASSERT_GE(stopped.back().fd, 0);
    }
    // Answered well inside the readers' own time, each time; a reader that
    // reads gets the whole big reply beside them.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(AgentLink::call("status", json::object(), "A", folder / "s", 1), json({{"windows", json::array()}}));
    EXPECT_EQ(AgentLink::call("project", json::object(), "A", folder / "s", 1)["titles"], big);
    // A reader that takes nothing in its time loses the connection.
    for (const NonReader& r : stopped) EXPECT_TRUE(closedByServer(r.fd));
}
