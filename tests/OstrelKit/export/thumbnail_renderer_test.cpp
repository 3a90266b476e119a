#include <gtest/gtest.h>

#include <QPropertyNotifier>

#include <cmath>
#include <cstring>

#include "OstrelKit/export/ThumbnailRenderer.h"
#include "OstrelKit/records/MotionPresetInfo.h"
#include "support/GuiApp.h"
#include "support/IdleRenderer.h"

using namespace ostrel;

namespace {

// What the thumbnail renderer asked of its engine renderers.
struct Log {
    std::vector<RenderSettings> made;
    std::vector<std::pair<MotionPreset, double>> rendered;
    std::vector<Style> styled;  // looks handed to a renderer already made
    bool failToMake = false;
    bool failToRender = false;
};

// Renders nothing but a grey level that counts the renders, so a picture
// made anew differs from a cached one.
class RecordingRenderer : public fakes::IdleRenderer {
public:
    explicit RecordingRenderer(Log& log) : log_(log) {}

    void setPreset(MotionPreset preset) override { preset_ = preset; }
    void setStyle(const Style& style) override { log_.styled.push_back(style); }
    void renderFrame(double t, uint64_t input, uint64_t output) override {
        if (log_.failToRender || !input || !output) throw RenderError::invalidSurface("no surface");
        log_.rendered.emplace_back(preset_, t);
        Surface* out = Surface::fromHandle(output);
        std::memset(out->base(), int(log_.rendered.size() % 256), out->bytesPerRow() * out->height());
    }

private:
    Log& log_;
    MotionPreset preset_ = MotionPreset::tiltSlide;
};

ThumbnailRenderer::RendererFactory recording(Log& log) {
    return [&log](const RenderSettings& settings) -> std::unique_ptr<FrameRendererProtocol> {
        log.made.push_back(settings);
        if (log.failToMake) throw RenderError::gpu("no device");
        return std::make_unique<RecordingRenderer>(log);
    };
}

class ThumbnailRendererTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ensureGuiApplication(); }
};

}  // namespace

TEST_F(ThumbnailRendererTest, FirstPictureConfiguresWithThePlaceholderAndDefaultLook) {
    Log log;
    std::vector<std::string> prepared;
    ThumbnailRenderer thumbnails(320, 240, recording(log),
                                 [&](const std::string& model) { prepared.push_back(model); });
    EXPECT_EQ(thumbnails.generation(), 0);
    EXPECT_TRUE(log.made.empty());  // not configured at creation

    auto picture = thumbnails.image(MotionPreset::orbitGlide, 1.5, true);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->size(), QSize(320, 240));
    EXPECT_EQ(thumbnails.generation(), 1);
    ASSERT_EQ(log.made.size(), 1u);
    const RenderSettings& s = log.made[0];
    RenderSettings expected = defaultRenderSettings(320, 240, 390.0f / 844.0f);
    expected.msaa = 4;
    expected.style = defaultStyle();
    EXPECT_EQ(s, expected);
    EXPECT_EQ(prepared, std::vector<std::string>{defaultStyle().deviceModel});
    ASSERT_EQ(log.rendered.size(), 1u);
    EXPECT_EQ(log.rendered[0], std::make_pair(MotionPreset::orbitGlide, 1.5));
}

