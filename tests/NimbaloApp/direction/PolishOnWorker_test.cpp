// Refining with trials: the device outlines are drawn and the trials judged
// on the workers, never on the interface thread, and the run makes the edits,
// the step and the sentence it makes through the preview; a recording loaded
// meanwhile stops it, an edit made meanwhile is judged again.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include <algorithm>

#include "../editing/EditingRig.h"
#include "HeldJobs.h"
#include "NimbaloApp/direction/Polish.h"
#include "support/FixedTitleMeasure.h"
#include "support/GuiApp.h"

namespace nimbalo {
namespace polish_worker_test {

using ostrel::OutputAspect;

ostrel::Task<> nothingToFind() { co_return; }
ostrel::Task<Polish::Issues> noIssues() { co_return Polish::Issues{}; }
ostrel::Task<Polish::Ids> hardToRead(Polish::Ids ids) { co_return ids; }

bool tightZoomAt(const std::vector<ostrel::CameraShot>& shots, double t) {
    for (const auto& s : shots)
        if (s.kind == ostrel::CameraMoveKind::zoomToArea && !s.isDevice() && s.rect.size() == 4 && s.rect[2] < 0.45f &&
            t >= s.start && t <= s.start + s.duration)
            return true;
    return false;
}

// A centred device: during a tight zoom it fills the frame past its sides;
// in the first 5 s it is 1.04 times the look's scale wide, grazing the sides
// until the device is made smaller; otherwise half the frame wide.
ostrel::DeviceSample deviceAt(double t, const ostrel::Style& look, const std::vector<ostrel::CameraShot>& shots) {
    const double w = tightZoomAt(shots, t) ? 1.1 : t < 5 ? 1.04 * look.deviceScale : 0.5;
    return ostrel::DeviceSample(t, ostrel::Rect{0.5 - w / 2 + 0.02, 0.3, w - 0.04, 0.4},
                                ostrel::Rect{0.5 - w / 2, 0.25, w, 0.5});
}

// `items` with the ids of `like`'s items in their places.
template <class T>
std::vector<T> sameIds(std::vector<T> items, const std::vector<T>& like) {
    for (size_t i = 0; i < items.size() && i < like.size(); ++i) items[i].id = like[i].id;
    return items;
}

struct TrialRig : test::EditingRig {
    test::HeldJobs jobs;
    bool onWorker = false;
    int previewAsked = 0;
    int trialsMade = 0;
    int drawnOffWorker = 0;
    int releasedOnWorker = 0;
    ostrel::Title edge;

    explicit TrialRig(bool withTrials) {
        ensureApplication<QCoreApplication>();
        auto& p = f().polish.ports;
        p.findTapTargets = [](ostrel::CancelToken) { return nothingToFind(); };
        p.findSections = [](ostrel::CancelToken) { return nothingToFind(); };
        p.fullReview = [](ostrel::CancelToken) { return noIssues(); };
        p.direct = {};  // no director: the brief zooms and the framings do the camera
        preview->cardTimingValue = ostrel::CardTiming(kLength);
        idle.result = std::vector<ostrel::Pause>{{27, 30}};
        f().timing.setPauses(idle.result);
        f().review.measures = ostrel::Review::Measures{std::make_shared<fakes::FixedTitleMeasure>(), {}, {}};
        preview->samples = [this](const std::vector<double>& times, OutputAspect) {
            ++previewAsked;
            std::vector<ostrel::DeviceSample> out;
            for (double t : times) out.push_back(deviceAt(t, preview->style, preview->shots));
            return out;
        };
        // A title past the right edge, read on a backing.
        edge.text = "Plan your week";
        edge.x = 0.97f;
        edge.y = 0.85f;
        edge.duration = 30;
        m().setTitles({edge});
        m().setShots({ostrel::CameraShot::make(ostrel::CameraMoveKind::zoomToArea, 15, 3)});
        auto shots = m().shots();
        shots.front().rect = {0.3f, 0.3f, 0.4f, 0.4f};
        m().setShots(shots);
        auto look = m().style();
        look.deviceScale = 1;
        m().setStyle(look);
        p.lowContrastTitles = [id = edge.id](ostrel::CancelToken) { return hardToRead({id}); };
        if (withTrials) {
            p.workers = &jobs;
            p.bareReviewInput = [this](std::vector<OutputAspect>& shapes) {
                return f().review.bareInput(std::nullopt, shapes);
            };
            p.trials = [this]() -> std::optional<Polish::Trials> {
                ++trialsMade;
                Polish::Trials trials;
                trials.samples = [this, times = f().review.deviceTimes()](const ostrel::Style& look,
                                                                          const std::vector<ostrel::CameraShot>& shots,
                                                                          OutputAspect) {
                    if (!onWorker) ++drawnOffWorker;
                    std::vector<ostrel::DeviceSample> out;
                    for (double t : times) out.push_back(deviceAt(t, look, shots));
                    return out;
                };
                trials.release = [this] { releasedOnWorker += onWorker ? 1 : 0; };
                return trials;
            };
        }
        settle();
        m().resetHistory();
    }

