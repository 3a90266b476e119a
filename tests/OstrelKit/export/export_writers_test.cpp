// The writers' arithmetic (GIF passes, dither, still time, movie settings,
// contact sheet layout, output-to-recording time) and how a photographic
// scene gives its screens to the recordings.
#include <gtest/gtest.h>

#include <cmath>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include <sched.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <gif_lib.h>

#include "OstrelKit/export/FrameStills.h"
#include "OstrelKit/export/MovieWriter.h"
#include "OstrelKit/export/PictureWriters.h"
#include "OstrelKit/export/RendererSetup.h"
#include "OstrelKit/export/ScenePlayback.h"
#include "support/IdleRenderer.h"

using namespace ostrel;

TEST(GifPasses, WidthsShrinkByAQuarterDownTo320WithEvenHeights) {
    ExportOptions o;
    o.gifWidth = 800;
    auto plan = gifPlan(o);
    std::vector<std::pair<int64_t, int64_t>> passes;
    int64_t w = plan.firstWidth;
    for (int i = 0; i < 4; ++i, w = nextGifWidth(w)) passes.emplace_back(w, gifHeight(plan, w));
    EXPECT_EQ(passes, (std::vector<std::pair<int64_t, int64_t>>{{800, 450}, {600, 338}, {450, 254}, {336, 190}}));
    EXPECT_EQ(nextGifWidth(330), 320);

    o.aspect = OutputAspect::square;
    o.preset = OutputPreset::uhd4k;
    o.gifWidth = 4000;
    EXPECT_EQ(gifPlan(o).firstWidth, 1080);
    for (auto [asked, got] : std::vector<std::pair<int64_t, int64_t>>{{5, 10}, {60, 30}, {20, 20}}) {
        o.gifFPS = asked;
        EXPECT_EQ(gifPlan(o).fps, got) << asked;
    }
}

TEST(GifPasses, OrderedDitherOffsetsByTheMatrix) {
    std::vector<uint8_t> px = {128, 128, 128, 9, 128, 128, 128, 9, 0, 255, 3, 9};
    orderedDither(px.data(), 3, 1, 12);
    EXPECT_EQ(px[0], 122);  // entry 0: -6
    EXPECT_EQ(px[3], 9);    // the fourth byte is left
    EXPECT_EQ(px[4], 128);  // entry 32: 0
    EXPECT_EQ(px[8], 0);    // entry 8: -5, held at 0
    EXPECT_EQ(px[9], 250);
}

