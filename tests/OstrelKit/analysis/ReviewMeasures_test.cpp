// The review's shared measures: frames, safe areas, title rectangles, sample
// times, outline clipping and the device verdict, and the words of messages.
#include <gtest/gtest.h>

#include <cmath>

#include "ReviewFixtures.h"

using namespace ostrel;
using namespace reviewfix;

TEST(ReviewMeasures, FrameAndSafeAreaOfEveryShape) {
    struct Case {
        OutputAspect aspect;
        Size frame;
        Rect safe;
    } cases[] = {
        {OutputAspect::landscape, {1920, 1080}, {0.039375, 0.07, 0.92125, 0.86}},
        {OutputAspect::portrait, {1080, 1920}, {0.07, 0.1, 0.86, 0.7}},
        {OutputAspect::social, {1080, 1350}, {0.07, 0.056, 0.86, 0.888}},
        {OutputAspect::square, {1080, 1080}, {0.07, 0.07, 0.86, 0.86}},
        {OutputAspect::appStore886, {886, 1920}, {0.07, 62.02 / 1920, 0.86, 1 - 2 * 62.02 / 1920}},
        {OutputAspect::appStore1080, {1080, 1920}, {0.07, 0.039375, 0.86, 0.92125}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(rawValue(c.aspect)));
        EXPECT_EQ(Review::frame(c.aspect), c.frame);
        const Rect s = Review::safeArea(c.aspect);
        EXPECT_NEAR(s.x, c.safe.x, 1e-12);
        EXPECT_NEAR(s.y, c.safe.y, 1e-12);
        EXPECT_NEAR(s.width, c.safe.width, 1e-12);
        EXPECT_NEAR(s.height, c.safe.height, 1e-12);
    }
}

TEST(ReviewMeasures, ReadingTimeCountsCharactersButNotLineBreaks) {
    const std::string thirty(30, 'a');
    EXPECT_DOUBLE_EQ(Review::readingTime(""), 1.2);
    EXPECT_DOUBLE_EQ(Review::readingTime(std::string(10, 'a')), 1.2);
    EXPECT_DOUBLE_EQ(Review::readingTime(thirty), 2.5);
    EXPECT_DOUBLE_EQ(Review::readingTime(thirty.substr(0, 15) + "\r\n" + thirty.substr(15)), 2.5);
    EXPECT_DOUBLE_EQ(Review::readingTime(thirty.substr(0, 15) + "\u2028" + thirty.substr(15) + "\u0085"), 2.5);
    EXPECT_DOUBLE_EQ(Review::readingTime(std::string(45, 'a')), 3.5);
}

TEST(ReviewMeasures, TitleBoundsAreCentredAndHoldARotatedBox) {
    const BoxMeasure measure({0.25, 0.1});  // 480 x 108 pixels in 16:9
    Title t = titleAt("Words", 0, 2, 0.5f, 0.25f);
    EXPECT_EQ(Review::bounds(t, OutputAspect::landscape, measure), (Rect{0.375, 0.2, 0.25, 0.1}));

    t.rotation = 0.5f;  // too little to count
    EXPECT_EQ(Review::bounds(t, OutputAspect::landscape, measure), (Rect{0.375, 0.2, 0.25, 0.1}));

    t.rotation = 90;  // width and height swap in pixels
    const Rect r = Review::bounds(t, OutputAspect::landscape, measure);
    EXPECT_NEAR(r.width * 1920, 108, 1e-9);
    EXPECT_NEAR(r.height * 1080, 480, 1e-9);
    EXPECT_NEAR(r.x + r.width / 2, 0.5, 1e-12);
    EXPECT_NEAR(r.y + r.height / 2, 0.25, 1e-12);

    // Without the renderer's measure a title has no size.
    EXPECT_EQ(Review::bounds(t, OutputAspect::landscape, Review::Measures{}), (Rect{0.5, 0.25, 0, 0}));
}

TEST(ReviewMeasures, DeviceTimesStepFromTheEntranceToTheEnd) {
    EXPECT_EQ(Review::deviceTimes(3, true, false),
              (std::vector<double>{1, 1.25, 1.5, 1.75, 2, 2.25, 2.5, 2.75, 3}));
    EXPECT_EQ(Review::deviceTimes(1, false, false), (std::vector<double>{0, 0.25, 0.5, 0.75, 1}));
    EXPECT_EQ(Review::deviceTimes(2.1, false, true), (std::vector<double>{0, 0.25, 0.5, 0.75, 1, 1.25}));
    EXPECT_TRUE(Review::deviceTimes(1.5, true, true).empty());
    EXPECT_TRUE(Review::deviceTimes(1, true, false).empty());
    EXPECT_TRUE(Review::deviceTimes(std::nan(""), false, false).empty());
    EXPECT_DOUBLE_EQ(Review::lasts({2, 2.75}), 1);
}

TEST(ReviewMeasures, WhichTitlesMeetTheDevice) {
    struct Case {
        const char* what;
        LayerDepth depth;
        TitleBackground background;
        bool stroke;
        std::string text;
        bool picture;
        bool checks;
    } cases[] = {
        {"front, bare", LayerDepth::front, TitleBackground::none, false, "Hi", false, true},
        {"front on a pill", LayerDepth::front, TitleBackground::pill, false, "Hi", false, false},
        {"front with an outline", LayerDepth::front, TitleBackground::none, true, "Hi", false, false},
        {"behind on a pill", LayerDepth::back, TitleBackground::pill, true, "Hi", false, true},
        {"in the scene", LayerDepth::scene, TitleBackground::none, false, "Hi", false, false},
        {"blank", LayerDepth::back, TitleBackground::none, false, " \n\t", false, false},
        {"picture", LayerDepth::back, TitleBackground::none, false, "Hi", true, false},
    };
    for (const auto& c : cases) {
        Title t = titleAt(c.text, 0, 1);
        t.depth = c.depth;
        t.background = c.background;
        t.stroke = c.stroke;
        if (c.picture) t.image = "logo.png";
        EXPECT_EQ(Review::checksDevice(t), c.checks) << c.what;
    }
    Title blank = titleAt("  ", 0, 1);
    EXPECT_FALSE(Review::placed(blank));
    blank.text = "x";
    EXPECT_TRUE(Review::placed(blank));
    blank.depth = LayerDepth::scene;
    EXPECT_FALSE(Review::placed(blank));
}

