// The Scene page's rules: its fixed rows, the effect switches' on-values,
// the focus pick, the picture refresh keys and "Reset All Styling".
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "../../editing/EditingRig.h"
#include "NimbaloApp/inspector/scene/ScenePageRules.h"
#include "support/FakeCanvasPoints.h"

namespace nimbalo {
namespace {

using ScenePageRules::Effect;
using ScenePageRules::RowKind;

struct ScenePageRig : test::EditingRig {
    fakes::FakeCanvasPoints points;
    ScenePageRig() { f().items.ports.canvasPoints = &points; }
    void style(const std::function<void(ostrel::Style&)>& edit) {
        auto s = m().style();
        edit(s);
        m().setStyle(s);
    }
};

TEST(ScenePageRows, SixteenRowsInOrderWithTheirCollapsedKeys) {
    const std::vector<std::pair<RowKind, std::string>> want{
        {RowKind::multiDevice, ""},
        {RowKind::heading, ""},
        {RowKind::stage, "inspector.collapsed.Desk Stage"},
        {RowKind::renderedScene, ""},
        {RowKind::heading, ""},
        {RowKind::camera, "inspector.collapsed.scene.camera"},
        {RowKind::heading, ""},
        {RowKind::effect, "inspector.collapsed.Motion Blur"},
        {RowKind::effect, "inspector.collapsed.Lens Blur"},
        {RowKind::effect, "inspector.collapsed.Bloom"},
        {RowKind::effect, "inspector.collapsed.Grain"},
        {RowKind::effect, "inspector.collapsed.Vignette"},
        {RowKind::effect, "inspector.collapsed.Reflection"},
        {RowKind::heading, ""},
        {RowKind::studioLight, "inspector.collapsed.Studio Light"},
        {RowKind::resetButton, ""},
    };
    const auto& rows = ScenePageRules::rows();
    ASSERT_EQ(rows.size(), want.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].kind, want[i].first) << i;
        EXPECT_EQ(rows[i].collapsedKey, want[i].second) << i;
    }
    EXPECT_EQ(rows[1].title, "Stage");
    EXPECT_EQ(rows[13].title, "Lighting");
}

TEST(SceneEffects, SwitchingOnWritesTheStartValueNotTheEarlierOne) {
    ScenePageRig r;
    // Motion blur starts at the larger of the resting value and 0.5.
    ostrel::Style resting = r.m().restingStyle();
    resting.motionBlur = 0;
    EXPECT_FLOAT_EQ(ScenePageRules::startValue(Effect::motionBlur, resting), 0.5f);
    resting.motionBlur = 0.8f;
    EXPECT_FLOAT_EQ(ScenePageRules::startValue(Effect::motionBlur, resting), 0.8f);

    r.style([](ostrel::Style& s) { s.lensBlur = 0.75f; });
    ScenePageRules::setOn(r.m(), Effect::lensBlur, false);
    EXPECT_EQ(r.m().style().lensBlur, 0);
    EXPECT_FALSE(ScenePageRules::isOn(r.m().style(), Effect::lensBlur));
    ScenePageRules::setOn(r.m(), Effect::lensBlur, true);
    EXPECT_FLOAT_EQ(r.m().style().lensBlur, 0.3f);

    const struct {
        Effect effect;
        float on;
    } starts[] = {{Effect::bloom, 0.4f}, {Effect::grain, 0.25f}, {Effect::vignette, 0.4f}, {Effect::reflection, 0.6f}};
    for (const auto& c : starts) {
        ScenePageRules::setOn(r.m(), c.effect, true);
        EXPECT_FLOAT_EQ(r.m().style().*(ScenePageRules::effect(c.effect).field), c.on) << int(c.effect);
    }
}

TEST(SceneEffects, GrainOffLeavesTheWholeFrameSwitch) {
    ScenePageRig r;
    r.style([](ostrel::Style& s) {
        s.bgGrain = 0.5f;
        s.grainWholeFrame = true;
    });
    ScenePageRules::setOn(r.m(), Effect::grain, false);
    EXPECT_EQ(r.m().style().bgGrain, 0);
    EXPECT_TRUE(r.m().style().grainWholeFrame);
}

