// Camera shots as values, the engine moves they become, and framings sampled
// back through the engine's own camera sampling.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "OstrelKit/platform/Json.h"
#include "OstrelKit/records/NamedEnumCodable.h"
#include "OstrelKit/timeline/CameraShot.h"

using namespace ostrel;

namespace {

const std::vector<float> kDefaultCurve{0.42f, 0, 0.58f, 1};

CameraKeyframe shotKey(double at, float yaw = 0, float zoom = 1) {
    CameraKeyframe k = CameraKeyframe::make(at);
    k.yaw = yaw;
    k.zoom = zoom;
    return k;
}

CameraShot custom(double start, double duration, std::vector<CameraKeyframe> keys) {
    CameraShot s = CameraShot::make(CameraMoveKind::keyframes, start, duration);
    s.keys = std::move(keys);
    return s;
}

bool atRest(const CameraKeyframe& k) {
    for (CameraChannel c : CameraChannels::allCases())
        if (CameraChannels::field(k, c) != CameraChannels::rest(c)) return false;
    return true;
}

}  // namespace

TEST(CameraShot, EasingAndChannelTables) {
    struct Easing {
        CameraEasing easing;
        const char* title;
        std::optional<std::array<float, 4>> bezier;
        CameraEase engine;
    };
    const Easing easings[] = {
        {CameraEasing::linear, "Linear", std::array<float, 4>{0, 0, 1, 1}, CameraEase::linear},
        {CameraEasing::ease, "Ease", std::array<float, 4>{0.25f, 0.1f, 0.25f, 1}, CameraEase::ease},
        {CameraEasing::easeIn, "Ease In", std::array<float, 4>{0.42f, 0, 1, 1}, CameraEase::easeIn},
        {CameraEasing::easeOut, "Ease Out", std::array<float, 4>{0, 0, 0.58f, 1}, CameraEase::easeOut},
        {CameraEasing::easeInOut, "Ease In-Out", std::array<float, 4>{0.42f, 0, 0.58f, 1}, CameraEase::easeInOut},
        {CameraEasing::smooth, "Smooth", std::nullopt, CameraEase::smooth},
        {CameraEasing::spring, "Spring", std::nullopt, CameraEase::spring},
        {CameraEasing::custom, "Custom", std::nullopt, CameraEase::custom},
    };
    ASSERT_EQ(allCases<CameraEasing>().size(), std::size(easings));
    for (size_t i = 0; i < std::size(easings); ++i) {
        const auto& e = easings[i];
        EXPECT_EQ(allCases<CameraEasing>()[i], e.easing);
        EXPECT_EQ(title(e.easing), e.title);
        EXPECT_EQ(bezier(e.easing), e.bezier) << e.title;
        EXPECT_EQ(engineEase(e.easing), e.engine) << e.title;
    }
    EXPECT_EQ(fromRawValue<CameraEasing>("Smooth"), std::nullopt);

    struct Channel {
        CameraChannel c;
        uint16_t bit;
        float rest;
        bool device;
    };
    const Channel channels[] = {
        {CameraChannel::yaw, 1, 0, true},     {CameraChannel::pitch, 2, 0, true}, {CameraChannel::roll, 4, 0, true},
        {CameraChannel::zoom, 8, 1, true},    {CameraChannel::panX, 16, 0, true}, {CameraChannel::panY, 32, 0, true},
        {CameraChannel::lens, 64, 50, true},  {CameraChannel::focus, 128, 0, false},
        {CameraChannel::blur, 256, 0, false},
    };
    ASSERT_EQ(CameraChannels::allCases().size(), 9u);
    uint16_t all = 0;
    for (size_t i = 0; i < std::size(channels); ++i) {
        const auto& ch = channels[i];
        EXPECT_EQ(CameraChannels::allCases()[i], ch.c);
        EXPECT_EQ(CameraChannels::fromRawValue(int64_t(i)), ch.c);
        EXPECT_EQ(CameraChannels::bit(ch.c), ch.bit);
        EXPECT_EQ(CameraChannels::rest(ch.c), ch.rest);
        auto device = CameraChannels::device();
        EXPECT_EQ(std::find(device.begin(), device.end(), ch.c) != device.end(), ch.device);
        // Each channel reads and writes its own field.
        CameraKeyframe k = shotKey(0);
        CameraChannels::field(k, ch.c) = 7;
        int changed = 0;
        for (CameraChannel other : CameraChannels::allCases()) changed += CameraChannels::field(k, other) == 7;
        EXPECT_EQ(changed, 1);
        all |= ch.bit;
    }
    EXPECT_EQ(all, CameraChannels::all);
    EXPECT_EQ(CameraChannels::fromRawValue(9), std::nullopt);
    EXPECT_EQ(CameraChannels::fromRawValue(-1), std::nullopt);
    EXPECT_EQ(json::write(CameraChannel::focus), 7);
    EXPECT_THROW(json::as<CameraChannel>(json::Value(9)), json::DecodeError);
}

