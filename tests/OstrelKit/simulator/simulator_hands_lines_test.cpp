#include "OstrelKit/simulator/SimulatorHandsLines.h"

#include <clocale>

#include <gtest/gtest.h>

namespace ostrel {

namespace simulator_hands_lines_test {

// Numbers on the wire must not follow a comma-decimal locale when one is installed.
struct CommaNumbers {
    std::string before = std::setlocale(LC_NUMERIC, nullptr);
    CommaNumbers() {
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8"})
            if (std::setlocale(LC_NUMERIC, name)) break;
    }
    ~CommaNumbers() { std::setlocale(LC_NUMERIC, before.c_str()); }
};

const SimulatorScreen outer{"1", "U", true, false};
const SimulatorScreen inner{"2", "U", true, true};

namespace lines = SimulatorHandsLines;

TEST(SimulatorHandsLines, HearsALineOnlyWhenItIsWhole) {
    struct Case {
        const char* heard;
        const char* line;
        std::optional<size_t> cut;
    };
    const Case cases[] = {
        {"ready\n", "ready", 6},
        {"ok tap U 0.5000 0.5000\nok key tab\n", "ok tap U 0.5000 0.5000", 23},
        {"old\nok warm U\n", "ok warm U", 14},
        {"ok tree", "ok tree", std::nullopt},        // its line feed may still be coming
        {"ok type QQ== 0.010 extra\n", "ok type QQ== 0.010", 19},
        {"ok ty", "ok type QQ== 0.010", std::nullopt},
        {"error key tab\n", "ok key tab", std::nullopt},
        {"", "ready", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(lines::hears(c.heard, c.line), c.cut) << c.heard;
}

TEST(SimulatorHandsLines, GestureLinesUnderACommaLocale) {
    const CommaNumbers comma;
    EXPECT_EQ(lines::gestureLine(SimulatorGesture::tap(0.25, 0.8), outer), "tap U 0.2500 0.8000");
    EXPECT_EQ(lines::gestureLine(SimulatorGesture::tap(0.25, 0.8), inner), "tap U 0.8000 0.7500");
    EXPECT_EQ(lines::gestureLine(SimulatorGesture::tap(-0.2, 1.4), outer), "tap U 0.0000 1.0000");
    EXPECT_EQ(lines::gestureLine(SimulatorGesture::hold(0.5, 0.5, 1.5), outer), "hold U 0.5000 0.5000 1.500");
    EXPECT_EQ(lines::gestureLine(SimulatorGesture::swipe(0.5, 0.9, 0.5, 0.1, 0.3, true), outer),
              "swipe U 0.5000 0.9000 0.5000 0.1000 0.300 flick");
    EXPECT_EQ(lines::gestureLine(SimulatorGesture::swipe(0.5, 0.9, 0.5, 0.1, 0.3, false), outer),
              "swipe U 0.5000 0.9000 0.5000 0.1000 0.300");
}

TEST(SimulatorHandsLines, TypedTextGoesAsBase64WithABoundedPause) {
    const CommaNumbers comma;
    EXPECT_EQ(lines::typingLine("abc", 0.05), "type YWJj 0.050");
    EXPECT_EQ(lines::typingLine("a b", 0), "type YSBi 0.010");
    EXPECT_EQ(lines::typingLine("a", 0.004), "type YQ== 0.010");
    EXPECT_EQ(lines::typingLine("a", 5), "type YQ== 1.000");
    for (const char* text : {"\u00e9", "\u2192", "", "ok\u00e9"}) EXPECT_EQ(lines::typingLine(text, 0.05), std::nullopt);
    EXPECT_EQ(lines::untypeable("ok e\u0301!"), "e\u0301");
    EXPECT_EQ(lines::untypeable("[a-z]{3} \"q\" `x` \\ ~\t\n"), std::nullopt);
}

TEST(SimulatorHandsLines, KeysComeFromTheList) {
    EXPECT_EQ(lines::keyLine("return"), "key return");
    EXPECT_EQ(lines::keyLine("right"), "key right");
    EXPECT_EQ(lines::keyLine("enter"), std::nullopt);
    EXPECT_EQ(lines::keyLine("tab\nkey return"), std::nullopt);
}

TEST(SimulatorHandsLines, OnlyWholeLinesOfAtMost8191BytesAreWritten) {
    EXPECT_FALSE(lines::fitsOneLine(""));
    EXPECT_TRUE(lines::fitsOneLine(std::string(8191, 'a')));
    EXPECT_FALSE(lines::fitsOneLine(std::string(8192, 'a')));
    EXPECT_FALSE(lines::fitsOneLine("warm U\ntap U 0 0"));
}

TEST(SimulatorHandsLines, TreeRepliesAreCutThroughTheirEnd) {
    const std::string ok = "\nok warm U\ntree {\"width\": 1}\nok tree\nok key tab\n";
    const auto reply = lines::treeReply(ok);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->json, "{\"width\": 1}");
    EXPECT_EQ(ok.substr(reply->cut), "ok key tab\n");
    EXPECT_EQ(lines::treeReply("\nerror tree\n"), (lines::TreeReply{12, std::nullopt}));
    EXPECT_EQ(lines::treeReply("\ntree {}\nok tre"), std::nullopt);
}

TEST(SimulatorHandsLines, WhatWasHeardStaysUnderItsCapInWholeLines) {
    // A flood of unread lines: the oldest go, whole, and a reply after it is found.
    lines::Heard heard(1000);
    heard.reset("\n");
    for (int i = 0; i < 5000; ++i) {
        heard.add("junk line " + std::to_string(i));
        ASSERT_LE(heard.text().size(), 1000u);
        ASSERT_FALSE(heard.take("ok key tab"));
        ASSERT_FALSE(heard.takeTree());
    }
    EXPECT_EQ(heard.text().front(), '\n');
    EXPECT_NE(heard.text().find("\njunk line 4999\n"), std::string::npos);
    heard.add("tree {\"app\": \"a\"}");
    heard.add("ok tree");
    const auto reply = heard.takeTree();
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->json, "{\"app\": \"a\"}");
    EXPECT_EQ(heard.text(), "");

    // A line the cap can't hold is dropped, never cut.
    heard.add(std::string(999, 'x'));
    EXPECT_EQ(heard.text(), "");

    // Each look takes up where the last one for the same reply stopped, and
    // a reply split over the edge of what was looked at is still found.
    heard.reset();
    heard.add("ok key");
    EXPECT_FALSE(heard.take("ok key tab"));
    heard.add("ok key tab");
    EXPECT_TRUE(heard.take("ok key tab"));
    heard.add("ok key tab late");
    EXPECT_TRUE(heard.take("ok key tab"));
    EXPECT_EQ(heard.text(), "late\n");
}

}  // namespace simulator_hands_lines_test

}  // namespace ostrel
