// The main device's placement and the multi-device layouts, against the
// numbers the layouts promise.
#include <gtest/gtest.h>

#include "OstrelKit/records/MotionPresetInfo.h"
#include "OstrelKit/timeline/DevicePlacement.h"

using namespace ostrel;
using namespace ostrel::MultiDeviceLayouts;

namespace {

std::vector<DeviceTrack> tracks(size_t n) {
    std::vector<DeviceTrack> list;
    for (size_t i = 0; i < n; ++i) {
        DeviceTrack t = DeviceTrack::make(Uuid::random(), {}, "/t.mov", 2 + double(i), 7);
        t.pitchDeg = 9, t.rollDeg = 9, t.linked = false, t.enter = TransitionKind::drop, t.leave = TransitionKind::flip;
        list.push_back(t);
    }
    return list;
}

// Position, scale, yaw and roll of one device.
struct Spot {
    float x, y, z, scale, yaw, roll;
};

struct Arranged {
    Style style;
    PrimaryPlacement placement;
    std::vector<DeviceTrack> tracks;
    std::optional<double> result;
};

Arranged arrange(MultiDeviceLayout layout, size_t n, double primaryDuration = 5) {
    Arranged a{defaultStyle(), {0.3f, 0.3f, 0.3f, 2}, tracks(n), {}};
    a.style.deviceX = 0.2f, a.style.deviceY = 0.1f, a.style.devicePitchDeg = 5, a.style.deviceRollDeg = 5;
    a.style.deviceYawDeg = -40;
    a.result = apply(layout, primaryDuration, a.style, a.placement, a.tracks);
    return a;
}

void expectSpot(const Arranged& a, const Spot& main, const std::vector<Spot>& each) {
    EXPECT_NEAR(a.placement.posX, main.x, 1e-6f);
    EXPECT_NEAR(a.placement.posY, main.y, 1e-6f);
    EXPECT_NEAR(a.placement.posZ, main.z, 1e-6f);
    EXPECT_NEAR(a.placement.scale, main.scale, 1e-6f);
    EXPECT_NEAR(a.style.deviceYawDeg, main.yaw, 1e-5f);
    EXPECT_NEAR(a.style.deviceRollDeg, main.roll, 1e-5f);
    EXPECT_EQ(a.style.deviceX, 0);
    EXPECT_EQ(a.style.deviceY, 0);
    EXPECT_EQ(a.style.devicePitchDeg, 0);
    ASSERT_EQ(a.tracks.size(), each.size());
    for (size_t i = 0; i < each.size(); ++i) {
        const DeviceTrack& t = a.tracks[i];
        SCOPED_TRACE(i);
        EXPECT_NEAR(t.posX, each[i].x, 1e-6f);
        EXPECT_NEAR(t.posY, each[i].y, 1e-6f);
        EXPECT_NEAR(t.posZ, each[i].z, 1e-6f);
        EXPECT_NEAR(t.scale, each[i].scale, 1e-6f);
        EXPECT_NEAR(t.yawDeg, each[i].yaw, 1e-5f);
        EXPECT_NEAR(t.rollDeg, each[i].roll, 1e-5f);
        EXPECT_EQ(t.pitchDeg, 0);
    }
}

}  // namespace

TEST(DevicePlacement, IdentityAllowsATenThousandth) {
    EXPECT_TRUE(PrimaryPlacement{}.isIdentity());
    EXPECT_TRUE((PrimaryPlacement{0.00005f, 0, 0, 1.00005f}.isIdentity()));
    EXPECT_TRUE((PrimaryPlacement{0, -0.00009f, 0.00009f, 0.99991f}.isIdentity()));
    EXPECT_FALSE((PrimaryPlacement{0.0001f, 0, 0, 1}.isIdentity()));
    EXPECT_FALSE((PrimaryPlacement{0, 0, 0, 0.9998f}.isIdentity()));
    EXPECT_FALSE((PrimaryPlacement{0, 0, -0.2f, 1}.isIdentity()));
}

