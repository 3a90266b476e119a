#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "foldcast/Numbers.h"
#include "foldcast/Text.h"

using namespace foldcast;

TEST(ReadNumber, TakesTheLeadingDecimalNumberAndNothingElse) {
    struct Case {
        const char* word;
        double value;
    };
    const Case cases[] = {
        {"0.5", 0.5},       {"1", 1},          {"-3", -3},          {"+.25", 0.25},
        {".5", 0.5},        {"5.", 5},         {"1.7abc", 1.7},     {"  2", 2},
        {"\t-0.5x", -0.5},  {"1e2", 100},      {"1E-1", 0.1},       {"1e", 1},
        {"1e+", 1},         {"2.5e3z", 2500},  {"", 0},             {"abc", 0},
        {".", 0},           {"-", 0},          {"+", 0},            {"e5", 0},
        {"inf", 0},         {"-infinity", 0},  {"nan", 0},          {"NaN", 0},
        {"0x1A", 0},        {"0x", 0},         {"1,5", 1},          {"--1", 0},
        {"1e400", DBL_MAX}, {"-1e400", -DBL_MAX}, {"1e-400", 0},    {"0e999999999999999999", 0},
        {"0.000000000000000000001e-400", 0},   {"100000000000000000000e300", DBL_MAX},
    };
    for (const Case& c : cases) {
        const double v = readNumber(c.word);
        EXPECT_TRUE(std::isfinite(v)) << c.word;
        EXPECT_EQ(v, c.value) << '"' << c.word << '"';
    }
}

TEST(ClampTo, StaysInsideItsRange) {
    EXPECT_EQ(clampTo(1.7, 0, 1), 1);
    EXPECT_EQ(clampTo(-3, 0, 1), 0);
    EXPECT_FALSE(std::signbit(clampTo(-0.0, 0, 1)));
    EXPECT_EQ(clampTo(NAN, 0.05, 30), 0.05);
    EXPECT_EQ(clampTo(0.25, 0, 1), 0.25);
}

TEST(Utf8, RefusesWhatIsNotStrictUtf8) {
    EXPECT_TRUE(isValidUtf8("tap \xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"));
    EXPECT_TRUE(isValidUtf8(""));
    const char* invalid[] = {
        "\xC3",              // cut short
        "\x80",              // lone continuation
        "\xC0\xAF",          // overlong
        "\xE0\x80\xAF",      // overlong
        "\xED\xA0\x80",      // surrogate
        "\xF4\x90\x80\x80",  // past U+10FFFF
        "\xFF",
    };
    for (const char* text : invalid) EXPECT_FALSE(isValidUtf8(text)) << text;
}

TEST(Utf8, TrimsUnicodeSpacesAndLineEndsOnly) {
    EXPECT_EQ(trimmed("  tap a 1 2 \r\n"), "tap a 1 2");
    EXPECT_EQ(trimmed("\xC2\xA0\xE3\x80\x80hinge 90\xE2\x80\xA8"), "hinge 90");
    EXPECT_EQ(trimmed(" \t\n"), "");
    EXPECT_EQ(trimmed("a  b"), "a  b");
    EXPECT_EQ(trimmed("\xC3\xA9"), "\xC3\xA9");
}

TEST(SplitWords, EverySpaceSplits) {
    EXPECT_EQ(splitWords("tap a 1 2"), (std::vector<std::string>{"tap", "a", "1", "2"}));
    EXPECT_EQ(splitWords("hinge  90"), (std::vector<std::string>{"hinge", "", "90"}));
    EXPECT_EQ(splitWords("tree"), (std::vector<std::string>{"tree"}));
}

TEST(Base64, DecodesStandardPaddedTextOnly) {
    EXPECT_EQ(decodeBase64("SGkh"), "Hi!");
    EXPECT_EQ(decodeBase64("SGk="), "Hi");
    EXPECT_EQ(decodeBase64("SA=="), "H");
    EXPECT_EQ(decodeBase64(""), "");
    EXPECT_EQ(decodeBase64("+/+/"), std::string("\xFB\xFF\xBF"));
    for (const char* bad : {"SGk", "SG=h", "S===", "SGk-", "SGk_", "SGkh\n", "====", "SGkh===="}) {
        EXPECT_FALSE(decodeBase64(bad)) << bad;
    }
}
