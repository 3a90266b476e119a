// Only the newest tap or privacy scan lands: a result that comes back after
// a newer scan started, or after the scans were cancelled, changes nothing,
// and the outdated scan's task ends at once. The tap scan runs on a real
// worker pool with a finder that blocks until it is told to stop.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "../EditingRig.h"
#include "support/EventPump.h"
#include "support/GuiApp.h"

namespace nimbalo {
namespace {

using ostrel::Footage;
using ostrel::TouchSet;
using test::foundCensor;
using test::HeldScanner;

TouchSet tapsAt(std::vector<double> times) {
    TouchSet set;
    for (double t : times) set.tracks.push_back(TouchSet::tap(t, 0.5f, 0.5f));
    return set;
}

// The first search reports halfway, blocks until its cancel flag is raised
// and the test lets it go, then reports and answers one tap as if it had just
// finished; later searches answer two taps at once.
class BlockingTouches final : public TouchFinder {
public:
    ostrel::Result<TouchSet, Failure> find(const Footage&, const Progress& progress,
                                           const std::atomic<bool>* cancel) override {
        std::unique_lock guard(lock_);
        if (calls_++ > 0) return tapsAt({2, 3});
        guard.unlock();
        progress(0.5);
        cancel->wait(false);
        guard.lock();
        sawCancel_ = true;
        changed_.notify_all();
        changed_.wait(guard, [this] { return released_; });
        progress(0.9);
        return tapsAt({1});
    }
    int calls() {
        std::lock_guard guard(lock_);
        return calls_;
    }
    bool sawCancel() {
        std::lock_guard guard(lock_);
        return sawCancel_;
    }
    void release() {
        std::lock_guard guard(lock_);
        released_ = true;
        changed_.notify_all();
    }

private:
    std::mutex lock_;
    std::condition_variable changed_;
    int calls_ = 0;
    bool sawCancel_ = false;
    bool released_ = false;
};

// The pool's threads while it lives; once the test has joined them, the
// model's later work runs at once.
struct PoolThenInline final : ostrel::Workers {
    explicit PoolThenInline(ostrel::Workers* threads) : pool(threads) {}
    ostrel::Workers* pool = nullptr;
    void post(std::function<void()> job) override {
        if (pool) {
            pool->post(std::move(job));
        } else {
            job();
        }
    }
};

struct ScanRig {
    test::VirtualScheduler clock;
    BlockingTouches touches;
    HeldScanner scanner;
    std::unique_ptr<ostrel::WorkerPool> pool = std::make_unique<ostrel::WorkerPool>(2);
    PoolThenInline workers{pool.get()};
    fakes::FakePreview* preview = nullptr;
    std::unique_ptr<AppModel> model;
    std::unique_ptr<Features> features;

