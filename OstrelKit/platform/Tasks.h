#pragma once
// Long work, one way: a coroutine (`Task`) runs on the interface thread and
// hands blocking work (decoding, scans, scene packs, checks) to owned worker
// threads with `onWorker`; every await checks the task's `CancelToken`; a
// `Generation` tells a stale result from the current one; the owner keeps its
// tasks in a `TaskScope` and cancels them in its tear-down.
//
// A cancelled await resumes at once, inside `CancelToken::cancel()`, throwing
// `Cancelled`, so a task never touches an owner that cancelled it. Work given
// to `onWorker` must own what it reads: the task may be gone before it runs.
#include <QCoroTask>

#include <atomic>
#include <condition_variable>
#include <coroutine>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

#include "OstrelKit/platform/Scheduler.h"

namespace ostrel {

template <class T = void>
using Task = QCoro::Task<T>;

// What an await throws once its task was cancelled.
class Cancelled : public std::exception {
public:
    const char* what() const noexcept override { return "The work was cancelled."; }
};

// Shared by a task and its owner; cancelled on the interface thread, read on any.
class CancelToken {
public:
    CancelToken();
    // Marks the token and its children cancelled and resumes every await
    // waiting on them, each throwing Cancelled. Once only.
    void cancel() const;
    bool isCancelled() const;
    // Throws Cancelled once cancelled.
    void check() const;
    // A token cancelled with this one, or on its own.
    CancelToken child() const;
    // A token cancelled with this one or with `other` (work a caller awaits
    // that its owner's tear-down also ends), or on its own.
    CancelToken childWith(const CancelToken& other) const;
    // Runs `fn` once when the token is cancelled (at once if it is);
    // `forget` with the returned id drops it.
    uint64_t onCancel(std::function<void()> fn) const;
    void forget(uint64_t id) const;

private:
    struct State;
    std::shared_ptr<State> state_;
    // Cancels `child` with `parent`, which forgets it once it ends on its own.
    static void link(const CancelToken& parent, const CancelToken& child);
};

// Threads that run blocking work.
class Workers {
public:
    virtual ~Workers() = default;
    virtual void post(std::function<void()> job) = 0;
    // The application's pool, made on first use and joined at exit.
    static Workers& shared();
};

// A bounded pool of owned threads. Going away drops the jobs not started and
// joins the threads once their running jobs end, so its last owner must not
// be a job of its own (a thread cannot join itself).
class WorkerPool final : public Workers {
public:
    // Background threads run below the interface thread where the program
    // asks it (setBackgroundNiceness); interface ones, on a reply's path, never.
    enum class Priority { background, interface };
    explicit WorkerPool(unsigned threads, Priority priority = Priority::background);
    // The niceness background pool threads take as they start, and hand to
    // the threads they start (Linux keeps one a thread): set once, before
    // the first pool, by a program with an interface thread to keep free.
    static void setBackgroundNiceness(int niceness);
    ~WorkerPool() override;
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;
    void post(std::function<void()> job) override;
    // Pool threads alive in the process, every pool counted.
    static int liveThreads();

private:
    void loop();
    std::mutex lock_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

// Runs each job at once on the calling thread: an await of it finishes
// without suspending (tests).
class InlineWorkers final : public Workers {
public:
    void post(std::function<void()> job) override { job(); }
};

// One kind of result of which only the newest counts: `next()` outdates
// every ticket handed out before.
class Generation {
public:
    using Ticket = uint64_t;
    Ticket next() { return ++current_; }
    void outdate() { ++current_; }
    bool isCurrent(Ticket ticket) const { return ticket == current_; }

private:
    Ticket current_ = 0;
};

// The tasks of one owner. It keeps each until it ends and cancels them all in
// `cancel()` (the owner's tear-down) or at the latest when it goes; a task
// started after that is cancelled at once. A cancel ends only the awaits on
// its token: a task awaiting another owner's work (its own token) runs on
// until that work ends, so such a scope, and whatever its tasks fill, lives
// as long as that owner.
class TaskScope {
public:
    TaskScope() = default;
    ~TaskScope();
    TaskScope(const TaskScope&) = delete;
    TaskScope& operator=(const TaskScope&) = delete;

