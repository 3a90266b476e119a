#include "trevanta_mcp/StdioLoop.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "trevanta_mcp/McpWire.h"

namespace mcp {

StdioLoop::StdioLoop(McpHandlers& handlers, int inputFd, int outputFd)
    : handlers_(handlers), inputFd_(inputFd), outputFd_(outputFd), home_(std::make_unique<QObject>()) {}

StdioLoop::~StdioLoop() {
    {
        std::lock_guard<std::mutex> hold(lock_);
        stopping_ = true;
    }
    room_.notify_all();
    if (wake_[1] >= 0) {
        const char stop = 1;
        while (::write(wake_[1], &stop, 1) < 0 && errno == EINTR) {}
    }
    if (reader_.joinable()) reader_.join();
    scope_.cancel();
    handlers_.setNotifier({});
    {
        std::lock_guard<std::mutex> hold(gate_->lock);
        gate_->loop = nullptr;
    }
    home_.reset();
    for (int fd : wake_)
        if (fd >= 0) ::close(fd);
}

void StdioLoop::start(std::function<void()> ended) {
    ended_ = std::move(ended);
    if (pipe2(wake_, O_CLOEXEC) != 0) wake_[0] = wake_[1] = -1;
    gate_->loop = this;
    handlers_.setNotifier([gate = gate_](const Value& message) {
        std::lock_guard<std::mutex> hold(gate->lock);
        if (gate->loop) gate->loop->notify(message);
    });
    reader_ = std::thread([this] { readLoop(); });
    scope_.keep(serve(scope_.token()));
}

void StdioLoop::readLoop() {
    std::string partial;
    bool tooLong = false;
    char buffer[65536];
    while (true) {
        pollfd fds[2] = {{inputFd_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
        const int ready = ::poll(fds, wake_[0] >= 0 ? 2 : 1, -1);
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0 || (wake_[0] >= 0 && fds[1].revents)) return;
        const ssize_t n = ::read(inputFd_, buffer, sizeof buffer);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n <= 0) break;
        for (ssize_t i = 0; i < n; ++i) {
            if (buffer[i] != '\n') {
                // An over-long line is read to its end and dropped.
                if (!tooLong) partial.push_back(buffer[i]);
                if (partial.size() > McpWire::kMaxLineBytes) {
                    tooLong = true;
                    partial = std::string();
                }
                continue;
            }
            if (!tooLong) post(std::move(partial));
            partial = std::string();
            tooLong = false;
        }
        {
            std::lock_guard<std::mutex> hold(lock_);
            if (stopping_) return;
        }
    }
    if (!partial.empty() && !tooLong) post(std::move(partial));
    post(std::nullopt);
}

void StdioLoop::post(Item item) {
    {
        std::unique_lock<std::mutex> hold(lock_);
        // Reading waits while the interface thread is behind.
        room_.wait(hold, [this] { return stopping_ || inFlight_ < kReadAhead; });
        if (stopping_) return;
        ++inFlight_;
    }
    QMetaObject::invokeMethod(
        home_.get(), [this, item = std::move(item)]() mutable { deliver(std::move(item)); }, Qt::QueuedConnection);
}

void StdioLoop::cancelIfNamed(const std::string& line) {
    if (!runningId_ || line.find("notifications/cancelled") == std::string::npos) return;
    const auto message = McpWire::parseLine(line);
    if (!message || message->value("method", Value()) != "notifications/cancelled") return;
    const auto params = message->find("params");
    if (params == message->end() || !params->is_object()) return;
    const auto id = params->find("requestId");
    if (id != params->end() && *id == *runningId_) running_->cancel();
}

void StdioLoop::deliver(Item item) {
    if (item) {
        cancelIfNamed(*item);
    } else {
        // Nobody reads what the call would answer: its work stops now.
        inputEnded_ = true;
        if (running_) running_->cancel();
    }
    if (waiting_) {
        auto answer = std::exchange(waiting_, nullptr);
        answer(std::move(item));
    } else {
        pending_.push_back(std::move(item));
    }
}

ostrel::Task<> StdioLoop::serve(ostrel::CancelToken token) {
    while (true) {
        auto next = [this](std::function<void(Item)> answer) {
            if (pending_.empty()) {
                waiting_ = std::move(answer);
                return;
            }
            Item item = std::move(pending_.front());
            pending_.pop_front();
            answer(std::move(item));
        };
        Item item = co_await ostrel::answered<Item>(token, next);
        {
            std::lock_guard<std::mutex> hold(lock_);
            --inFlight_;
        }
        room_.notify_all();
        if (!item) break;
        const auto message = McpWire::parseLine(*item);
        if (message && message->is_object() && message->contains("id")) runningId_ = (*message)["id"];
        const ostrel::CancelToken call = token.child();
        running_ = call;
        if (inputEnded_) call.cancel();
        std::optional<std::string> reply;
        try {
            reply = co_await handlers_.handleLine(std::move(*item), call);
        } catch (const ostrel::Cancelled&) {
            // The client cancelled this request: it is answered no more.
            if (token.isCancelled()) throw;
        }
        runningId_.reset();
        running_.reset();
        call.cancel();  // lets the loop's token forget it
        if (reply && !writeAll(*reply)) break;
    }
    if (ended_) ended_();
}

void StdioLoop::notify(const Value& message) const {
    if (const auto line = McpWire::replyLine(message)) writeAll(*line);
}

bool StdioLoop::writeAll(const std::string& text) const {
    std::lock_guard<std::mutex> hold(writing_);
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(outputFd_, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += size_t(n);
    }
    return true;
}

}  // namespace mcp
