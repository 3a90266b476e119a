// A screen's heading, its other words and its most prominent text, chosen
// from recognised lines by size and place.
#include <gtest/gtest.h>

#include "OstrelKit/analysis/ScreenTitles.h"

namespace ostrel::RecordingAnalysis {
namespace {

TextLine titleLine(std::string text, float y, float height = 0.04f, float x = 0.1f, float width = 0.4f) {
    return {{x, y, width, height}, std::move(text)};
}

TEST(ScreenTitles, ATwoLineHeadingIsOneTitle) {
    // Same size, half a line apart, overlapping across.
    // "settings" holds a g: its box is taller for the same text size.
    const std::vector<TextLine> lines{titleLine("Account", 0.1f), titleLine("settings", 0.16f, 0.04f * 1.28f, 0.15f),
                                      titleLine("Name", 0.5f, 0.02f)};
    const Heading h = heading(lines, true);
    EXPECT_EQ(h.title, "Account settings");
    EXPECT_EQ(h.words, std::vector<std::string>{"Name"});
    EXPECT_EQ(prominent(lines, true), "Account settings");
    const Block block = joined(lines[0], lines);
    EXPECT_EQ(block.parts, (std::vector<std::string>{"Account", "settings"}));
    EXPECT_NEAR(block.rect[3], 0.06f + 0.04f * 1.28f, 1e-6);
}

TEST(ScreenTitles, AFourLineBlockIsNoHeadingBlock) {
    const std::vector<TextLine> lines{titleLine("Alert", 0.1f), titleLine("Bravo", 0.15f), titleLine("Charlie", 0.2f),
                                      titleLine("Delta", 0.25f)};
    const Heading h = heading(lines, false);
    EXPECT_EQ(h.title, "Alert");
    EXPECT_EQ(h.words, (std::vector<std::string>{"Bravo", "Charlie", "Delta"}));
}

TEST(ScreenTitles, SizeAndPlaceDecide) {
    EXPECT_LT(size(titleLine("Typing", 0.1f)), size(titleLine("Tables", 0.1f)));
    // The larger line wins though lower; at equal size the higher one.
    EXPECT_EQ(heading({titleLine("Small", 0.05f, 0.02f), titleLine("Large", 0.3f, 0.05f)}, false).title, "Large");
    EXPECT_EQ(heading({titleLine("Lower", 0.3f), titleLine("Above", 0.05f, 0.04f, 0.6f)}, false).title, "Above");
    // The status bar of a portrait screen counts for nothing; landscape keeps it.
    EXPECT_EQ(heading({titleLine("Carrier", 0.01f)}, true), Heading{});
    EXPECT_EQ(heading({titleLine("Carrier", 0.01f)}, false).title, "Carrier");
    EXPECT_EQ(prominent({titleLine("Carrier", 0.01f)}, true), std::nullopt);
}

TEST(ScreenTitles, WhatALineMustHold) {
    EXPECT_TRUE(wordy("Save all"));
    EXPECT_FALSE(wordy("a1"));
    EXPECT_FALSE(wordy("12:30"));
    // No letter: dropped; one letter and a digit: a word, never a heading.
    const Heading h = heading({titleLine("12:30", 0.1f), titleLine("a1", 0.12f, 0.05f), titleLine("x", 0.6f)}, false);
    EXPECT_EQ(h.title, std::nullopt);
    EXPECT_EQ(h.words, std::vector<std::string>{"a1"});
    // Two letters can head a screen but are too short to be prominent.
    EXPECT_EQ(heading({titleLine("  OK\t", 0.1f)}, false).title, "OK");
    EXPECT_EQ(prominent({titleLine("OK", 0.1f)}, false), std::nullopt);
    EXPECT_EQ(characters("e\u0301te"), 3u);  // a combined accent is one character
}

TEST(ScreenTitles, TenLinesKeepTheSixLargestTopToBottom) {
    std::vector<TextLine> lines{titleLine("Title", 0.05f, 0.06f)};
    for (int i = 0; i < 10; ++i)
        lines.push_back(titleLine("Row " + std::string(1, char('A' + i)), 0.4f + 0.05f * float(i),
                             0.01f + 0.001f * float((i * 7) % 10), 0.1f, 0.2f));
    const Heading h = heading(lines, false);
    EXPECT_EQ(h.title, "Title");
    // Heights by row A..J: 10 17 14 11 18 15 12 19 16 13 (thousandths); the six largest are B C E F H I.
    EXPECT_EQ(h.words, (std::vector<std::string>{"Row B", "Row C", "Row E", "Row F", "Row H", "Row I"}));
}

}  // namespace
}  // namespace ostrel::RecordingAnalysis
