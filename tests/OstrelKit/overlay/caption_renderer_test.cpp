#include <gtest/gtest.h>

#include <QFont>
#include <QFontInfo>

#include <algorithm>
#include <cmath>

#include "OstrelKit/overlay/CaptionRenderer.h"
#include "support/GuiApp.h"

using namespace ostrel;

namespace {

class CaptionRendererTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ensureGuiApplication(); }
};

// The look of each preset, as the caption presets set it.
CaptionStyle look(CaptionPreset preset) {
    CaptionStyle s;
    s.preset = preset;
    switch (preset) {
    case CaptionPreset::boldPop:
        s.font = "SF Pro Rounded"; s.weight = TitleWeight::heavy; s.size = 0.052f;
        s.highlightColor = {1, 0.84f, 0.18f}; s.background = TitleBackground::none;
        s.stroke = true; s.shadow = true; s.anim = TextAnim::pop;
        break;
    case CaptionPreset::cleanPill:
        break;
    case CaptionPreset::editorial:
        s.font = "New York"; s.size = 0.044f; s.textColor = {0.98f, 0.97f, 0.94f};
        s.highlightWords = false; s.background = TitleBackground::none; s.shadow = true; s.anim = TextAnim::rise;
        break;
    case CaptionPreset::outline:
        s.weight = TitleWeight::heavy; s.size = 0.056f; s.highlightColor = {0.35f, 0.95f, 0.55f};
        s.background = TitleBackground::none; s.stroke = true; s.shadow = true; s.anim = TextAnim::pop;
        s.uppercase = true;
        break;
    case CaptionPreset::minimal:
        s.weight = TitleWeight::medium; s.size = 0.034f; s.textColor = {0.95f, 0.95f, 0.97f};
        s.highlightColor = {1, 1, 1}; s.highlightWords = false; s.background = TitleBackground::box;
        s.backgroundColor = {0.04f, 0.04f, 0.05f};
        break;
    }
    return s;
}

struct Px {
    int r, g, b, a;
};

Px at(const Picture& p, uint32_t x, uint32_t y) {
    const uint8_t* q = p.rgba.data() + (size_t(y) * p.width + x) * 4;
    return {q[0], q[1], q[2], q[3]};
}

bool premultiplied(const Picture& p) {
    for (size_t i = 0; i < p.rgba.size(); i += 4)
        if (p.rgba[i] > p.rgba[i + 3] || p.rgba[i + 1] > p.rgba[i + 3] || p.rgba[i + 2] > p.rgba[i + 3]) return false;
    return true;
}

// Opaque pixels close to `c` inside the box.
int countNear(const Picture& p, Rgb c, int x0, int y0, int x1, int y1, int tolerance = 24) {
    int n = 0;
    for (int y = std::max(y0, 0); y < std::min<int>(y1, int(p.height)); ++y)
        for (int x = std::max(x0, 0); x < std::min<int>(x1, int(p.width)); ++x) {
            const Px q = at(p, uint32_t(x), uint32_t(y));
            if (q.a > 240 && std::abs(q.r - int(c.r * 255)) <= tolerance && std::abs(q.g - int(c.g * 255)) <= tolerance &&
                std::abs(q.b - int(c.b * 255)) <= tolerance)
                ++n;
        }
    return n;
}

CaptionCue cue(double start, double end, std::string text, std::vector<CaptionWord> words = {}) {
    return {Uuid::random(), start, end, std::move(text), std::move(words)};
}

}  // namespace

TEST_F(CaptionRendererTest, FontsResolveThroughTheAliasTable) {
    struct Case {
        const char* name;
        TitleWeight weight;
        const char* family;
    };
    const Case cases[] = {
        {"SF Pro", TitleWeight::semibold, "Inter"},        {"", TitleWeight::regular, "Inter"},
        {"SF Pro Rounded", TitleWeight::heavy, "Quicksand"}, {"New York", TitleWeight::semibold, "Noto Serif"},
        {"SF Mono", TitleWeight::medium, "JetBrains Mono"}, {"Helvetica", TitleWeight::bold, "Nimbus Sans"},
        {"Futura", TitleWeight::bold, "Lato"},             {"No Such Face", TitleWeight::bold, "DejaVu Sans"},
    };
    for (const auto& c : cases) {
        // Qt names a family found at several foundries with the foundry: "Nimbus Sans [urw]".
        const QString family = QFontInfo(CaptionRenderer::captionFont(c.name, 40, c.weight)).family();
        EXPECT_EQ(family.section(QStringLiteral(" ["), 0, 0).toStdString(), c.family) << c.name;
    }
    // The system faces take the weight; other names are drawn in their regular face.
    EXPECT_GT(QFontInfo(CaptionRenderer::captionFont("SF Pro", 40, TitleWeight::heavy)).weight(),
              QFontInfo(CaptionRenderer::captionFont("SF Pro", 40, TitleWeight::regular)).weight());
    EXPECT_EQ(CaptionRenderer::captionFont("Futura", 40, TitleWeight::heavy).weight(), QFont::Normal);
}

