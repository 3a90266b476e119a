#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "OstrelBindings/RenderError.h"
#include "ffi/ScreenConversion.h"

namespace screen_conversion_test {

using namespace ostrel;

namespace {

constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

ScreenHighlight highlight(float x, double start, double end) {
    ScreenHighlight h;
    h.x = x;
    h.y = 0.1f;
    h.w = 0.2f;
    h.h = 0.1f;
    h.start = start;
    h.end = end;
    h.r = 1;
    h.width = 0.01f;
    h.pad = 0.02f;
    h.radius = 0.03f;
    h.dim = 0.5f;
    return h;
}

SceneScreen screen(std::vector<float> corners, std::vector<float> crop) {
    SceneScreen s;
    s.corners = std::move(corners);
    s.crop = std::move(crop);
    return s;
}

}  // namespace

TEST(HighlightConversion, DropsUnusableAndZeroesNonFiniteLooks) {
    std::vector<ScreenHighlight> in = {
        highlight(0.1f, 0, 1),                            // kept
        highlight(0.2f, 1, 1),                            // start == end: dropped
        highlight(kNan, 0, 1),                            // rectangle not finite: dropped
        highlight(0.3f, std::nan(""), 1),                 // NaN start: dropped
        highlight(0.4f, 0, std::numeric_limits<double>::quiet_NaN()),  // NaN end: dropped
        highlight(0.5f, 2, 3),                            // kept, looks repaired below
    };
    in[5].width = kInf;
    in[5].pad = kNan;
    in[5].radius = -kInf;
    in[5].dim = kNan;
    in[5].w = kInf;  // drop it after all: the rectangle must be finite
    in.push_back(highlight(0.6f, 2, 3));
    in.back().dim = kNan;
    in.back().width = 0.2f;  // out of range stays: the engine clamps it

    const std::vector<engine::ScreenHighlight> out = ffi::to_engine_highlights(in);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0], (engine::ScreenHighlight{0.1f, 0.1f, 0.2f, 0.1f, 0, 1, 1, 0, 0, 0.01f, 0.02f,
                                               0.03f, 0.5f}));
    EXPECT_EQ(out[1].x, 0.6f);
    EXPECT_EQ(out[1].dim, 0.0f);
    EXPECT_EQ(out[1].width, 0.2f);
}

TEST(CensorConversion, KeepsEveryRegionUnchanged) {
    const std::vector<CensorRegion> in = {{0, 0, 1, 1, 0, 5}, {kNan, 0.5f, 0.1f, 0.1f, 3, 1}};
    const auto out = ffi::to_engine_censors(in);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0], (engine::CensorRegion{0, 0, 1, 1, 0, 5}));
    EXPECT_EQ(out[1].start, 3.0);
    EXPECT_EQ(out[1].end, 1.0);
}

TEST(SceneScreenCheck, RefusesWrongCountsWithTheirTexts) {
    const std::vector<float> eight(8, 0.5f);
    struct Row {
        SceneScreen screen;
        const char* message;  // nullptr: accepted
    };
    const Row rows[] = {
        {screen(eight, {0, 0, 1, 1}), nullptr},
        {screen(std::vector<float>(6, 0), {0, 0, 1, 1}),
         "a screen has 6 corner numbers, expected 8"},
        {screen(eight, {0, 0, 1}),
         "a screen's crop is [0.0, 0.0, 1.0], expected x, y, width, height"},
        {screen(eight, {0, 0, 1, 0}),
         "a screen's crop is [0.0, 0.0, 1.0, 0.0], expected x, y, width, height"},
        {screen(eight, {0, 0, kNan, 1}),
         "a screen's crop is [0.0, 0.0, NaN, 1.0], expected x, y, width, height"},
    };
    for (const Row& row : rows) {
        const std::vector<SceneScreen> screens = {screen(eight, {0, 0, 1, 1}), row.screen};
        if (!row.message) {
            EXPECT_NO_THROW(ffi::check_scene_screens(screens));
            continue;
        }
        try {
            ffi::check_scene_screens(screens);
            ADD_FAILURE() << "accepted: " << row.message;
        } catch (const RenderError& e) {
            EXPECT_EQ(e, RenderError::invalidInput(row.message));
        }
    }
}

TEST(TransitionConversion, DurationRaisedToATenthOfASecond) {
    EXPECT_EQ(ffi::transition_duration(0), 0.1);
    EXPECT_EQ(ffi::transition_duration(-5), 0.1);
    EXPECT_EQ(ffi::transition_duration(std::nan("")), 0.1);
    EXPECT_EQ(ffi::transition_duration(0.8), 0.8);
}

TEST(TransitionConversion, KeepsCutAndKindAndLengthensShortOnes) {
    const std::vector<Transition> in = {{2.0, TransitionKind::drop, 0.0},
                                        {5.0, TransitionKind::push, 1.2},
                                        {7.0, TransitionKind::flip, std::nan("")}};
    const auto out = ffi::to_engine_transitions(in);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0], (engine::transition::DeviceTransition{
                          2.0, 0.1, engine::transition::TransitionKind::Drop}));
    EXPECT_EQ(out[1].duration, 1.2);
    EXPECT_EQ(out[1].kind, engine::transition::TransitionKind::Push);
    EXPECT_EQ(out[2].duration, 0.1);
    const std::vector<Transition> bad = {{0, static_cast<TransitionKind>(5), 1}};
    EXPECT_THROW(ffi::to_engine_transitions(bad), std::exception);
}

TEST(TouchConversion, EmptyTracksAreDroppedOthersKeepTheirOrder) {
    const std::vector<TouchTrack> in = {{{{0.5f, 0.1f, 0.2f}, {0.6f, 0.15f, 0.25f}}},
                                        {},
                                        {{{1.0f, 0.9f, 0.8f}}}};
    const auto out = ffi::to_engine_tracks(in);
    ASSERT_EQ(out.size(), 2u);
    ASSERT_EQ(out[0].points.size(), 2u);
    EXPECT_EQ(out[0].points[1], (engine::touch::TouchPoint{0.6f, 0.15f, 0.25f}));
    EXPECT_EQ(out[1].points[0], (engine::touch::TouchPoint{1.0f, 0.9f, 0.8f}));
}

}  // namespace screen_conversion_test