TEST(SceneFocus, TheButtonFlipsThePickAndAClickFocusesOrBeeps) {
    ScenePageRig r;
    EXPECT_EQ(ScenePageRules::focusLabel(r.m()), "Click to Focus");
    ScenePageRules::pressFocus(r.m());
    EXPECT_EQ(ScenePageRules::focusLabel(r.m()), "Click a Device\u2026");
    ScenePageRules::pressFocus(r.m());
    EXPECT_FALSE(r.m().window().pickingFocus());

    // An edit still waiting for the quiet time: a checkpoint makes it a step at once.
    for (const std::optional<float> miss : {std::optional<float>(), std::optional(std::nanf(""))}) {
        r.settle();
        r.style([](ostrel::Style& s) { s.bloom += 0.1f; });
        r.m().window().setPickingFocus(true);
        const auto before = r.m().style();
        const auto steps = r.m().history().size();
        const int beeps = r.beeper.beeps;
        r.points.focus = miss;
        r.f().items.focus(0.5, 0.5);
        EXPECT_EQ(r.beeper.beeps, beeps + 1);
        EXPECT_EQ(r.m().history().size(), steps);
        EXPECT_EQ(r.m().style(), before);
        EXPECT_FALSE(r.m().window().pickingFocus());
    }

    const struct {
        float answer;
        float lensBefore;
        float offset;
        float lensAfter;
    } hits[] = {{3.7f, 0, 2, 0.3f}, {-5, 0, -2, 0.3f}, {0.4f, 0.8f, 0.4f, 0.8f}};
    for (const auto& c : hits) {
        r.settle();
        r.style([&](ostrel::Style& s) { s.lensBlur = c.lensBefore; s.bloom += 0.1f; });
        const auto steps = r.m().history().size();
        r.points.focus = c.answer;
        r.f().items.focus(0.2, 0.7);
        EXPECT_FLOAT_EQ(r.m().style().focusOffset, c.offset) << c.answer;
        EXPECT_FLOAT_EQ(r.m().style().lensBlur, c.lensAfter) << c.answer;
        EXPECT_EQ(r.m().history().size(), steps + 1) << c.answer;
    }
}

TEST(ScenePictures, StagePropsRefreshTheStagePicturesOnly) {
    ScenePageRig r;
    const auto stage = ScenePageRules::stageKey(r.f());
    const auto lighting = ScenePageRules::lightingKey(r.f());
    EXPECT_EQ(stage, lighting + "|true");
    int stageRuns = 0, lightRuns = 0;
    PictureRefresh stageRefresh(r.clock, [&] { return ScenePageRules::stageKey(r.f()); }, [&] { ++stageRuns; });
    PictureRefresh lightRefresh(r.clock, [&] { return ScenePageRules::lightingKey(r.f()); }, [&] { ++lightRuns; });
    stageRefresh.keyMayHaveChanged();  // out of view: nothing
    r.clock.turn();
    EXPECT_EQ(stageRuns, 0);
    stageRefresh.setVisible(true);
    lightRefresh.setVisible(true);
    EXPECT_EQ(stageRuns, 0);  // never inside the call
    r.clock.turn();
    EXPECT_EQ(std::pair(stageRuns, lightRuns), std::pair(1, 1));

    r.style([](ostrel::Style& s) { s.stageProps = false; });
    stageRefresh.keyMayHaveChanged();
    lightRefresh.keyMayHaveChanged();
    r.clock.turn();
    EXPECT_EQ(std::pair(stageRuns, lightRuns), std::pair(2, 1));
    r.style([](ostrel::Style& s) { s.bloom = 0.5f; });  // not in either key
    stageRefresh.keyMayHaveChanged();
    r.clock.turn();
    EXPECT_EQ(stageRuns, 2);
    // Back in view runs again, key changed or not.
    stageRefresh.setVisible(false);
    stageRefresh.setVisible(true);
    r.clock.turn();
    EXPECT_EQ(stageRuns, 3);
}

TEST(SceneReset, PutsTheRestingStyleBackAndKeepsTheLightingPicture) {
    ScenePageRig r;
    r.m().setEnvironmentImage(std::filesystem::path("/pictures/pano.hdr"));
    r.style([](ostrel::Style& s) {
        s.bloom = 0.9f;
        s.stage = ostrel::Stage::oak;
        s.cameraYawDeg = 40;
    });
    ScenePageRules::resetAllStyling(r.m());
    EXPECT_EQ(r.m().style(), r.m().restingStyle());
    EXPECT_EQ(r.m().environmentImage(), std::filesystem::path("/pictures/pano.hdr"));
}

}  // namespace
}  // namespace nimbalo
