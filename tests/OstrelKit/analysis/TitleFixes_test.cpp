// The title repairs: the size floor, fitting into the safe area (wrap,
// shrink, slide), the clear spot off the device and other titles, overlaps
// retimed or moved apart, reading time, and what each fix counts.
#include <gtest/gtest.h>

#include <sstream>

#include "OstrelKit/analysis/TitleFixes.h"
#include "ReviewFixtures.h"

using namespace ostrel;
using namespace reviewfix;

namespace {

const BoxMeasure kFixBox({0.2, 0.1});
constexpr OutputAspect kWide = OutputAspect::landscape;

// Lines of a title laid out as 0.6 of the font size per character and one
// font size per line.
class LineMeasure : public TitleMeasure {
public:
    Size box(const Title& t, Size frame, std::optional<double>) const override {
        if (frame.width <= 0 || frame.height <= 0) return {};
        std::istringstream lines(t.text);
        std::string line;
        size_t longest = 0, count = 0;
        while (std::getline(lines, line)) {
            longest = std::max(longest, line.size());
            ++count;
        }
        const double fontPx = t.size * std::min(frame.width, frame.height);
        return {double(longest) * 0.6 * fontPx / frame.width, double(count) * fontPx / frame.height};
    }
    std::vector<OverlayLayer> card(const CardSettings&, CardKind, const CardColors&, Size, double, double, bool,
                                   float) const override {
        return {};
    }
};
const LineMeasure kLines;

// A device sample every 0.25 s from `from` to `to`, its body and a small
// screen far from the titles of these tests.
std::vector<DeviceSample> deviceFor(double from, double to, const Rect& body) {
    std::vector<DeviceSample> out;
    for (int k = 0; from + 0.25 * k <= to + 1e-9; ++k)
        out.push_back(DeviceSample(from + 0.25 * k, Rect{0.97, 0.01, 0.01, 0.01}, body));
    return out;
}

// Title boxes that share only their outer 0.005 do not meet.
Rect paddedBounds(const Rect& r) {
    return {r.x + 0.005, r.y + 0.005, r.width - 0.01, r.height - 0.01};
}

bool troubled(const Title& t, const std::vector<DeviceSample>& device, double content = 10) {
    const auto v = Review::deviceOver(Review::bounds(t, kWide, kFixBox), t.depth == LayerDepth::back,
                                      Review::shownSamples(t, content, device));
    return v.most || v.hiddenFor >= Review::hiddenTitleSeconds;
}

}  // namespace

TEST(TitleFixes, SmallTitlesRaisedToTheFloor) {
    Title small = titleAt("Hi", 0, 3);
    small.size = 0.04f;
    Title atFloor = titleAt("Hey", 4, 3);
    atFloor.size = 0.0405f;
    Title blank = titleAt(" \n ", 8, 3);
    blank.size = 0.01f;
    const auto fix = Review::fixTitles({small, atFloor, blank}, kWide, 20, {}, kFixBox);
    EXPECT_EQ(fix.titles[0].size, Review::titleFloor);
    EXPECT_EQ(fix.titles[1], atFloor);
    EXPECT_EQ(fix.titles[2], blank);
    EXPECT_EQ(fix.enlarged, 1);
    EXPECT_EQ(fix.changed(), 1);
    EXPECT_TRUE(Review::fixTitles({}, kWide, 20, {}, kFixBox) == Review::TitleFixes{});
}

TEST(TitleFixes, PlaceSlidesWithinTheSafeArea) {
    const Rect safe = Review::safeArea(kWide);
    const Rect area = Review::placementArea(kWide);
    // 0.003 past the safe area's left is inside; 0.006 past it is not.
    Title near = titleAt("Hi", 0, 3, float(safe.x - 0.003 + 0.1));
    Title t = near;
    EXPECT_EQ(Review::place(t, kWide, 10, {}, {}, kFixBox), (Review::Placement{false, false}));
    EXPECT_EQ(t, near);
    const auto fix = Review::fixTitles({near}, kWide, 10, {}, kFixBox);
    EXPECT_EQ(fix.moved, 0);

    t = titleAt("Hi", 0, 3, float(safe.x - 0.006 + 0.1), 0.02f);
    EXPECT_EQ(Review::place(t, kWide, 10, {}, {}, kFixBox), (Review::Placement{true, false}));
    EXPECT_NEAR(t.x, area.x + 0.1, 1e-6);
    EXPECT_NEAR(t.y, area.y + 0.05, 1e-6);
    EXPECT_EQ(Review::fixTitles({titleAt("Hi", 0, 3, 0.05f)}, kWide, 10, {}, kFixBox).moved, 1);
}