    void polish() {
        m().tasks().keep(f().polish.run(m().tasks().token()));
        clock.turn();
    }
    // Runs the oldest held job on the "worker", then turns the loop.
    void runOne() {
        auto job = std::move(jobs.jobs.front());
        jobs.jobs.pop_front();
        onWorker = true;
        job();
        onWorker = false;
        QCoreApplication::processEvents();
        clock.turn();
    }
    void runAll() {
        while (!jobs.jobs.empty()) runOne();
    }
    std::string summary() { return f().scans.directedSummary().value_or("<none>"); }
    const ostrel::CameraShot& zoom() { return m().shots().front(); }
};

TEST(PolishOnWorker, TrialsWaitOnTheWorkersAndMakeTheEditsTheStepAndTheSentenceOfThePreview) {
    TrialRig shown(false);
    shown.polish();
    ASSERT_GT(shown.previewAsked, 0);
    EXPECT_EQ(shown.summary(),
              "Reframed 1 zoom so the device isn't just cut off at the frame's edge, made the device a little smaller "
              "to clear the frame's edge, moved 1 title clear of the edges and gave 1 title a backing so it reads "
              "over the screen");

    TrialRig drawn(true);
    drawn.polish();
    // Every pass that draws the device waits for a worker: the interface
    // thread's turns return with the run unfinished, the preview unasked.
    size_t waits = 0;
    while (!drawn.f().scans.directedSummary()) {
        ASSERT_FALSE(drawn.jobs.jobs.empty());
        ASSERT_TRUE(drawn.m().activity());
        EXPECT_EQ(drawn.m().activity()->title, "Polishing the video");
        drawn.runOne();
        ++waits;
    }
    EXPECT_GE(waits, 5u);  // the zooms, the smaller device, the titles, the turn, the backing
    drawn.runAll();        // the renderer let go of
    EXPECT_EQ(drawn.previewAsked, 0);
    EXPECT_EQ(drawn.drawnOffWorker, 0);
    // Made once for the look it began with, again after the device was made smaller.
    EXPECT_EQ(drawn.trialsMade, 2);
    EXPECT_EQ(drawn.releasedOnWorker, 2);

    EXPECT_EQ(drawn.summary(), shown.summary());
    EXPECT_EQ(drawn.m().style(), shown.m().style());
    // Each rig's items have ids of their own.
    EXPECT_EQ(sameIds(drawn.m().shots(), shown.m().shots()), shown.m().shots());
    EXPECT_EQ(sameIds(drawn.m().titles(), shown.m().titles()), shown.m().titles());
    EXPECT_EQ(drawn.m().captions(), shown.m().captions());
    EXPECT_EQ(drawn.m().history().size(), shown.m().history().size());
    EXPECT_EQ(drawn.m().undoTitle(), "Undo Refine Current Video");
    EXPECT_EQ(drawn.m().autoSteps().size(), 1u);
    EXPECT_FALSE(drawn.m().activity());
    EXPECT_TRUE(drawn.f().scans.summaryUndoable());
}

TEST(PolishOnWorker, ARecordingLoadedWhileATrialWaitsStopsTheRunWithNothingApplied) {
    TrialRig rig(true);
    const auto before = rig.zoom();
    rig.polish();
    ASSERT_FALSE(rig.jobs.jobs.empty());  // the zoom framings
    rig.m().setFootage(ostrel::Footage::single("/clips/Take 4.mov", 30));
    rig.runAll();
    EXPECT_FALSE(rig.m().activity());
    EXPECT_FALSE(rig.f().scans.directedSummary());
    EXPECT_FALSE(rig.m().polishIssues());
    EXPECT_TRUE(rig.m().autoSteps().empty());
    ASSERT_EQ(rig.m().shots().size(), 1u);
    EXPECT_EQ(rig.zoom().rect, before.rect);
    EXPECT_FLOAT_EQ(rig.m().style().deviceScale, 1.0f);
}

TEST(PolishOnWorker, AnEditMadeWhileATrialWaitsIsJudgedAgainAndFallsIntoTheStep) {
    TrialRig rig(true);
    rig.polish();
    ASSERT_EQ(rig.jobs.jobs.size(), 1u);  // the zoom framings, judged on the tight zoom
    // The user widens the zoom meanwhile: the framings found for the old one are not applied.
    auto shots = rig.m().shots();
    shots.front().rect = {0.2f, 0.2f, 0.6f, 0.6f};
    rig.m().setShots(shots);
    rig.runOne();
    ASSERT_EQ(rig.jobs.jobs.size(), 1u);  // judged again, on the wide zoom
    EXPECT_EQ(rig.trialsMade, 1);         // shots are tried on the same renderer
    rig.runOne();
    ASSERT_EQ(rig.jobs.jobs.size(), 1u);  // the smaller device
    // The user makes the device small meanwhile: it clears the edge without polish.
    auto look = rig.m().style();
    look.deviceScale = 0.5f;
    rig.m().setStyle(look);
    rig.runAll();

    EXPECT_EQ(rig.zoom().rect, (std::vector<float>{0.2f, 0.2f, 0.6f, 0.6f}));
    EXPECT_FLOAT_EQ(rig.m().style().deviceScale, 0.5f);
    EXPECT_EQ(rig.summary(), "Moved 1 title clear of the edges and gave 1 title a backing so it reads over the screen");
    EXPECT_EQ(rig.previewAsked, 0);
    EXPECT_EQ(rig.drawnOffWorker, 0);
    // One step holds the user's edits and polish's.
    EXPECT_EQ(rig.m().undoTitle(), "Undo Refine Current Video");
    rig.m().undo();
    EXPECT_FLOAT_EQ(rig.m().style().deviceScale, 1.0f);
    EXPECT_EQ(rig.zoom().rect, (std::vector<float>{0.3f, 0.3f, 0.4f, 0.4f}));
    EXPECT_FALSE(rig.m().canUndo());
}

}  // namespace polish_worker_test
}  // namespace nimbalo
