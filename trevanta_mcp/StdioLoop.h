#pragma once
// The transport: a reader thread takes lines off the input and hands them,
// in order, to the interface thread, which answers one at a time and writes
// each reply line to the protocol output. Nothing else writes there. A
// client's cancel of the request being answered ends it as soon as it
// arrives (it gets no answer), so the next request is answered at once. The
// end of the input is the client going away: it cancels the call being
// answered and every one after it, and the quick answers still owed go out.
#include <QObject>

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "OstrelKit/platform/Tasks.h"
#include "trevanta_mcp/McpHandlers.h"

namespace mcp {

class StdioLoop {
public:
    // Lines read ahead while a request is being answered.
    static constexpr size_t kReadAhead = 64;

    // Made, started and ended on the interface thread.
    StdioLoop(McpHandlers& handlers, int inputFd, int outputFd);
    // Stops the reader and cancels the request being answered.
    ~StdioLoop();
    StdioLoop(const StdioLoop&) = delete;
    StdioLoop& operator=(const StdioLoop&) = delete;

    // `ended` runs on the interface thread once the input has ended and every
    // line before it was answered or cancelled, or once the client stopped reading.
    void start(std::function<void()> ended);

private:
    using Item = std::optional<std::string>;  // none: the end of the input

    void readLoop();
    void post(Item item);
    void deliver(Item item);
    // Cancels the request being answered when `line` is the client's cancel of it.
    void cancelIfNamed(const std::string& line);
    ostrel::Task<> serve(ostrel::CancelToken token);
    bool writeAll(const std::string& text) const;
    // A notification, from whatever thread a tool reports on.
    void notify(const Value& message) const;

    McpHandlers& handlers_;
    const int inputFd_;
    const int outputFd_;
    std::function<void()> ended_;
    // Lives on the interface thread; lines are posted to it.
    std::unique_ptr<QObject> home_;
    std::deque<Item> pending_;
    // The id and the token of the request being answered, if any.
    std::optional<Value> runningId_;
    std::optional<ostrel::CancelToken> running_;
    std::function<void(Item)> waiting_;
    bool inputEnded_ = false;  // delivered: no call from here on is waited for
    std::mutex lock_;
    mutable std::mutex writing_;  // one line at a time on the output
    // Lets a tool's late report find this loop gone rather than freed.
    struct NoticeGate {
        std::mutex lock;
        const StdioLoop* loop = nullptr;
    };
    std::shared_ptr<NoticeGate> gate_ = std::make_shared<NoticeGate>();
    std::condition_variable room_;
    size_t inFlight_ = 0;
    bool stopping_ = false;
    int wake_[2] = {-1, -1};
    std::thread reader_;
    ostrel::TaskScope scope_;
};

}  // namespace mcp
