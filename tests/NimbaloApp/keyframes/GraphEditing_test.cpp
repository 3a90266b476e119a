#include <gtest/gtest.h>

#include <cmath>

#include "../editing/keyframes/KeyframeRig.h"
#include "NimbaloApp/keyframes/GraphEditing.h"

namespace nimbalo {
namespace graph_editing_test {

using ostrel::CameraChannel;
using ostrel::CameraEasing;
using test::keyAt;

// A 216 × 120 graph: the plot is 200 × 100 at (8, 10).
const QRectF kPlot = GraphPlot::inset(QRectF(0, 0, 216, 120));

// Turn 0 → 20 → 0 and tilt 0 → 10 → 1 over three keys: at the middle key
// both dots sit at the plot's top (108, 10); at the last the tilt dot lies
// 10 pt above the turn's.
struct GraphRig : test::KeyframeRig {
    GraphEditing graph;
    explicit GraphRig(std::vector<ostrel::CameraKeyframe> keys)
        : KeyframeRig(std::move(keys)),
          graph(m(), binding(), ChannelSpec::all(false), hiddenBinding()) {}
    GraphRig()
        : GraphRig({keyAt(0, {}, CameraEasing::easeIn),
                    keyAt(0.5, {{CameraChannel::yaw, 20}, {CameraChannel::pitch, 10}}),
                    keyAt(1, {{CameraChannel::pitch, 1}})}) {}
    KeyframeCurves curves() { return KeyframeCurves(shot(), graph.specs()); }
    void drag(QPointF from, std::vector<QPointF> to) {
        for (const auto& p : to) graph.dragged(from, p, kPlot);
        graph.ended();
    }
    // A click on the turn curve a quarter into the shot selects its first stretch.
    void selectFirstTurnStretch() {
        const auto c = curves();
        const QPointF on(GraphPlot::x(kPlot, 0.25), GraphPlot::y(kPlot, c.ranges[0], c.values[0][24]));
        drag(on, {on});
    }
};

TEST(GraphEditing, ShowsOnlyAnimatedChannelsThatAreNotHidden) {
    GraphRig r;
    EXPECT_EQ(r.graph.shown(), (std::vector<size_t>{0, 1}));
    r.hidden.insert(CameraChannel::yaw);
    EXPECT_EQ(r.graph.shown(), (std::vector<size_t>{1}));
}

TEST(GraphEditing, DotsPickTheNearerAndOnATieTheEarlierSpec) {
    GraphRig r;
    const auto c = r.curves();
    const auto tie = r.graph.dot({110, 12}, kPlot, c);
    ASSERT_TRUE(tie);
    EXPECT_EQ(tie->spec, 0u);
    EXPECT_EQ(tie->key.at, 0.5);
    const auto nearer = r.graph.dot({208, 103}, kPlot, c);  // tilt 3 pt away, turn 7 pt
    ASSERT_TRUE(nearer);
    EXPECT_EQ(nearer->spec, 1u);
    EXPECT_FALSE(r.graph.dot({150, 60}, kPlot, c));
}

TEST(GraphEditing, ClickingACurveSelectsTheStretchFromTheKeyBefore) {
    GraphRig r;
    r.selectFirstTurnStretch();
    ASSERT_TRUE(r.graph.stretch());
    EXPECT_EQ(r.graph.stretch()->key, r.shot().keys[0].id);
    EXPECT_EQ(r.graph.stretch()->channel, CameraChannel::yaw);
    const auto h = r.graph.handles(kPlot, r.curves());
    ASSERT_TRUE(h);
    EXPECT_TRUE(h->live);
    EXPECT_NEAR(h->one.x(), 50, 1e-4);  // ease in: 0.42, 0
    EXPECT_NEAR(h->one.y(), 110, 1e-4);
    EXPECT_NEAR(h->two.x(), 108, 1e-4);
    EXPECT_NEAR(h->two.y(), 10, 1e-4);
    // A press off every curve clears it.
    r.drag({150, 60}, {{150, 60}});
    EXPECT_FALSE(r.graph.stretch());
}

TEST(GraphEditing, AFlatOrHiddenStretchHasNoHandles) {
    GraphRig r;
    r.selectFirstTurnStretch();
    r.hidden.insert(CameraChannel::yaw);
    EXPECT_FALSE(r.graph.handles(kPlot, r.curves()));
    GraphRig flat({keyAt(0, {{CameraChannel::yaw, 5}}), keyAt(1, {{CameraChannel::yaw, 5}, {CameraChannel::roll, 4}})});
    flat.graph.setStretch(GraphStretch{flat.shot().keys[0].id, CameraChannel::yaw});
    EXPECT_FALSE(flat.graph.handles(kPlot, flat.curves()));
    EXPECT_EQ(flat.graph.shown(), (std::vector<size_t>{2}));
}

TEST(GraphEditing, TheFirstHandleDragTurnsAPresetIntoACustomCurve) {
    GraphRig r;
    r.selectFirstTurnStretch();
    r.pendingChange();
    const size_t before = r.steps();
    r.drag({50, 110}, {{54, 90}, {58, 60}});
    EXPECT_EQ(r.steps(), before + 1);
    const auto k = r.shot().keys[0];
    EXPECT_EQ(k.easing, CameraEasing::custom);
    EXPECT_EQ(k.curve, (std::vector<float>{0.5f, 0.5f, 1, 1}));
    EXPECT_FALSE(r.m().window().canvasDragging());
}

TEST(GraphEditing, AHandleStopsAtItsBoundsAndSmoothStartsFromTheDefaultCurve) {
    GraphRig r({keyAt(0, {}, CameraEasing::smooth), keyAt(0.5, {{CameraChannel::yaw, 20}}), keyAt(1, {})});
    r.selectFirstTurnStretch();
    const auto h = r.graph.handles(kPlot, r.curves());
    ASSERT_TRUE(h);
    EXPECT_FALSE(h->live);  // smooth has no points of its own
    // Far above the plot and left of the stretch's start.
    r.drag(h->one, {h->one, {-100, -1000}});
    EXPECT_EQ(r.shot().keys[0].easing, CameraEasing::custom);
    EXPECT_EQ(r.shot().keys[0].curve, (std::vector<float>{0, 1.5f, 0.58f, 1}));
}

TEST(GraphEditing, AHandleWithinReachBeatsANearerDot) {
    auto first = keyAt(0, {});
    first.easing = CameraEasing::custom;
    first.curve = {0.42f, 0, 0.9f, 0.9f};
    GraphRig r({first, keyAt(0.5, {{CameraChannel::yaw, 20}, {CameraChannel::pitch, 10}}),
                keyAt(1, {{CameraChannel::pitch, 1}})});
    r.selectFirstTurnStretch();
    // Second handle at (98, 20): 8.5 pt away; the middle key's dot 5.7 pt.
    r.drag({104, 14}, {{104, 14}, {100, 14}});
    const auto k = r.shot().keys[0];
    EXPECT_EQ(k.easing, CameraEasing::custom);
    EXPECT_FLOAT_EQ(k.curve[2], 0.92f);
    EXPECT_EQ(r.shot().keys[1].yaw, 20);
}

TEST(GraphEditing, AShortKeyDragSelectsSeeksAndSettlesButChangesNothing) {
    GraphRig r;
    r.pendingChange();
    const size_t before = r.steps();
    const auto shot = r.shot();
    r.drag({108, 10}, {{109, 11}, {110, 12}});
    EXPECT_EQ(r.steps(), before);
    EXPECT_EQ(r.shot(), shot);
    EXPECT_EQ(r.m().window().selectedKeyframe(), shot.keys[1].id);
    ASSERT_FALSE(r.preview->seeks.empty());
    EXPECT_DOUBLE_EQ(r.preview->seeks.back(), 1.5);
    EXPECT_FALSE(r.preview->playing);
}

TEST(GraphEditing, AKeyDragLocksItsAxisOnceAndSteps) {
    GraphRig r;
    r.pendingChange();
    const size_t before = r.steps();
    // 45° counts as vertical: the value moves, the time does not.
    r.drag({108, 10}, {{111, 13}, {112, 14}, {113, 15}});
    EXPECT_EQ(r.steps(), before + 1);
    EXPECT_EQ(r.shot().keys[1].at, 0.5);
    EXPECT_EQ(r.shot().keys[1].yaw, 19);  // 20 − 20 × 5 / 100, on halves
    // The model's delayed checkpoint makes the whole drag one step.
    r.settle();
    EXPECT_EQ(r.steps(), before + 2);
    // Sideways past the end: the time stops at 1, the list keeps its order.
    r.pendingChange();
    const size_t again = r.steps();
    r.drag({108, 12}, {{120, 12}, {400, 14}});
    EXPECT_EQ(r.steps(), again + 1);
    EXPECT_EQ(r.shot().keys[1].at, 1.0);
    EXPECT_EQ(r.shot().keys[1].yaw, 19);
}

TEST(GraphEditing, ValueDragsLandOnTheSpecsStepWithinItsRange) {
    GraphRig turn;
    turn.drag({108, 10}, {{108, 17}});
    EXPECT_EQ(turn.shot().keys[1].yaw, 18.5f);  // 18.6 on halves

    GraphRig lens({keyAt(0, {}), keyAt(0.5, {{CameraChannel::lens, 100}}), keyAt(1, {})});
    lens.drag({108, 10}, {{108, 17}});
    EXPECT_EQ(lens.shot().keys[1].lens, 95);  // 50 × e^(ln 2 × 0.93) = 95.2
    lens.drag({108, 10}, {{108, -900}});
    EXPECT_EQ(lens.shot().keys[1].lens, 200);

    test::KeyframeRig deviceRig({keyAt(0, {}), keyAt(0.5, {{CameraChannel::lens, 100}}), keyAt(1, {})}, 1.0,
                                ostrel::ShotTarget::device);
    GraphEditing device(deviceRig.m(), deviceRig.binding(), ChannelSpec::all(true), deviceRig.hiddenBinding());
    const QPointF dot(108, 10);
    device.dragged(dot, {108, 2000}, kPlot);
    device.ended();
    const float lower = deviceRig.shot().keys[1].lens;
    EXPECT_FLOAT_EQ(lower, std::round(50.0f * std::exp(-2.0f) * 100.0f) / 100.0f);
}

TEST(GraphEditing, DoubleClickKeysTheNearestCurveWithOneStep) {
    GraphRig r;
    r.pendingChange();
    const size_t before = r.steps();
    const auto c = r.curves();
    const QPointF at(GraphPlot::x(kPlot, 0.75), GraphPlot::y(kPlot, c.ranges[1], c.values[1][72]) + 1);
    r.graph.key(at, kPlot);
    EXPECT_EQ(r.steps(), before + 1);
    const auto s = r.shot();
    ASSERT_EQ(s.keys.size(), 4u);
    EXPECT_EQ(s.keys[3].at, 0.75);
    EXPECT_TRUE(s.keys[3].sets(CameraChannel::pitch));
    EXPECT_FALSE(s.keys[3].sets(CameraChannel::yaw));
    EXPECT_EQ(r.m().window().selectedKeyframe(), s.keys[3].id);
    // Within a thirtieth of a second of that key the same key is updated.
    r.graph.key({at.x() + 4, at.y()}, kPlot);
    EXPECT_EQ(r.shot().keys.size(), 4u);
}

TEST(GraphEditing, AScrubMovesThePlayheadAndRecordsNothing) {
    GraphRig r;
    r.pendingChange();
    const size_t before = r.steps();
    const auto shot = r.shot();
    r.drag({150, 60}, {{150, 60}, {58, 60}});
    EXPECT_EQ(r.steps(), before);
    EXPECT_EQ(r.shot(), shot);
    EXPECT_DOUBLE_EQ(r.preview->seeks.back(), 1.25);
    EXPECT_FALSE(r.m().window().canvasDragging());
}

TEST(GraphEditing, NothingAnimatedMeansNoKeyingAndOnlyScrubs) {
    GraphRig r({keyAt(0, {}), keyAt(1, {})});
    EXPECT_TRUE(r.graph.shown().empty());
    r.graph.key({108, 60}, kPlot);
    EXPECT_EQ(r.shot().keys.size(), 2u);
    r.drag({108, 110}, {{108, 110}});
    EXPECT_EQ(r.graph.dragKind(), GraphEditing::DragKind::none);
    EXPECT_DOUBLE_EQ(r.preview->seeks.back(), 1.5);
}

}  // namespace graph_editing_test
}  // namespace nimbalo