TEST(DevicePlacement, LayoutCatalogue) {
    struct Row {
        MultiDeviceLayout layout;
        const char *id, *title, *symbol, *help;
    };
    const Row rows[] = {
        {MultiDeviceLayout::angledPair, "angledPair", "Angled Pair", "rectangle.2.swap",
         "Devices angled inward toward each other as a linked hero pair"},
        {MultiDeviceLayout::sideBySide, "sideBySide", "Side by Side", "rectangle.split.2x1",
         "Devices evenly spaced side by side, facing forward"},
        {MultiDeviceLayout::heroAndSupport, "heroAndSupport", "Hero + Support", "rectangle.on.rectangle",
         "Primary device large in front; extra devices tucked behind to the right"},
        {MultiDeviceLayout::fan, "fan", "Fan", "square.stack.3d.forward.dottedline",
         "Devices fanned in a 3D arc with depth stagger"},
        {MultiDeviceLayout::sequence, "sequence", "Sequence", "film.stack",
         "Play each device one after another in the centre with smooth transitions"},
        {MultiDeviceLayout::ecosystemDesk, "ecosystemDesk", "Ecosystem Desk", "laptopcomputer.and.iphone",
         "Studio Display or MacBook on a 3D desk paired with an iPhone on a MagSafe stand"},
    };
    std::vector<MultiDeviceLayout> order;
    for (const Row& r : rows) {
        order.push_back(r.layout);
        EXPECT_EQ(id(r.layout), r.id);
        EXPECT_EQ(title(r.layout), r.title);
        EXPECT_EQ(symbol(r.layout), r.symbol);
        EXPECT_EQ(help(r.layout), r.help);
        EXPECT_EQ(fromRawValue<MultiDeviceLayout>(r.id), r.layout);
    }
    EXPECT_EQ(allCases<MultiDeviceLayout>(), order);
    EXPECT_FALSE(fromRawValue<MultiDeviceLayout>("AngledPair"));
}

TEST(DevicePlacement, WithoutTracksOnlyThePlacementGoesBack) {
    for (auto layout : allCases<MultiDeviceLayout>()) {
        const Arranged a = arrange(layout, 0);
        EXPECT_EQ(a.placement, PrimaryPlacement{}) << id(layout);
        EXPECT_EQ(a.style.deviceX, 0.2f);
        EXPECT_EQ(a.style.deviceY, 0.1f);
        EXPECT_EQ(a.style.deviceYawDeg, -40);
        EXPECT_EQ(a.style.devicePitchDeg, 5);
        EXPECT_EQ(a.style.deviceRollDeg, 5);
        EXPECT_EQ(a.style.stage, defaultStyle().stage);
        EXPECT_FALSE(a.result);
    }
}

TEST(DevicePlacement, EachLayoutPlacesEveryDevice) {
    using L = MultiDeviceLayout;
    struct Case {
        L layout;
        size_t n;
        Spot main;
        std::vector<Spot> tracks;
    };
    const Case cases[] = {
        {L::angledPair, 1, {-0.32f, 0, 0.04f, 0.9f, 18, 0}, {{0.32f, 0, 0.04f, 0.9f, -18, 0}}},
        {L::angledPair, 3, {-0.81f, 0, 0.04f, 0.68f, 18, 0},
         {{-0.27f, 0, 0.04f, 0.68f, 6, 0}, {0.27f, 0, 0.04f, 0.68f, -6, 0}, {0.81f, 0, 0.04f, 0.68f, -18, 0}}},
        {L::angledPair, 4, {-1.08f, 0, 0.04f, 0.64f, 18, 0},  // the scale stops at 0.64
         {{-0.54f, 0, 0.04f, 0.64f, 9, 0}, {0, 0, 0.04f, 0.64f, 0, 0}, {0.54f, 0, 0.04f, 0.64f, -9, 0},
          {1.08f, 0, 0.04f, 0.64f, -18, 0}}},
        {L::sideBySide, 1, {-0.33f, 0, 0, 0.88f, 0, 0}, {{0.33f, 0, 0, 0.88f, 0, 0}}},
        {L::sideBySide, 3, {-0.84f, 0, 0, 0.68f, 0, 0},
         {{-0.28f, 0, 0, 0.68f, 0, 0}, {0.28f, 0, 0, 0.68f, 0, 0}, {0.84f, 0, 0, 0.68f, 0, 0}}},
        {L::heroAndSupport, 5, {-0.22f, 0, 0.16f, 0.94f, 12, 0},
         {{0.3f, 0.02f, -0.18f, 0.84f, -16, 0}, {0.54f, 0.04f, -0.32f, 0.78f, -20, 0},
          {0.78f, 0.06f, -0.46f, 0.72f, -24, 0}, {1.02f, 0.08f, -0.6f, 0.66f, -28, 0},
          {1.26f, 0.1f, -0.74f, 0.65f, -32, 0}}},  // scales stop falling at 0.65 from the fifth on
        {L::fan, 1, {-0.21f, 0.02f, -0.07f, 0.88f, 7, -3.5f}, {{0.21f, 0.02f, -0.07f, 0.88f, -7, 3.5f}}},
        {L::fan, 2, {-0.42f, 0.04f, -0.14f, 0.8f, 14, -7},
         {{0, 0, 0, 0.8f, 0, 0}, {0.42f, 0.04f, -0.14f, 0.8f, -14, 7}}},
        {L::ecosystemDesk, 4, {-0.15f, 0, 0, 1, 0, 0},
         {{0.8f, 0.264f, 0.14f, 0.56f, -18, 0}, {1.08f, 0.264f, -0.04f, 0.52f, -22, 0},
          {1.36f, 0.264f, -0.22f, 0.48f, -26, 0}, {1.64f, 0.264f, -0.4f, 0.46f, -30, 0}}},  // stops at 0.46
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(id(c.layout)) + " with " + std::to_string(c.n));
        const Arranged a = arrange(c.layout, c.n);
        expectSpot(a, c.main, c.tracks);
        EXPECT_FALSE(a.result);
        for (const DeviceTrack& t : a.tracks) {
            EXPECT_TRUE(t.linked);
            EXPECT_EQ(t.start, 0);
            EXPECT_FALSE(t.enter);
            EXPECT_FALSE(t.leave);
        }
    }
}

