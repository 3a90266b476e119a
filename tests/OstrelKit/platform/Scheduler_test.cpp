// The application's scheduler runs blocks later on the event loop's thread,
// in time order, and never a cancelled one; it lets go of a block once it ran
// or was cancelled.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <memory>
#include <vector>

#include "OstrelKit/platform/Scheduler.h"

namespace ostrel {
namespace {

std::unique_ptr<QCoreApplication> ensureApp() {
    static int argc = 1;
    static char name[] = "scheduler_test";
    static char* argv[] = {name, nullptr};
    if (QCoreApplication::instance()) return nullptr;
    return std::make_unique<QCoreApplication>(argc, argv);
}

TEST(QtScheduler, RunsLaterInTimeOrderAndSkipsCancelledBlocks) {
    const auto app = ensureApp();

    std::vector<int> ran;
    QtScheduler& s = QtScheduler::shared();
    const double start = s.now();
    s.after(0.03, [&] { ran.push_back(3); });
    s.after(0, [&] { ran.push_back(1); });
    const TimerHandle cancelled = s.after(0.01, [&] { ran.push_back(2); });
    cancelled.cancel();
    EXPECT_TRUE(ran.empty());  // never inside the call

    QElapsedTimer timer;
    timer.start();
    while (ran.size() < 2 && timer.elapsed() < 2000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(ran, (std::vector<int>{1, 3}));
    EXPECT_GE(s.now() - start, 0.025) << "the clock moves with the timers";
}

// A process answering requests for days sets and cancels timers by the
// million: what each block holds goes when it ran or was cancelled, not when
// a deferred delete or the cancelled block's time comes.
TEST(QtScheduler, LetsGoOfABlockOnceItRanOrWasCancelled) {
    const auto app = ensureApp();
    QtScheduler& s = QtScheduler::shared();
    std::vector<std::weak_ptr<int>> held;
    auto holding = [&held] {
        auto kept = std::make_shared<int>(0);
        held.push_back(kept);
        return kept;
    };
    for (int i = 0; i < 100; ++i) s.after(3600, [kept = holding()] {}).cancel();
    for (const auto& w : held) EXPECT_TRUE(w.expired()) << "a cancelled block is kept until its hour has passed";

    held.clear();
    int ran = 0;
    for (int i = 0; i < 100; ++i) s.after(0, [kept = holding(), &ran] { ++ran; });
    QElapsedTimer timer;
    timer.start();
    while (ran < 100 && timer.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_EQ(ran, 100);
    for (const auto& w : held) EXPECT_TRUE(w.expired()) << "a block that ran is kept for a deferred delete";
    EXPECT_EQ(QtScheduler::waiting(), 0u);

    // A block let go of may cancel another as it goes (a task's last
    // reference ending its own wait).
    struct CancelsOnLeaving {
        TimerHandle other;
        ~CancelsOnLeaving() { other.cancel(); }
    };
    held.clear();
    const TimerHandle inner = s.after(3600, [kept = holding()] {});
    auto leaving = std::make_shared<CancelsOnLeaving>();
    leaving->other = inner;
    const TimerHandle outer = s.after(3600, [leaving] {});
    leaving.reset();
    ASSERT_FALSE(inner.isCancelled());
    outer.cancel();
    EXPECT_TRUE(inner.isCancelled());
    for (const auto& w : held) EXPECT_TRUE(w.expired()) << "the block cancelled on the way is kept";
    EXPECT_EQ(QtScheduler::waiting(), 0u);
}

}  // namespace
}  // namespace ostrel
