#include "OstrelKit/platform/Tasks.h"

#include <QLoggingCategory>
#include <QMetaObject>
#include <QObject>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>

Q_LOGGING_CATEGORY(tasksLog, "trevanta.tasks")

namespace ostrel {

// ---- CancelToken

struct CancelToken::State {
    std::mutex lock;
    std::atomic<bool> cancelled{false};
    uint64_t nextID = 1;
    std::vector<std::pair<uint64_t, std::function<void()>>> callbacks;
};

CancelToken::CancelToken() : state_(std::make_shared<State>()) {}

void CancelToken::cancel() const {
    std::vector<std::pair<uint64_t, std::function<void()>>> callbacks;
    {
        std::lock_guard guard(state_->lock);
        if (state_->cancelled.exchange(true)) return;
        callbacks.swap(state_->callbacks);
    }
    for (auto& [id, fn] : callbacks) fn();
}

bool CancelToken::isCancelled() const { return state_->cancelled.load(); }

void CancelToken::check() const {
    if (isCancelled()) throw Cancelled{};
}

void CancelToken::link(const CancelToken& parent, const CancelToken& child) {
    std::weak_ptr<State> weak = child.state_;
    const uint64_t id = parent.onCancel([weak] {
        if (auto s = weak.lock()) {
            CancelToken t;
            t.state_ = s;
            t.cancel();
        }
    });
    // The parent forgets the child once the child ends on its own.
    std::weak_ptr<State> held = parent.state_;
    child.onCancel([held, id] {
        if (auto p = held.lock()) {
            CancelToken t;
            t.state_ = p;
            t.forget(id);
        }
    });
}

CancelToken CancelToken::child() const {
    CancelToken child;
    link(*this, child);
    return child;
}

CancelToken CancelToken::childWith(const CancelToken& other) const {
    CancelToken both = child();
    link(other, both);
    return both;
}

uint64_t CancelToken::onCancel(std::function<void()> fn) const {
    {
        std::lock_guard guard(state_->lock);
        if (!state_->cancelled) {
            const uint64_t id = state_->nextID++;
            state_->callbacks.emplace_back(id, std::move(fn));
            return id;
        }
    }
    fn();
    return 0;
}

void CancelToken::forget(uint64_t id) const {
    if (id == 0) return;
    std::lock_guard guard(state_->lock);
    auto& list = state_->callbacks;
    list.erase(std::remove_if(list.begin(), list.end(), [id](const auto& entry) { return entry.first == id; }),
               list.end());
}

// ---- workers

namespace {
std::atomic<int> poolThreads{0};
std::atomic<int> backgroundNiceness{0};
}  // namespace

WorkerPool::WorkerPool(unsigned threads, Priority priority) {
    threads = std::max(1u, threads);
    threads_.reserve(threads);
    // Read here, not in the threads, which may start after a later change.
    const int niceness = priority == Priority::background ? backgroundNiceness.load() : 0;
    for (unsigned i = 0; i < threads; ++i)
        threads_.emplace_back([this, niceness] {
            if (niceness != 0) (void)setpriority(PRIO_PROCESS, id_t(syscall(SYS_gettid)), niceness);
            loop();
        });
}

void WorkerPool::setBackgroundNiceness(int niceness) { backgroundNiceness = niceness; }

WorkerPool::~WorkerPool() {
    {
        std::lock_guard guard(lock_);
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    for (auto& t : threads_) t.join();
}

void WorkerPool::post(std::function<void()> job) {
    {
        std::lock_guard guard(lock_);
        if (stopping_) return;
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

int WorkerPool::liveThreads() { return poolThreads.load(); }

void WorkerPool::loop() {
    poolThreads++;
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock guard(lock_);
            wake_.wait(guard, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_) break;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        job();
    }
    poolThreads--;
}

Workers& Workers::shared() {
    // Decoding and scans are memory-bound: a few threads serve a window well.
    static WorkerPool pool(std::clamp(std::thread::hardware_concurrency() / 2, 2u, 4u));
    return pool;
}

// ---- the thread's mailbox

struct detail::Home::Object : QObject {};

namespace detail {

struct HomeKeeper {
    std::shared_ptr<Home> home;
    ~HomeKeeper() {
        if (!home) return;
        std::lock_guard guard(home->lock_);
        delete home->object_;
        home->object_ = nullptr;
    }
};

Home::Home() : object_(new Object) {}
Home::~Home() = default;

std::shared_ptr<Home> Home::current() {
    thread_local HomeKeeper keeper;
    if (!keeper.home) keeper.home = std::shared_ptr<Home>(new Home);
    return keeper.home;
}

void Home::post(std::function<void()> fn) {
    std::lock_guard guard(lock_);
    if (object_) QMetaObject::invokeMethod(object_, std::move(fn), Qt::QueuedConnection);
}

}  // namespace detail

// ---- sleeping

void SleepAwait::await_suspend(std::coroutine_handle<> h) {
    auto s = state_;
    s->handle = h;
    TimerHandle timer = scheduler_.after(seconds_, [s, token = token_] { detail::AwaitState<void>::resume(s, token); });
    s->cancelID = token_.onCancel([s, timer] {
        timer.cancel();
        if (s->claim()) s->handle.resume();
    });
}

// ---- scopes

namespace {

// Ends quietly when cancelled; any other error the task let through is
// reported, never dropped.
Task<> guarded(Task<> task) {
    try {
        co_await task;
    } catch (const Cancelled&) {
    } catch (const std::exception& e) {
        qCCritical(tasksLog, "a task ended with an error it did not handle: %s", e.what());
    }
}

}  // namespace

TaskScope::~TaskScope() { cancel(); }

void TaskScope::keep(Task<> task) {
    tasks_.erase(std::remove_if(tasks_.begin(), tasks_.end(), [](const Task<>& t) { return t.isReady(); }),
                 tasks_.end());
    Task<> kept = guarded(std::move(task));
    if (!kept.isReady()) tasks_.push_back(std::move(kept));
}

void TaskScope::cancel() { token_.cancel(); }

size_t TaskScope::running() const {
    return size_t(std::count_if(tasks_.begin(), tasks_.end(), [](const Task<>& t) { return !t.isReady(); }));
}

LatestWork::Ticket LatestWork::begin() {
    if (running_) running_->cancel();
    Ticket ticket{generation_.next(), scope_.token().child()};
    running_ = ticket.token;
    return ticket;
}

void LatestWork::cancel() {
    generation_.outdate();
    if (running_) running_->cancel();
    running_.reset();
}

}  // namespace ostrel
