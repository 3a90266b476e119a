#include <gtest/gtest.h>

#include <cmath>

#include "OstrelKit/analysis/ReadingTime.h"
#include "OstrelKit/overlay/CalloutRenderer.h"
#include "OstrelKit/overlay/TitleRenderer.h"
#include "support/GuiApp.h"

using namespace ostrel;
namespace CR = ostrel::CalloutRenderer;

namespace {

class CalloutRendererTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ensureGuiApplication(); }
};

Callout callout(CalloutStyle style, Rect rect, std::string text = "Tap here", double start = 1, double duration = 2) {
    Callout c;
    c.style = style;
    c.rect = rect;
    c.text = std::move(text);
    c.start = start;
    c.duration = duration;
    return c;
}

// A label picture of a known size, so placements can be checked by number.
CR::TitlePainter fixedLabel(uint32_t w, uint32_t h) {
    return [w, h](const Title&, double, double) -> std::optional<Picture> {
        return Picture{std::vector<uint8_t>(size_t(w) * h * 4, 255), w, h};
    };
}

const Rect wholeScreen{0, 0, 1, 1};

CR::TimedTap tapAt(double t, std::optional<std::string> text, Rect rect = {0.4, 0.4, 0.2, 0.05}) {
    CR::TimedTap tap;
    tap.time = t;
    tap.target.rect = rect;
    tap.target.text = std::move(text);
    return tap;
}

}  // namespace

TEST(CalloutRenderer, Highlights) {
    const std::vector<Callout> callouts = {
        callout(CalloutStyle::outline, {0.4, 0.4, 0.2, 0.1}),
        callout(CalloutStyle::spotlight, {0.4, 0.4, 0.2, 0.02}),
        callout(CalloutStyle::label, {0, 0, 1, 1}),           // cut to the inset screen
        callout(CalloutStyle::label, {0.999, 0.5, 0.1, 0.1}),  // too little left after the cut
    };
    const auto h = CR::highlights(callouts, 2, wholeScreen, 0.5);
    ASSERT_EQ(h.size(), 4u);
    EXPECT_EQ(h[0].dim, 0);
    EXPECT_FLOAT_EQ(h[0].radius, 0.022f);
    EXPECT_DOUBLE_EQ(h[0].start, 3);
    EXPECT_DOUBLE_EQ(h[0].end, 5);
    EXPECT_EQ(h[0].width, 0.006f);
    EXPECT_EQ(h[0].pad, 0.008f);
    EXPECT_EQ(h[0].r, callouts[0].color.r);
    EXPECT_EQ(h[1].dim, 0.55f);
    EXPECT_FLOAT_EQ(h[1].radius, 0.01f);
    EXPECT_FLOAT_EQ(h[2].x, float(0.0168 / 0.5));
    EXPECT_FLOAT_EQ(h[2].y, 0.0168f);
    EXPECT_FLOAT_EQ(h[2].w, float(1 - 2 * 0.0168 / 0.5));
    EXPECT_FLOAT_EQ(h[2].h, float(1 - 2 * 0.0168));
    EXPECT_FLOAT_EQ(h[3].x, 0.999f);
    EXPECT_FLOAT_EQ(h[3].w, 0.1f);
}

