// The desk stage drawn under the device: every stage kind in every mood.
#include "stage_fixture.h"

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

    void expect_all_distinct(const std::vector<Shot>& shots) {
        for (size_t i = 0; i < shots.size(); ++i) {
            for (size_t j = i + 1; j < shots.size(); ++j) {
                EXPECT_GT(shots[i].differing(shots[j]), 40u) << "look " << i << " and look " << j;
            }
        }
    }

    std::optional<Texture> grey_;
};

constexpr Stage kKinds[] = {Stage::concrete, Stage::walnut, Stage::oak, Stage::obsidian, Stage::loft, Stage::midnight};
constexpr StageMood kMoods[] = {StageMood::auto_, StageMood::daylight, StageMood::goldenHour, StageMood::night};

class StageMoodGpu : public StageGpu, public ::testing::WithParamInterface<StageMood> {};
class StageKindGpu : public StageGpu, public ::testing::WithParamInterface<Stage> {};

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

TEST_P(StageMoodGpu, EveryKindLooksItsOwn) {
    auto e = make(config());
    ASSERT_TRUE(e);
    std::vector<Shot> shots;
    for (Stage kind : kKinds) shots.push_back(look(*e, kind, GetParam()));
    expect_all_distinct(shots);
}

TEST_P(StageKindGpu, EveryMoodLooksItsOwn) {
    auto e = make(config());
    ASSERT_TRUE(e);
    std::vector<Shot> shots;
    for (StageMood mood : kMoods) shots.push_back(look(*e, GetParam(), mood));
    expect_all_distinct(shots);
}

INSTANTIATE_TEST_SUITE_P(Moods, StageMoodGpu, ::testing::ValuesIn(kMoods));
INSTANTIATE_TEST_SUITE_P(Kinds, StageKindGpu, ::testing::ValuesIn(kKinds));