TEST(ReviewMeasures, ClippingAndArea) {
    const std::vector<Point> square{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    EXPECT_DOUBLE_EQ(Review::area(square), 1);
    EXPECT_DOUBLE_EQ(Review::area({{0, 0}, {1, 1}}), 0);
    // Clockwise or not, the area is positive.
    EXPECT_DOUBLE_EQ(Review::area({{0, 0}, {0, 2}, {2, 0}}), 2);

    const auto quarter = Review::clipped(square, {0.5, 0.5, 1, 1});
    EXPECT_DOUBLE_EQ(Review::area(quarter), 0.25);
    // A triangle cut by a band keeps the trapezoid inside it.
    const auto band = Review::clipped({{0, 0}, {2, 0}, {0, 2}}, {-1, 0.5, 4, 0.5});
    EXPECT_DOUBLE_EQ(Review::area(band), 0.625);
    EXPECT_TRUE(Review::clipped(square, {2, 2, 1, 1}).empty());
    EXPECT_TRUE(Review::clipped({}, {0, 0, 1, 1}).empty());

    EXPECT_TRUE(Review::intersects({0, 0, 1, 1}, {0.5, 0.5, 1, 1}));
    EXPECT_FALSE(Review::intersects({0, 0, 1, 1}, {1, 0, 1, 1}));  // touching is not enough
    EXPECT_FALSE(Review::intersects({0.5, 0.5, 0, 0}, {0, 0, 1, 1}));
}

TEST(ReviewMeasures, DeviceOverCountsMostSamplesAndRunsBehind) {
    const Rect title{0.4, 0.4, 0.2, 0.2};
    const Rect covering{0.3, 0.3, 0.4, 0.4};
    const Rect elsewhere{0.8, 0.8, 0.1, 0.1};
    // A body over the title whose screen is elsewhere: counted in front too.
    const auto over = [&](double t) { return DeviceSample(t, elsewhere, covering); };
    const auto away = [&](double t) { return DeviceSample(t, elsewhere, elsewhere); };

    EXPECT_EQ(Review::deviceOver(title, false, {over(0), away(0.25)}).most, true);
    EXPECT_EQ(Review::deviceOver(title, false, {over(0), away(0.25), away(0.5)}).most, false);
    EXPECT_EQ(Review::deviceOver(title, false, {}), Review::DeviceVerdict{});
    EXPECT_EQ(Review::deviceOver({0.4, 0.4, 0, 0.2}, true, {over(0)}), Review::DeviceVerdict{});

    // A front title lying on the screen itself is fine.
    EXPECT_FALSE(Review::deviceOver(title, false, {DeviceSample(0, covering, covering)}).most);
    EXPECT_TRUE(Review::deviceOver(title, true, {DeviceSample(0, covering, covering)}).most);

    // Behind: consecutive hiding samples, out of order, make a run plus one step.
    const auto v = Review::deviceOver(title, true, {over(1.0), over(0.5), away(0.25), over(0.75), away(1.25), over(1.5)});
    EXPECT_DOUBLE_EQ(v.hiddenFor, 0.75);
    EXPECT_TRUE(v.most);
    EXPECT_EQ(Review::deviceOver(title, false, {over(0.5), over(0.75)}).hiddenFor, 0);

    // A body that only grazes the title (5% of it or less) counts nothing.
    const DeviceSample edge(0, elsewhere, Rect{0.595, 0.3, 0.4, 0.4});
    EXPECT_FALSE(Review::deviceOver(title, true, {edge}).most);
}

TEST(ReviewMeasures, TitleLabelsShapesAndSeconds) {
    EXPECT_EQ(Review::titleLabel(std::string(28, 'a')), "\u201C" + std::string(28, 'a') + "\u201D");
    EXPECT_EQ(Review::titleLabel(std::string(29, 'a')), "\u201C" + std::string(27, 'a') + "\u2026\u201D");
    EXPECT_EQ(Review::titleLabel("  Two\nlines \n"), "\u201CTwo lines\u201D");
    EXPECT_EQ(Review::titleLabel(std::string(27, 'a') + "\u00E9\u00E9"),
              "\u201C" + std::string(27, 'a') + "\u2026\u201D");  // characters, not bytes

    EXPECT_EQ(Review::shapeName(OutputAspect::portrait), "9:16");
    EXPECT_EQ(Review::shapeName(OutputAspect::appStore886), "the App Store shape");
    EXPECT_EQ(Review::shapeName(OutputAspect::appStore1080), "the App Store shape");
    EXPECT_EQ(Review::shapePrefix(OutputAspect::square, OutputAspect::landscape), "Exported in 1:1: ");
    EXPECT_EQ(Review::shapePrefix(OutputAspect::square, OutputAspect::square), "");
    EXPECT_EQ(Review::shapePrefix(OutputAspect::square, std::nullopt), "");

    EXPECT_EQ(Review::seconds(9.94), "9.9 s");
    EXPECT_EQ(Review::seconds(9.95), "10 s");
    EXPECT_EQ(Review::seconds(0), "0.0 s");
}
