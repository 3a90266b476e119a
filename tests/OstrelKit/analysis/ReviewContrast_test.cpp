// Titles hard to read over the app's screen: luminance and contrast, where
// to look, what is found there, the issue and the backing.
#include <gtest/gtest.h>

#include <cmath>

#include "OstrelKit/analysis/ReviewContrast.h"
#include "ReviewFixtures.h"

using namespace ostrel;
using namespace reviewfix;

namespace {

const BoxMeasure kContrastBox({0.3, 0.1});

QImage plainScreen(QColor color) {
    QImage image(24, 24, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

// The output frame shows the picture one to one.
const Review::ScreenPoint kSame = [](double, float x, float y) { return std::optional<Point>(Point{x, y}); };

Title greyTitle(float level) {
    Title t = titleAt("Words", 0, 3);
    t.color = {level, level, level};
    return t;
}

}  // namespace

TEST(ReviewContrast, LuminanceAndContrast) {
    EXPECT_EQ(Review::luminance({1, 1, 1}), 1);
    EXPECT_EQ(Review::luminance({0, 0, 0}), 0);
    EXPECT_EQ(Review::luminance({2, 5, 1.5f}), 1);
    EXPECT_EQ(Review::luminance({-1, -0.5f, std::nanf("")}), 0);
    EXPECT_NEAR(Review::luminance({1, 0, 0}), 0.2126, 1e-12);
    EXPECT_NEAR(Review::luminance({0.02f, 0.02f, 0.02f}), 0.02f / 12.92, 1e-9);
    EXPECT_EQ(Review::contrast(1, 0), 21);
    EXPECT_EQ(Review::contrast(0, 1), 21);
    EXPECT_EQ(Review::contrast(0.3, 0.3), 1);

    Title gradient = titleAt("Words", 0, 1);
    gradient.gradient = true;
    gradient.color = {1, 1, 1};
    gradient.color2 = {0, 0, 0};
    EXPECT_EQ(Review::textLuminance(gradient), 0.5);
    gradient.gradient = false;
    EXPECT_EQ(Review::textLuminance(gradient), 1);
}

TEST(ReviewContrast, HardToReadCountsAgainstEverySamplePoint) {
    const auto behind = [](int low, int high) {
        std::vector<double> v(size_t(low), 1.0);  // white behind white text
        v.insert(v.end(), size_t(high), 0.0);
        return v;
    };
    EXPECT_TRUE(Review::hardToRead(1, behind(9, 18), 27));
    EXPECT_FALSE(Review::hardToRead(1, behind(8, 19), 27));
    EXPECT_TRUE(Review::hardToRead(1, behind(9, 1), 27));  // only 10 points landed on the screen
    EXPECT_TRUE(Review::hardToRead(1, behind(4, 6), 10));
    EXPECT_FALSE(Review::hardToRead(1, behind(3, 7), 10));
    EXPECT_FALSE(Review::hardToRead(1, behind(3, 0), 0));
}

TEST(ReviewContrast, ProbeTimes) {
    const auto times = [](const std::vector<Review::ContrastProbe>& probes) {
        std::vector<double> out;
        for (const auto& p : probes) out.push_back(p.t);
        return out;
    };
    const auto probes = Review::contrastProbes({titleAt("Short", 1, 0.2), titleAt("Long", 8, 5)}, 10);
    ASSERT_EQ(probes.size(), 6u);
    const auto t = times(probes);
    EXPECT_NEAR(t[0], 1.2, 1e-12);  // end, middle, start
    EXPECT_NEAR(t[1], 1.1, 1e-12);
    EXPECT_NEAR(t[2], 1.0, 1e-12);
    EXPECT_NEAR(t[3], 8.5, 1e-12);  // held to the content's end
    EXPECT_NEAR(t[4], 9, 1e-12);
    EXPECT_NEAR(t[5], 9.7, 1e-12);
    EXPECT_EQ(probes[3].title.text, "Long");

    Title pill = titleAt("Pill", 1, 3), outline = pill, behind = pill, scene = pill;
    pill.background = TitleBackground::pill;
    outline.stroke = true;
    behind.depth = LayerDepth::back;
    scene.depth = LayerDepth::scene;
    EXPECT_TRUE(Review::contrastProbes({pill, outline, behind, scene, titleAt(" \n", 1, 3), titleAt("Late", 10, 3)}, 10)
                    .empty());
}

TEST(ReviewContrast, LowContrastTitlesFromThePictures) {
    const Title white = greyTitle(1);
    const Title black = greyTitle(0);
    const auto probes = Review::contrastProbes({white, black}, 10);
    ASSERT_EQ(probes.size(), 6u);

    const std::vector<QImage> whiteScreens(6, plainScreen(Qt::white));
    EXPECT_EQ(Review::lowContrastTitles(probes, whiteScreens, OutputAspect::landscape, kSame, kContrastBox),
              (std::vector<Uuid>{white.id}));
    const std::vector<QImage> blackScreens(6, plainScreen(Qt::black));
    EXPECT_EQ(Review::lowContrastTitles(probes, blackScreens, OutputAspect::landscape, kSame, kContrastBox),
              (std::vector<Uuid>{black.id}));

    // Missing pictures are skipped; a later probe of the same title still finds it.
    std::vector<QImage> some{QImage(), QImage(), plainScreen(Qt::white)};
    EXPECT_EQ(Review::lowContrastTitles(probes, some, OutputAspect::landscape, kSame, kContrastBox),
              (std::vector<Uuid>{white.id}));
    // Points the picture does not show give no values.
    const Review::ScreenPoint nowhere = [](double, float, float) { return std::optional<Point>(); };
    EXPECT_TRUE(Review::lowContrastTitles(probes, whiteScreens, OutputAspect::landscape, nowhere, kContrastBox).empty());
    const Review::ScreenPoint outside = [](double, float x, float y) { return std::optional<Point>(Point{x + 1, y}); };
    EXPECT_TRUE(Review::lowContrastTitles(probes, whiteScreens, OutputAspect::landscape, outside, kContrastBox).empty());
}

TEST(ReviewContrast, IssueAndBacking) {
    Title t = titleAt("  A title that runs past its\nlimit ", 2, 3);
    const ReviewIssue issue = Review::lowContrastIssue(t, OutputAspect::social);
    EXPECT_EQ(issue.kind, ReviewIssue::Kind::titleLowContrast);
    EXPECT_EQ(issue.message, "\u201CA title that runs past its \u2026\u201D is hard to read over the app's screen behind it.");
    EXPECT_EQ(issue.start, 2);
    EXPECT_EQ(issue.end, 5);
    EXPECT_EQ(issue.aspect, OutputAspect::social);
    EXPECT_EQ(issue.target, (ReviewIssue::Target{ReviewIssue::Target::Kind::title, t.id}));

    const Title dark = Review::backed(greyTitle(1));
    EXPECT_EQ(dark.background, TitleBackground::pill);
    EXPECT_EQ(dark.backgroundColor, (Rgb{0.08f, 0.08f, 0.10f}));
    Title expected = greyTitle(1);
    expected.id = dark.id;
    expected.background = dark.background;
    expected.backgroundColor = dark.backgroundColor;
    EXPECT_EQ(dark, expected);  // nothing else changes
    EXPECT_EQ(Review::backed(greyTitle(0)).backgroundColor, (Rgb{0.97f, 0.97f, 0.98f}));

    // The turn lies at a text luminance of 0.35: of two neighbouring greys on
    // either side of it, the lower gets the light pill.
    float lo = 0.6f, hi = 0.7f;
    ASSERT_LE(Review::luminance({lo, lo, lo}), 0.35);
    ASSERT_GT(Review::luminance({hi, hi, hi}), 0.35);
    while (std::nextafter(lo, 1.0f) < hi) {
        const float mid = lo + (hi - lo) / 2;
        (Review::luminance({mid, mid, mid}) > 0.35 ? hi : lo) = mid;
    }
    EXPECT_EQ(Review::backed(greyTitle(lo)).backgroundColor, (Rgb{0.97f, 0.97f, 0.98f}));
    EXPECT_EQ(Review::backed(greyTitle(hi)).backgroundColor, (Rgb{0.08f, 0.08f, 0.10f}));
}