// Soft three-colour gradients, dithered and mapped as exported frames are,
// come back close to their input everywhere: 8 x 8 block means (which the
// dither averages out) within a few levels, single pixels within little more
// than the dither's reach. The second frame, the first mirrored, needs
// colours of its own.
TEST(GifPasses, GradientsComeBackWithoutBands) {
    const int w = 320, h = 176;
    auto at = [&](int x, int y, int c) { return (size_t(y) * w + size_t(x)) * 4 + size_t(c); };
    std::vector<std::vector<uint8_t>> inputs(2, std::vector<uint8_t>(size_t(w) * h * 4));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint8_t rgb[3] = {uint8_t(30 + 200 * x / (w - 1)), uint8_t(60 + 150 * y / (h - 1)),
                                    uint8_t(200 - 120 * (x + y) / (w + h - 2))};
            for (int c = 0; c < 3; ++c) {
                inputs[0][at(x, y, c)] = rgb[c];
                inputs[1][at(x, y, 2 - c)] = uint8_t(255 - rgb[c]);
            }
        }
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::filesystem::path file = folder.filePath("gradient.gif").toStdString();
    auto gif = GifWriter::open(file, w, h, 20);
    ASSERT_TRUE(gif);
    std::vector<std::vector<uint8_t>> frames = inputs;
    for (auto& frame : frames) {
        orderedDither(frame.data(), w, h, w * 4);
        ASSERT_TRUE(gif->add(frame));
    }
    ASSERT_TRUE(gif->close());

    int error = 0;
    std::unique_ptr<GifFileType, void (*)(GifFileType*)> read(DGifOpenFileName(file.c_str(), &error),
                                                               [](GifFileType* g) {
                                                                   int e = 0;
                                                                   if (g) DGifCloseFile(g, &e);
                                                               });
    ASSERT_TRUE(read);
    ASSERT_EQ(DGifSlurp(read.get()), GIF_OK);
    ASSERT_EQ(read->ImageCount, 2);
    for (size_t f = 0; f < 2; ++f) {
        const SavedImage& image = read->SavedImages[f];
        ASSERT_EQ(image.ImageDesc.Width, w);
        ASSERT_EQ(image.ImageDesc.Height, h);
        const ColorMapObject* map = image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : read->SColorMap;
        ASSERT_TRUE(map);
        auto decoded = [&](int x, int y, int c) {
            const GifColorType& colour = map->Colors[image.RasterBits[size_t(y) * w + size_t(x)]];
            return c == 0 ? colour.Red : c == 1 ? colour.Green : colour.Blue;
        };
        int worstPixel = 0;
        double worstBlock = 0;
        for (int by = 0; by < h; by += 8)
            for (int bx = 0; bx < w; bx += 8)
                for (int c = 0; c < 3; ++c) {
                    double sum = 0;
                    for (int y = by; y < by + 8; ++y)
                        for (int x = bx; x < bx + 8; ++x) {
                            const int got = decoded(x, y, c);
                            sum += got - inputs[f][at(x, y, c)];
                            worstPixel = std::max(worstPixel, std::abs(got - frames[f][at(x, y, c)]));
                        }
                    worstBlock = std::max(worstBlock, std::abs(sum / 64));
                }
        // giflib's quantiser alone is off by 25 to 34 levels in block means here.
        EXPECT_LE(worstBlock, 8.0) << "frame " << f;
        EXPECT_LE(worstPixel, 20) << "frame " << f;
    }
}

TEST(ExportTimes, StillTimeAndVideoTime) {
    ExportJob job;
    job.scene.seconds = 4;
    job.scene.timing = CardTiming(4, 0, 3);
    EXPECT_NEAR(stillTime(job), job.scene.timing.outroStart() - 1.0 / 60, 1e-9);
    job.options.stillTime = 1000;
    EXPECT_NEAR(stillTime(job), job.scene.timing.total() - 1.0 / 60, 1e-9);
    job.options.stillTime = -3;
    EXPECT_EQ(stillTime(job), 0);

    job.scene.timing = CardTiming(4, 0, 0);
    EXPECT_EQ(job.videoTime(9), 9);  // no cards: the identity, also past the span
    job.scene.timing = CardTiming(4, 2.5, 0);
    EXPECT_DOUBLE_EQ(job.videoTime(3), 1);  // lead 2
    EXPECT_DOUBLE_EQ(job.videoTime(0.5), 0);
    EXPECT_DOUBLE_EQ(job.videoTime(100), 4 - 1.0 / 120);
}

TEST(MovieSettingsTest, BitRateFrameCountAndContainer) {
    ExportJob job;
    job.scene.timing = CardTiming(2, 0, 0);
    job.options.preset = OutputPreset::hd1080;
    job.options.fps = 60;
    job.options.codec = OutputCodec::hevc;
    job.options.tenBit = true;
    auto m = movieSettings(job);
    EXPECT_EQ(m.bitRate, 9953280);
    EXPECT_EQ(m.frameCount, 120);
    EXPECT_TRUE(m.tenBit);
    EXPECT_FALSE(m.quickTime);
    job.options.codec = OutputCodec::h264;
    m = movieSettings(job);
    EXPECT_EQ(m.bitRate, 17418240);
    EXPECT_FALSE(m.tenBit);  // ten bits are for HEVC only
    job.options.codec = OutputCodec::prores4444;
    m = movieSettings(job);
    EXPECT_TRUE(m.quickTime);
    EXPECT_FALSE(m.tenBit);
    job.scene.timing = CardTiming(0.01, 0, 0);
    EXPECT_EQ(movieSettings(job).frameCount, 0);
}

