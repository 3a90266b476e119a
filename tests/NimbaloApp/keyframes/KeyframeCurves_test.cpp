#include <gtest/gtest.h>

#include <cmath>

#include "../editing/keyframes/KeyframeRig.h"
#include "NimbaloApp/keyframes/KeyframeCurves.h"

namespace nimbalo {
namespace keyframe_curves_test {

using ostrel::CameraChannel;
using test::keyAt;

ostrel::CameraShot turnShot(float from, float to) {
    auto s = ostrel::CameraShot::make(ostrel::CameraMoveKind::keyframes, 0, 2);
    s.keys = {keyAt(0, {{CameraChannel::yaw, from}}), keyAt(1, {{CameraChannel::yaw, to}})};
    return s;
}

TEST(KeyframeCurves, SamplesEveryChannelAndPadsSmallMoves) {
    const auto& specs = ChannelSpec::all(false);
    const KeyframeCurves small(turnShot(0, 5), specs);
    ASSERT_EQ(small.values.size(), specs.size());
    for (const auto& v : small.values) EXPECT_EQ(v.size(), 97u);
    EXPECT_FLOAT_EQ(small.values[0].front(), 0);
    EXPECT_FLOAT_EQ(small.values[0].back(), 5);
    // A 5° turn in a 120° row is centred in a band 8 % of the span (9.6°).
    EXPECT_NEAR(small.ranges[0].lower, -2.3, 1e-5);
    EXPECT_NEAR(small.ranges[0].upper, 7.3, 1e-5);
    const KeyframeCurves wide(turnShot(0, 20), specs);
    EXPECT_EQ(wide.ranges[0], (PlotRange{0, 20}));
}

TEST(KeyframeCurves, ZoomAndLensPlotLogarithmically) {
    EXPECT_FLOAT_EQ(Plotted::value(CameraChannel::zoom, 0.01f), std::log(0.05f));
    EXPECT_FLOAT_EQ(Plotted::value(CameraChannel::zoom, 0.05f), std::log(0.05f));
    EXPECT_FLOAT_EQ(Plotted::value(CameraChannel::lens, 0.5f), std::log(1.0f / 50.0f));
    EXPECT_FLOAT_EQ(Plotted::value(CameraChannel::lens, 50), 0);
    EXPECT_FLOAT_EQ(Plotted::value(CameraChannel::roll, -3), -3);
    for (auto c : {CameraChannel::zoom, CameraChannel::lens, CameraChannel::panX})
        EXPECT_NEAR(Plotted::stored(c, Plotted::value(c, 2.5f)), 2.5f, 1e-5);
}

TEST(KeyframeCurves, RulerLabelsWholeSecondsWithinTheShot) {
    const auto texts = [](double d) {
        std::vector<std::string> out;
        for (const auto& l : rulerLabels(d)) out.push_back(l.text);
        return out;
    };
    EXPECT_EQ(texts(4.2), (std::vector<std::string>{"0s", "1s", "2s", "3s", "4s"}));
    EXPECT_EQ(texts(0.5), (std::vector<std::string>{"0s"}));
    EXPECT_EQ(texts(10).back(), "10s");
    EXPECT_EQ(texts(10).size(), 11u);
    const auto long_ = texts(23.5);
    ASSERT_EQ(long_.size(), 12u);
    EXPECT_EQ(long_[1], "2s");
    EXPECT_EQ(long_.back(), "22s");
}

TEST(GraphPlot, MapsFractionsAndValuesIntoThePlot) {
    const QRectF plot = GraphPlot::inset(QRectF(0, 0, 216, 120));
    EXPECT_EQ(plot, QRectF(8, 10, 200, 100));
    EXPECT_DOUBLE_EQ(GraphPlot::x(plot, 0.5), 108);
    EXPECT_DOUBLE_EQ(GraphPlot::y(plot, {0, 20}, 5), 85);
    EXPECT_DOUBLE_EQ(GraphPlot::fraction(plot, -40), 0);
    EXPECT_DOUBLE_EQ(GraphPlot::fraction(plot, 58), 0.25);
    EXPECT_EQ(GraphPlot::sampleIndex(0.25), 24);
    EXPECT_EQ(GraphPlot::sampleIndex(2), 96);
}

}  // namespace keyframe_curves_test
}  // namespace nimbalo