TEST_F(CaptionRendererTest, PictureGeometry) {
    const CaptionStyle pill = look(CaptionPreset::cleanPill);
    EXPECT_DOUBLE_EQ(CaptionRenderer::pictureSpec({"a"}, {}, pill, 1080, 1651.2).fontSize, 1080 * double(0.042f));
    EXPECT_DOUBLE_EQ(CaptionRenderer::pictureSpec({"a"}, {}, pill, 240, 275.2).fontSize, 14);  // not 10.08
    EXPECT_DOUBLE_EQ(CaptionRenderer::pictureSpec({"a"}, {}, pill, 240, 20).wrapWidth, 60);

    // Pill corners: the smaller of 0.65 x the font size and 0.42 x the plate; box corners a quarter.
    const auto spec = CaptionRenderer::pictureSpec({"Hello", "there"}, {}, pill, 1080, 1651.2);
    const auto g = TextPicture::measure(spec);
    ASSERT_TRUE(g);
    EXPECT_DOUBLE_EQ(g->cornerRadius, std::fmin(0.65 * spec.fontSize, 0.42 * g->plateHeight));
    EXPECT_DOUBLE_EQ(g->plateHeight, g->textHeight + 2 * 0.28 * spec.fontSize);
    EXPECT_EQ(g->width, int64_t(std::ceil(g->textWidth + 2 * (std::ceil(0.45 * spec.fontSize) + 0.55 * spec.fontSize))));
    const auto box = CaptionRenderer::pictureSpec({"Hi"}, {}, look(CaptionPreset::minimal), 1080, 1651.2);
    EXPECT_DOUBLE_EQ(TextPicture::measure(box)->cornerRadius, 0.25 * box.fontSize);

    // Narrow pictures wrap onto more lines; a line break in the text is kept.
    const std::vector<std::string> sentence = {"one", "two", "three", "four", "five", "six"};
    const auto wide = TextPicture::measure(CaptionRenderer::pictureSpec(sentence, {}, pill, 400, 2000));
    const auto narrow = TextPicture::measure(CaptionRenderer::pictureSpec(sentence, {}, pill, 400, 150));
    ASSERT_TRUE(wide && narrow);
    EXPECT_GT(narrow->height, wide->height);
    EXPECT_LT(narrow->width, wide->width);
    const auto broken = TextPicture::measure(CaptionRenderer::pictureSpec({"one\ntwo"}, {}, pill, 400, 2000));
    EXPECT_GT(broken->height, TextPicture::measure(CaptionRenderer::pictureSpec({"one two"}, {}, pill, 400, 2000))->height);
}

