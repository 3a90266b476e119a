// The director plans on a worker when it has a planning probe: nothing of
// the plan runs on the interface thread, the shot is the one the preview's
// plan makes, an edit made meanwhile is kept and planned for, and a window
// that goes meanwhile is left alone.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include <algorithm>

#include "../editing/EditingRig.h"
#include "support/FixedTitleMeasure.h"
#include "HeldJobs.h"
#include "support/GuiApp.h"

namespace nimbalo {
namespace director_worker_test {

using HeldPlans = test::HeldJobs;

float strongest(const std::vector<ostrel::CameraShot>& shots) {
    float top = 1;
    for (const auto& s : shots)
        if (!s.isDevice())
            for (const auto& k : s.keys) top = std::max(top, k.zoom);
    return top;
}

// A phone recording's device, grazing the left edge while the camera is
// partly in (so the plan is refined), wherever the shots put it.
struct FakeDevice {
    int calls = 0;
    std::vector<ostrel::DeviceSample> at(const std::vector<ostrel::CameraShot>& shots, const std::vector<double>& times) {
        ++calls;
        const float top = strongest(shots);
        const double x = top > 1 && top < 1.6f ? -0.01 : 0.35;
        std::vector<ostrel::DeviceSample> out;
        for (double t : times)
            out.push_back(ostrel::DeviceSample(t, ostrel::Rect{x + 0.05, 0.1, 0.2077, 0.8}, ostrel::Rect{x, 0.05, 0.3, 0.9}));
        return out;
    }
    std::vector<ostrel::DeviceSample> sweep(const std::vector<ostrel::CameraShot>& shots) {
        std::vector<double> times;
        for (double t = 0; t <= 30; t += 0.25) times.push_back(t);
        return at(shots, times);
    }
    std::optional<ostrel::Point> point(float x, float y) {
        ++calls;
        return ostrel::Point{0.35 + 0.3 * x, 0.1 + 0.8 * y};
    }
};

struct WorkerRig : test::EditingRig {
    FakeDevice device;
    HeldPlans plans;
    fakes::FixedTitleMeasure measure;
    CameraDirector& d() { return f().director; }

