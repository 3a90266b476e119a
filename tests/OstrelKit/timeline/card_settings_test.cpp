// What the cards show, their words, the end line and the device body's extent.
#include <gtest/gtest.h>

#include "FakeTitleMeasure.h"

using namespace ostrel;

namespace {

CardSettings on(CardStyle style) {
    CardSettings c;
    c.intro = c.outro = true;
    c.introStyle = c.outroStyle = style;
    return c;
}

}  // namespace

TEST(CardSettings, NamesOfTheChoices) {
    EXPECT_EQ(title(CardKind::intro), "Intro Card");
    EXPECT_EQ(title(CardKind::outro), "Outro Card");
    EXPECT_EQ(rawValue(CardKind::outro), "outro");
    EXPECT_EQ(name(CardStyle::features), "Feature List");
    EXPECT_EQ(name(CardStyle::endCard), "End Card");
    EXPECT_EQ(name(CardBackground::product), "The App");
    EXPECT_EQ(title(CardLayout::logoTop), "Logo Above");
    EXPECT_EQ(title(CardLayout::textOnly), "Text Only");
    EXPECT_EQ(CardSettings::lengths, (ClosedRange{1.5, 6}));
    EXPECT_EQ(CardSettings::textScales, (ClosedRange{0.7, 1.6}));
}

TEST(CardSettings, WordsAndFeatureLines) {
    CardSettings c;
    c.name = "Lumen", c.tagline = "Light notes", c.outroTagline = "Download";
    c.outroName = " ";
    EXPECT_EQ(c.outroHeadline(), "Lumen");
    c.outroName = " Get it ";
    EXPECT_EQ(c.outroHeadline(), " Get it ");
    EXPECT_EQ(c.words(CardKind::intro), (CardSettings::Words{"Lumen", "Light notes"}));
    c.outroTagline = "";
    EXPECT_EQ(c.words(CardKind::outro), (CardSettings::Words{" Get it ", ""}));  // no fallback to the tagline
    c.features = {"", "  ", "  Fast \n"};
    EXPECT_EQ(c.featureLines(), std::vector<std::string>{"Fast"});
    EXPECT_EQ(c.length(CardKind::outro), 3.0);
    EXPECT_EQ(c.style(CardKind::intro), CardStyle::title);
}

TEST(CardSettings, WhatEachStyleShows) {
    struct Case {
        const char* what;
        CardStyle style;
        std::function<void(CardSettings&)> edit;
        bool shows;
    };
    const Case cases[] = {
        {"blank title", CardStyle::title, [](CardSettings& c) { c.name = " "; }, false},
        {"logo", CardStyle::title, [](CardSettings& c) { c.logo = "/l.png"; }, true},
        {"logo, text only", CardStyle::title,
         [](CardSettings& c) { c.logo = "/l.png", c.layout = CardLayout::textOnly; }, false},
        {"line only", CardStyle::title, [](CardSettings& c) { c.tagline = "x", c.outroTagline = "x"; }, true},
        {"end card logo, text only", CardStyle::endCard,
         [](CardSettings& c) { c.logo = "/l.png", c.layout = CardLayout::textOnly; }, true},
        {"end card blank", CardStyle::endCard, [](CardSettings&) {}, false},
        {"blank stat", CardStyle::stat, [](CardSettings& c) { c.statValue = " \n"; }, false},
        {"stat", CardStyle::stat, [](CardSettings& c) { c.statValue = "2,500+"; }, true},
        {"blank features", CardStyle::features, [](CardSettings& c) { c.features = {" ", ""}; }, false},
        {"a feature", CardStyle::features, [](CardSettings& c) { c.features = {"", "  ", " Fast "}; }, true},
    };
    for (const auto& k : cases) {
        CardSettings c = on(k.style);
        k.edit(c);
        EXPECT_EQ(c.shows(CardKind::intro), k.shows) << k.what;
        EXPECT_EQ(c.shows(CardKind::outro), k.shows) << k.what;
        c.intro = false;
        EXPECT_FALSE(c.shows(CardKind::intro)) << k.what;
    }

    CardSettings p = on(CardStyle::title);
    p.name = "Lumen";
    p.background = CardBackground::product;
    EXPECT_TRUE(p.onScene(CardKind::intro));
    EXPECT_FALSE(p.onScene(CardKind::outro));
    p.background = CardBackground::scene;
    EXPECT_TRUE(p.onScene(CardKind::outro));
    p.outro = false;
    EXPECT_FALSE(p.onScene(CardKind::outro));
    p.background = CardBackground::colours;
    EXPECT_FALSE(p.onScene(CardKind::intro));
}

