// The desk stage drawn under the device: every stage kind in every mood.
#include <iterator>
#include <string>

#include "stage_fixture.h"

namespace stage_desk_gpu_test {

using namespace stage_test;

namespace {

class StageGpu : public SceneGpu {
protected:
    // One frame of a grey recording on the stage of `kind` in `mood`.
    Shot look(Engine& e, Stage kind, StageMood mood) {
        Style style = e.scene().style;
        style.stage = kind;
        style.stage_mood = mood;
        e.set_style(style);
        if (!grey_) grey_ = solid(128, 128, 128);
        return draw(e, 0.5, *grey_);
    }

    std::optional<Texture> grey_;
};

constexpr Stage kKinds[] = {Stage::concrete, Stage::walnut, Stage::oak, Stage::obsidian, Stage::loft, Stage::midnight};
constexpr StageMood kMoods[] = {StageMood::auto_, StageMood::daylight, StageMood::goldenHour, StageMood::night};

}  // namespace

TEST_F(StageGpu, DeskStandsUnderTheDeviceAndItsScreenStillShows) {
    EngineConfig c = config();
    auto e = make(c);
    ASSERT_TRUE(e);
    const Texture red = solid(255, 0, 0);
    const Shot without = draw(*e, 0.5, red);
    Style style = c.style;
    style.stage = Stage::concrete;
    e->set_style(style);
    const Shot with = draw(*e, 0.5, red);

    // The table fills the bottom of the frame.
    size_t changed = 0;
    for (uint32_t y = kH - 8; y < kH; ++y) {
        for (uint32_t x = 0; x < kW; ++x) {
            const Rgb8 a = without.at(x, y), b = with.at(x, y);
            if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 12) ++changed;
        }
    }
    EXPECT_GT(changed, kW * 8 * 3 / 4);
    const auto centre = e->scene().frame_point(0.5, 0.5f, 0.5f);
    ASSERT_TRUE(centre);
    EXPECT_TRUE(mostly_red(with.at_fraction((*centre)[0], (*centre)[1])));
    EXPECT_EQ(e->last_frame().sub_frames, 1u);
}

// Each stage and mood pair is drawn once; within a mood every kind differs,
// and for a kind every mood differs.
TEST_F(StageGpu, EveryKindAndEveryMoodLooksItsOwn) {
    auto e = make(config());
    ASSERT_TRUE(e);
    constexpr size_t kKindCount = std::size(kKinds), kMoodCount = std::size(kMoods);
    std::vector<Shot> shots;  // kind-major: shots[kind * kMoodCount + mood]
    for (Stage kind : kKinds) {
        for (StageMood mood : kMoods) shots.push_back(look(*e, kind, mood));
    }
    const auto at = [&](size_t kind, size_t mood) -> const Shot& { return shots[kind * kMoodCount + mood]; };
    for (size_t mood = 0; mood < kMoodCount; ++mood) {
        for (size_t a = 0; a < kKindCount; ++a) {
            for (size_t b = a + 1; b < kKindCount; ++b) {
                EXPECT_GT(at(a, mood).differing(at(b, mood)), 40u) << "mood " << mood << ", kinds " << a << ", " << b;
            }
        }
    }
    for (size_t kind = 0; kind < kKindCount; ++kind) {
        for (size_t a = 0; a < kMoodCount; ++a) {
            for (size_t b = a + 1; b < kMoodCount; ++b) {
                EXPECT_GT(at(kind, a).differing(at(kind, b)), 40u) << "kind " << kind << ", moods " << a << ", " << b;
            }
        }
    }
}

// A background set on the engine there is draws as an engine built with it,
// whichever background it had, on a desk stage and without one.
TEST_F(StageGpu, ABackgroundSetOnTheEngineDrawsAsOneBuiltWithIt) {
    BackgroundImage picture{4, 2, {}};
    for (int i = 0; i < 8; ++i) picture.rgba.insert(picture.rgba.end(), {uint8_t(30 * i), 200, uint8_t(250 - 30 * i), 255});
    struct Background {
        const char* name;
        BackgroundMode mode;
        std::optional<BackgroundImage> image;
        engine::Rgb top, bottom;
    };
    const Background backgrounds[] = {
        {"gradient", BackgroundMode::gradient, std::nullopt, {0.36f, 0.42f, 0.98f}, {0.09f, 0.07f, 0.25f}},
        {"solid red", BackgroundMode::solid, std::nullopt, {0.82f, 0.25f, 0.13f}, {0.82f, 0.25f, 0.13f}},
        {"picture", BackgroundMode::image, picture, {0.5f, 0.5f, 0.5f}, {0.2f, 0.2f, 0.2f}},
        {"transparent", BackgroundMode::transparent, std::nullopt, {0, 0, 0}, {0, 0, 0}},
    };
    const Texture grey = solid(128, 128, 128);
    for (const Stage stage : {Stage::none, Stage::concrete}) {
        const auto configured = [&](const Background& b) {
            EngineConfig c = config();
            c.style.stage = stage;
            c.background = b.mode;
            c.background_image = b.image;
            c.bg_top = b.top;
            c.bg_bottom = b.bottom;
            return c;
        };
        // One engine goes from each background to the next, and back to the first.
        auto changed = make(configured(backgrounds[0]));
        ASSERT_TRUE(changed);
        (void)draw(*changed, 0.5, grey);
        for (size_t i = 1; i <= std::size(backgrounds); ++i) {
            const Background& to = backgrounds[i % std::size(backgrounds)];
            SCOPED_TRACE(std::string(to.name) + (stage == Stage::none ? "" : ", staged"));
            auto built = make(configured(to));
            ASSERT_TRUE(built);
            changed->set_background(to.mode, to.image, to.top, to.bottom);
            EXPECT_EQ(draw(*changed, 0.5, grey).largest_difference(draw(*built, 0.5, grey)), 0);
        }
    }
}

}  // namespace stage_desk_gpu_test
