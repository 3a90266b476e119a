// The device against titles and the frame: hidden titles, screens turned
// away, which way a screen faces, bodies grazing an edge, camera busy spans.
#include <gtest/gtest.h>

#include "OstrelKit/analysis/ReviewDevice.h"
#include "ReviewFixtures.h"

using namespace ostrel;
using namespace reviewfix;

namespace {

const BoxMeasure kBox({0.2, 0.1});
const Rect kBody{0.4, 0.2, 0.4, 0.6};

// The device's screen at its middle, seen straight on or turned so that one
// side recedes (its edge 0.8 of the other's length).
DeviceSample deviceFacing(double time, int towards) {
    const double l = towards > 0 ? 0 : 0.05, r = towards < 0 ? 0 : 0.05;
    std::vector<Point> screen{{0.45, 0.25 + l}, {0.75, 0.25 + r}, {0.75, 0.75 - r}, {0.45, 0.75 - l}};
    const std::vector<Point> body{{0.4, 0.2}, {0.8, 0.2}, {0.8, 0.8}, {0.4, 0.8}};
    return DeviceSample(time, std::move(screen), body);
}

std::vector<DeviceSample> fiveSamples(int turned, int towards) {
    std::vector<DeviceSample> out;
    for (int i = 0; i < 5; ++i) out.push_back(deviceFacing(1 + 0.25 * i, i < turned ? towards : 0));
    return out;
}

}  // namespace

TEST(ReviewDevice, FacingComparesTheScreensSideEdges) {
    const Size unit{1, 1};
    const auto screen = [](double left, double right) {
        return DeviceSample(0, std::vector<Point>{{0, -left / 2}, {1, -right / 2}, {1, right / 2}, {0, left / 2}},
                            std::vector<Point>{});
    };
    EXPECT_EQ(Review::facing(screen(1, 1), unit), 0);
    EXPECT_EQ(Review::facing(screen(1, 0.97), unit), 0);
    EXPECT_EQ(Review::facing(screen(1, 0.96), unit), 1);
    EXPECT_EQ(Review::facing(screen(0.96, 1), unit), -1);
    // Corners listed from another start still pair the upright edges.
    const DeviceSample turned(0, std::vector<Point>{{0, -0.5}, {0, 0.5}, {1, 0.48}, {1, -0.48}}, {});
    EXPECT_EQ(Review::facing(turned, unit), 1);
    EXPECT_EQ(Review::facing(DeviceSample(0, std::vector<Point>{{0, 0}, {1, 0}, {1, 1}}, {}), unit), std::nullopt);
    EXPECT_EQ(Review::facing(DeviceSample(0, std::vector<Point>(5, Point{}), {}), unit), std::nullopt);
    // Sizes count in pixels: a square in a wide frame stands upright all the same.
    EXPECT_EQ(Review::facing(deviceFacing(0, 1), Review::frame(OutputAspect::landscape)), 1);
}

TEST(ReviewDevice, TurnedAwayInHalfTheSamplesOrMore) {
    const Title left = titleAt("Beside", 1, 1, 0.2f, 0.5f);  // 0.1 ... 0.3 across, left of the body
    EXPECT_EQ(Review::turnedAway(left, OutputAspect::landscape, 10, fiveSamples(3, 1), kBox), -1);
    EXPECT_EQ(Review::turnedAway(left, OutputAspect::landscape, 10, fiveSamples(2, 1), kBox), std::nullopt);
    EXPECT_EQ(Review::turnedAway(left, OutputAspect::landscape, 10, fiveSamples(5, -1), kBox), std::nullopt);

    const Title right = titleAt("Beside", 1, 1, 0.9f, 0.5f);
    EXPECT_EQ(Review::turnedAway(right, OutputAspect::landscape, 10, fiveSamples(3, -1), kBox), 1);
    const Title across = titleAt("Across", 1, 1, 0.4f, 0.5f);
    EXPECT_EQ(Review::turnedAway(across, OutputAspect::landscape, 10, fiveSamples(5, 1), kBox), std::nullopt);
    const Title above = titleAt("Above", 1, 1, 0.2f, 0.1f);  // no vertical overlap with the body
    EXPECT_EQ(Review::turnedAway(above, OutputAspect::landscape, 10, fiveSamples(5, 1), kBox), std::nullopt);

    // Only the samples while the title shows, within the content, count.
    const Title late = titleAt("Beside", 1.5, 5, 0.2f, 0.5f);  // sees samples at 1.5, 1.75, 2
    EXPECT_EQ(Review::turnedAway(late, OutputAspect::landscape, 10, fiveSamples(3, 1), kBox), std::nullopt);
    EXPECT_EQ(Review::turnedAway(late, OutputAspect::landscape, 10, fiveSamples(4, 1), kBox), -1);
    EXPECT_EQ(Review::turnedAway(late, OutputAspect::landscape, 1.7, fiveSamples(5, 1), kBox), -1);

    Title scene = left;
    scene.depth = LayerDepth::scene;
    const auto byId = Review::turnedAwayTitles({left, scene, late, titleAt("Late", 10, 1, 0.2f, 0.5f)},
                                               OutputAspect::landscape, 10, fiveSamples(4, 1), kBox);
    EXPECT_EQ(byId, (std::map<Uuid, int>{{left.id, -1}, {late.id, -1}}));
}