TEST(CardSettings, EndLines) {
    fakes::FakeTitleMeasure measure;
    CardSettings c;
    c.font = "Lato";
    c.outroLine = "  Try it  ";
    struct Case {
        float scale;
        Size frame;
        float size;
    };
    const Case cases[] = {
        {1, {1920, 1080}, 0.05f},    {2, {1920, 1080}, 0.08f},    {0.1f, {1920, 1080}, 0.035f},
        {0.1f, {1080, 1920}, 0.05544f}, {2, {1080, 1920}, 0.12672f}, {NAN, {1920, 1080}, 0.035f},
    };
    for (const auto& k : cases) {
        c.textScale = k.scale;
        Title t = c.endLine(CardKind::outro, k.frame, measure);
        EXPECT_NEAR(t.size, k.size, 1e-6) << k.scale;
        EXPECT_EQ(t.text, "Try it");
        EXPECT_EQ(t.font, "Lato");
        EXPECT_EQ(t.weight, TitleWeight::semibold);
        EXPECT_FALSE(t.shadow);
    }
    EXPECT_EQ(c.endLine(CardKind::intro, {1920, 1080}, measure).text, "");

    // In a tall frame a line wider than 0.85 of it wraps at the space nearest its middle.
    c.textScale = 1;
    c.outroLine = "Plan every trip in one calm place";
    Title tall = c.endLine(CardKind::outro, {1080, 1920}, measure);
    EXPECT_EQ(tall.text, "Plan every trip\nin one calm place");
    EXPECT_EQ(c.endLine(CardKind::outro, {1920, 1080}, measure).text, "Plan every trip in one calm place");
    c.outroLine = "Short line";
    EXPECT_EQ(c.endLine(CardKind::outro, {1080, 1920}, measure).text, "Short line");
    c.outroLine = "Averyveryverylongwordwithoutanyspaceatall";
    EXPECT_EQ(c.endLine(CardKind::outro, {1080, 1920}, measure).text, c.outroLine);
}

TEST(CardSettings, BodyExtentFromAnOutline) {
    auto outline = [](float a, float b, float c, float d) {
        std::vector<float> v(16, 0.5f);
        v[9] = a, v[11] = b, v[13] = c, v[15] = d;
        return v;
    };
    EXPECT_EQ(CardSettings::bodyExtent(std::vector<float>(15, 0.5f)), std::nullopt);
    EXPECT_EQ(CardSettings::bodyExtent(outline(0.30f, 0.30f, 0.305f, 0.305f)), std::nullopt);
    auto e = CardSettings::bodyExtent(outline(0.8f, 0.2f, 0.2f, 0.8f));
    ASSERT_TRUE(e);
    EXPECT_EQ(e->top, 0.2f);
    EXPECT_NEAR(e->height, 0.6f, 1e-6);
    EXPECT_EQ(CardSettings::bodyExtent(outline(0.2f, NAN, 0.8f, 0.8f)), std::nullopt);
    EXPECT_EQ(CardSettings::bodyExtent(outline(0.2f, 0.2f, INFINITY, 0.8f)), std::nullopt);
}

TEST(CardSettings, StatCounts) {
    struct Case {
        const char* text;
        StatCount count;
    };
    const Case cases[] = {
        {"2,500+", {"", 2500, 0, true, "+"}},
        {"  $1,234.50 saved \n", {"$", 1234.5, 2, true, " saved"}},
        {"", {"", std::nullopt, 0, false, ""}},
        {"lots", {"lots", std::nullopt, 0, false, ""}},
        {"4.9.", {"", 4.9, 1, false, "."}},
        {"1.2.3 beta", {"", std::nullopt, 1, false, " beta"}},
        {"Up 40%", {"Up ", 40, 0, false, "%"}},
    };
    for (const auto& c : cases) EXPECT_EQ(StatCount::read(c.text), c.count) << c.text;
}
