#include <gtest/gtest.h>

#include "OstrelKit/project/StageProp.h"

using namespace ostrel;

TEST(StageProp, Table) {
    struct Case {
        StageProp prop;
        uint32_t raw;
        const char* title;
        const char* symbol;
    };
    const Case cases[] = {
        {StageProp::peripherals, 1, "Peripherals", "keyboard"},
        {StageProp::lamp, 2, "Lamp", "lamp.desk"},
        {StageProp::plant, 4, "Plant", "leaf"},
        {StageProp::wallArt, 8, "Wall Art", "photo.artframe"},
    };
    ASSERT_EQ(allStageProps().size(), std::size(cases));
    uint32_t mask = 0;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        EXPECT_EQ(allStageProps()[i], c.prop);
        EXPECT_EQ(id(c.prop), c.raw);
        EXPECT_EQ(stageProp(c.raw), c.prop);
        EXPECT_EQ(title(c.prop), c.title);
        EXPECT_EQ(symbol(c.prop), c.symbol);
        mask |= c.raw;
    }
    EXPECT_EQ(mask, stagePropAllMask);
    for (uint32_t notAProp : {0u, 3u, 15u, 16u}) EXPECT_EQ(stageProp(notAProp), std::nullopt) << notAProp;
}

TEST(StageProp, StagesAndMoods) {
    struct StageCase {
        Stage stage;
        const char* id;
        const char* title;
    };
    using enum Stage;
    const StageCase stages[] = {
        {none, "none", "None"},         {concrete, "concrete", "Concrete"}, {walnut, "walnut", "Walnut"},
        {oak, "oak", "Oak"},            {obsidian, "obsidian", "Obsidian"}, {loft, "loft", "Golden Loft"},
        {midnight, "midnight", "Midnight"},
    };
    ASSERT_EQ(allStages().size(), std::size(stages));
    for (size_t i = 0; i < std::size(stages); ++i) {
        EXPECT_EQ(allStages()[i], stages[i].stage);
        EXPECT_EQ(id(stages[i].stage), stages[i].id);
        EXPECT_EQ(title(stages[i].stage), stages[i].title);
        EXPECT_FALSE(summary(stages[i].stage).empty());
    }
    EXPECT_EQ(summary(Stage::none), "No desk — device floats on the studio backdrop.");
    EXPECT_EQ(summary(Stage::loft),
              "Sun-drenched golden-hour loft with smoked oak, Venetian blind sunlight, and brass lamp.");

    struct MoodCase {
        StageMood mood;
        const char* id;
        const char* title;
    };
    const MoodCase moods[] = {{StageMood::auto_, "auto", "Auto"},
                              {StageMood::daylight, "daylight", "Day"},
                              {StageMood::goldenHour, "golden-hour", "Golden"},
                              {StageMood::night, "night", "Night"}};
    ASSERT_EQ(allStageMoods().size(), std::size(moods));
    for (size_t i = 0; i < std::size(moods); ++i) {
        EXPECT_EQ(allStageMoods()[i], moods[i].mood);
        EXPECT_EQ(id(moods[i].mood), moods[i].id);
        EXPECT_EQ(title(moods[i].mood), moods[i].title);
    }
}
