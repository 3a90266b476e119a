// Reframing zooms that graze the frame's edge, and starting polish: once at
// a time, never before a recording or while taps are looked up.
#include <gtest/gtest.h>

#include "ReviewRig.h"

namespace nimbalo {
namespace {

using ostrel::OutputAspect;
using ostrel::TrackLane;
using test::ReviewRig;

// A zoom from 3 to 5 s and a device move; the device grazes the frame's
// edge whenever the zoom's shown framing is one the test calls grazing (or
// the zoom is not shown at all).
struct ReframeRig : ReviewRig {
    ostrel::Uuid zoom;
    std::function<bool(const std::vector<float>&)> grazing;
    // The shots the preview showed at each sampling.
    std::vector<std::vector<ostrel::CameraShot>> seen;

    ReframeRig(std::vector<float> rect, std::function<bool(const std::vector<float>&)> grazes)
        : grazing(std::move(grazes)) {
        auto shot = ostrel::CameraShot::make(ostrel::CameraMoveKind::zoomToArea, 3, 2);
        shot.rect = std::move(rect);
        zoom = shot.id;
        m().setShots({shot, ostrel::CameraShot::deviceMove(3, 2)});
        preview->shots = m().liveShots();
        preview->samples = [this](const std::vector<double>& times, OutputAspect) {
            seen.push_back(preview->shots);
            std::optional<std::vector<float>> shown;
            for (const auto& s : preview->shots)
                if (s.id == zoom) shown = s.rect;
            const bool edge = !shown || grazing(*shown);
            std::vector<ostrel::DeviceSample> out;
            for (double t : times)
                out.emplace_back(t, ostrel::Rect{0.32, 0.22, 0.36, 0.56},
                                 edge ? ostrel::Rect{0, 0.2, 0.4, 0.6} : ostrel::Rect{0.3, 0.2, 0.4, 0.6});
            return out;
        };
    }
    std::vector<float> rect() {
        for (const auto& s : m().shots())
            if (s.id == zoom) return s.rect;
        return {};
    }
};

TEST(ReframeGrazingZooms, KeepsTheFirstFramingThatClearsTheEdgeHeldInsideTheFrame) {
    const struct {
        std::vector<float> before;
        float clearBelow, clearAbove;  // widths that clear the edge
        std::vector<float> after;
    } cases[] = {
        {{0.25f, 0.3f, 0.5f, 0.3f}, 0.45f, 2, {0.2875f, 0.3225f, 0.425f, 0.255f}},  // 0.85 about the centre
        {{0.0f, 0.0f, 0.2f, 0.2f}, 0, 0.24f, {0, 0, 0.25f, 0.25f}},                  // 1.25 at the corner
        {{0.2f, 0.3f, 0.6f, 0.3f}, 0, 0.99f, {0, 0.165f, 1, 0.57f}},                // 1.9: the whole width
    };
    for (const auto& c : cases) {
        ReframeRig rig(c.before, [&c](const std::vector<float>& r) { return !(r[2] < c.clearBelow || r[2] > c.clearAbove); });
        EXPECT_EQ(rig.review().reframeGrazingZooms(), 1);
        const auto r = rig.rect();
        ASSERT_EQ(r.size(), 4u);
        EXPECT_NEAR(r[0], c.after[0], 1e-5);
        EXPECT_NEAR(r[2], c.after[2], 1e-5);
        EXPECT_NEAR(r[3], c.after[3], 1e-5);
        EXPECT_NEAR(r[1], c.after[1], 1e-5);
    }
}

TEST(ReframeGrazingZooms, LeavesClearZoomsAndDeviceShotsAndPutsBackWhatNothingCures) {
    ReframeRig clear({0.25f, 0.3f, 0.5f, 0.3f}, [](const std::vector<float>&) { return false; });
    const auto before = clear.m().shots();
    EXPECT_EQ(clear.review().reframeGrazingZooms(), 0);
    EXPECT_EQ(clear.m().shots(), before);

    ReframeRig stuck({0.25f, 0.3f, 0.5f, 0.3f}, [](const std::vector<float>&) { return true; });
    // Neither a push-in nor a zoom without four numbers is a zoom to reframe.
    auto push = ostrel::CameraShot::make(ostrel::CameraMoveKind::pushIn, 6, 1);
    push.rect = {0.25f, 0.3f, 0.5f, 0.3f};
    auto loose = ostrel::CameraShot::make(ostrel::CameraMoveKind::zoomToArea, 8, 1);
    loose.rect = {0.25f, 0.3f, 0.5f};
    auto withOthers = stuck.m().shots();
    withOthers.push_back(push);
    withOthers.push_back(loose);
    stuck.m().setShots(withOthers);
    stuck.preview->shots = stuck.m().liveShots();
    const auto shots = stuck.m().shots();
    EXPECT_EQ(stuck.review().reframeGrazingZooms(), 0);
    EXPECT_EQ(stuck.m().shots(), shots);  // device move and the others untouched, the zoom's rect back
    EXPECT_EQ(stuck.seen.size(), 6u);     // the first test and one per framing
    EXPECT_EQ(stuck.preview->shots, stuck.m().liveShots());

    // With the camera lane off the tries are pushed without camera shots.
    ReframeRig hidden({0.25f, 0.3f, 0.5f, 0.3f}, [](const std::vector<float>& r) { return r[2] >= 0.45f; });
    hidden.m().setOffLanes({TrackLane::camera});
    hidden.preview->shots = hidden.m().liveShots();
    EXPECT_EQ(hidden.review().reframeGrazingZooms(), 0);
    for (const auto& pushed : hidden.seen)
        for (const auto& s : pushed) EXPECT_TRUE(s.isDevice());
    EXPECT_EQ(hidden.rect(), (std::vector<float>{0.25f, 0.3f, 0.5f, 0.3f}));

    // A locked camera lane keeps its framings.
    ReframeRig locked({0.25f, 0.3f, 0.5f, 0.3f}, [](const std::vector<float>& r) { return r[2] >= 0.45f; });
    locked.m().setLockedLanes({TrackLane::camera});
    EXPECT_EQ(locked.review().reframeGrazingZooms(), 0);
    EXPECT_EQ(locked.rect(), (std::vector<float>{0.25f, 0.3f, 0.5f, 0.3f}));
}

ostrel::Task<> slowPolish(AppModel* model, int* runs, ostrel::CancelToken token) {
    ++*runs;
    co_await ostrel::sleep(model->scheduler(), token, 1.0);
}

TEST(ReviewActions, PolishRunsOnceAtATimeAndNeverWhileTapsAreLookedUp) {
    ReviewRig none(false);
    none.review().polishWholeVideo();
    EXPECT_FALSE(none.review().canPolish());
    EXPECT_FALSE(none.m().polishing());
    EXPECT_FALSE(none.finish(none.review().polishNow()));

    ReviewRig rig;
    int runs = 0;
    rig.review().polishRun = [&rig, &runs](ostrel::CancelToken token) { return slowPolish(&rig.m(), &runs, token); };
    EXPECT_TRUE(rig.review().canPolish());
    rig.review().polishWholeVideo();
    rig.review().polishWholeVideo();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(rig.m().polishing());
    EXPECT_FALSE(rig.review().canPolish());
    rig.clock.advance(1.5);
    EXPECT_FALSE(rig.m().polishing());
    EXPECT_TRUE(rig.review().canPolish());

    rig.f().scans.setDetectingTaps(true);
    EXPECT_FALSE(rig.review().canPolish());
    rig.review().polishWholeVideo();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(rig.m().window().timelineNotice(),
              std::optional<std::string>("Still looking for taps. Refine the video once that's done."));
    rig.m().window().setTimelineNotice(std::nullopt);
    EXPECT_FALSE(rig.finish(rig.review().polishNow()));
    EXPECT_EQ(rig.m().window().timelineNotice(), std::nullopt);  // silently
    EXPECT_EQ(runs, 1);
}

ostrel::Task<> notePolishing(AppModel* model, bool* saw) {
    *saw = model->polishing();
    co_return;
}

TEST(ReviewActions, PolishNowWaitsForTheRunAndSaysItRan) {
    ReviewRig rig;
    bool sawPolishing = false;
    rig.review().polishRun = [&rig, &sawPolishing](ostrel::CancelToken) { return notePolishing(&rig.m(), &sawPolishing); };
    EXPECT_TRUE(rig.finish(rig.review().polishNow()));
    EXPECT_TRUE(sawPolishing);
    EXPECT_FALSE(rig.m().polishing());

    rig.m().setPolishing(true);  // another run under way
    EXPECT_FALSE(rig.finish(rig.review().polishNow()));
    // Without a polish given, a run that changes nothing.
    rig.m().setPolishing(false);
    rig.review().polishRun = nullptr;
    EXPECT_TRUE(rig.finish(rig.review().polishNow()));
}

}  // namespace
}  // namespace nimbalo
