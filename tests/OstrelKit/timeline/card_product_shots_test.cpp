// The device shot under an outro card over the app, measured with a fake
// renderer whose device top moves linearly with the shot's pan.
#include <gtest/gtest.h>

#include "FakeTitleMeasure.h"

using namespace ostrel;

namespace {

CardSettings productCards() {
    CardSettings c;
    c.outro = true;
    c.name = "Lumen";
    c.background = CardBackground::product;
    return c;
}

// The device top at the end of the shot: 0.3 at rest, 0.5 lower per unit of pan.
std::optional<float> linearTop(const CameraShot& s) { return 0.3f + 0.5f * s.keys.back().panY; }

const CardTiming kTiming(10, 2.5, 3);

}  // namespace

TEST(CardProductShots, TheShotAndItsKeys) {
    fakes::FakeTitleMeasure measure;
    CardSettings cards = productCards();
    auto shot = cards.productEnding(kTiming, true, 0, std::nullopt, std::nullopt, measure);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->kind, CameraMoveKind::keyframes);
    EXPECT_TRUE(shot->movesMainDevice());
    EXPECT_NEAR(shot->start, 9.4, 1e-9);  // outro start 11.4 less the lead 2.0
    EXPECT_NEAR(shot->duration, 3.0, 1e-9);
    EXPECT_EQ(shot->blend, 0.8);
    EXPECT_FALSE(shot->hold);
    ASSERT_EQ(shot->keys.size(), 3u);
    const double ats[] = {0, 0.3, 1};
    const float zooms[] = {1, 1.08f, 1.08f};
    const float pans[] = {0, 0.34f, 0.34f};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(shot->keys[i].at, ats[i], 1e-12);
        EXPECT_EQ(shot->keys[i].zoom, zooms[i]);
        EXPECT_EQ(shot->keys[i].panY, pans[i]);
        EXPECT_EQ(shot->keys[i].keyed, CameraChannels::all);
        EXPECT_EQ(shot->keys[i].lens, 50);
    }
    // A 0.4 s outro: the shot lasts at least 0.5 s and key 2 sits at its end.
    auto brief = cards.productEnding(CardTiming(10, 0, 0.4), true, 0, std::nullopt, std::nullopt, measure);
    ASSERT_TRUE(brief);
    EXPECT_EQ(brief->duration, 0.5);
    EXPECT_EQ(brief->keys[1].at, 1);
}

TEST(CardProductShots, OnlyForAShowingOutroOverTheApp) {
    fakes::FakeTitleMeasure measure;
    struct Case {
        const char* what;
        std::function<void(CardSettings&)> edit;
        CardTiming timing;
        bool tall;
        float side;
        bool shot;
    };
    const Case cases[] = {
        {"product", [](CardSettings&) {}, kTiming, false, 0, true},
        {"colours", [](CardSettings& c) { c.background = CardBackground::colours; }, kTiming, true, 0, false},
        {"scene", [](CardSettings& c) { c.background = CardBackground::scene; }, kTiming, true, 0, false},
        {"outro off", [](CardSettings& c) { c.outro = false; }, kTiming, true, 0, false},
        {"nothing to show", [](CardSettings& c) { c.name = ""; }, kTiming, true, 0, false},
        {"no outro length", [](CardSettings&) {}, CardTiming(10, 2.5, 0), true, 0, false},
        {"wide, off centre", [](CardSettings&) {}, kTiming, false, 0.05f, false},
        {"wide, nearly centred", [](CardSettings&) {}, kTiming, false, -0.04f, true},
        {"tall, off centre", [](CardSettings&) {}, kTiming, true, 0.6f, true},
    };
    for (const auto& c : cases) {
        CardSettings cards = productCards();
        c.edit(cards);
        EXPECT_EQ(cards.productEnding(c.timing, c.tall, c.side, std::nullopt, std::nullopt, measure).has_value(),
                  c.shot)
            << c.what;
        EXPECT_EQ(cards.productStanding(c.timing, c.tall, c.side, linearTop, measure).has_value(), c.shot) << c.what;
    }
}