TEST(CalloutRenderer, LayerPlacement) {
    // Portrait screen, aspect 0.46: labels left or right of the screen.
    const std::vector<Callout> callouts = {callout(CalloutStyle::label, {0.1, 0.5, 0.2, 0.1}),
                                           callout(CalloutStyle::outline, {0.5, 0.5, 0.1, 0.1}),
                                           callout(CalloutStyle::spotlight, {0.7, 0.2, 0.2, 0.1}),
                                           callout(CalloutStyle::label, {0.7, 0.2, 0.2, 0.1}, " \n ")};
    const auto layers = CR::layers(callouts, {1000, 500}, 1, wholeScreen, 0.46, 5, fixedLabel(100, 40));
    ASSERT_EQ(layers.size(), 6u);
    const auto &label = layers[0], &line = layers[1], &dot = layers[2];
    const Rect t = CR::target(callouts[0], wholeScreen, 0.46);
    EXPECT_FLOAT_EQ((*label.anchor)[0], float(-0.2 / 0.46));
    EXPECT_FLOAT_EQ((*label.anchor)[1], float(t.y + t.height / 2));
    EXPECT_FLOAT_EQ((*dot.anchor)[0], float(t.x - 0.008 / 0.46));
    EXPECT_EQ(line.anchor, dot.anchor);
    EXPECT_FLOAT_EQ(label.x, -0.05f);  // half of 100 px of 1000
    EXPECT_EQ(label.y, 0);
    EXPECT_FLOAT_EQ(label.size, 40.0f / 500);
    EXPECT_TRUE(label.keepInFrame);
    EXPECT_FALSE(line.keepInFrame);
    EXPECT_EQ(line.lineTo, 5u);
    EXPECT_EQ(layers[4].lineTo, 8u);
    EXPECT_FLOAT_EQ(layers[3].x, 0.05f);  // the second label goes right

    struct Timing {
        const OverlayLayer& layer;
        double start;
        TextAnim in;
        double durIn;
        float size;
    };
    for (const auto& [l, start, in, durIn, size] :
         {Timing{label, 2.3, TextAnim::pop, 0.45, 0.08f}, Timing{line, 2.12, TextAnim::reveal, 0.35, 0.0042f},
          Timing{dot, 2.1, TextAnim::pop, 0.3, 0.014f}}) {
        EXPECT_DOUBLE_EQ(l.start, start);
        EXPECT_DOUBLE_EQ(l.end, 4);
        EXPECT_EQ(l.animIn, in);
        EXPECT_DOUBLE_EQ(l.durIn, durIn);
        EXPECT_EQ(l.animOut, TextAnim::fade);
        EXPECT_DOUBLE_EQ(l.durOut, 0.3);
        EXPECT_FLOAT_EQ(l.size, size);
        EXPECT_EQ(l.depth, LayerDepth::front);
        EXPECT_EQ(l.rgba.size(), size_t(l.width) * l.height * 4);
    }
    EXPECT_EQ(line.width, 8u);
    EXPECT_EQ(line.height, 2u);
    EXPECT_EQ(dot.width, 48u);

    // Landscape: above or below, offset by half the label's height.
    const auto wide = CR::layers({callout(CalloutStyle::label, {0.4, 0.1, 0.2, 0.1})}, {1000, 500}, 0, wholeScreen,
                                 1.78, 0, fixedLabel(100, 40));
    EXPECT_FLOAT_EQ((*wide[0].anchor)[1], -0.2f);
    EXPECT_FLOAT_EQ(wide[0].y, -0.04f);
    EXPECT_FLOAT_EQ((*wide[2].anchor)[1], float(CR::target(callout(CalloutStyle::label, {0.4, 0.1, 0.2, 0.1}),
                                                           wholeScreen, 1.78).y - 0.008));
    // A label that cannot be drawn drops the callout's layers.
    EXPECT_TRUE(CR::layers(callouts, {1000, 500}, 0, wholeScreen, 0.46, 0,
                           [](const Title&, double, double) { return std::optional<Picture>(); })
                    .empty());
    EXPECT_TRUE(CR::layers(callouts, {NAN, 500}, 0, wholeScreen, 0.46, 0, fixedLabel(10, 10)).empty());
}