    ScanRig() {
        ensureApplication<QCoreApplication>();
        auto p = std::make_unique<fakes::FakePreview>();
        preview = p.get();
        model =
            std::make_unique<AppModel>(AppModel::Services{std::move(p), &clock, nullptr, nullptr, nullptr, &workers});
        features = std::make_unique<Features>(*model);
        scans().ports().tapScan = &Scans::touchTapScan();
        features->recording.ports().touches = &touches;
        scans().ports().privacyScanner = &scanner;
        m().setFootage(Footage::single("/clips/Scanned.mov", 10));
        m().setSourceDuration(10);
        clock.advance(1.0);
    }
    ~ScanRig() {
        touches.release();
        features.reset();
        model.reset();
        pool.reset();
    }
    AppModel& m() { return *model; }
    Scans& scans() { return features->scans; }
    // Lets the blocked search go, waits for every worker to end and delivers
    // what they posted back.
    void finishWorkers() {
        touches.release();
        workers.pool = nullptr;
        pool.reset();
        QCoreApplication::processEvents();
    }
};

void outdateTapScan(bool byNewerScan) {
    const int threads = ostrel::WorkerPool::liveThreads();
    ScanRig rig;
    const size_t idle = rig.scans().runningTasks();
    rig.scans().detectTaps(false);
    rig.clock.turn();
    ASSERT_TRUE(fakes::pumpUntil([&] { return rig.touches.calls() == 1; }));
    EXPECT_EQ(rig.scans().runningTasks(), idle + 1);
    // The worker's report reaches the activity line while the scan runs.
    ASSERT_TRUE(fakes::pumpUntil([&] { return rig.m().activity() == ActivityRecord{"Looking for taps", 0.5}; }));

    if (byNewerScan) {
        rig.scans().detectTaps(false);
        rig.clock.turn();
        ASSERT_TRUE(fakes::pumpUntil([&] { return !rig.scans().detectingTaps(); }));
    } else {
        rig.m().cancelActivity();
    }
    // The older scan ended at once and its search was told to stop.
    EXPECT_EQ(rig.scans().runningTasks(), idle);
    ASSERT_TRUE(fakes::pumpUntil([&] { return rig.touches.sawCancel(); }));

    const auto history = rig.m().history().size();
    rig.finishWorkers();
    rig.clock.advance(1.0);
    if (byNewerScan) {
        EXPECT_EQ(rig.m().touches().tracks.size(), 2u);
        EXPECT_EQ(rig.scans().tapStatus(), "Found 2 taps in the recording. Ripples added.");
    } else {
        EXPECT_TRUE(rig.m().touches().isEmpty());
        EXPECT_EQ(rig.scans().tapStatus(), "");
    }
    EXPECT_EQ(rig.m().history().size(), history);
    EXPECT_FALSE(rig.scans().detectingTaps());
    EXPECT_FALSE(rig.m().activity());
    EXPECT_EQ(ostrel::WorkerPool::liveThreads(), threads);
}

void outdatePrivacyScan(bool byNewerScan) {
    ScanRig rig;
    const size_t idle = rig.scans().runningTasks();
    rig.scans().findPrivateInfo();
    ASSERT_EQ(rig.scanner.pending.size(), 1u);
    EXPECT_EQ(rig.scans().runningTasks(), idle + 1);
    auto [olderDone, olderProgress] = rig.scanner.pending[0];

    if (byNewerScan) {
        rig.scans().findPrivateInfo();
        ASSERT_EQ(rig.scanner.pending.size(), 2u);
        EXPECT_EQ(rig.scans().runningTasks(), idle + 1);
        rig.scanner.pending[1].first({foundCensor("Card")}, nullptr);
    } else {
        rig.m().cancelActivity();
    }
    EXPECT_EQ(rig.scans().runningTasks(), idle);
    const auto status = rig.scans().privacyStatus();

    olderProgress(0.9);
    olderDone({foundCensor("Email"), foundCensor("Phone")}, nullptr);
    rig.clock.advance(1.0);
    if (byNewerScan) {
        ASSERT_EQ(rig.m().censors().size(), 1u);
        EXPECT_EQ(rig.m().censors()[0].label, "Card");
        EXPECT_EQ(status, "Blurred card numbers. Names, addresses and passwords aren't looked for: use Blur an Area.");
    } else {
        EXPECT_TRUE(rig.m().censors().empty());
        EXPECT_EQ(status, "Stopped.");
    }
    EXPECT_EQ(rig.scans().privacyStatus(), status);
    EXPECT_FALSE(rig.scans().scanningPrivacy());
    EXPECT_FALSE(rig.m().activity());
}

TEST(Scans, AResultComingBackAfterANewerScanOrACancelNeverLands) {
    const struct {
        const char* name;
        void (*run)(bool byNewerScan);
        bool byNewerScan;
    } cases[] = {
        {"tap scan, newer scan", outdateTapScan, true},
        {"tap scan, cancelled", outdateTapScan, false},
        {"privacy scan, newer scan", outdatePrivacyScan, true},
        {"privacy scan, cancelled", outdatePrivacyScan, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.run(c.byNewerScan);
    }
}

}  // namespace
}  // namespace nimbalo
