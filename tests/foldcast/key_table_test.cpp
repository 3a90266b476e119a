#include <gtest/gtest.h>

#include "foldcast/KeyTable.h"

using namespace foldcast;

TEST(KeyFor, MapsAsciiToUsKeyboardUsages) {
    struct Case {
        char16_t c;
        uint32_t usage;
        bool shift;
    };
    const Case cases[] = {
        {8, 42, false},    {9, 43, false},    {10, 40, false},   {' ', 44, false},
        {'0', 39, false},  {'1', 30, false},  {'9', 38, false},  {'a', 4, false},
        {'z', 29, false},  {'A', 4, true},    {'Z', 29, true},   {'-', 45, false},
        {'=', 46, false},  {'[', 47, false},  {']', 48, false},  {'\\', 49, false},
        {';', 51, false},  {'\'', 52, false}, {'`', 53, false},  {',', 54, false},
        {'.', 55, false},  {'/', 56, false},  {'_', 45, true},   {'+', 46, true},
        {'{', 47, true},   {'}', 48, true},   {'|', 49, true},   {':', 51, true},
        {'"', 52, true},   {'~', 53, true},   {'<', 54, true},   {'>', 55, true},
        {'?', 56, true},   {'!', 30, true},   {'@', 31, true},   {'#', 32, true},
        {'$', 33, true},   {'%', 34, true},   {'^', 35, true},   {'&', 36, true},
        {'*', 37, true},   {'(', 38, true},   {')', 39, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(keyFor(c.c), (KeyStroke{c.usage, c.shift})) << int(c.c);
    }
}

TEST(KeyFor, EveryOtherCharacterHasNoKey) {
    for (char16_t c : {u'\r', u'\0', u'\x7f', u'\x1b', u'é', u'€', u'\xA0'}) {
        EXPECT_FALSE(keyFor(c)) << int(c);
    }
    // No printable ASCII character types usage 50 (the non-US hash key).
    for (char16_t c = 32; c < 127; ++c) {
        ASSERT_TRUE(keyFor(c)) << int(c);
        EXPECT_NE(keyFor(c)->usage, 50u);
    }
}

TEST(NamedKey, OnlyTheListedNames) {
    EXPECT_EQ(namedKey("return"), 40u);
    EXPECT_EQ(namedKey("escape"), 41u);
    EXPECT_EQ(namedKey("delete"), 42u);
    EXPECT_EQ(namedKey("tab"), 43u);
    EXPECT_EQ(namedKey("space"), 44u);
    EXPECT_EQ(namedKey("right"), 79u);
    EXPECT_EQ(namedKey("left"), 80u);
    EXPECT_EQ(namedKey("down"), 81u);
    EXPECT_EQ(namedKey("up"), 82u);
    EXPECT_FALSE(namedKey("Return"));
    EXPECT_FALSE(namedKey("enter"));
    EXPECT_FALSE(namedKey(""));
}