TEST(CalloutRenderer, LabelRect) {
    const std::vector<Point> corners = {{0.3, 0.1}, {0.7, 0.1}, {0.7, 0.9}, {0.3, 0.9}};
    const Callout c = callout(CalloutStyle::label, {0.1, 0.5, 0.2, 0.1});
    const Rect t = CR::target(c, wholeScreen, 0.46);
    // The anchor, left of the screen, mapped between the corners; the centre moved by half the label.
    const auto r = CR::labelRect(c, {1000, 500}, corners, wholeScreen, 0.46, fixedLabel(100, 40));
    ASSERT_TRUE(r);
    EXPECT_DOUBLE_EQ(r->width, 0.1);
    EXPECT_DOUBLE_EQ(r->height, 0.08);
    EXPECT_NEAR(r->x + r->width / 2, 0.3 + (-0.2 / 0.46) * 0.4 - 0.05, 1e-12);
    EXPECT_NEAR(r->y + r->height / 2, 0.1 + (t.y + t.height / 2) * 0.8, 1e-12);
    // Mapped onto the whole frame the label would leave it: it is held 0.03 of the height
    // (in width units) from the edge.
    const std::vector<Point> frameCorners = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const auto held = CR::labelRect(c, {1000, 500}, frameCorners, wholeScreen, 0.46, fixedLabel(100, 40));
    ASSERT_TRUE(held);
    EXPECT_DOUBLE_EQ(held->x, 0.015);
    EXPECT_NEAR(held->y + held->height / 2, t.y + t.height / 2, 1e-12);

    EXPECT_FALSE(CR::labelRect(callout(CalloutStyle::outline, c.rect), {1000, 500}, corners, wholeScreen, 0.46,
                               fixedLabel(100, 40)));
    EXPECT_FALSE(CR::labelRect(c, {1000, 500}, {{0, 0}, {1, 0}, {1, 1}}, wholeScreen, 0.46, fixedLabel(100, 40)));
    // A label wider than the frame is centred.
    const auto huge = CR::labelRect(c, {1000, 500}, corners, wholeScreen, 0.46, fixedLabel(2000, 40));
    EXPECT_DOUBLE_EQ(huge->x + huge->width / 2, 0.5);
}

TEST(CalloutRenderer, FromTaps) {
    // Unlabelled taps at 1.0 and 1.2: the second would be 0.15 s long.
    auto made = CR::fromTaps({tapAt(1.2, std::nullopt), tapAt(1.0, "  ")}, 10);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0].style, CalloutStyle::outline);
    EXPECT_EQ(made[0].text, "");
    EXPECT_DOUBLE_EQ(made[0].start, 0);
    EXPECT_DOUBLE_EQ(made[0].duration, 1.3);

    EXPECT_TRUE(CR::fromTaps({tapAt(0.5, "Go")}, 10).empty());  // 0.8 s is too short

    made = CR::fromTaps({tapAt(9.9, "Settings ›")}, 10);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0].text, "Settings");
    EXPECT_EQ(made[0].style, CalloutStyle::label);
    EXPECT_DOUBLE_EQ(made[0].start, 9.9 - 1.8);
    EXPECT_DOUBLE_EQ(made[0].start + made[0].duration, 10);  // ends with the content
    EXPECT_EQ(made[0].rect, (Rect{0.4, 0.4, 0.2, 0.05}));
    EXPECT_EQ(made[0].side, CalloutSide::auto_);

    made = CR::fromTaps({tapAt(3, "Continue"), tapAt(4, std::nullopt)}, 10);
    ASSERT_EQ(made.size(), 2u);
    EXPECT_DOUBLE_EQ(made[1].start, 3.35);  // never before 0.35 s after the previous tap
    // Labelled, the same 0.95 s leaves too little time to read the label.
    EXPECT_EQ(CR::fromTaps({tapAt(3, "Continue"), tapAt(4, "Done")}, 10).size(), 1u);
    // The target is clamped into the screen.
    made = CR::fromTaps({tapAt(3, std::nullopt, {-0.5, -0.5, 0.2, 0.2})}, 10);
    EXPECT_EQ(made[0].rect.x, 0);
}

TEST(CalloutRenderer, KeyCallouts) {
    std::vector<Callout> five;
    for (int i = 0; i < 5; ++i)
        five.push_back(callout(i == 1 || i == 3 ? CalloutStyle::label : CalloutStyle::outline,
                               {0.1, 0.1, 0.1, 0.1}, "x", 5.0 - i));
    auto starts = [](const std::vector<Callout>& cs) {
        std::vector<double> out;
        for (const auto& c : cs) out.push_back(c.start);
        return out;
    };
    EXPECT_EQ(starts(CR::key(five, 2)), (std::vector<double>{2, 4}));  // the labelled ones
    EXPECT_EQ(starts(CR::key(five, 3)), (std::vector<double>{1, 3, 5}));
    EXPECT_EQ(starts(CR::key(five, 1)), (std::vector<double>{4}));  // middle of the labelled pool
    EXPECT_EQ(starts(CR::key(five, 9)).size(), 5u);
    EXPECT_TRUE(CR::key(five, 0).empty());
    EXPECT_EQ(starts(CR::key(five, 4)), (std::vector<double>{1, 2, 4, 5}));  // round(4/3 * i): 0, 1, 3, 4
}

