// The application's scheduler runs blocks later on the event loop's thread,
// in time order, and never a cancelled one.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <vector>

#include "OstrelKit/platform/Scheduler.h"

namespace ostrel {
namespace {

TEST(QtScheduler, RunsLaterInTimeOrderAndSkipsCancelledBlocks) {
    int argc = 1;
    char name[] = "scheduler_test";
    char* argv[] = {name, nullptr};
    std::unique_ptr<QCoreApplication> app;
    if (!QCoreApplication::instance()) app = std::make_unique<QCoreApplication>(argc, argv);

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

}  // namespace
}  // namespace ostrel
