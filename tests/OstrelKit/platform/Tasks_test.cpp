#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <chrono>
#include <functional>
#include <future>
#include <optional>
#include <stdexcept>
#include <string>

#include "OstrelKit/platform/Tasks.h"
#include "support/EventPump.h"
#include "support/GuiApp.h"
#include "support/VirtualScheduler.h"

using namespace ostrel;

namespace tasks_test {
// Work that ends when the test calls `finish`, counting its ends.
Task<int> workUntil(std::function<void(int)>* finish, int* ended) {
    auto start = [finish](std::function<void(int)> answer) { *finish = std::move(answer); };
    const int value = co_await answered<int>(CancelToken{}, start);
    ++*ended;
    co_return value;
}
Task<int> refusedWork() {
    throw std::runtime_error("refused");
    co_return 0;
}
struct KeptAwait {
    std::optional<int> got;
    bool cancelled = false;
    std::string error;
};
Task<> awaitKept(TaskScope* owner, Task<int> work, CancelToken token, KeptAwait* out) {
    try {
        out->got = co_await keptBy(*owner, std::move(work), std::move(token));
    } catch (const Cancelled&) {
        out->cancelled = true;
    } catch (const std::exception& e) {
        out->error = e.what();
    }
}
}  // namespace tasks_test

namespace {

struct TaskOutcome {
    std::optional<int> value;
    std::string error;
    bool cancelled = false;
    bool ended = false;
};

Task<> addOnWorker(Workers& workers, CancelToken token, int a, int b, TaskOutcome& out) {
    try {
        auto work = [a, b] {
            if (a < 0) throw std::runtime_error("negative");
            return a + b;
        };
        out.value = co_await onWorker(workers, token, work);
    } catch (const Cancelled&) {
        out.cancelled = true;
    } catch (const std::exception& e) {
        out.error = e.what();
    }
    out.ended = true;
}

}  // namespace

TEST(Tasks, InlineWorkersFinishWithoutSuspendingAndCarryErrors) {
    InlineWorkers workers;
    TaskOutcome ok, failed, cancelled;
    CancelToken live, dead;
    dead.cancel();
    { auto t = addOnWorker(workers, live, 2, 3, ok); }
    { auto t = addOnWorker(workers, live, -1, 3, failed); }
    { auto t = addOnWorker(workers, dead, 2, 3, cancelled); }
    EXPECT_TRUE(ok.ended);
    EXPECT_EQ(ok.value, 5);
    EXPECT_TRUE(failed.ended);
    EXPECT_EQ(failed.error, "negative");
    EXPECT_FALSE(failed.value);
    EXPECT_TRUE(cancelled.cancelled);
    EXPECT_FALSE(cancelled.value);

    // Work that owns heap data, as real work does, crosses the await once.
    std::string joined;
    auto t = [](Workers& w, CancelToken token, std::string url, std::string& out) -> Task<> {
        auto work = [url] { return url + " opened"; };
        out = co_await onWorker(w, token, work);
    }(workers, live, "/recordings/a-recording-with-a-long-name.mov", joined);
    EXPECT_EQ(joined, "/recordings/a-recording-with-a-long-name.mov opened");
}