TEST_F(ThumbnailRendererTest, CacheByPresetAndWholeMilliseconds) {
    EXPECT_EQ(ThumbnailRenderer::cacheKey(MotionPreset::tiltSlide, 1.2345), "tiltSlide-1234");
    EXPECT_EQ(ThumbnailRenderer::cacheKey(MotionPreset::float_, -0.0019), "float--1");  // toward zero
    EXPECT_EQ(ThumbnailRenderer::cacheKey(MotionPreset::static_, 2), "static-2000");
    EXPECT_EQ(ThumbnailRenderer::cacheKey(MotionPreset::static_, NAN), std::nullopt);
    EXPECT_EQ(ThumbnailRenderer::cacheKey(MotionPreset::static_, 1e300), std::nullopt);

    Log log;
    ThumbnailRenderer thumbnails(32, 24, recording(log));
    const auto a = thumbnails.image(MotionPreset::tiltSlide, 1.2345, true);
    const auto b = thumbnails.image(MotionPreset::tiltSlide, 1.2349, true);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(log.rendered.size(), 1u);  // one key: 1234 ms
    EXPECT_EQ(a->cacheKey(), b->cacheKey());

    // Uncached: rendered anew, and the cache neither read nor written.
    const auto fresh = thumbnails.image(MotionPreset::tiltSlide, 1.2345, false);
    ASSERT_TRUE(fresh);
    EXPECT_EQ(log.rendered.size(), 2u);
    EXPECT_NE(fresh->pixel(0, 0), a->pixel(0, 0));
    EXPECT_EQ(thumbnails.image(MotionPreset::tiltSlide, 1.2345, true)->cacheKey(), a->cacheKey());
    thumbnails.image(MotionPreset::riseUp, 1.2345, false);
    thumbnails.image(MotionPreset::riseUp, 1.2345, true);
    EXPECT_EQ(log.rendered.size(), 4u);

    EXPECT_FALSE(thumbnails.image(MotionPreset::riseUp, INFINITY, true));
}

TEST_F(ThumbnailRendererTest, ConfigureReplacesRendererEmptiesCacheAndRaisesGeneration) {
    Log log;
    ThumbnailRenderer thumbnails(32, 24, recording(log));
    int notified = 0;
    const QPropertyNotifier watch = thumbnails.bindableGeneration().addNotifier([&] { ++notified; });

    QImage poster(1170, 2532, QImage::Format_RGB32);
    poster.fill(Qt::red);
    const Rgb top{1, 0, 0}, bottom{0, 0, 1};
    Style style = defaultStyle();
    style.deviceModel = "phone-blue";
    thumbnails.configure(poster, {top, bottom}, style);
    ASSERT_EQ(log.made.size(), 1u);
    EXPECT_FLOAT_EQ(log.made[0].screenAspect, 1170.0f / 2532.0f);
    EXPECT_EQ(log.made[0].bgTop, top);
    EXPECT_EQ(log.made[0].bgBottom, bottom);
    EXPECT_EQ(log.made[0].style, style);
    EXPECT_EQ(thumbnails.generation(), 1);
    EXPECT_EQ(notified, 1);

    thumbnails.image(MotionPreset::static_, 0, true);
    // Three colours keep the default background.
    thumbnails.configure(QImage(), {top, bottom, top}, style);
    const RenderSettings defaults = defaultRenderSettings(32, 24, 1);
    EXPECT_EQ(log.made[1].bgTop, defaults.bgTop);
    EXPECT_EQ(log.made[1].bgBottom, defaults.bgBottom);
    EXPECT_FLOAT_EQ(log.made[1].screenAspect, 390.0f / 844.0f);
    EXPECT_EQ(thumbnails.generation(), 2);
    EXPECT_EQ(notified, 2);
    thumbnails.image(MotionPreset::static_, 0, true);  // the cached key renders anew
    EXPECT_EQ(log.rendered.size(), 2u);
}