    const CancelToken& token() const { return token_; }
    void keep(Task<> task);
    void cancel();
    bool isCancelled() const { return token_.isCancelled(); }
    // Tasks kept and not yet ended.
    size_t running() const;

private:
    CancelToken token_;
    std::vector<Task<>> tasks_;
};

// One kind of work in a scope of which only the newest runs: starting one
// cancels the one before and outdates its results.
class LatestWork {
public:
    struct Ticket {
        Generation::Ticket generation = 0;
        CancelToken token;
    };
    explicit LatestWork(const TaskScope& scope) : scope_(scope) {}
    Ticket begin();
    bool isCurrent(const Ticket& ticket) const {
        return generation_.isCurrent(ticket.generation) && !ticket.token.isCancelled();
    }
    // Cancels the running one, if any.
    void cancel();

private:
    const TaskScope& scope_;
    Generation generation_;
    std::optional<CancelToken> running_;
};

namespace detail {

// The thread's own mailbox: work posted here runs on that thread's event loop.
class Home {
public:
    static std::shared_ptr<Home> current();
    void post(std::function<void()> fn);
    ~Home();

private:
    Home();
    std::mutex lock_;
    struct Object;
    Object* object_ = nullptr;
    friend struct HomeKeeper;
};

template <class T>
struct Slot {
    std::optional<T> value;
    void set(T v) { value.emplace(std::move(v)); }
    T take() { return std::move(*value); }
};
template <>
struct Slot<void> {
    void take() {}
};

// What one await shares with whoever finishes it.
template <class T>
struct AwaitState {
    Slot<T> result;
    std::exception_ptr error;
    std::atomic<bool> claimed{false};
    std::atomic<bool> suspending{false};
    std::atomic<bool> finishedInline{false};
    std::thread::id awaiter;
    std::coroutine_handle<> handle;
    uint64_t cancelID = 0;

    bool claim() { return !claimed.exchange(true); }

    // Begins suspending `h`: a cancel of `token` resumes it at once.
    static void suspend(const std::shared_ptr<AwaitState>& s, std::coroutine_handle<> h, const CancelToken& token) {
        s->handle = h;
        s->awaiter = std::this_thread::get_id();
        s->suspending = true;
        s->cancelID = token.onCancel([s] {
            if (s->claim()) s->handle.resume();
        });
    }
    // Ends await_suspend: false when the answer came before it returned.
    static bool settle(const std::shared_ptr<AwaitState>& s, const CancelToken& token) {
        s->suspending = false;
        if (s->finishedInline && s->claim()) {
            token.forget(s->cancelID);
            return false;
        }
        return true;
    }
    // Resumes the task with its answer, unless a cancel resumed it first.
    static void resume(const std::shared_ptr<AwaitState>& s, const CancelToken& token) {
        if (!s->claim()) return;
        token.forget(s->cancelID);
        s->handle.resume();
    }
    T answer(const CancelToken& token) {
        token.check();
        if (error) std::rethrow_exception(error);
        return result.take();
    }
};

template <class F>
using WorkResult = std::invoke_result_t<F&>;

}  // namespace detail

// The result of `fn()` run on a worker, awaited on the interface thread.
template <class F>
class WorkerAwait {
public:
    using T = detail::WorkResult<F>;
    WorkerAwait(Workers& workers, CancelToken token, F fn)
        : workers_(workers), token_(std::move(token)), fn_(std::move(fn)),
          state_(std::make_shared<detail::AwaitState<T>>()) {}

    bool await_ready() const { return token_.isCancelled(); }

    bool await_suspend(std::coroutine_handle<> h) {
        auto s = state_;
        detail::AwaitState<T>::suspend(s, h, token_);
        auto home = detail::Home::current();
        workers_.post([s, home, token = token_, fn = std::move(fn_)]() mutable {
            if (!token.isCancelled()) {
                try {
                    if constexpr (std::is_void_v<T>) {
                        fn();
                    } else {
                        s->result.set(fn());
                    }
                } catch (...) {
                    s->error = std::current_exception();
                }
            }
            if (s->suspending && std::this_thread::get_id() == s->awaiter) {
                s->finishedInline = true;
                return;
            }
            home->post([s, token] { detail::AwaitState<T>::resume(s, token); });
        });
        return detail::AwaitState<T>::settle(s, token_);
    }