TEST(MovieSettingsTest, HevcWorkersFollowTheCoresGiven) {
    MovieSettings m{.size = {3840, 2160}, .fps = 60};
    EXPECT_EQ(hevcParams(m).find("pools"), std::string::npos);  // all cores: x265 counts them itself
    EXPECT_NE(hevcParams(m, 2).find(":pools=2"), std::string::npos);
}

// A thread that widened its own cores (as x265's do) is put back on the
// caller's; the caller is pinned to one core so there is somewhere to widen to.
TEST(MovieSettingsTest, ConfinedThreadsComeBackToTheCallersCores) {
    cpu_set_t before;
    ASSERT_EQ(sched_getaffinity(0, sizeof before, &before), 0);
    if (sysconf(_SC_NPROCESSORS_ONLN) < 2) GTEST_SKIP() << "one core: nothing to widen to";
    int first = 0;
    while (!CPU_ISSET(first, &before)) ++first;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    EXPECT_EQ(ownCores(), 1);

    std::mutex lock;
    std::condition_variable changed;
    bool widened = false, checked = false;
    cpu_set_t seen;
    std::thread wide([&] {
        cpu_set_t all;
        CPU_ZERO(&all);
        for (long c = 0; c < sysconf(_SC_NPROCESSORS_ONLN); ++c) CPU_SET(int(c), &all);
        sched_setaffinity(0, sizeof all, &all);
        std::unique_lock l(lock);
        widened = true;
        changed.notify_all();
        changed.wait(l, [&] { return checked; });
        sched_getaffinity(0, sizeof seen, &seen);
    });
    {
        std::unique_lock l(lock);
        changed.wait(l, [&] { return widened; });
    }
    EXPECT_GE(confineThreads(), 1);  // threads started before the pin come back too
    EXPECT_EQ(confineThreads(), 0);
    {
        std::lock_guard l(lock);
        checked = true;
    }
    changed.notify_all();
    wide.join();
    EXPECT_TRUE(CPU_EQUAL(&seen, &one));
    sched_setaffinity(0, sizeof before, &before);
}

TEST(ContactSheetLayout, CellsBandsGapsAndSheetSize) {
    auto s = sheetLayout(4, OutputAspect::landscape, 2, 320);
    EXPECT_EQ(s.cellWidth, 320);
    EXPECT_EQ(s.cellHeight, 180);
    EXPECT_EQ(s.label, 22);
    EXPECT_EQ(s.gap, 6);
    EXPECT_EQ(s.width, 658);
    EXPECT_EQ(s.height, 422);
    EXPECT_NEAR(s.fontSize, 13.64, 1e-9);
    EXPECT_EQ(sheetLayout(4, OutputAspect::landscape, 2, 31).cellWidth, 32);
    EXPECT_EQ(sheetLayout(4, OutputAspect::landscape, 2, 301).cellWidth, 300);
    EXPECT_EQ(sheetLayout(3, OutputAspect::landscape, 0, 320).columns, 1);
    auto wide = sheetLayout(3, OutputAspect::landscape, 10, 320);
    EXPECT_EQ(wide.columns, 3);
    EXPECT_EQ(wide.rows, 1);
}