TEST(TitleFixes, PlaceWrapsThenShrinks) {
    const Rect area = Review::placementArea(kWide);
    // Too wide for the frame: two lines at the space nearest the middle.
    Title t = titleAt("Plan every trip in one calm place with your friends", 0, 5);
    EXPECT_TRUE(Review::place(t, kWide, 10, {}, {}, kLines).moved);
    EXPECT_EQ(t.text, "Plan every trip in one calm\nplace with your friends");
    EXPECT_EQ(t.size, 0.075f);
    EXPECT_EQ(t.x, 0.5f);

    // Spilling past a side: a third word makes it worth two lines, two words do not.
    t = titleAt("Hello there friend", 0, 3, 0.05f);
    Review::place(t, kWide, 10, {}, {}, kLines);
    EXPECT_EQ(t.text, "Hello there\nfriend");
    t = titleAt("Hello there", 0, 3, 0.05f);
    Review::place(t, kWide, 10, {}, {}, kLines);
    EXPECT_EQ(t.text, "Hello there");
    EXPECT_NEAR(t.x, area.x + Review::bounds(t, kWide, kLines).width / 2, 1e-6);

    // No space to break at: shrunk until it fits.
    t = titleAt(std::string(60, 'A'), 0, 5);
    Review::place(t, kWide, 10, {}, {}, kLines);
    EXPECT_NEAR(t.size, 0.0445839, 1e-6);
    EXPECT_LE(Review::bounds(t, kWide, kLines).width, area.width);
    // Never below the floor: still too wide there, it is centred.
    t = titleAt(std::string(100, 'A'), 0, 5, 0.3f);
    Review::place(t, kWide, 10, {}, {}, kLines);
    EXPECT_EQ(t.size, Review::titleFloor);
    EXPECT_NEAR(t.x, area.x + area.width / 2, 1e-6);
}

TEST(TitleFixes, MovedOffTheEdgeAndTheDeviceCountsAsCleared) {
    // The device's body fills the left of the frame; the title hangs off the
    // left edge over it, and slid inside it would still be on it.
    const auto device = deviceFor(0, 10, {0, 0.3, 0.35, 0.4});
    const Title off = titleAt("Hi", 0.5, 3, 0.05f);
    ASSERT_TRUE(troubled(off, device));
    Title t = off;
    EXPECT_EQ(Review::place(t, kWide, 10, device, {}, kFixBox), (Review::Placement{false, true}));
    EXPECT_FALSE(troubled(t, device));

    const auto fix = Review::fixTitles({off}, kWide, 10, device, kFixBox);
    EXPECT_EQ(fix.moved, 0);
    EXPECT_EQ(fix.cleared, 1);
    EXPECT_EQ(fix.clearedTitles, std::set<Uuid>{off.id});
    EXPECT_EQ(fix.titles[0], t);
}

TEST(TitleFixes, ATitleBehindThatTheDeviceOnlyPasses) {
    // Behind the device, which covers it from 1.0 to 1.5 s only: fewer than
    // half the samples, but hidden for 0.75 s.
    std::vector<DeviceSample> device = deviceFor(0.5, 3.5, {0.9, 0.9, 0.05, 0.05});
    for (DeviceSample& s : device)
        if (s.time >= 1 && s.time <= 1.5) s = DeviceSample(s.time, Rect{0.97, 0.01, 0.01, 0.01}, Rect{0.3, 0.3, 0.4, 0.4});
    Title behind = titleAt("Hi", 0.5, 3);
    behind.depth = LayerDepth::back;
    ASSERT_TRUE(troubled(behind, device));
    Title t = behind;
    EXPECT_EQ(Review::place(t, kWide, 10, device, {}, kFixBox), (Review::Placement{false, false}));
    EXPECT_EQ(t, behind);

    // The last pass still moves it clear.
    const auto fix = Review::fixTitles({behind}, kWide, 10, device, kFixBox);
    EXPECT_EQ(fix.cleared, 1);
    EXPECT_EQ(fix.moved, 0);
    EXPECT_FALSE(troubled(fix.titles[0], device));
}