    T await_resume() { return state_->answer(token_); }

private:
    Workers& workers_;
    CancelToken token_;
    F fn_;
    std::shared_ptr<detail::AwaitState<T>> state_;
};

// Runs a copy of `fn` on a worker and resumes the awaiting task on its own
// thread with the result (or `fn`'s exception); throws Cancelled once `token`
// is. The work is named before the await (`auto work = [...] {...};`): GCC 12
// destroys a closure made inside a co_await expression twice.
template <class F>
WorkerAwait<std::decay_t<F>> onWorker(Workers& workers, CancelToken token, F& fn) {
    return WorkerAwait<std::decay_t<F>>(workers, std::move(token), fn);
}
template <class F>
    requires(!std::is_lvalue_reference_v<F>)
WorkerAwait<std::decay_t<F>> onWorker(Workers&, CancelToken, F&&) {
    static_assert(sizeof(F) == 0,
                  "Name the work first (auto work = [...] { ... }; co_await onWorker(workers, token, work)): "
                  "GCC 12 destroys a closure made inside a co_await expression twice.");
}

// Waits `seconds` on the scheduler; throws Cancelled once `token` is.
class SleepAwait {
public:
    SleepAwait(Scheduler& scheduler, CancelToken token, double seconds)
        : scheduler_(scheduler), token_(std::move(token)), seconds_(seconds),
          state_(std::make_shared<detail::AwaitState<void>>()) {}
    bool await_ready() const { return token_.isCancelled(); }
    void await_suspend(std::coroutine_handle<> h);
    void await_resume() const { token_.check(); }

private:
    Scheduler& scheduler_;
    CancelToken token_;
    double seconds_;
    std::shared_ptr<detail::AwaitState<void>> state_;
    TimerHandle timer_;
};

inline SleepAwait sleep(Scheduler& scheduler, CancelToken token, double seconds) {
    return SleepAwait(scheduler, std::move(token), seconds);
}

// Awaits an answer delivered through a callback: `start` is given the
// function to call once, on the awaiting thread, with the answer (a call
// before `start` returns finishes the await without suspending).
namespace detail {
template <class T>
struct AnswerOf {
    using type = std::function<void(T)>;
};
template <>
struct AnswerOf<void> {
    using type = std::function<void()>;
};
}  // namespace detail

template <class T>
class CallbackAwait {
public:
    using Answer = typename detail::AnswerOf<T>::type;
    CallbackAwait(CancelToken token, std::function<void(Answer)> start)
        : token_(std::move(token)), start_(std::move(start)), state_(std::make_shared<detail::AwaitState<T>>()) {}

    bool await_ready() const { return token_.isCancelled(); }
    bool await_suspend(std::coroutine_handle<> h) {
        auto s = state_;
        detail::AwaitState<T>::suspend(s, h, token_);
        auto token = token_;
        Answer answer;
        if constexpr (std::is_void_v<T>) {
            answer = [s, token] { finish(s, token); };
        } else {
            answer = [s, token](T value) {
                if (s->claimed) return;
                s->result.set(std::move(value));
                finish(s, token);
            };
        }
        try {
            start_(std::move(answer));
        } catch (...) {
            s->error = std::current_exception();
            s->finishedInline = true;
        }
        return detail::AwaitState<T>::settle(s, token_);
    }
    T await_resume() { return state_->answer(token_); }

private:
    static void finish(const std::shared_ptr<detail::AwaitState<T>>& s, const CancelToken& token) {
        if (s->suspending) {
            s->finishedInline = true;
            return;
        }
        detail::AwaitState<T>::resume(s, token);
    }

    CancelToken token_;
    std::function<void(Answer)> start_;
    std::shared_ptr<detail::AwaitState<T>> state_;
};

// `start` is named before the await, as for onWorker.
template <class T = void, class F>
CallbackAwait<T> answered(CancelToken token, F& start) {
    return CallbackAwait<T>(std::move(token), std::function<void(typename CallbackAwait<T>::Answer)>(start));
}
template <class T = void, class F>
    requires(!std::is_lvalue_reference_v<F>)
CallbackAwait<T> answered(CancelToken, F&&) {
    static_assert(sizeof(F) == 0,
                  "Name the callback first (auto start = [...](auto answer) { ... }; co_await answered<T>(token, "
                  "start)): GCC 12 destroys a closure made inside a co_await expression twice.");
}

namespace detail {
template <class T>
Task<> handOn(Task<T> task, std::shared_ptr<Slot<T>> slot, std::function<void(std::exception_ptr)> answer) {
    std::exception_ptr error;
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(task);
        } else {
            slot->set(co_await std::move(task));
        }
    } catch (...) {
        error = std::current_exception();
    }
    answer(error);
}
}  // namespace detail

// Work its owner sees through whoever awaits it: `scope` keeps `task` to its
// end (or the owner's tear-down), and the await ends with its result, its
// exception, or Cancelled at once when `token` is cancelled first.
template <class T>
Task<T> keptBy(TaskScope& scope, Task<T> task, CancelToken token) {
    auto slot = std::make_shared<detail::Slot<T>>();
    auto start = [&scope, &task, slot](std::function<void(std::exception_ptr)> answer) {
        scope.keep(detail::handOn(std::move(task), slot, std::move(answer)));
    };
    const std::exception_ptr error = co_await answered<std::exception_ptr>(std::move(token), start);
    if (error) std::rethrow_exception(error);
    co_return slot->take();
}

}  // namespace ostrel