    WorkerRig() {
        ensureApplication<QCoreApplication>();
        preview->videoSizeValue = {1080, 2340};
        d().ports.measure = &measure;
        // The preview's plan asks the same device through the model's shots.
        d().ports.sweep = [this](ostrel::OutputAspect) { return device.sweep(m().shots()); };
        d().ports.deviceSamples = [this](const std::vector<double>& times, ostrel::OutputAspect) {
            return device.at(m().shots(), times);
        };
        d().ports.framePoint = [this](double, float x, float y) { return device.point(x, y); };
    }
    void planOnWorker() {
        d().workers = &plans;
        d().ports.planningProbe = [this]() -> std::optional<DirectorProbe> {
            DirectorProbe probe;
            probe.sweep = [this](const DirectorProbe::Shots& shots) { return device.sweep(shots); };
            probe.samplesAt = [this](const DirectorProbe::Shots& shots, const std::vector<double>& times) {
                return device.at(shots, times);
            };
            probe.framePoint = [this](const DirectorProbe::Shots&, double, float x, float y) { return device.point(x, y); };
            return probe;
        };
    }
    // The director shot's keyframes without their identities, which are new each time.
    std::vector<ostrel::CameraKeyframe> directedKeys() {
        auto keys = cameraShots().at(0).keys;
        for (auto& k : keys) k.id = ostrel::Uuid();
        return keys;
    }
};

struct Outcome {
    std::optional<bool> directed;
    bool cancelled = false;
};

ostrel::Task<> directInto(CameraDirector* director, ostrel::CancelToken token, Outcome* out) {
    try {
        out->directed = co_await director->direct(token);
    } catch (const ostrel::Cancelled&) {
        out->cancelled = true;
    }
}

// The keyframes the preview's plan makes for taps at `times` beside `shots`.
std::vector<ostrel::CameraKeyframe> plannedOnThePreview(const std::vector<double>& times,
                                                        const std::vector<ostrel::CameraShot>& shots = {}) {
    WorkerRig rig;
    rig.tapAt(times);
    rig.m().setShots(shots);
    EXPECT_TRUE(rig.d().applyDirector());
    return rig.directedKeys();
}

TEST(DirectorOnWorker, ThePlanRunsOnAWorkerAndLandsTheShotThePreviewWouldGive) {
    const auto device = ostrel::CameraShot::deviceMove(2, 3);
    const std::vector<ostrel::CameraShot> shots{ostrel::CameraShot::make(ostrel::CameraMoveKind::orbit, 0, 4), device};
    const auto expected = plannedOnThePreview({3, 9, 15}, shots);
    WorkerRig rig;
    rig.planOnWorker();
    rig.tapAt({3, 9, 15});
    rig.m().setShots(shots);
    const auto before = rig.m().shots();

    Outcome out;
    rig.m().tasks().keep(directInto(&rig.d(), rig.m().tasks().token(), &out));
    // Nothing planned, measured or changed on the interface thread yet.
    ASSERT_EQ(rig.plans.jobs.size(), 1u);
    EXPECT_EQ(rig.device.calls, 0);
    EXPECT_EQ(rig.m().shots(), before);
    EXPECT_FALSE(out.directed);

    rig.plans.runOne();
    ASSERT_EQ(out.directed, std::optional<bool>(true));
    EXPECT_GT(rig.device.calls, 2);  // the baseline, the candidate and its refinements
    ASSERT_EQ(rig.m().shots().size(), 2u);
    EXPECT_EQ(rig.m().shots()[0], device);
    const auto shot = rig.cameraShots().at(0);
    EXPECT_EQ(rig.directedKeys(), expected);
    EXPECT_EQ(rig.m().selection(), Selection::shot(shot.id));
    EXPECT_TRUE(rig.d().hasUntouchedDirectorMove());
    EXPECT_TRUE(rig.plans.jobs.empty());
}

TEST(DirectorOnWorker, AnEditMadeWhileItPlansIsKeptAndPlannedFor) {
    const auto expected = plannedOnThePreview({3, 9, 21});
    WorkerRig rig;
    rig.planOnWorker();
    rig.tapAt({3, 9});
    Outcome out;
    rig.m().tasks().keep(directInto(&rig.d(), rig.m().tasks().token(), &out));
    ASSERT_EQ(rig.plans.jobs.size(), 1u);

    // A tap is added meanwhile: the plan for two taps is not applied, it is made again.
    rig.tapAt({3, 9, 21});
    rig.plans.runOne();
    EXPECT_FALSE(out.directed);
    EXPECT_TRUE(rig.cameraShots().empty());
    ASSERT_EQ(rig.plans.jobs.size(), 1u);

    rig.plans.runOne();
    ASSERT_EQ(out.directed, std::optional<bool>(true));
    EXPECT_EQ(rig.m().touches().tracks.size(), 3u);
    EXPECT_EQ(rig.directedKeys(), expected);

    // Trimmed too short for a beat by the time it ends: nothing changes and it says so.
    const auto directed = rig.m().shots();
    Outcome none;
    rig.m().tasks().keep(directInto(&rig.d(), rig.m().tasks().token(), &none));
    rig.preview->trimEndValue = 3;
    rig.plans.runOne();
    rig.plans.runOne();
    EXPECT_EQ(none.directed, std::optional<bool>(false));
    EXPECT_EQ(rig.m().shots(), directed);
}

TEST(DirectorOnWorker, TheMenuCommandIsOneStepAndAWindowThatGoesIsLeftAlone) {
    WorkerRig rig;
    rig.planOnWorker();
    rig.tapAt({3, 9});
    rig.m().checkpoint();
    const auto start = rig.m().historyPosition();
    rig.d().directCamera();
    ASSERT_EQ(rig.plans.jobs.size(), 1u);
    EXPECT_EQ(rig.m().historyPosition(), start);
    rig.plans.runOne();
    ASSERT_EQ(rig.cameraShots().size(), 1u);
    EXPECT_TRUE(rig.m().canUndo());
    rig.m().undo();
    EXPECT_TRUE(rig.cameraShots().empty());
    EXPECT_EQ(rig.beeper.beeps, 0);

    Outcome out;
    rig.m().tasks().keep(directInto(&rig.d(), rig.m().tasks().token(), &out));
    ASSERT_EQ(rig.plans.jobs.size(), 1u);
    rig.m().tearDown();
    EXPECT_TRUE(out.cancelled);
    rig.plans.runOne();
    EXPECT_TRUE(rig.cameraShots().empty());
}

// A new recording's first pass directing through the window's director on
// the held worker, with the user free to edit while the plan runs.
struct FirstPassRig : WorkerRig {
    test::GivenTouches taps;
    FirstPassRig() {
        planOnWorker();
        f().scans.ports().tapScan = &Scans::touchTapScan();
        f().recording.ports().touches = &taps;
        f().recording.ports().director = &d().port();
        for (double t : {3.0, 9.0, 15.0}) taps.set.tracks.push_back(ostrel::TouchSet::tap(t, 0.5f, 0.4f));
        f().scans.setDirectsAfterScan(true);
    }
    // Runs the scan up to the held plan.
    void scanUpToThePlan() {
        f().scans.detectTaps(false);
        settle();
        ASSERT_EQ(plans.jobs.size(), 1u);
    }
};

TEST(DirectorOnWorker, TheFirstPasssDirectionGoesUnderAnEditMadeWhileItPlans) {
    enum class Meanwhile { nothing, addTitle, addShot };
    struct Case {
        const char* name;
        Meanwhile edit;
        bool directed;  // the director's shot is there after the plan
    };
    const Case cases[] = {
        {"no edit", Meanwhile::nothing, true},
        {"a title added", Meanwhile::addTitle, true},
        {"a camera move added", Meanwhile::addShot, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FirstPassRig rig;
        rig.scanUpToThePlan();
        if (c.edit == Meanwhile::addTitle) rig.f().items.addTitle();
        if (c.edit == Meanwhile::addShot) rig.f().items.addShot(ostrel::CameraMoveKind::orbit);
        rig.settle();
        const auto mine = rig.m().selection();
        const auto userShots = rig.cameraShots();
        rig.plans.runOne();
        rig.settle();
        EXPECT_TRUE(rig.plans.jobs.empty());
        EXPECT_FALSE(rig.f().scans.detectingTaps());
        const bool edited = c.edit != Meanwhile::nothing;
        if (c.directed) {
            ASSERT_EQ(rig.cameraShots().size(), 1u);
            EXPECT_EQ(rig.cameraShots()[0].kind, ostrel::CameraMoveKind::keyframes);
            EXPECT_EQ(rig.f().scans.directedSummary(), std::optional<std::string>("Directed the camera"));
        } else {
            EXPECT_EQ(rig.cameraShots(), userShots);
        }
        // The user's edit is the step Undo takes first, and it keeps the selection.
        if (edited) {
            EXPECT_EQ(rig.m().selection(), mine);
            EXPECT_NE(rig.m().undoTitle(), "Undo Automatic Edit");
            const auto directed = rig.cameraShots();
            rig.m().undo();
            EXPECT_TRUE(rig.m().titles().empty());
            EXPECT_EQ(rig.cameraShots(), c.directed ? directed : std::vector<ostrel::CameraShot>{});
        }
        // The automatic edit is under it, one step back to the recording as it came.
        if (c.directed) {
            EXPECT_EQ(rig.m().undoTitle(), "Undo Automatic Edit");
            rig.m().undo();
            EXPECT_TRUE(rig.cameraShots().empty());
            EXPECT_EQ(rig.m().historyIndex(), 0);
        }
    }
}

}  // namespace director_worker_test
}  // namespace nimbalo