TEST(CameraShot, NewShotsAndKeyframes) {
    CameraKeyframe k = CameraKeyframe::make(0.25);
    EXPECT_EQ(k.at, 0.25);
    EXPECT_TRUE(atRest(k));
    EXPECT_TRUE(k.isWhole());
    k.keyed = CameraChannels::all & ~CameraChannels::bit(CameraChannel::blur);
    EXPECT_FALSE(k.isWhole());
    EXPECT_FALSE(k.sets(CameraChannel::blur));
    EXPECT_TRUE(k.sets(CameraChannel::focus));
    // Values a keyframe does not key still count for equality.
    CameraKeyframe a = shotKey(0.5), b = a;
    a.keyed = b.keyed = 1;
    b.blur = 3;
    EXPECT_NE(a, b);

    CameraShot custom = CameraShot::make(CameraMoveKind::keyframes, 2, 4);
    EXPECT_EQ(custom.start, 2);
    EXPECT_EQ(custom.duration, 4);
    ASSERT_EQ(custom.keys.size(), 2u);
    EXPECT_TRUE(atRest(custom.keys[0]));
    EXPECT_EQ(custom.keys[0].at, 0);
    CameraKeyframe end = custom.keys[1];
    EXPECT_EQ(end.at, 1);
    EXPECT_EQ(end.yaw, 18);
    EXPECT_EQ(end.zoom, 1.3f);
    end.yaw = 0, end.zoom = 1;
    EXPECT_TRUE(atRest(end));
    EXPECT_NE(custom.keys[0].id, custom.keys[1].id);
    EXPECT_TRUE(CameraShot::make(CameraMoveKind::orbit, 0, 3).keys.empty());
    CameraShot twin = custom;
    twin.id = Uuid::random();
    EXPECT_NE(twin, custom);
}

TEST(CameraShot, WhatAShotMoves) {
    const Uuid track = Uuid::random();
    CameraShot camera = CameraShot::make(CameraMoveKind::keyframes, 0, 3);
    camera.deviceTrack = track;
    EXPECT_FALSE(camera.isDevice());
    EXPECT_FALSE(camera.moves(track));
    EXPECT_FALSE(camera.movesMainDevice());
    EXPECT_EQ(camera.displayTitle(), "Custom Move");

    CameraShot device = CameraShot::make(CameraMoveKind::orbit, 0, 3);
    device.target = ShotTarget::device;
    EXPECT_TRUE(device.movesMainDevice());
    device.deviceTrack = track;
    EXPECT_FALSE(device.movesMainDevice());
    EXPECT_TRUE(device.moves(track));
    EXPECT_FALSE(device.moves(Uuid::random()));
    EXPECT_EQ(device.displayTitle(), "Device Move");
    EXPECT_EQ(device.displaySymbol(), "iphone.gen3");

    CameraShot d = CameraShot::deviceMove(1, 2);
    EXPECT_EQ(d.kind, CameraMoveKind::keyframes);
    EXPECT_TRUE(d.movesMainDevice());
    EXPECT_EQ(std::pair(d.start, d.duration), std::pair(1.0, 2.0));
    ASSERT_EQ(d.keys.size(), 2u);
    EXPECT_TRUE(atRest(d.keys[0]));
    EXPECT_EQ(d.keys[1].at, 1);
    EXPECT_EQ(d.keys[1].yaw, 25);
    EXPECT_EQ(d.keys[1].panY, -0.04f);
    EXPECT_EQ(d.keys[1].zoom, 1);
    EXPECT_EQ(d.keys[1].lens, 50);
}

