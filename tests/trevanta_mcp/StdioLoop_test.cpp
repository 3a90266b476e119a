// The transport in the process: lines answered one at a time and in order,
// a tool call holding every later line, and the end once the input ends.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <condition_variable>
#include <mutex>

#include "support/EventPump.h"
#include "support/GuiApp.h"
#include "trevanta_mcp/StdioLoop.h"

using mcp::Value;

namespace {

// An application whose op waits until the test lets it answer.
class HeldApp final : public mcp::AppLink {
public:
    Value call(const std::string& op, const Value&, const std::string&, int) override {
        std::unique_lock<std::mutex> hold(lock_);
        ++calls_;
        released_.wait(hold, [this] { return open_; });
        return Value{{"op", op}};
    }
    void release() {
        std::lock_guard<std::mutex> hold(lock_);
        open_ = true;
        released_.notify_all();
    }
    int calls() {
        std::lock_guard<std::mutex> hold(lock_);
        return calls_;
    }

private:
    std::mutex lock_;
    std::condition_variable released_;
    bool open_ = false;
    int calls_ = 0;
};

// What has come out of `fd` so far, read without blocking.
void drain(int fd, std::string& into) {
    char buffer[4096];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) into.append(buffer, size_t(n));
}

TEST(StdioLoop, AnswersOneLineAtATimeInOrderAndEndsAfterTheLast) {
    ensureApplication<QCoreApplication>();
    int in[2], out[2];
    ASSERT_EQ(pipe2(in, O_CLOEXEC), 0);
    ASSERT_EQ(pipe2(out, O_CLOEXEC | O_NONBLOCK), 0);
    HeldApp app;
    ostrel::WorkerPool workers(2);
    mcp::ToolDispatch dispatch(app, workers, {});
    mcp::McpHandlers handlers(dispatch);
    bool ended = false;
    std::string written;
    {
        mcp::StdioLoop loop(handlers, in[0], out[1]);
        loop.start([&] { ended = true; });
        const std::string lines = R"({"id":1,"method":"tools/call","params":{"name":"edit_title","arguments":{"project":"live"}}})"
                                  "\n"
                                  "\n{garbage\n"
                                  R"({"id":2,"method":"ping"})"
                                  "\n"
                                  R"({"id":3,"method":"ping"})";  // the last line has no line feed
        ASSERT_EQ(write(in[1], lines.data(), lines.size()), ssize_t(lines.size()));
        close(in[1]);
        ASSERT_TRUE(fakes::pumpUntil([&] { return app.calls() == 1; }));
        // Many turns of the loop while the tool holds it: nothing is answered.
        int turns = 0;
        fakes::pumpUntil([&] { return ++turns > 50; });
        drain(out[0], written);
        EXPECT_EQ(written, "");
        app.release();
        ASSERT_TRUE(fakes::pumpUntil([&] { return ended; }));
    }
    drain(out[0], written);
    EXPECT_EQ(
        written,
        R"({"id":1,"jsonrpc":"2.0","result":{"content":[{"text":"{\n  \"op\": \"edit_title\"\n}","type":"text"}]}})"
        "\n"
        R"({"id":2,"jsonrpc":"2.0","result":{}})"
        "\n"
        R"({"id":3,"jsonrpc":"2.0","result":{}})"
        "\n");
    close(in[0]), close(out[0]), close(out[1]);
}

TEST(StdioLoop, EndsWhenTheClientStopsReading) {
    ensureApplication<QCoreApplication>();
    // As in the server, a closed pipe fails the write instead of ending the process.
    signal(SIGPIPE, SIG_IGN);
    int in[2], out[2];
    ASSERT_EQ(pipe2(in, O_CLOEXEC), 0);
    ASSERT_EQ(pipe2(out, O_CLOEXEC), 0);
    close(out[0]);
    HeldApp app;
    ostrel::InlineWorkers workers;
    mcp::ToolDispatch dispatch(app, workers, {});
    mcp::McpHandlers handlers(dispatch);
    bool ended = false;
    {
        mcp::StdioLoop loop(handlers, in[0], out[1]);
        loop.start([&] { ended = true; });
        const std::string ping = R"({"id":1,"method":"ping"})"
                                 "\n";
        ASSERT_EQ(write(in[1], ping.data(), ping.size()), ssize_t(ping.size()));
        // The input stays open: the failed write alone ends the loop.
        ASSERT_TRUE(fakes::pumpUntil([&] { return ended; }));
    }
    close(in[0]), close(in[1]), close(out[1]);
}

}  // namespace