TEST(ReviewDevice, TitlesTheDeviceHides) {
    const Title front = titleAt("Front", 0, 2, 0.6f, 0.5f);  // 0.5 ... 0.7 across: on the body
    Title pill = front;
    pill.background = TitleBackground::pill;
    Title behind = pill;
    behind.depth = LayerDepth::back;
    // The body covers the titles; the screen is elsewhere.
    std::vector<DeviceSample> samples;
    for (int i = 0; i < 6; ++i) samples.push_back(DeviceSample(0.25 * i, Rect{0.9, 0.9, 0.05, 0.05}, kBody));
    const auto hidden = Review::titlesOnDevice({front, pill, behind}, OutputAspect::landscape, 10, samples, kBox);
    EXPECT_EQ(hidden, (std::set<Uuid>{front.id, behind.id}));
    EXPECT_TRUE(Review::titlesOnDevice({behind}, OutputAspect::landscape, 0, samples, kBox).empty());
    EXPECT_TRUE(Review::titlesOnDevice({behind}, OutputAspect::landscape, 10, {}, kBox).empty());

    // Behind the device for two samples in a row (0.5 s) is enough; for one it is not.
    const DeviceSample clear(0, Rect{0.9, 0.9, 0.05, 0.05}, Rect{0.9, 0.9, 0.05, 0.05});
    auto mostlyClear = [&](int hiding) {
        std::vector<DeviceSample> out;
        for (int i = 0; i < 6; ++i) {
            DeviceSample s = i < hiding ? samples[i] : clear;
            s.time = 0.25 * i;
            out.push_back(s);
        }
        return out;
    };
    EXPECT_EQ(Review::titlesOnDevice({behind}, OutputAspect::landscape, 10, mostlyClear(2), kBox).size(), 1u);
    EXPECT_TRUE(Review::titlesOnDevice({behind}, OutputAspect::landscape, 10, mostlyClear(1), kBox).empty());
}

TEST(ReviewDevice, OneSampleOverOneTitle) {
    const Title front = titleAt("Front", 1, 2, 0.6f, 0.5f);  // 0.5 ... 0.7 by 0.45 ... 0.55
    const Rect elsewhere{0.9, 0.9, 0.05, 0.05};
    EXPECT_TRUE(Review::blocks(DeviceSample(1, elsewhere, kBody), front, OutputAspect::landscape, kBox));
    EXPECT_TRUE(Review::blocks(DeviceSample(3, elsewhere, kBody), front, OutputAspect::landscape, kBox));
    EXPECT_FALSE(Review::blocks(DeviceSample(3.1, elsewhere, kBody), front, OutputAspect::landscape, kBox));
    // On the screen itself a front title is fine; behind the device it is not.
    EXPECT_FALSE(Review::blocks(DeviceSample(2, kBody, kBody), front, OutputAspect::landscape, kBox));
    Title behind = front;
    behind.depth = LayerDepth::back;
    EXPECT_TRUE(Review::blocks(DeviceSample(2, kBody, kBody), behind, OutputAspect::landscape, kBox));
    // A body over 5% of the title or less does not block it.
    const Rect sliver{0.695, 0.2, 0.3, 0.6};  // 0.005 of the title's 0.2 width: 2.5%
    EXPECT_FALSE(Review::blocks(DeviceSample(2, elsewhere, sliver), behind, OutputAspect::landscape, kBox));
    const Rect more{0.68, 0.2, 0.3, 0.6};  // 0.02 of it: 10%
    EXPECT_TRUE(Review::blocks(DeviceSample(2, elsewhere, more), behind, OutputAspect::landscape, kBox));
    Title pill = front;
    pill.background = TitleBackground::pill;
    EXPECT_FALSE(Review::blocks(DeviceSample(2, elsewhere, kBody), pill, OutputAspect::landscape, kBox));
}

TEST(ReviewDevice, GrazingAnEdge) {
    struct Case {
        Rect box;
        bool grazes;
    } cases[] = {
        {{-0.02, 0.2, 0.5, 0.6}, true},   {{-0.2, 0.2, 0.5, 0.6}, false},
        {{-0.05, 0.2, 0.6, 0.6}, true},   {{-0.07, 0.2, 0.6, 0.6}, false},
        {{0.003, 0.2, 0.6, 0.6}, true},   {{0.004, 0.2, 0.6, 0.6}, false},
        {{-0.07, 0.2, 0.9, 0.6}, true},   {{-0.09, 0.2, 0.9, 0.6}, false},
        {{0.45, 0.2, 0.6, 0.6}, true},    {{0.47, 0.2, 0.6, 0.6}, false},  // right: 0.05 and 0.07 past
        {{0.2, -0.05, 0.6, 0.6}, true},   {{0.2, 0.45, 0.6, 0.6}, true},   // top and bottom
        {{0.2, 0.2, 0.6, 0.6}, false},    {{-0.02, 0.2, 0, 0.6}, false},   // inside; no width
    };
    for (const auto& c : cases) {
        DeviceSample s;
        s.bodyBox = c.box;
        EXPECT_EQ(Review::grazes(s), c.grazes) << c.box.x << " " << c.box.y << " " << c.box.width;
    }
}

TEST(ReviewDevice, CameraBusySpans) {
    CameraShot zoom = CameraShot::make(CameraMoveKind::zoomToArea, 2, 1);
    zoom.blend = 0.5;
    CameraShot out = zoom;
    out.blendOut = 0.2;
    CameraShot held = CameraShot::make(CameraMoveKind::keyframes, 4, 1);
    held.blend = 0;
    held.hold = true;
    const CameraShot device = CameraShot::deviceMove(1, 2);
    const auto spans = Review::cameraBusy({zoom, device, out, held}, 12);
    ASSERT_EQ(spans.size(), 3u);
    EXPECT_NEAR(spans[0].lower, 1.2, 1e-12);
    EXPECT_NEAR(spans[0].upper, 3.8, 1e-12);
    EXPECT_NEAR(spans[1].upper, 3.5, 1e-12);
    EXPECT_NEAR(spans[2].lower, 3.7, 1e-12);
    EXPECT_EQ(spans[2].upper, 12);
}