TEST(DevicePlacement, SequencePlaysTheDevicesOneAfterAnother) {
    const Arranged a = arrange(MultiDeviceLayout::sequence, 3, 0.2);
    EXPECT_EQ(a.result, 0.2);  // the main footage's length, as given
    expectSpot(a, {0, 0, 0, 1, 0, 0}, std::vector<Spot>(3, Spot{0, 0, 0, 1, 0, 0}));
    const double starts[] = {0.5, 2.5, 5.5};  // no earlier than 0.5 s; then each after the one before
    for (size_t i = 0; i < 3; ++i) {
        const DeviceTrack& t = a.tracks[i];
        EXPECT_EQ(t.start, starts[i]) << i;
        EXPECT_FALSE(t.linked);
        EXPECT_EQ(t.enter, TransitionKind::slide);
        EXPECT_EQ(t.leave, i < 2 ? std::optional(TransitionKind::slide) : std::nullopt) << i;
    }
    EXPECT_EQ(arrange(MultiDeviceLayout::sequence, 1, 8).tracks[0].start, 8);
    EXPECT_FALSE(arrange(MultiDeviceLayout::sequence, 1).tracks[0].leave);
}

TEST(DevicePlacement, EcosystemDeskSetsTheDeskOnlyWhereThereIsNone) {
    struct Case {
        Stage before, after;
    };
    for (const Case& c : {Case{Stage::none, Stage::walnut}, Case{Stage::concrete, Stage::concrete},
                          Case{Stage::oak, Stage::oak}}) {
        Style style = defaultStyle();
        style.stage = c.before;
        style.stageProps = false;
        style.stagePropMask = 0b1010;
        PrimaryPlacement p;
        auto list = tracks(1);
        apply(MultiDeviceLayout::ecosystemDesk, 5, style, p, list);
        EXPECT_EQ(style.stage, c.after);
        EXPECT_TRUE(style.stageProps);
        EXPECT_EQ(style.stagePropMask, 0b1011u);
    }
    // A laptop as the main device holds the phone lower on its stand.
    Style laptop = defaultStyle();
    laptop.deviceSize = DeviceSize::laptop;
    PrimaryPlacement p;
    auto list = tracks(2);
    apply(MultiDeviceLayout::ecosystemDesk, 5, laptop, p, list);
    for (const auto& t : list) EXPECT_EQ(t.posY, 0.17f);
}

TEST(DevicePlacement, HandoffSlidesWhereTheMainDeviceLeavesInsideTheTrim) {
    struct Case {
        std::optional<double> end;
        std::optional<double> at;
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt},
        {2.0, std::nullopt},    // at the trim start
        {9.99, std::nullopt},   // at trim end - 0.01
        {10.5, std::nullopt},   // after the trim end
        {1.0, std::nullopt},    // before the trim start
        {5.0, 3.0},
        {9.98, 7.98},
    };
    for (const Case& c : cases) {
        const auto t = handoffTransition(c.end, 2, 10);
        ASSERT_EQ(t.has_value(), c.at.has_value()) << c.end.value_or(-1);
        if (!t) continue;
        EXPECT_DOUBLE_EQ(t->at, *c.at);
        EXPECT_EQ(t->kind, TransitionKind::slide);
        EXPECT_EQ(t->duration, 1.2);
    }
}