TEST(CardProductShots, BaseDropsByFrameAndEndLine) {
    fakes::FakeTitleMeasure measure;
    struct Case {
        const char* what;
        CardStyle style;
        const char* line;
        bool tall;
        float drop;
    };
    const Case cases[] = {
        {"tall title card", CardStyle::title, "Try it", true, 0.34f},
        {"tall end card, no line", CardStyle::endCard, "  ", true, 0.34f},
        {"tall end card, one line", CardStyle::endCard, "Try it", true, 0.37f},
        {"tall end card, typed two lines", CardStyle::endCard, "Try\nit", true, 0.45f},
        {"tall end card, wrapped", CardStyle::endCard, "Plan every trip in one calm place", true, 0.45f},
        {"wide end card", CardStyle::endCard, "Try it", false, 0.30f},
    };
    for (const auto& c : cases) {
        CardSettings cards = productCards();
        cards.outroStyle = c.style;
        cards.outroLine = c.line;
        auto shot = cards.productEnding(kTiming, c.tall, 0, std::nullopt, std::nullopt, measure);
        ASSERT_TRUE(shot) << c.what;
        EXPECT_FLOAT_EQ(shot->keys[1].panY, c.drop) << c.what;
        EXPECT_EQ(shot->keys[2].panY, shot->keys[1].panY);
    }
}

TEST(CardProductShots, MeasuredDropClearsTheCardsWords) {
    fakes::FakeTitleMeasure measure;
    CardSettings cards = productCards();
    // Standing: Y = 0.3 at pan 0, Z = 0.55 at pan 0.5: height 0.5, top 0.3 + 0.5 * 0.08 * 0.5.
    std::vector<float> asked;
    auto recording = [&](const CameraShot& s) {
        asked.push_back(s.keys.back().panY);
        EXPECT_EQ(s.keys[1].panY, s.keys[2].panY);
        EXPECT_EQ(s.keys[0].panY, 0);
        return linearTop(s);
    };
    auto device = cards.productStanding(kTiming, true, 0, recording, measure);
    ASSERT_TRUE(device);
    EXPECT_EQ(asked, (std::vector<float>{0, 0.5f}));
    EXPECT_NEAR(device->height, 0.5f, 1e-6);
    EXPECT_NEAR(device->top, 0.32f, 1e-6);

    const Size frame{1080, 1920};
    struct Case {
        float top, height, bottom;
        float panY;
    };
    const Case cases[] = {
        {0.5f, 0.4f, 0.62f, (0.62f + 0.04f - 0.5f) / 0.4f + 0.04000002f},  // about 0.44
        {0.5f, 0.4f, 0.9f, 0.75f},                                          // capped
        {0.5f, 0.4f, 0.3f, 0.34f},                                          // never less than the base drop
    };
    for (const auto& c : cases) {
        measure.layers = {fakes::layerAt(c.bottom - 0.05f, 0.1f), fakes::layerAt(0.2f, 0.1f)};
        measure.calls.clear();
        auto shot = cards.productEnding(kTiming, true, 0.3f, BodyExtent{c.top, c.height}, frame, measure);
        ASSERT_TRUE(shot);
        EXPECT_NEAR(shot->keys[1].panY, c.panY, 1e-6) << c.bottom;
        EXPECT_EQ(shot->keys[2].panY, shot->keys[1].panY);
        ASSERT_EQ(measure.calls.size(), 1u);
        const auto& call = measure.calls[0];
        EXPECT_EQ(call.kind, CardKind::outro);
        EXPECT_TRUE(call.entering);
        EXPECT_NEAR(call.start, 11.4, 1e-9);
        EXPECT_NEAR(call.end, 14.4, 1e-9);
        EXPECT_EQ(call.deviceSide, 0.3f);
    }
    EXPECT_NEAR(cases[0].panY, 0.44, 1e-5);

    // Without a usable measurement: the base drop.
    measure.layers = {fakes::layerAt(0.85f, 0.1f)};
    for (auto [device, frameGiven] : {std::pair{std::optional(BodyExtent{0.5f, 0.01f}), true},
                                      std::pair{std::optional<BodyExtent>(), true},
                                      std::pair{std::optional(BodyExtent{0.5f, 0.4f}), false}}) {
        auto shot = cards.productEnding(kTiming, true, 0, device, frameGiven ? std::optional(frame) : std::nullopt,
                                        measure);
        EXPECT_EQ(shot->keys[1].panY, 0.34f);
    }
    measure.layers.clear();
    EXPECT_EQ(cards.productEnding(kTiming, true, 0, BodyExtent{0.5f, 0.4f}, frame, measure)->keys[1].panY, 0.34f);

    // A device that does not sink measurably for a pan of 0.5: no standing.
    for (float rise : {0.0f, -0.1f, 0.004f}) {
        auto flat = [rise](const CameraShot& s) { return std::optional(0.3f + rise * 2 * s.keys.back().panY); };
        EXPECT_EQ(cards.productStanding(kTiming, true, 0, flat, measure), std::nullopt) << rise;
    }
    auto none = [](const CameraShot&) { return std::optional<float>(); };
    EXPECT_EQ(cards.productStanding(kTiming, true, 0, none, measure), std::nullopt);
}
