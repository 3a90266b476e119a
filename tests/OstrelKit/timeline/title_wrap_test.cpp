// Breaking a one-line title onto two lines at the space nearest its middle.
#include <gtest/gtest.h>

#include "OstrelKit/timeline/TitleWrap.h"

using namespace ostrel;

namespace {

// A text of `length` characters with spaces at the given places.
std::string spacedAt(size_t length, std::vector<size_t> spaces) {
    std::string s(length, 'a');
    for (size_t p : spaces) s[p] = ' ';
    return s;
}

std::optional<size_t> breakAt(const std::string& text) {
    Title t;
    t.text = text;
    const auto w = Review::wrapped(t);
    if (!w) return std::nullopt;
    EXPECT_EQ(w->text.size(), text.size());
    return w->text.find('\n');
}

}  // namespace

TEST(TitleWrap, TheSpaceNearestTheMiddle) {
    struct Case {
        size_t length;
        std::vector<size_t> spaces;
        size_t at;
    };
    const Case cases[] = {
        {16, {3, 6, 12}, 6},
        {16, {6, 10}, 6},  // both 2 from 8: the first
        // The middle of an odd length is rounded down: 7 of 15, so 6 and 8
        // tie and 6 wins (a middle of 7.5 would have taken 8).
        {15, {6, 8}, 6},
        {15, {9}, 9},
    };
    for (const Case& c : cases) EXPECT_EQ(breakAt(spacedAt(c.length, c.spaces)), c.at) << c.length;

    // Characters, not bytes: "é" written as e + accent counts once, so of
    // eight characters the space at 5 (byte 9) is nearest the middle.
    EXPECT_EQ(breakAt("e\u0301e\u0301 ab cd"), 9u);
    Title t;
    t.text = "Tap to add";
    t.font = "Lato";
    const auto w = Review::wrapped(t);
    ASSERT_TRUE(w);
    Title expected = t;
    expected.text = "Tap to\nadd";
    EXPECT_EQ(*w, expected);
}

TEST(TitleWrap, NothingToBreak) {
    EXPECT_EQ(breakAt("Unbreakable"), std::nullopt);
    EXPECT_EQ(breakAt("Two\nlines already"), std::nullopt);
    EXPECT_EQ(breakAt(""), std::nullopt);
    EXPECT_EQ(breakAt("tab\tonly"), std::nullopt);
    Title picture;
    picture.text = "A picture title";
    picture.image = std::filesystem::path("/tmp/logo.png");
    EXPECT_EQ(Review::wrapped(picture), std::nullopt);
}
