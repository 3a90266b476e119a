// Callouts: labels, their side, and short labels made from a control's words.
#include <gtest/gtest.h>

#include "OstrelKit/timeline/Callout.h"

using namespace ostrel;

TEST(Callout, LabelsAndTheirSide) {
    Callout c = Callout::make("Open", {0.1, 0.2, 0.3, 0.4}, 1, 2, CalloutStyle::spotlight);
    EXPECT_EQ(c.side, CalloutSide::auto_);
    EXPECT_EQ(c.color, Callout::defaultColor);
    EXPECT_EQ(c.end(), 3);
    EXPECT_TRUE(c.hasLabel());
    c.style = CalloutStyle::outline;
    EXPECT_FALSE(c.hasLabel());
    c.style = CalloutStyle::label;
    c.text = " \n\t ";
    EXPECT_FALSE(c.hasLabel());
    Callout twin = c;
    twin.id = Uuid::random();
    EXPECT_NE(twin, c);

    struct Case {
        double centreX, centreY;
        float aspect;
        CalloutSide side;
    };
    const Case cases[] = {
        {0.3, 0.5, 0.46f, CalloutSide::left},  {0.5, 0.5, 0.46f, CalloutSide::right},
        {0.5, 0.2, 1.78f, CalloutSide::above}, {0.5, 0.6, 1.78f, CalloutSide::below},
        {0.3, 0.2, 1.2f, CalloutSide::left},   // exactly 1.2 is not landscape
    };
    for (const auto& k : cases) {
        Callout t;
        t.rect = {k.centreX - 0.05, k.centreY - 0.02, 0.1, 0.04};
        EXPECT_EQ(t.resolvedSide(k.aspect), k.side) << k.centreX << " " << k.aspect;
        t.side = CalloutSide::below;
        EXPECT_EQ(t.resolvedSide(k.aspect), CalloutSide::below);
    }
    EXPECT_EQ(displayName(CalloutSide::above), "Above");
    EXPECT_EQ(displayName(CalloutSide::auto_), "Auto");
    EXPECT_EQ(displayName(CalloutStyle::spotlight), "Spotlight");
}

TEST(Callout, ShortLabelsFromControlWords) {
    struct Case {
        std::optional<std::string> words;
        std::optional<std::string> label;
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt},
        {"  \n ", std::nullopt},
        {"Settings \xE2\x80\xBA", "Settings"},
        {"More...", "More"},
        {"\xE2\x80\xA2 \xE2\x80\xA2 \xE2\x80\xA2", std::nullopt},
        {"Next | ", "Next"},
        {"Share \xC2\xBB \xE2\x80\xA6", "Share"},
        {"Add to your reading list now please", "Add to your reading list\xE2\x80\xA6"},
        {"Supercalifragilisticexpialidocious-extra", "Supercalifragilisticexpialid\xE2\x80\xA6"},
        {"exactly twenty-eight letters", "exactly twenty-eight letters"},
        // Flags count as one character each.
        {"\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7 countries of the world today",
         "\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7 countries of the world\xE2\x80\xA6"},
    };
    for (const auto& c : cases) EXPECT_EQ(Callout::label(c.words), c.label) << c.words.value_or("(none)");
}