TEST_F(CaptionRendererTest, EveryPresetDrawsItsLook) {
    for (CaptionPreset preset : {CaptionPreset::boldPop, CaptionPreset::cleanPill, CaptionPreset::editorial,
                                 CaptionPreset::outline, CaptionPreset::minimal}) {
        SCOPED_TRACE(int(preset));
        const CaptionStyle style = look(preset);
        const std::vector<std::string> words = {"Tap", "the", "button"};
        const auto spec = CaptionRenderer::pictureSpec(words, 2, style, 1000, 1600);
        const auto g = TextPicture::measure(spec);
        const auto p = CaptionRenderer::renderPicture(words, 2, style, 1000, 1600);
        ASSERT_TRUE(p && g);
        EXPECT_EQ(p->width, uint32_t(g->width));
        EXPECT_EQ(p->height, uint32_t(g->height));
        EXPECT_EQ(p->rgba.size(), size_t(p->width) * p->height * 4);
        EXPECT_TRUE(premultiplied(*p));

        // Clear at the corners, outside the plate and the text's shadow.
        for (auto [x, y] : {std::pair{0u, 0u}, {p->width - 1, 0u}, {0u, p->height - 1}, {p->width - 1, p->height - 1}})
            EXPECT_EQ(at(*p, x, y).a, 0) << x << "," << y;

        const int left = int(spec.margin + spec.insetX);
        const int top = int(spec.margin + spec.insetY);
        const int right = left + int(g->textWidth);
        const int bottom = top + int(g->textHeight);
        // Text colour in the first half of the line, the highlight only in the last word.
        EXPECT_GT(countNear(*p, style.textColor, left, top, left + (right - left) / 2, bottom), 20);
        const bool distinct = std::fabs(style.highlightColor.r - style.textColor.r) > 0.2f ||
                              std::fabs(style.highlightColor.g - style.textColor.g) > 0.2f ||
                              std::fabs(style.highlightColor.b - style.textColor.b) > 0.2f;
        if (distinct) {
            EXPECT_GT(countNear(*p, style.highlightColor, left + (right - left) * 2 / 3, top, right, bottom), 20);
            EXPECT_EQ(countNear(*p, style.highlightColor, left, top, left + (right - left) / 4, bottom), 0);
        }

        if (style.background != TitleBackground::none) {
            // Inside the plate, left of the text: the plate colour at 78 %.
            const Px q = at(*p, uint32_t(spec.margin + spec.insetX / 2), p->height / 2);
            EXPECT_NEAR(q.a, 199, 2);
            EXPECT_NEAR(q.r, int(style.backgroundColor.r * 0.78f * 255), 2);
        } else {
            EXPECT_EQ(at(*p, 1, p->height / 2).a, 0);
        }
        // The outline: opaque black around the letters.
        EXPECT_EQ(countNear(*p, {0, 0, 0}, left, top, right, bottom, 10) > 10, style.stroke);
    }
}

TEST_F(CaptionRendererTest, UppercaseDrawsCapitals) {
    CaptionStyle style = look(CaptionPreset::minimal);
    CaptionTrack track{true, {cue(0, 2, "hello")}, style};
    const auto lower = CaptionRenderer::layers(track, 400, 300, 0);
    track.style.uppercase = true;
    const auto upper = CaptionRenderer::layers(track, 400, 300, 0);
    ASSERT_EQ(lower.size(), 1u);
    ASSERT_EQ(upper.size(), 1u);
    const auto capitals = CaptionRenderer::renderPicture({"HELLO"}, {}, style, 300, 344);
    EXPECT_EQ(upper[0].rgba, capitals->rgba);
    EXPECT_NE(upper[0].rgba, lower[0].rgba);
    EXPECT_EQ(track.cues[0].text, "hello");
}

TEST_F(CaptionRendererTest, WordModeLayers) {
    CaptionTrack track{true, {cue(1, 4, "one two three", {{"one", 1, 1.8}, {"two", 2, 2.5}, {"three", 3, 3.5}})},
                       look(CaptionPreset::cleanPill)};
    track.style.anim = TextAnim::typewriter;
    const auto layers = CaptionRenderer::layers(track, 640, 360, 0.5);
    ASSERT_EQ(layers.size(), 3u);
    const double starts[] = {0.5, 1.5, 2.5};
    const double ends[] = {1.5, 2.5, 3.5};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(layers[i].start, starts[i]);
        EXPECT_DOUBLE_EQ(layers[i].end, ends[i]);
        EXPECT_EQ(layers[i].width, layers[0].width);
        EXPECT_EQ(layers[i].height, layers[0].height);
        EXPECT_FLOAT_EQ(layers[i].size, float(layers[i].height / 360.0));
        EXPECT_EQ(layers[i].x, 0.5f);
        EXPECT_EQ(layers[i].y, 0.76f);
        EXPECT_EQ(layers[i].depth, LayerDepth::front);
        EXPECT_FALSE(layers[i].anchor);
        EXPECT_FALSE(layers[i].lineTo);
        EXPECT_FALSE(layers[i].keepInFrame);
    }
    EXPECT_NE(layers[0].rgba, layers[1].rgba);  // the colour moves from word to word
    EXPECT_EQ(layers[0].animIn, TextAnim::fade);
    EXPECT_DOUBLE_EQ(layers[0].durIn, 0.16);
    EXPECT_DOUBLE_EQ(layers[1].durIn, 0);
    EXPECT_DOUBLE_EQ(layers[1].durOut, 0);
    EXPECT_EQ(layers[2].animOut, TextAnim::fade);
    EXPECT_DOUBLE_EQ(layers[2].durOut, 0.12);
}

