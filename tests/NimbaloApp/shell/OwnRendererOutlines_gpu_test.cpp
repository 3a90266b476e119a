// The device outlines and screen points the review's own renderer gives a
// worker are the window's preview's, for the same project and times, over a
// few looks; the untouched project's first (its look never written since the
// window was made). Polish's trials, a look and shots put in place of the
// project's, draw the outlines the preview draws with them pushed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "EngineWindow.h"
#include "NimbaloApp/editing/PlanOnWorkers.h"

namespace nimbalo {
namespace own_renderer_outlines_test {

using ostrel::OutputAspect;

double apart(const std::vector<ostrel::Point>& a, const std::vector<ostrel::Point>& b) {
    if (a.size() != b.size()) return 1e9;
    double most = 0;
    for (size_t i = 0; i < a.size(); ++i)
        most = std::max({most, std::abs(a[i].x - b[i].x), std::abs(a[i].y - b[i].y)});
    return most;
}

struct Look {
    std::string name;
    std::function<void(AppModel&)> set;
};

TEST(OwnRendererOutlinesGpu, TheWorkersOutlinesAreThePreviews) {
    const Look looks[] = {
        {"the default look", [](AppModel&) {}},
        {"an intro card", [](AppModel& m) {
             auto cards = m.cards();
             cards.intro = true;
             m.setCards(cards);
         }},
        {"a zoom", [](AppModel& m) {
             m.setShots({ostrel::CameraShot::make(ostrel::CameraMoveKind::zoomToArea, 1, 1.5)});
         }},
        {"another motion", [](AppModel& m) { m.setMotion(ostrel::MotionPreset::dropIn); }},
        {"a larger, turned device", [](AppModel& m) {
             auto style = m.style();
             style.deviceScale *= 1.3f;
             style.deviceYawDeg += 20;
             m.setStyle(style);
         }},
        {"a portrait canvas", [](AppModel& m) { m.setAspect(OutputAspect::portrait); }},
    };
    for (const Look& look : looks) {
        SCOPED_TRACE(look.name);
        test::EngineWindow w(40);  // 4 s
        ASSERT_EQ(w.failure, "");
        AppModel& m = *w.model;
        look.set(m);
        w.settle();
        ASSERT_EQ(w.controller->error(), std::nullopt);
        auto probe = ownReviewProbe(*w.features);
        ASSERT_TRUE(probe);
        for (OutputAspect shape : {m.aspect(), OutputAspect::square}) {
            const auto shown = w.features->review.deviceSamples(shape);
            const auto own = probe->deviceSamples(shape);
            ASSERT_EQ(own.size(), shown.size());
            ASSERT_FALSE(shown.empty());
            for (size_t i = 0; i < shown.size(); ++i) {
                EXPECT_DOUBLE_EQ(own[i].time, shown[i].time);
                const double d = std::max(apart(own[i].screen, shown[i].screen), apart(own[i].body, shown[i].body));
                EXPECT_LT(d, 1e-4) << "at " << shown[i].time;
            }
        }
        for (double t : {0.2, 1.5, 3.0}) {
            const auto shown = m.query().screenPoint(t, 0.5f, 0.5f);
            const auto own = probe->screenPoint(t, 0.5f, 0.5f);
            ASSERT_EQ(bool(own), bool(shown)) << "at " << t;
            if (shown) {
                EXPECT_NEAR(own->x, shown->x, 1e-4) << "at " << t;
                EXPECT_NEAR(own->y, shown->y, 1e-4) << "at " << t;
            }
        }
        if (probe->release) probe->release();
    }
}

TEST(OwnRendererOutlinesGpu, TheTrialsOutlinesAreThePreviewsWithTheTrialPushed) {
    test::EngineWindow w(40);  // 4 s
    ASSERT_EQ(w.failure, "");
    AppModel& m = *w.model;
    w.settle();
    ASSERT_EQ(w.controller->error(), std::nullopt);
    planOnWorkers(*w.features);
    ASSERT_TRUE(w.features->polish.ports.trials);
    auto trials = w.features->polish.ports.trials();
    ASSERT_TRUE(trials);

    const ostrel::Style kept = m.style();
    auto zoom = ostrel::CameraShot::make(ostrel::CameraMoveKind::zoomToArea, 1, 1.5);
    zoom.rect = {0.3f, 0.35f, 0.3f, 0.25f};
    struct Trial {
        std::string name;
        ostrel::Style look;
        std::vector<ostrel::CameraShot> shots;
    };
    const auto untried = trials->samples(kept, {}, m.aspect());
    std::vector<Trial> tried;
    tried.push_back({"a smaller device", kept, {}});
    tried.back().look.deviceScale = kept.deviceScale * 0.92f;
    tried.push_back({"a turned device", kept, {}});
    tried.back().look.deviceYawDeg = kept.deviceYawDeg + 20;
    tried.push_back({"a zoom framed", kept, {zoom}});
    tried.push_back({"the project's own again", kept, {}});
    for (const Trial& trial : tried) {
        SCOPED_TRACE(trial.name);
        m.push().setStyle(trial.look);
        m.push().setCameraShots(trial.shots);
        const auto shown = w.features->review.deviceSamples();
        const auto own = trials->samples(trial.look, trial.shots, m.aspect());
        ASSERT_EQ(own.size(), shown.size());
        ASSERT_FALSE(shown.empty());
        double moved = 0;
        for (size_t i = 0; i < shown.size(); ++i) {
            const double d = std::max(apart(own[i].screen, shown[i].screen), apart(own[i].body, shown[i].body));
            EXPECT_LT(d, 1e-4) << "at " << shown[i].time;
            if (i < untried.size()) moved = std::max(moved, apart(own[i].body, untried[i].body));
        }
        // Each trial but the last moves the device.
        if (&trial != &tried.back()) EXPECT_GT(moved, 1e-3);
        else EXPECT_LT(moved, 1e-6);
    }
    if (trials->release) trials->release();
}

}  // namespace own_renderer_outlines_test
}  // namespace nimbalo
