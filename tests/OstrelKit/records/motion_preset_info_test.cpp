#include <gtest/gtest.h>

#include <set>

#include "OstrelKit/records/MotionPresetInfo.h"
#include "OstrelKit/records/NamedEnumCodable.h"

using namespace ostrel;

TEST(MotionPresetInfo, FortyRowsOnePerPreset) {
    const auto& rows = motionPresets();
    ASSERT_EQ(rows.size(), 40u);
    std::set<MotionPreset> presets;
    std::set<std::string> ids;
    for (const auto& row : rows) {
        presets.insert(row.preset);
        ids.insert(row.id());
        EXPECT_EQ(&motionPresetInfo(row.preset), &row) << row.name;
        EXPECT_FALSE(row.title.empty() || row.summary.empty() || row.symbol.empty()) << row.name;
    }
    EXPECT_EQ(presets.size(), 40u);
    EXPECT_EQ(ids.size(), 40u);
    EXPECT_EQ(&motionPresets(), &motionPresets());  // made once
}

TEST(MotionPresetInfo, ChosenRowsHoldTheirNamesTitlesAndTimes) {
    struct Case {
        size_t index;  // 1-based position in the list
        const char* name;
        const char* title;
        MotionPreset preset;
        double hero, settled;
        const char* symbol;
    };
    using enum MotionPreset;
    const Case cases[] = {
        {1, "tilt-slide", "Tilt & Slide", tiltSlide, 0.62, 2.5, "arrow.up.forward"},
        {7, "static", "Still", static_, 1.0, 0.5, "iphone"},
        {9, "orbit-high", "High Orbit", orbitHigh, 3.0, 2.5, "arrow.down.circle"},
        {25, "tilt-pop", "Tilt Pop", tiltPop, 0.3, 2.5, "sparkles"},
        {26, "front-on", "Front On", frontOn, 0.8, 2.5, "rectangle.portrait"},
        {27, "showcase", "Showcase", showcase, 3.0, 1.2, "rotate.3d"},
        {37, "grand-entrance", "Grand Entrance", grandEntrance, 2.4, 5.5, "sparkles"},
        {40, "zoom-look-around", "Zoom and Look", zoomLookAround, 1.6, 5.2, "eyes"},
    };
    for (const auto& c : cases) {
        const auto& row = motionPresets()[c.index - 1];
        EXPECT_EQ(row.name, c.name);
        EXPECT_EQ(row.title, c.title);
        EXPECT_EQ(row.preset, c.preset);
        EXPECT_EQ(row.heroTime, c.hero) << c.name;
        EXPECT_EQ(row.settledTime, c.settled) << c.name;
        EXPECT_EQ(row.symbol, c.symbol);
    }
    EXPECT_EQ(motionPresets()[0].summary, "Springs up into frame and untilts, then sways.");
    EXPECT_EQ(motionPresetInfo(MotionPreset::frontOn).name, "front-on");
}

TEST(MotionPresetInfo, ElevenRowsSettleBeforeTheirHeroMoment) {
    using enum MotionPreset;
    const std::set<MotionPreset> expected = {zoomToArea, static_,  orbitGlide, orbitHigh,
                                             orbitLow,   turnAround, pushTop,  pushCenter,
                                             pushBottom, showcase, leanIn};
    std::set<MotionPreset> found;
    for (const auto& row : motionPresets())
        if (row.settledTime < row.heroTime) found.insert(row.preset);
    EXPECT_EQ(found, expected);
}

TEST(MotionPresetInfo, LookupByNameIsExact) {
    EXPECT_EQ(motionPresetNamed("static"), MotionPreset::static_);
    EXPECT_EQ(motionPresetNamed("still"), std::nullopt);
    EXPECT_EQ(motionPresetNamed("Static"), std::nullopt);
    EXPECT_EQ(motionPresetNamed("front-on"), MotionPreset::frontOn);
}

TEST(MotionPresetInfo, StoredNamesFollowTheTable) {
    // The project file stores a preset by its row's name, in the table's order.
    auto table = names<MotionPreset>();
    ASSERT_EQ(table.size(), motionPresets().size());
    for (size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(table[i].name, motionPresets()[i].name);
        EXPECT_EQ(table[i].value, motionPresets()[i].preset);
    }
}

TEST(MotionPresetInfo, DefaultStyleIsTheEngineDefaultLookMadeOnce) {
    const Style& a = defaultStyle();
    const Style& b = defaultStyle();
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(a, defaultRenderSettings(16, 9, 0.5f).style);
    EXPECT_EQ(a, defaultRenderSettings(1280, 720, 0.46f).style);  // the look does not depend on the size
    EXPECT_EQ(a.cornerRadius, 0.65f);
    EXPECT_EQ(a.deviceSize, DeviceSize::pro);
    EXPECT_EQ(a.stagePropMask, 15u);
}