// A sheet past a picture's largest side has no size (and no sum overflows on
// the way): huge cells, columns or picture counts.
TEST(ContactSheetLayout, SheetsPastThePictureLimitHaveNoSize) {
    struct Case {
        size_t pictures;
        int columns, cellWidth;
        bool fits;
    };
    for (const Case& c : {Case{1, 1, 8000, true}, Case{1, 1, 9000, false}, Case{4, 2, 2147483647, false},
                          Case{100000, 2147483647, 320, false}, Case{size_t(-1), 4, 320, false},
                          Case{size_t(1) << 40, 2147483647, 2147483600, false}, Case{50, 5, 320, true}}) {
        const SheetLayout s = sheetLayout(c.pictures, OutputAspect::portrait, c.columns, c.cellWidth);
        EXPECT_EQ(s.width > 0 && s.height > 0, c.fits) << c.pictures << " " << c.columns << " " << c.cellWidth;
        EXPECT_GE(s.width, 0);
        EXPECT_GE(s.height, 0);
        EXPECT_LE(s.width, 16384);
        EXPECT_LE(s.height, 16384);
    }
}

namespace {

// Records what reaches the engine; draws nothing.
class FakeRenderer : public fakes::IdleRenderer {
public:
    std::vector<SceneScreen> screens;
    float brightness = -1;
    std::vector<float> view;
    void renderFrameScene(double, uint64_t, uint64_t, uint64_t, const std::vector<SceneScreen>& s, float b,
                          const std::vector<float>& v, uint64_t) override {
        screens = s;
        brightness = b;
        view = v;
    }
};

// Three screens: tall (0.5), wide (1.8), square (1); shapes go to the closest free screen.
class FakePack : public SceneSource {
public:
    std::vector<Screen> list{{"tall", 0.5f, 0.1f}, {"wide", 1.8f, 0.2f}, {"square", 1.0f, 0.3f}};
    std::optional<int> around;
    const std::vector<Screen>& screens() const override { return list; }
    int frameIndex(double t) const override { return std::clamp(int(t * 10), 0, 9); }
    std::vector<float> corners(size_t screen, int index) const override {
        return std::vector<float>(8, float(screen) + float(index) / 100);
    }
    std::vector<int> screenOrder(const std::vector<float>& shapes,
                                 const std::optional<std::string>& preferred) const override {
        std::vector<int> order;
        std::vector<bool> taken(list.size());
        for (size_t i = 0; i < shapes.size(); ++i) {
            int best = -1;
            if (i == 0 && preferred) {
                for (size_t s = 0; s < list.size(); ++s)
                    if (list[s].id == *preferred) best = int(s);
            }
            for (size_t s = 0; best < 0 && s < list.size(); ++s) {
                // the closest free screen by the ratio of shapes
                for (size_t c = 0; c < list.size(); ++c) {
                    if (taken[c]) continue;
                    if (best < 0 || std::abs(std::log(list[c].aspect / shapes[i])) <
                                        std::abs(std::log(list[size_t(best)].aspect / shapes[i])))
                        best = int(c);
                }
            }
            if (best < 0) break;
            taken[size_t(best)] = true;
            order.push_back(best);
        }
        return order;
    }
    std::vector<float> view(double shape, std::optional<int> a, double) const override {
        const_cast<FakePack*>(this)->around = a;
        return {0, 0, 1, float(1 / shape)};
    }
    Result<Frame, ExportError> frame(int index) override {
        return Frame{plate, matte, nullptr, index};
    }
    std::shared_ptr<Surface> plate = Surface::make(4, 4), matte = Surface::make(4, 4);
};

MediaInput mediaOf(float aspect) {
    MediaInput m;
    m.displayAspect = aspect;
    return m;
}

}  // namespace