TEST(CameraShot, MoveKindVocabulary) {
    struct Row {
        CameraMoveKind kind;
        const char* name;
        const char* symbol;
        const char* cli;
        bool editable;
    };
    const Row rows[] = {
        {CameraMoveKind::zoomToArea, "Zoom to Area", "plus.viewfinder", "zoom", false},
        {CameraMoveKind::orbit, "Orbit", "rotate.3d", "orbit", true},
        {CameraMoveKind::pushIn, "Push In", "arrow.down.right.and.arrow.up.left", "push-in", true},
        {CameraMoveKind::pullBack, "Pull Back", "arrow.up.left.and.arrow.down.right", "pull-back", true},
        {CameraMoveKind::sweep, "Sweep", "arrow.down.to.line", "sweep", true},
        {CameraMoveKind::keyframes, "Custom Move", "point.topleft.down.to.point.bottomright.curvepath", "custom",
         false},
    };
    auto choices = moveKindChoices();
    ASSERT_EQ(choices.size(), std::size(rows));
    for (size_t i = 0; i < std::size(rows); ++i) {
        const Row& r = rows[i];
        EXPECT_EQ(choices[i].kind, r.kind);
        EXPECT_EQ(choices[i].name, r.name);
        EXPECT_EQ(choices[i].symbol, r.symbol);
        EXPECT_EQ(choices[i].cli, r.cli);
        // The command-line name is the stored name.
        EXPECT_EQ(json::write(r.kind), r.cli);
        EXPECT_EQ(title(r.kind), r.name);
        EXPECT_EQ(CameraShot::make(r.kind, 0, 1).displaySymbol(), r.symbol);
        EXPECT_EQ(CameraShot::make(r.kind, 0, 1).canEditAsKeyframes(), r.editable) << r.name;
    }
}

TEST(CameraShot, EngineMoveKeysInTimeOrder) {
    CameraShot s = custom(2, 4, {shotKey(1, 10), shotKey(0, 20), shotKey(0.5, 30), shotKey(0.5, 40)});
    s.amount = 0.7f;
    s.hold = true;
    s.blend = 0.3;
    s.blendOut = 0.2;
    s.rect = {0.1f, 0.2f, 0.3f, 0.4f, 0.9f};
    s.keys[2].easing = CameraEasing::spring;
    s.keys[3].easing = CameraEasing::smooth;
    s.keys[1].curve = {0.1f, 0.2f, 0.3f};  // three numbers: the default points go
    s.keys[0].curve = {0.1f, 0.2f, 0.3f, 0.4f};
    s.keys[0].keyed = 0x21;
    const CameraMove m = s.move();
    EXPECT_EQ(m.kind, CameraMoveKind::keyframes);
    EXPECT_EQ(std::pair(m.start, m.end), std::pair(2.0, 6.0));
    EXPECT_EQ(m.amount, 0.7f);
    EXPECT_EQ((std::array{m.x, m.y, m.w, m.h}), (std::array{0.1f, 0.2f, 0.3f, 0.4f}));
    EXPECT_TRUE(m.hold);
    EXPECT_EQ(m.blend, 0.3);
    EXPECT_EQ(m.blendOut, 0.2);
    ASSERT_EQ(m.keys.size(), 4u);
    const double times[] = {2, 4, 4, 6};
    const float yaws[] = {20, 30, 40, 10};  // equal places keep their list order
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(m.keys[i].t, times[i]);
        EXPECT_EQ(m.keys[i].yawDeg, yaws[i]);
    }
    EXPECT_EQ(m.keys[1].ease, CameraEase::spring);
    EXPECT_EQ(m.keys[2].ease, CameraEase::smooth);
    EXPECT_EQ((std::array{m.keys[0].x1, m.keys[0].y1, m.keys[0].x2, m.keys[0].y2}),
              (std::array{0.42f, 0.0f, 0.58f, 1.0f}));
    EXPECT_EQ((std::array{m.keys[3].x1, m.keys[3].y1, m.keys[3].x2, m.keys[3].y2}),
              (std::array{0.1f, 0.2f, 0.3f, 0.4f}));
    EXPECT_EQ(m.keys[3].mask, 0x21);

    // An area of fewer than four numbers frames the default area.
    s.rect = {0.9f, 0.9f};
    const CameraMove fallback = s.move();
    EXPECT_EQ((std::array{fallback.x, fallback.y, fallback.w, fallback.h}), (std::array{0.25f, 0.3f, 0.5f, 0.3f}));
    s.rect.clear();
    EXPECT_EQ(s.move().w, 0.5f);
}