TEST_F(ThumbnailRendererTest, ANewLookAloneKeepsTheRendererAndAnythingElseMakesANewOne) {
    Log log;
    std::vector<std::string> prepared;
    ThumbnailRenderer thumbnails(32, 24, recording(log), [&](const std::string& model) { prepared.push_back(model); });
    QImage poster(100, 200, QImage::Format_RGB32);
    poster.fill(Qt::green);
    const std::vector<Rgb> palette{{1, 0, 0}, {0, 0, 1}};
    Style night = defaultStyle();
    night.deviceModel = "phone-blue";
    night.bloom = 0.7f;
    thumbnails.configure(poster, palette, defaultStyle());
    const auto first = thumbnails.image(MotionPreset::static_, 1, true);

    thumbnails.configure(poster, palette, night);
    ASSERT_EQ(log.made.size(), 1u);
    ASSERT_EQ(log.styled.size(), 1u);
    EXPECT_EQ(log.styled[0], night);
    EXPECT_EQ(prepared.back(), "phone-blue");  // its device frame readied all the same
    EXPECT_EQ(thumbnails.generation(), 2);
    const auto second = thumbnails.image(MotionPreset::static_, 1, true);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first->pixel(0, 0), second->pixel(0, 0));  // drawn anew, not the old look's picture

    // Back to the first look: still compared with what the renderer was made with.
    thumbnails.configure(poster, palette, defaultStyle());
    EXPECT_EQ(log.made.size(), 1u);
    EXPECT_EQ(log.styled.size(), 2u);

    // Another background, screen shape or a renderer that failed: made anew.
    thumbnails.configure(poster, {{0, 1, 0}, {0, 0, 1}}, night);
    EXPECT_EQ(log.made.size(), 2u);
    EXPECT_EQ(log.made[1].style, night);
    thumbnails.configure(QImage(), {{0, 1, 0}, {0, 0, 1}}, night);
    EXPECT_EQ(log.made.size(), 3u);
    log.failToMake = true;
    thumbnails.configure(poster, palette, night);
    log.failToMake = false;
    thumbnails.configure(poster, palette, night);
    EXPECT_EQ(log.made.size(), 5u);
    EXPECT_EQ(log.styled.size(), 2u);
}

TEST_F(ThumbnailRendererTest, FailuresAnswerNone) {
    Log log;
    log.failToMake = true;
    ThumbnailRenderer thumbnails(32, 24, recording(log));
    EXPECT_FALSE(thumbnails.image(MotionPreset::static_, 0, true));
    EXPECT_EQ(thumbnails.generation(), 1);  // configured, without a renderer
    EXPECT_FALSE(thumbnails.image(MotionPreset::static_, 0, true));
    EXPECT_EQ(thumbnails.generation(), 2);  // tried again

    log.failToMake = false;
    log.failToRender = true;
    thumbnails.configure(QImage(), {}, defaultStyle());
    EXPECT_FALSE(thumbnails.image(MotionPreset::static_, 0, true));
    log.failToRender = false;
    EXPECT_TRUE(thumbnails.image(MotionPreset::static_, 0, true));  // the failure was not cached

    ThumbnailRenderer empty(0, 24, recording(log));  // no output surface
    EXPECT_FALSE(empty.image(MotionPreset::static_, 0, true));
}

TEST_F(ThumbnailRendererTest, PlaceholderScreen) {
    const QImage screen = ThumbnailRenderer::placeholderScreen();
    ASSERT_EQ(screen.size(), QSize(390, 844));
    const auto rgb = [&](int x, int yUp) { return QColor(screen.pixel(x, 843 - yUp)); };
    const auto is = [](QColor c, double r, double g, double b) {
        return std::abs(c.redF() - r) < 0.01 && std::abs(c.greenF() - g) < 0.01 && std::abs(c.blueF() - b) < 0.01;
    };
    EXPECT_TRUE(is(rgb(5, 800), 0.97, 0.97, 0.98));       // background
    EXPECT_TRUE(is(rgb(100, 709), 0.11, 0.11, 0.13));     // headline bar
    EXPECT_TRUE(is(rgb(340, 560), 1, 1, 1));              // first card
    EXPECT_TRUE(is(rgb(60, 574), 0.0, 0.48, 1.0));        // its icon
    EXPECT_TRUE(is(rgb(60, 124), 0.69, 0.32, 0.87));      // the fourth icon
    EXPECT_TRUE(is(rgb(150, 587), 0.2, 0.2, 0.22));       // a title line
    EXPECT_TRUE(is(rgb(150, 557), 0.75, 0.75, 0.78));     // a detail line
    EXPECT_TRUE(is(rgb(200, 40), 0.93, 0.93, 0.95));      // bottom bar over the last card
    EXPECT_TRUE(is(rgb(17, 505), 0.97, 0.97, 0.98));      // a card's rounded corner
}