TEST(CalloutRenderer, LabelRules) {
    const std::pair<std::optional<std::string>, std::optional<std::string>> labels[] = {
        {std::nullopt, std::nullopt},
        {"  \n", std::nullopt},
        {"Settings \u203A", "Settings"},
        {"More...", "More"},
        {"\u2022 \u2022 \u2022", std::nullopt},
        {"Next \u00BB |", "Next"},
        {"Turn on notifications for every new message", "Turn on notifications for\u2026"},
        {std::string(40, 'w'), std::string(28, 'w') + "\u2026"},
        {"\u00E9t\u00E9 \u00E0 la plage, sous le soleil du matin", "\u00E9t\u00E9 \u00E0 la plage, sous le\u2026"},
    };
    for (const auto& [in, out] : labels) EXPECT_EQ(Callout::label(in), out) << in.value_or("(none)");

    struct Side {
        CalloutSide side;
        Rect rect;
        double aspect;
        CalloutSide resolved;
    };
    const Side sides[] = {
        {CalloutSide::auto_, {0.2, 0.4, 0.2, 0.1}, 0.46, CalloutSide::left},
        {CalloutSide::auto_, {0.4, 0.4, 0.2, 0.1}, 0.46, CalloutSide::right},
        {CalloutSide::auto_, {0.4, 0.15, 0.2, 0.1}, 1.78, CalloutSide::above},
        {CalloutSide::auto_, {0.4, 0.6, 0.2, 0.1}, 1.78, CalloutSide::below},
        {CalloutSide::auto_, {0.2, 0.15, 0.2, 0.1}, 1.2, CalloutSide::left},
        {CalloutSide::below, {0.2, 0.15, 0.2, 0.1}, 0.46, CalloutSide::below},
    };
    for (const auto& s : sides) {
        Callout c = callout(CalloutStyle::label, s.rect);
        c.side = s.side;
        EXPECT_EQ(c.resolvedSide(static_cast<float>(s.aspect)), s.resolved);
    }
    EXPECT_FALSE(callout(CalloutStyle::outline, wholeScreen, "Text").hasLabel());
    EXPECT_FALSE(callout(CalloutStyle::label, wholeScreen, " \n\t").hasLabel());
    EXPECT_TRUE(callout(CalloutStyle::spotlight, wholeScreen, "Text").hasLabel());

    EXPECT_DOUBLE_EQ(Review::readingTime("Hi"), 1.2);
    EXPECT_DOUBLE_EQ(Review::readingTime(std::string(30, 'a') + "\n\r\n\u2028"), 2.5);
    EXPECT_DOUBLE_EQ(Review::readingTime("\u00E9\u00E9\u00E9" + std::string(27, 'a')), 2.5);
}

TEST(CalloutRenderer, SolidAndDotPictures) {
    const auto bytes = CR::solid({0.5f, -1, 2}, 3, 2);
    ASSERT_EQ(bytes.size(), 24u);
    for (size_t i = 0; i < bytes.size(); i += 4)
        EXPECT_EQ((std::vector<uint8_t>(bytes.begin() + i, bytes.begin() + i + 4)),
                  (std::vector<uint8_t>{127, 0, 255, 255}));
    EXPECT_TRUE(CR::solid({1, 1, 1}, 0, 2).empty());
    EXPECT_TRUE(CR::solid({1, 1, 1}, 16384, 16384).empty());  // 1 GiB: beyond the picture limit

    const auto dot = CR::dotPicture({0, 0, 1}, 48);
    ASSERT_TRUE(dot);
    ASSERT_EQ(dot->size(), 48u * 48 * 4);
    auto px = [&](int x, int y) { return std::vector<uint8_t>(dot->begin() + (y * 48 + x) * 4, dot->begin() + (y * 48 + x) * 4 + 4); };
    EXPECT_EQ(px(24, 24), (std::vector<uint8_t>{0, 0, 255, 255}));      // the colour in the middle
    EXPECT_EQ(px(4, 24), (std::vector<uint8_t>{255, 255, 255, 255}));   // the white ring
    EXPECT_EQ(px(0, 0), (std::vector<uint8_t>{0, 0, 0, 0}));            // clear outside
    EXPECT_FALSE(CR::dotPicture({0, 0, 1}, 0));
    EXPECT_FALSE(CR::dotPicture({0, 0, 1}, 1 << 20));
}