// A cue's word pictures are drawn together, sharing what the colours do not
// change (the layout, the outlines, the shadow): each is the picture of its
// lit word drawn alone, to the byte.
TEST_F(CaptionRendererTest, WordPicturesDrawnTogetherAreEachThePictureDrawnAlone) {
    for (CaptionPreset preset : {CaptionPreset::boldPop, CaptionPreset::cleanPill, CaptionPreset::outline}) {
        SCOPED_TRACE(int(preset));
        const CaptionTrack track{true, {cue(1, 4, "Tap the button", {{"Tap", 1, 1.8}, {"the", 2, 2.5}, {"button", 3, 3.5}})},
                                 look(preset)};
        const auto layers = CaptionRenderer::layers(track, 1280, 720, 0);
        ASSERT_EQ(layers.size(), 3u);
        std::vector<std::string> words = {"Tap", "the", "button"};
        if (track.style.uppercase) words = {"TAP", "THE", "BUTTON"};
        for (size_t j = 0; j < 3; ++j) {
            const auto alone = CaptionRenderer::renderPicture(words, j, track.style, 720, 0.86 * 1280);
            ASSERT_TRUE(alone);
            EXPECT_EQ(layers[j].width, alone->width);
            EXPECT_TRUE(layers[j].rgba == alone->rgba) << j;
        }
    }
}

TEST_F(CaptionRendererTest, CueModeAndSkippedCues) {
    CaptionTrack track{true,
                       {cue(0, 1, "gone before the trim"), cue(1, 3, "starts before"), cue(4, 5, "  \n "),
                        cue(5, 6, "no words", {})},
                       look(CaptionPreset::editorial)};
    track.style.highlightWords = true;  // cues without words are still drawn whole
    track.style.anim = TextAnim::rain;
    track.style.position = CaptionPosition::top;
    auto layers = CaptionRenderer::layers(track, 320, 240, 1);
    ASSERT_EQ(layers.size(), 2u);
    EXPECT_DOUBLE_EQ(layers[0].start, 0);
    EXPECT_DOUBLE_EQ(layers[0].end, 2);
    EXPECT_EQ(layers[0].animIn, TextAnim::descend);
    EXPECT_DOUBLE_EQ(layers[0].durIn, 0.18);
    EXPECT_EQ(layers[0].animOut, TextAnim::fade);
    EXPECT_DOUBLE_EQ(layers[0].durOut, 0.14);
    EXPECT_EQ(layers[1].y, 0.14f);

    const std::pair<TextAnim, TextAnim> entrances[] = {{TextAnim::typewriter, TextAnim::fade},
                                                       {TextAnim::popWords, TextAnim::pop},
                                                       {TextAnim::weave, TextAnim::slide},
                                                       {TextAnim::bounce, TextAnim::bounce}};
    for (auto [anim, whole] : entrances) {
        track.style.anim = anim;
        EXPECT_EQ(CaptionRenderer::layers(track, 320, 240, 1)[0].animIn, whole);
    }

    track.enabled = false;
    EXPECT_TRUE(CaptionRenderer::layers(track, 320, 240, 1).empty());
    EXPECT_TRUE(CaptionRenderer::layers(CaptionTrack{}, 320, 240, 0).empty());
}

TEST_F(CaptionRendererTest, OddSizesDrawNothingOrStayBounded) {
    CaptionTrack track{true, {cue(0, 2, "Hi")}, look(CaptionPreset::cleanPill)};
    EXPECT_TRUE(CaptionRenderer::layers(track, NAN, 240, 0).empty());
    EXPECT_TRUE(CaptionRenderer::layers(track, 320, INFINITY, 0).empty());
    const auto tiny = CaptionRenderer::layers(track, 0, 0, 0);  // counts as 1 x 1
    ASSERT_EQ(tiny.size(), 1u);
    EXPECT_TRUE(std::isfinite(tiny[0].size));
    track.style.size = 1e9f;
    EXPECT_TRUE(CaptionRenderer::layers(track, 1920, 1080, 0).empty());
    track.style.size = NAN;  // the 14-pixel floor
    EXPECT_EQ(CaptionRenderer::layers(track, 1920, 1080, 0).size(), 1u);
}

TEST(CaptionRendererRetime, ShiftsAndDrops) {
    auto span = [](double s, double e) {
        OverlayLayer l;
        l.start = s;
        l.end = e;
        return l;
    };
    const std::vector<OverlayLayer> in = {span(1, 2), span(1, 3), span(2.5, 4)};
    EXPECT_EQ(CaptionRenderer::retimed(in, 0), in);
    const auto out = CaptionRenderer::retimed(in, 2);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0], span(0, 1));
    EXPECT_EQ(out[1], span(0.5, 2));
}
