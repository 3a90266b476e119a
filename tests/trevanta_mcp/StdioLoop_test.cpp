// The transport in the process: lines answered one at a time and in order,
// a tool call holding every later line, and the end once the input ends.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "support/EventPump.h"
#include "support/GuiApp.h"
#include "trevanta_mcp/StdioLoop.h"

using mcp::Value;

namespace {

// An application whose op waits until the test lets it answer, or until
// the call is stopped (the client cancelled it).
class HeldApp final : public mcp::AppLink {
public:
    Value call(const std::string& op, const Value&, const std::string&, int) override {
        const auto stop = mcp::ProgressScope::currentStop();
        std::unique_lock<std::mutex> hold(lock_);
        ++calls_;
        while (!released_.wait_for(hold, std::chrono::milliseconds(10), [this] { return open_; }))
            if (stop && stop->stopped()) {
                ++stopped_;
                throw mcp::AppLinkError("stopped");
            }
        return Value{{"op", op}};
    }
    int stopped() {
        std::lock_guard<std::mutex> hold(lock_);
        return stopped_;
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
    int stopped_ = 0;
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
        ASSERT_TRUE(fakes::pumpUntil([&] { return app.calls() == 1; }));
        // Many turns of the loop while the tool holds it: nothing is answered.
        int turns = 0;
        fakes::pumpUntil([&] { return ++turns > 50; });
        drain(out[0], written);
        EXPECT_EQ(written, "");
        app.release();
        // Answered before the input ends: the client is still there.
        ASSERT_TRUE(fakes::pumpUntil([&] {
            drain(out[0], written);
            return written.find(R"("id":2)") != std::string::npos;
        }));
        EXPECT_FALSE(ended);
        close(in[1]);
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

// The client cancels the call being answered: it ends at once with no
// answer, its op is stopped, and the next request is answered at once.
TEST(StdioLoop, ACancelledCallEndsAtOnceAndStopsItsOp) {
    ensureApplication<QCoreApplication>();
    int in[2], out[2];
    ASSERT_EQ(pipe2(in, O_CLOEXEC), 0);
    ASSERT_EQ(pipe2(out, O_CLOEXEC | O_NONBLOCK), 0);
    HeldApp app;
    ostrel::WorkerPool workers(2);
    mcp::ToolDispatch dispatch(app, workers, {});
    mcp::McpHandlers handlers(dispatch);
    std::string written;
    {
        mcp::StdioLoop loop(handlers, in[0], out[1]);
        loop.start([] {});
        const std::string call =
            R"({"id":7,"method":"tools/call","params":{"name":"export_project","arguments":{"project":"live","path":"/tmp/a.mp4"}}})"
            "\n";
        ASSERT_EQ(write(in[1], call.data(), call.size()), ssize_t(call.size()));
        ASSERT_TRUE(fakes::pumpUntil([&] { return app.calls() == 1; }));
        // A cancel of another request changes nothing.
        const std::string cancels = R"({"jsonrpc":"2.0","method":"notifications/cancelled","params":{"requestId":8}})"
                                    "\n"
                                    R"({"jsonrpc":"2.0","method":"notifications/cancelled","params":{"requestId":7,"reason":"user"}})"
                                    "\n"
                                    R"({"id":9,"method":"ping"})"
                                    "\n";
        ASSERT_EQ(write(in[1], cancels.data(), cancels.size()), ssize_t(cancels.size()));
        // Nobody releases the op: only the cancel lets the ping through.
        ASSERT_TRUE(fakes::pumpUntil([&] {
            drain(out[0], written);
            return written.find(R"("id":9)") != std::string::npos;
        }, std::chrono::seconds(300)));
        ASSERT_TRUE(fakes::pumpUntil([&] { return app.stopped() == 1; }, std::chrono::seconds(300)));
        close(in[1]);
    }
    drain(out[0], written);
    EXPECT_EQ(written, R"({"id":9,"jsonrpc":"2.0","result":{}})"
                       "\n");
    close(in[0]), close(out[0]), close(out[1]);
}

// The client goes away (its end of the input closes) while a call runs:
// the call's op is stopped, calls read before the end are not started,
// what answers at once still goes out, and the loop ends without anyone
// releasing the op.
TEST(StdioLoop, AClosedInputStopsTheCallsInFlightAndEnds) {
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
        const std::string call =
            R"({"id":1,"method":"tools/call","params":{"name":"export_project","arguments":{"project":"live","path":"/tmp/a.mp4"}}})"
            "\n";
        ASSERT_EQ(write(in[1], call.data(), call.size()), ssize_t(call.size()));
        ASSERT_TRUE(fakes::pumpUntil([&] { return app.calls() == 1; }));
        const std::string queued = R"({"id":2,"method":"tools/call","params":{"name":"edit_title","arguments":{"project":"live"}}})"
                                   "\n"
                                   R"({"id":3,"method":"ping"})"
                                   "\n";
        ASSERT_EQ(write(in[1], queued.data(), queued.size()), ssize_t(queued.size()));
        close(in[1]);
        ASSERT_TRUE(fakes::pumpUntil([&] { return ended; }, std::chrono::seconds(300)));
        ASSERT_TRUE(fakes::pumpUntil([&] { return app.stopped() == 1; }, std::chrono::seconds(300)));
    }
    drain(out[0], written);
    EXPECT_EQ(written, R"({"id":3,"jsonrpc":"2.0","result":{}})"
                       "\n");
    EXPECT_EQ(app.calls(), 1);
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