// While a worker blocks, the interface thread's loop goes on; the answer
// comes back on the interface thread; a cancelled wait ends at once and its
// late answer is never applied; the pool leaves no thread behind.
TEST(Tasks, WorkerAnswersOnTheInterfaceThreadAndCancelEndsTheWaitAtOnce) {
    ensureApplication<QCoreApplication>();
    const int before = WorkerPool::liveThreads();
    {
        WorkerPool pool(2);
        std::promise<void> release;
        std::shared_future<void> gate = release.get_future().share();
        auto blocking = [gate] {
            gate.wait();
            return 7;
        };

        TaskScope scope;
        std::optional<int> answer;
        std::thread::id answeredOn;
        scope.keep([](Workers& w, CancelToken token, decltype(blocking) fn, std::optional<int>& out,
                      std::thread::id& on) -> Task<> {
            out = co_await onWorker(w, token, fn);
            on = std::this_thread::get_id();
        }(pool, scope.token(), blocking, answer, answeredOn));

        bool posted = false;
        QTimer::singleShot(0, [&posted] { posted = true; });
        EXPECT_TRUE(fakes::pumpUntil([&] { return posted; })) << "the loop stalled behind the worker";
        EXPECT_FALSE(answer);
        EXPECT_EQ(scope.running(), 1u);

        release.set_value();
        ASSERT_TRUE(fakes::pumpUntil([&] { return answer.has_value(); }));
        EXPECT_EQ(*answer, 7);
        EXPECT_EQ(answeredOn, std::this_thread::get_id());

        // A second wait, cancelled by its owner before the worker answers.
        std::promise<void> release2;
        std::shared_future<void> gate2 = release2.get_future().share();
        TaskOutcome late;
        TaskScope owner;
        owner.keep(addOnWorker(pool, owner.token(), 1, 1, late));  // quick one, lets the pool start
        ASSERT_TRUE(fakes::pumpUntil([&] { return late.ended; }));
        TaskOutcome slow;
        owner.keep([](Workers& w, CancelToken token, std::shared_future<void> g, TaskOutcome& out) -> Task<> {
            try {
                auto work = [g] {
                    g.wait();
                    return 9;
                };
                out.value = co_await onWorker(w, token, work);
            } catch (const Cancelled&) {
                out.cancelled = true;
            }
            out.ended = true;
        }(pool, owner.token(), gate2, slow));
        owner.cancel();
        EXPECT_TRUE(slow.ended);
        EXPECT_TRUE(slow.cancelled);
        EXPECT_EQ(owner.running(), 0u);
        release2.set_value();
        for (int i = 0; i < 20; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        EXPECT_FALSE(slow.value);
    }
    EXPECT_EQ(WorkerPool::liveThreads(), before);
}

TEST(Tasks, SleepFollowsTheSchedulerAndEndsWhenCancelled) {
    fakes::VirtualScheduler clock;
    CancelToken token;
    std::vector<std::string> log;
    auto sleeper = [](Scheduler& s, CancelToken t, double d, std::string name,
                      std::vector<std::string>& log) -> Task<> {
        try {
            co_await sleep(s, t, d);
            log.push_back(name + " woke");
        } catch (const Cancelled&) {
            log.push_back(name + " cancelled");
        }
    };
    auto a = sleeper(clock, token, 1.0, "a", log);
    CancelToken other;
    auto b = sleeper(clock, other, 2.0, "b", log);
    clock.advance(0.5);
    EXPECT_TRUE(log.empty());
    clock.advance(0.6);
    ASSERT_EQ(log, std::vector<std::string>{"a woke"});
    other.cancel();
    EXPECT_EQ(log.back(), "b cancelled");
    clock.advance(5);
    EXPECT_EQ(log.size(), 2u);
    EXPECT_EQ(clock.pending(), 0u);
}

TEST(Tasks, ChildTokensFollowTheirParentAndLatestWorkOutdatesTheOneBefore) {
    TaskScope scope;
    LatestWork loads(scope);
    auto first = loads.begin();
    EXPECT_TRUE(loads.isCurrent(first));
    auto second = loads.begin();
    EXPECT_FALSE(loads.isCurrent(first));
    EXPECT_TRUE(first.token.isCancelled());
    EXPECT_TRUE(loads.isCurrent(second));

    CancelToken lone = scope.token().child();
    lone.cancel();
    EXPECT_FALSE(scope.isCancelled()) << "a child never cancels its parent";
    scope.cancel();
    EXPECT_TRUE(second.token.isCancelled());
    EXPECT_FALSE(loads.isCurrent(second));
    auto late = loads.begin();
    EXPECT_TRUE(late.token.isCancelled()) << "a scope that was cancelled starts nothing new";
}

TEST(Tasks, AChildWithTwoParentsEndsWithEither) {
    for (const int cancelled : {0, 1, 2}) {
        CancelToken first, second;
        if (cancelled == 2) second.cancel();
        const CancelToken both = first.childWith(second);
        EXPECT_EQ(both.isCancelled(), cancelled == 2);
        if (cancelled == 0) first.cancel();
        if (cancelled == 1) second.cancel();
        EXPECT_TRUE(both.isCancelled()) << "parent " << cancelled;
        EXPECT_EQ(first.isCancelled(), cancelled == 0) << "a child never cancels its parents";
    }
    CancelToken first, second;
    first.childWith(second).cancel();
    EXPECT_FALSE(first.isCancelled() || second.isCancelled());
}

TEST(Tasks, KeptWorkGoesOnWhenItsAwaitIsCancelled) {
    using namespace tasks_test;
    TaskScope owner, caller;
    std::function<void(int)> finish;
    int ended = 0;
    KeptAwait first;
    caller.keep(awaitKept(&owner, workUntil(&finish, &ended), caller.token(), &first));
    finish(4);
    EXPECT_EQ(first.got, 4);

    KeptAwait dropped;
    CancelToken waiting;
    caller.keep(awaitKept(&owner, workUntil(&finish, &ended), waiting, &dropped));
    waiting.cancel();
    EXPECT_TRUE(dropped.cancelled) << "the await ends at once";
    EXPECT_EQ(owner.running(), 1u) << "the work goes on, kept by its owner";
    finish(5);
    EXPECT_EQ(ended, 2);
    EXPECT_FALSE(dropped.got);
    EXPECT_EQ(owner.running(), 0u);

    KeptAwait refused;
    caller.keep(awaitKept(&owner, refusedWork(), caller.token(), &refused));
    EXPECT_EQ(refused.error, "refused");
}

TEST(Tasks, AnsweredAwaitsACallbackCalledNowOrLater) {
    CancelToken token;
    std::function<void(int)> pending;
    std::vector<int> got;
    auto waiter = [](CancelToken t, std::function<void(std::function<void(int)>)> start,
                     std::vector<int>& got) -> Task<> { got.push_back(co_await answered<int>(t, start)); };
    auto now = waiter(
        token, [](std::function<void(int)> answer) { answer(1); }, got);
    EXPECT_EQ(got, std::vector<int>{1});
    auto later = waiter(
        token, [&pending](std::function<void(int)> answer) { pending = std::move(answer); }, got);
    EXPECT_EQ(got.size(), 1u);
    pending(2);
    EXPECT_EQ(got, (std::vector<int>{1, 2}));
    pending(3);  // a second answer is ignored
    EXPECT_EQ(got.size(), 2u);

    // An answer with no value, and a wait cancelled before its answer.
    std::function<void()> done;
    int finished = 0;
    bool cancelled = false;
    auto bare = [](CancelToken t, std::function<void(std::function<void()>)> start, int& finished,
                   bool& cancelled) -> Task<> {
        try {
            co_await answered<void>(t, start);
            ++finished;
        } catch (const Cancelled&) {
            cancelled = true;
        }
    };
    auto one = bare(
        token, [&done](std::function<void()> answer) { done = std::move(answer); }, finished, cancelled);
    done();
    EXPECT_EQ(finished, 1);
    CancelToken other;
    auto two = bare(
        other, [&done](std::function<void()> answer) { done = std::move(answer); }, finished, cancelled);
    other.cancel();
    EXPECT_TRUE(cancelled);
    done();  // too late: nothing happens
    EXPECT_EQ(finished, 1);
}

TEST(Tasks, AnErrorATaskLetsThroughIsKeptFromTheScope) {
    TaskScope scope;
    bool reached = false;
    scope.keep([](bool& reached) -> Task<> {
        reached = true;
        throw std::runtime_error("unhandled");
        co_return;
    }(reached));
    EXPECT_TRUE(reached);
    EXPECT_EQ(scope.running(), 0u);
}

TEST(Tasks, BackgroundPoolThreadsTakeTheProgramsNicenessAndInterfaceOnesKeepTheirs) {
    const auto niceOf = [](WorkerPool& pool) {
        std::promise<int> seen;
        pool.post([&seen] { seen.set_value(getpriority(PRIO_PROCESS, id_t(syscall(SYS_gettid)))); });
        return seen.get_future().get();
    };
    const int own = getpriority(PRIO_PROCESS, id_t(syscall(SYS_gettid)));
    WorkerPool::setBackgroundNiceness(own + 3);
    WorkerPool background(1);
    WorkerPool replies(1, WorkerPool::Priority::interface);
    WorkerPool::setBackgroundNiceness(0);
    WorkerPool later(1);
    EXPECT_EQ(niceOf(background), own + 3);
    EXPECT_EQ(niceOf(replies), own);
    EXPECT_EQ(niceOf(later), own) << "set before a pool starts, it holds for that pool";
}