TEST(TitleFixes, NoClearSpotRestoresTheTitle) {
    // Below the frame the device misses it; anywhere inside, the body covers it.
    const auto device = deviceFor(0, 10, {0, 0, 1, 0.9});
    const Title low = titleAt("Hi", 0.5, 3, 0.5f, 0.99f);
    ASSERT_FALSE(troubled(low, device));
    EXPECT_FALSE(Review::clearSpot(low, low, kWide, 10, device, {}, kFixBox));
    Title t = low;
    EXPECT_EQ(Review::place(t, kWide, 10, device, {}, kFixBox), (Review::Placement{false, false}));
    EXPECT_EQ(t, low);
    const auto fix = Review::fixTitles({low}, kWide, 10, device, kFixBox);
    EXPECT_EQ(fix.titles[0], low);
    EXPECT_EQ(fix.changed(), 0);
}

TEST(TitleFixes, ClearSpotTriesSmallerSizesOnlyWhenNothingIsFree) {
    // A title on screen at the same time fills the middle of the frame; the
    // bands above and below it are 0.177 high, so 0.2 and 0.18 do not fit.
    const Title wide = titleAt(std::string(27, 'W'), 0, 3);
    Title blocker = wide;
    blocker.size = 0.5f;
    Title t = titleAt("Hello there", 0, 3);
    t.size = 0.2f;
    const auto spot = Review::clearSpot(t, t, kWide, 10, {}, {blocker}, kLines);
    ASSERT_TRUE(spot);
    EXPECT_NEAR(spot->size, 0.16, 1e-6);
    EXPECT_EQ(spot->text, "Hello there");
    // The nearest place below the blocker (just nearer than the one above).
    EXPECT_NEAR(spot->y, 0.828, 1e-6);
    EXPECT_NEAR(spot->x, 0.496375, 1e-6);
    EXPECT_FALSE(Review::intersects(Review::bounds(*spot, kWide, kLines), paddedBounds(Review::bounds(blocker, kWide, kLines))));

    // Equal costs: the title's own words before the near title's.
    const Title mine = titleAt("Mine", 0, 3);
    const auto own = Review::clearSpot(mine, titleAt("Near", 0, 3), kWide, 10, {}, {}, kFixBox);
    ASSERT_TRUE(own);
    EXPECT_EQ(own->text, "Mine");

    // A blocker that shows with it for only 0.25 s is no blocker.
    blocker.start = 2.75;
    const auto free = Review::clearSpot(t, t, kWide, 10, {}, {blocker}, kLines);
    ASSERT_TRUE(free);
    EXPECT_EQ(free->size, 0.2f);
}