TEST(ScenePlaybackTest, RecordingsTakeTheClosestScreensAndLanesShareOne) {
    auto pack = std::make_shared<FakePack>();
    ScenePlayback playback(pack);
    FakeRenderer renderer;
    auto output = Surface::make(16, 9);
    const MediaInput tall = mediaOf(0.5f), wide = mediaOf(1.8f), square = mediaOf(1.0f);
    auto pic = [] { return std::shared_ptr<Surface>(Surface::make(2, 2)); };

    // Alone, without options: the closest shape and brightness 0.9.
    ScenePlayback::Source main{&wide, {}, pic()};
    ASSERT_TRUE(playback.draw(renderer, 0.35, main, {}, std::nullopt, *output).ok());
    EXPECT_EQ(renderer.brightness, 0.9f);
    EXPECT_EQ(renderer.screens[1].surface, main.buffer->handle());
    EXPECT_EQ(renderer.screens[0].surface, 0u);
    EXPECT_EQ(renderer.screens[1].corners[0], 1.03f);  // frame 3 of the pack
    EXPECT_EQ(renderer.screens[1].spillGain, 0.2f);

    // Two tracks of one lane share a screen: the first sets its shape, the second
    // (the only one with a picture) shows; hidden and face-cam tracks take none.
    Uuid lane = Uuid::random();
    DeviceTrack first = DeviceTrack::make(Uuid::random(), "a", "/a.mov", 5, 0);
    first.lane = lane;
    DeviceTrack second = DeviceTrack::make(Uuid::random(), "b", "/b.mov", 5, 0);
    second.lane = lane;
    DeviceTrack hidden = DeviceTrack::make(Uuid::random(), "c", "/c.mov", 5, 0);
    hidden.hidden = true;
    DeviceTrack face = DeviceTrack::make(Uuid::random(), "d", "/d.mov", 5, 0);
    face.face = FaceCam{};
    auto secondPic = pic();
    std::vector<ScenePlayback::ExtraSource> extras = {
        {&hidden, {&tall, {}, pic()}},
        {&face, {&tall, {}, pic()}},
        {&first, {&tall, {}, nullptr}},
        {&second, {&square, {}, secondPic}},
    };
    SceneOptions options{"/pack", 0.4f, std::nullopt};
    ASSERT_TRUE(playback.draw(renderer, 0, main, extras, options, *output).ok());
    EXPECT_EQ(renderer.brightness, 0.4f);
    EXPECT_EQ(renderer.screens[1].surface, main.buffer->handle());
    EXPECT_EQ(renderer.screens[0].surface, secondPic->handle());  // the lane's shape (tall) chose the screen
    EXPECT_EQ(renderer.screens[2].surface, 0u);

    // A preferred screen wins over shape; a main source without a picture
    // leaves that screen empty, yet the view still follows it.
    options.mainScreen = "square";
    ScenePlayback::Source blank{&wide, {}, nullptr};
    ASSERT_TRUE(playback.draw(renderer, 0, blank, {}, options, *output).ok());
    EXPECT_EQ(renderer.screens[2].surface, 0u);
    EXPECT_EQ(renderer.screens[2].crop, (std::vector<float>{0, 0, 1, 1}));
    EXPECT_EQ(pack->around, 2);
}

TEST(SceneRenderSettings, APhotographicSceneSwitchesTheLensEffectsOff) {
    MediaInput media;
    media.displayAspect = 0.5f;
    media.duration = 2;
    ExportOptions options;
    options.style.lensBlur = 0.5f;
    options.style.bloom = 0.3f;
    options.style.vignette = 0.4f;
    SceneInputs in;
    in.media = &media;
    in.options = &options;
    const RenderSettings plainScene = sceneRenderSettings(in, 64, 36, false);
    EXPECT_EQ(plainScene.style.lensBlur, 0.5f);
    EXPECT_EQ(plainScene.style.bloom, 0.3f);
    EXPECT_EQ(plainScene.style.vignette, 0.4f);
    in.photographic = true;
    const RenderSettings photographic = sceneRenderSettings(in, 64, 36, false);
    EXPECT_EQ(photographic.style.lensBlur, 0);
    EXPECT_EQ(photographic.style.bloom, 0);
    EXPECT_EQ(photographic.style.vignette, 0);
    EXPECT_EQ(photographic.style.deviceX, options.style.deviceX);  // the rest of the look is kept
}