TEST_F(CalloutRendererTest, LabelsAreDrawnOnAPill) {
    const Callout c = callout(CalloutStyle::spotlight, {0.1, 0.5, 0.2, 0.1}, "Open settings");
    const auto layers = CR::layers({c}, {1280, 720}, 0, wholeScreen, 0.46, 0);
    ASSERT_EQ(layers.size(), 3u);
    const OverlayLayer& label = layers[0];
    ASSERT_EQ(label.rgba.size(), size_t(label.width) * label.height * 4);
    EXPECT_LE(label.width, uint32_t(0.32 * 1280) + 1);
    EXPECT_FLOAT_EQ(label.size, float(label.height / 720.0));
    auto px = [&](uint32_t x, uint32_t y) {
        const uint8_t* q = label.rgba.data() + (size_t(y) * label.width + x) * 4;
        return std::vector<int>{q[0], q[1], q[2], q[3]};
    };
    EXPECT_EQ(px(0, 0)[3], 0);  // clear corner
    // The plate above the text is the label's dark colour, opaque.
    const auto m = TitleRenderer::metrics(CR::labelTitle(c), 720, 0.32 * 1280);
    EXPECT_EQ(px(label.width / 2, uint32_t(m.margin) + 2), (std::vector<int>{23, 23, 28, 255}));
    int white = 0;
    for (uint32_t y = 0; y < label.height; ++y)
        for (uint32_t x = 0; x < label.width; ++x)
            if (px(x, y) == std::vector<int>{255, 255, 255, 255}) ++white;
    EXPECT_GT(white, 30);
    // A label's text that is only white space draws nothing.
    EXPECT_TRUE(CR::layers({callout(CalloutStyle::label, c.rect, "  ")}, {1280, 720}, 0, wholeScreen, 0.46, 0).empty());
}

// The label is the title renderer's picture of the label title, in the
// layers and in what labelRect measures; a short label stays on one line.
TEST_F(CalloutRendererTest, LabelsAreTheTitleRenderersPicture) {
    const std::vector<Point> frameCorners = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const Size frame : {Size{1280, 720}, Size{1080, 1920}}) {
        SCOPED_TRACE(frame.width);
        const Callout c = callout(CalloutStyle::label, {0.1, 0.5, 0.2, 0.1}, "Settings \u203A Privacy");
        const double shortSide = std::fmin(frame.width, frame.height);
        const auto want = TitleRenderer::picture(CR::labelTitle(c), shortSide, 0.32 * frame.width);
        ASSERT_TRUE(want);
        const auto layers = CR::layers({c}, frame, 0, wholeScreen, 0.46, 0);
        ASSERT_EQ(layers.size(), 3u);
        EXPECT_EQ(layers[0].width, want->width);
        EXPECT_EQ(layers[0].height, want->height);
        EXPECT_TRUE(layers[0].rgba == want->rgba);

        const auto rect = CR::labelRect(c, frame, frameCorners, wholeScreen, 0.46);
        ASSERT_TRUE(rect);
        EXPECT_DOUBLE_EQ(rect->width, want->width / frame.width);
        EXPECT_DOUBLE_EQ(rect->height, want->height / frame.height);

        const auto oneLine = TitleRenderer::picture(CR::labelTitle(c), shortSide, TitleRenderer::unlimitedWidth);
        ASSERT_TRUE(oneLine);
        EXPECT_EQ(want->height, oneLine->height);
    }
}