TEST(CameraShot, EngineMovesPassThroughEveryKeyframe) {
    CameraKeyframe a = shotKey(0.8, -12, 1.4), b = shotKey(0.1, 20, 1), c = shotKey(0.45, 5, 2.2);
    b.pitch = 4, b.panX = 0.1f, b.lens = 70, b.blur = 0.3f, b.easing = CameraEasing::easeOut;
    c.roll = -8, c.panY = -0.05f, c.focus = 0.6f, c.easing = CameraEasing::custom, c.curve = {0.2f, 0, 0.2f, 1};
    CameraShot s = custom(1.5, 5, {a, b, c});
    s.hold = true;
    s.blend = 0;
    const CameraMove mv = s.move();
    for (const CameraKeyframe& k : s.keys) {
        auto v = sampleCameraMove(mv, 1.5 + k.at * 5);
        ASSERT_EQ(v.size(), 9u);
        const float expected[] = {k.yaw, k.pitch, k.zoom, k.panX, k.panY, k.lens, k.roll, k.focus, k.blur};
        for (size_t i = 0; i < 9; ++i) EXPECT_NEAR(v[i], expected[i], 1e-4) << "key at " << k.at << ", value " << i;
        // The framing there is the keyframe's own pose.
        CameraKeyframe f = s.framing(k.at);
        EXPECT_NEAR(f.yaw, k.yaw, 1e-4);
        EXPECT_NEAR(f.zoom, k.zoom, 1e-5);
        EXPECT_NEAR(f.panY, k.panY, 1e-5);
    }
}

TEST(CameraShot, FramingSamplesTheKeyframesThroughTheEngine) {
    CameraShot orbit = CameraShot::make(CameraMoveKind::orbit, 0, 4);
    EXPECT_TRUE(atRest(orbit.framing(0.3)));
    EXPECT_TRUE(atRest(custom(0, 4, {}).framing(0.3)));

    CameraKeyframe a = shotKey(0, 0, 1), b = shotKey(1, 30, 2);
    a.easing = CameraEasing::linear;
    b.panY = 0.2f, b.lens = 35, b.focus = 0.5f, b.roll = 6;
    CameraShot s = custom(2, 4, {b, a});
    s.blend = 1;  // framings ignore the blend from rest
    for (double at : {0.0, 0.25, 0.5, 1.0}) {
        CameraKeyframe f = s.framing(at);
        auto v = sampleCameraMove(CameraShot{s}.move(), 2 + at * 4);
        EXPECT_EQ(f.at, at);
        EXPECT_TRUE(f.isWhole());
        EXPECT_NEAR(f.yaw, 30 * at, 1e-4) << at;
        // The engine eases zoom and lens by ratio, not by difference.
        EXPECT_NEAR(f.zoom, std::pow(2.0, at), 1e-5) << at;
        EXPECT_NEAR(f.lens, 50 * std::pow(0.7, at), 1e-4) << at;
        EXPECT_NEAR(f.roll, 6 * at, 1e-5) << at;
        EXPECT_NEAR(f.focus, 0.5 * at, 1e-5) << at;
        // Inside the blend-free span the shot's own move agrees.
        if (at == 1.0) {
            EXPECT_NEAR(v[0], f.yaw, 1e-4);
            EXPECT_NEAR(v[4], f.panY, 1e-5);
        }
    }
    // Past the last key the sample is taken at the end; the place asked stays.
    CameraKeyframe past = s.framing(1.5);
    EXPECT_EQ(past.at, 1.5);
    EXPECT_NEAR(past.yaw, 30, 1e-4);
    EXPECT_NEAR(s.framing(-1).yaw, 0, 1e-5);

    // ruvi samples the move as it is, blend included.
    auto r = s.ruvi(6);
    auto v = sampleCameraMove(s.move(), 6);
    EXPECT_EQ(r, (std::array{v[0], v[1], v[2]}));
}

TEST(CameraShot, PresetsBecomeKeyframes) {
    CameraShot orbit = CameraShot::make(CameraMoveKind::orbit, 1, 4);
    orbit.amount = 0.8f;
    orbit.blendOut = 0.3;
    const CameraMove own = orbit.move();
    auto samples = [&](double place) { return sampleCameraMove(own, 1 + place * 4); };

    CameraShot two = orbit.asKeyframes(0.01f, 2);
    EXPECT_EQ(two.id, orbit.id);
    EXPECT_EQ(two.kind, CameraMoveKind::keyframes);
    EXPECT_FALSE(two.hold);
    EXPECT_EQ(two.blendOut, 0.3);
    ASSERT_EQ(two.keys.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        auto v = samples(double(i));
        EXPECT_EQ(two.keys[i].at, double(i));
        EXPECT_FLOAT_EQ(two.keys[i].yaw, float(std::round(v[0] * 10.0) / 10));
        EXPECT_FLOAT_EQ(two.keys[i].pitch, float(std::round(v[1] * 10.0) / 10));
        EXPECT_FLOAT_EQ(two.keys[i].zoom, float(std::round(v[2] * 100.0) / 100));
        EXPECT_EQ(two.keys[i].lens, 50);
        EXPECT_EQ(two.keys[i].keyed, CameraChannels::all);
    }

    // Refining adds keys where the two-key move strays most, up to the limit.
    CameraShot fine = orbit.asKeyframes(0.001f, 6);
    EXPECT_GT(fine.keys.size(), 2u);
    EXPECT_LE(fine.keys.size(), 6u);
    EXPECT_EQ(fine.keys.front().at, 0);
    EXPECT_EQ(fine.keys.back().at, 1);
    for (size_t i = 1; i < fine.keys.size(); ++i) EXPECT_LT(fine.keys[i - 1].at, fine.keys[i].at);
    CameraShot loose = orbit.asKeyframes(1000, 6);
    EXPECT_EQ(loose.keys.size(), 2u);

    // A move that never leaves rest keeps only its two ends, whatever the tolerance.
    CameraShot still = custom(0, 2, {shotKey(0), shotKey(0.5), shotKey(1)});
    EXPECT_EQ(still.asKeyframes(0, 10).keys.size(), 2u);
}