TEST(TitleFixes, OverlapsRetimedOrMovedApart) {
    const Title first = titleAt("Hi", 0, 3);
    // Together exactly 0.25 s: left alone.
    Title second = titleAt("Hey", 2.75, 3);
    auto fix = Review::fixTitles({first, second}, kWide, 10, {}, kFixBox);
    EXPECT_EQ(fix.titles, (std::vector<Title>{first, second}));
    EXPECT_EQ(fix.changed(), 0);

    // The second starts after the first's reading time: the first ends there.
    second.start = 2.7;
    fix = Review::fixTitles({second, first}, kWide, 10, {}, kFixBox);
    EXPECT_DOUBLE_EQ(fix.titles[1].duration, 2.7);
    EXPECT_EQ(fix.titles[0], second);
    EXPECT_EQ(fix.retimed, 1);

    // Too soon for that: the second shows after the first instead.
    second.start = 0.5;
    fix = Review::fixTitles({first, second}, kWide, 10, {}, kFixBox);
    EXPECT_DOUBLE_EQ(fix.titles[1].start, 3);
    EXPECT_DOUBLE_EQ(fix.titles[1].duration, 3);
    EXPECT_EQ(fix.retimed, 1);
    EXPECT_EQ(fix.changed(), 1);

    // No reading time left after the first: the second moves aside.
    fix = Review::fixTitles({first, second}, kWide, 4, {}, kFixBox);
    EXPECT_DOUBLE_EQ(fix.titles[1].start, 0.5);
    EXPECT_FALSE(Review::intersects(paddedBounds(Review::bounds(fix.titles[0], kWide, kFixBox)),
                                    paddedBounds(Review::bounds(fix.titles[1], kWide, kFixBox))));
    EXPECT_EQ(fix.retimed, 1);

    // A third title where the second would go: it moves aside too.
    const Title third = titleAt("Ho", 3.2, 3);
    fix = Review::fixTitles({first, second, third}, kWide, 10, {}, kFixBox);
    EXPECT_DOUBLE_EQ(fix.titles[1].start, 0.5);
    EXPECT_NE(std::pair(fix.titles[1].x, fix.titles[1].y), std::pair(second.x, second.y));
    EXPECT_EQ(fix.titles[2], third);
    EXPECT_EQ(fix.retimed, 1);

    // Titles in the scene never overlap here.
    Title a = first, b = second;
    a.depth = b.depth = LayerDepth::scene;
    fix = Review::fixTitles({a, b}, kWide, 10, {}, kFixBox);
    EXPECT_EQ(fix.titles, (std::vector<Title>{a, b}));
}

TEST(TitleFixes, BriefTitlesGetTheirReadingTime) {
    struct Case {
        const char* what;
        std::vector<Title> titles;
        double content;
        double start, duration;  // of the first title after the fix
    };
    Title brief = titleAt("Hi", 1, 0.5, 0.2f, 0.2f);  // needs 1.2 s
    Title sceneBrief = brief;
    sceneBrief.depth = LayerDepth::scene;
    Title sceneLater = titleAt("Far", 1.8, 3, 0.8f, 0.8f);
    sceneLater.depth = LayerDepth::scene;
    const Case cases[] = {
        {"alone", {brief}, 10, 1, 1.2},
        {"at the end, starts earlier", {brief}, 1.5, 0.3, 1.2},
        {"up to the next in its place", {brief, titleAt("Next", 1.8, 3, 0.2f, 0.2f)}, 10, 0.6, 1.2},
        {"after the one before in its place", {titleAt("Hi", 2, 0.5, 0.2f, 0.2f), titleAt("Before", 0, 1.6, 0.2f, 0.2f)},
         2.6, 1.6, 1.0},
        {"others elsewhere do not count", {brief, titleAt("Next", 1.8, 3, 0.8f, 0.8f)}, 10, 1, 1.2},
        {"scene titles compete wherever they stand", {sceneBrief, sceneLater}, 10, 0.6, 1.2},
        {"but never with titles outside the scene", {sceneBrief, titleAt("Next", 1.8, 3, 0.2f, 0.2f)}, 10, 1, 1.2},
    };
    for (const Case& c : cases) {
        const auto fix = Review::fixTitles(c.titles, kWide, c.content, {}, kFixBox);
        EXPECT_NEAR(fix.titles[0].start, c.start, 1e-9) << c.what;
        EXPECT_NEAR(fix.titles[0].duration, c.duration, 1e-9) << c.what;
        EXPECT_EQ(fix.lengthened, 1) << c.what;
        EXPECT_EQ(fix.retimed, 0) << c.what;
    }
}

TEST(TitleFixes, EachFixCountsItsOwnTitles) {
    // One title ended early for another, one brief title given its reading
    // time, one too small: each counted once, in its own count.
    Title small = titleAt("Tiny", 12, 3, 0.8f, 0.8f);
    small.size = 0.03f;
    const auto fix = Review::fixTitles(
        {titleAt("Hi", 0, 3), titleAt("Hey", 2.7, 3), titleAt("Yo", 7, 0.5, 0.2f, 0.2f), small}, kWide, 20, {}, kFixBox);
    EXPECT_EQ(fix.retimed, 1);
    EXPECT_EQ(fix.lengthened, 1);
    EXPECT_EQ(fix.enlarged, 1);
    EXPECT_EQ(fix.moved, 0);
    EXPECT_EQ(fix.cleared, 0);
    EXPECT_EQ(fix.changed(), 3);
}