TEST(CameraShot, RetimingFollowsTheCut) {
    CameraShot s = custom(4, 3, {shotKey(0), shotKey(0.5, 10), shotKey(1, 20)});
    // Shortened below 0.8 s: moved only.
    CameraShot squeezed = s.rippled([](double t) { return 4 + (t - 4) / 6; });
    EXPECT_EQ(squeezed.start, 4);
    EXPECT_EQ(squeezed.duration, 3);
    EXPECT_EQ(squeezed.keys, s.keys);
    // Shifted: same length and places.
    CameraShot shifted = s.rippled([](double t) { return t + 2; });
    EXPECT_EQ(shifted.start, 6);
    EXPECT_NEAR(shifted.duration, 3, 1e-12);
    for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(shifted.keys[i].at, s.keys[i].at, 1e-12);
    EXPECT_EQ(shifted.keys[1].id, s.keys[1].id);
    // Before 0: starts at 0.
    EXPECT_EQ(s.rippled([](double t) { return t - 10; }).start, 0);
    // A removed stretch 4.5..6.5 s maps onto one instant: the keys inside collapse into the last.
    CameraShot many = custom(4, 4, {shotKey(0), shotKey(0.2, 1), shotKey(0.3, 2), shotKey(0.4, 3), shotKey(1, 4)});
    auto cut = [](double t) { return t < 4.5 ? t : t < 6.5 ? 4.5 : t - 2; };
    CameraShot collapsed = many.rippled(cut);
    EXPECT_EQ(collapsed.start, 4);
    EXPECT_EQ(collapsed.duration, 2);
    ASSERT_EQ(collapsed.keys.size(), 3u);
    EXPECT_EQ(collapsed.keys[1].yaw, 3);
    EXPECT_NEAR(collapsed.keys[1].at, 0.25, 1e-12);
    EXPECT_EQ(collapsed.keys[2].at, 1);
    // Places are clamped and put in time order.
    CameraShot unordered = custom(0, 2, {shotKey(1, 1), shotKey(0, 0)});
    CameraShot out = unordered.rippled([](double t) { return t; });
    EXPECT_EQ(out.keys[0].at, 0);
    EXPECT_EQ(out.keys[1].yaw, 1);
}

// A mapping that answers with no finite time moves nothing out of the finite.
TEST(CameraShot, RetimingThroughAMappingWithoutFiniteTimesKeepsTheShotFinite) {
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    const CameraShot s = custom(4, 3, {shotKey(0), shotKey(0.5, 10), shotKey(1, 20)});
    const std::vector<std::pair<const char*, std::function<double(double)>>> mappings = {
        {"all NaN", [=](double) { return nan; }},
        {"all inf", [=](double) { return inf; }},
        {"all -inf", [=](double) { return -inf; }},
        {"end inf", [=](double t) { return t > 4 ? inf : t; }},
        {"end NaN", [=](double t) { return t > 4 ? nan : t + 1; }},
        {"middle NaN", [=](double t) { return t == 5.5 ? nan : t; }},
    };
    for (const auto& [name, f] : mappings) {
        const CameraShot r = s.rippled(f);
        EXPECT_TRUE(std::isfinite(r.start) && r.start >= 0) << name;
        EXPECT_TRUE(std::isfinite(r.duration) && r.duration > 0) << name;
        for (const CameraKeyframe& k : r.keys) EXPECT_TRUE(k.at >= 0 && k.at <= 1) << name;
    }
    EXPECT_EQ(s.rippled([=](double) { return nan; }), s);
    EXPECT_EQ(s.rippled([=](double t) { return t > 4 ? inf : t + 1; }).duration, 3);
}
