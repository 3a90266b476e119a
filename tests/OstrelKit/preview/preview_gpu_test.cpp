// The preview end to end on the engine: real footage loads, and the frame
// written after a seek shows that frame of the recording on the device's screen.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include <cmath>

#include "OstrelKit/export/ExportJob.h"
#include "OstrelKit/export/Exporter.h"
#include "OstrelKit/preview/Preview.h"
#include "OstrelKit/preview/SystemServices.h"
#include "support/DeviceMemory.h"
#include "support/ExportedFrame.h"
#include "support/GuiApp.h"
#include "support/MediaFixtures.h"
#include "support/PreviewFakes.h"
#include "support/ScenePackFixture.h"
#include "support/SlowPreview.h"

using namespace ostrel;
using exported_frame::exportedFrame;
using exported_frame::worstDifference;
using fakes::SlowPreview;

namespace {

// The real players and renderer on a clock the test steps, with no sound output.
class SteppedSystemServices : public SystemPreviewServices {
public:
    SteppedSystemServices()
        : SystemPreviewServices([] { return std::make_unique<NullAudioOutput>(); },
                                std::make_shared<fakes::VirtualScheduler>(1000), std::make_shared<InlineWorkers>()) {}
    fakes::VirtualScheduler& stepped() { return static_cast<fakes::VirtualScheduler&>(scheduler()); }
    std::unique_ptr<FrameRendererProtocol> renderer(const RenderSettings& settings) override {
        auto r = SystemPreviewServices::renderer(settings);
        current = r.get();
        return r;
    }
    FrameRendererProtocol* current = nullptr;
};

// The number whose colour lies nearest, and how far it lies.
std::pair<int, double> nearestNumber(QRgb pixel) {
    int best = -1;
    double bestDistance = 1e9;
    for (int n = 0; n < 216; ++n) {
        const auto c = fixtures::numberColour(n);
        const double d = std::hypot(qRed(pixel) - c[0], qGreen(pixel) - c[1], qBlue(pixel) - c[2]);
        if (d < bestDistance) {
            bestDistance = d;
            best = n;
        }
    }
    return {best, bestDistance};
}

// Small enough for the software renderer, large enough that each probed
// screen point lands well inside the recording's digits.
constexpr int kWidth = 480;
constexpr int kHeight = 270;

}  // namespace

TEST(PreviewGpu, SnapshotAfterASeekShowsThatFrameOnTheScreen) {
    ensureGuiApplication();
    fixtures::MediaFolder folder;
    const auto file = folder / "clip.mov";
    ASSERT_EQ(fixtures::writeMovie(file, {}), "");  // 64 x 128, frame i spells i, 10 a second

    auto services = std::make_shared<SteppedSystemServices>();
    PreviewController preview(kWidth, kHeight, services);
    ASSERT_TRUE(fakes::finishedNow(preview.load(file))) << preview.error().value_or("");
    preview.playback().pause();
    preview.playback().seek(1.0);
    services->stepped().settle();  // the exact frame of the paused fetch arrives and renders
    ASSERT_EQ(preview.error(), std::nullopt);

    const auto png = folder / "snapshot.png";
    ASSERT_TRUE(preview.frames().writeSnapshot(png).ok());
    QImage image(QString::fromStdString(png.string()));
    ASSERT_EQ(image.width(), kWidth);
    ASSERT_EQ(image.height(), kHeight);

    const double t = preview.timeline().outputTime(1.0);
    for (const auto& [sx, sy] : std::vector<std::pair<float, float>>{{0.5f, 0.5f}, {0.4f, 0.3f}, {0.6f, 0.7f}}) {
        const auto point = services->current->framePoint(t, sx, sy);
        ASSERT_TRUE(point.has_value());
        const int x = std::clamp(int((*point)[0] * kWidth), 0, kWidth - 1),
                  y = std::clamp(int((*point)[1] * kHeight), 0, kHeight - 1);
        const auto [number, distance] = nearestNumber(image.pixel(x, y));
        EXPECT_EQ(number, 10) << "screen point " << sx << "," << sy << " at pixel " << x << "," << y;
        EXPECT_LT(distance, 60);
    }
    // The controller's own answer for the screen's centre is where the recording's centre is drawn,
    // and the way back leads to the centre again.
    const auto centre = preview.probes().framePoint(0.5f, 0.5f);
    ASSERT_TRUE(centre.has_value());
    const int cx = std::clamp(int(centre->x * kWidth), 0, kWidth - 1),
              cy = std::clamp(int(centre->y * kHeight), 0, kHeight - 1);
    EXPECT_EQ(nearestNumber(image.pixel(cx, cy)).first, 10);
    const auto back = preview.probes().screenPoint(centre->x, centre->y);
    ASSERT_TRUE(back.has_value());
    EXPECT_NEAR(back->first, 0.5, 0.01);
    EXPECT_NEAR(back->second, 0.5, 0.01);
    EXPECT_FALSE(preview.probes().screenPoint(0.002, 0.002).has_value());  // the corner is off the screen

    // Away from the device the background shows, not the recording.
    const auto [corner, cornerDistance] = nearestNumber(image.pixel(4, 4));
    EXPECT_TRUE(corner != 10 || cornerDistance > 60);
}

TEST(PreviewGpu, PhotographicSceneShowsThePlateAndTheRecordingAsTheExportDoes) {
    ensureGuiApplication();
    fixtures::MediaFolder folder;
    const auto clip = folder / "clip.mov";
    ASSERT_EQ(fixtures::writeMovie(clip, {}), "");  // 64 x 128, frame i spells i, 10 a second
    fixtures::ScenePackSpec packSpec;               // 160 x 96, plate spells 100, screen x 0.3-0.6, y 0.2-0.8
    ASSERT_EQ(fixtures::writeScenePack(folder / "pack", packSpec), "");
    const SceneOptions options{folder / "pack", 1.0f, std::nullopt};
    constexpr int W = 160, H = 96;

    auto services = std::make_shared<SteppedSystemServices>();
    PreviewController preview(W, H, services);
    ASSERT_TRUE(fakes::finishedNow(preview.load(clip))) << preview.error().value_or("");
    preview.playback().pause();
    preview.playback().seek(1.0);
    preview.pushes().setScene(options);
    services->stepped().settle();  // the pack opens, the paused frame arrives; both render
    ASSERT_TRUE(preview.pushes().hasScenePlayback()) << preview.error().value_or("");
    ASSERT_EQ(preview.error(), std::nullopt);
    const QImage shown = preview.frames().lastFrameImage();
    ASSERT_EQ(shown.width(), W);
    ASSERT_EQ(shown.height(), H);

    // The scene's own pixels: the plate around the screen, the recording's frame 10 on it.
    EXPECT_EQ(nearestNumber(shown.pixel(int(0.1 * W), H / 2)).first, packSpec.plateNumber);
    EXPECT_EQ(nearestNumber(shown.pixel(int(0.85 * W), int(0.1 * H))).first, packSpec.plateNumber);
    const auto [onScreen, distance] = nearestNumber(shown.pixel(int(0.45 * W), H / 2));
    EXPECT_EQ(onScreen, 10);
    EXPECT_LT(distance, 60);

    // The export job draws the same frame into the same pixels.
    ExportOptions exportOptions;
    exportOptions.scene = options;
    std::string failure;
    const QImage exported = exportedFrame(Footage{{FootageClip{clip, 0, 0}}}, exportOptions, W, H,
                                          preview.timeline().outputTime(1.0), 0, failure);
    ASSERT_FALSE(exported.isNull()) << failure;

    int worst = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const QRgb a = shown.pixel(x, y), b = exported.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                              std::abs(qBlue(a) - qBlue(b))});
        }
    EXPECT_LE(worst, 8);
}

TEST(PreviewGpu, AFrameThatStandsStillAfterPlayingOnFewerSubFramesIsTheExactFrame) {
    ensureGuiApplication();
    fixtures::MediaFolder folder;
    const auto file = folder / "clip.mov";
    ASSERT_EQ(fixtures::writeMovie(file, {}), "");
    constexpr int W = 160, H = 96;

    SlowPreview slow(W, H);
    // Playing steps past the full renderer's levels at once where lighter renderers are offered.
    slow.services->offersLighter = false;
    PreviewController& played = slow.preview;
    ASSERT_TRUE(fakes::finishedNow(played.load(file))) << played.error().value_or("");
    auto limits = [&]() -> const std::vector<uint32_t>& { return slow.services->current->limits; };
    slow.playUntil([&] { return !limits().empty() && limits().back() <= 1; }, 900);
    ASSERT_FALSE(limits().empty());
    ASSERT_EQ(limits().back(), 1u) << "playing drew fewer sub-frames";
    slow.pauseAt(1.25);  // a time the camera still moves at, so the sub-frames differ
    ASSERT_TRUE(slow.draws->idle());
    ASSERT_EQ(played.error(), std::nullopt);
    EXPECT_EQ(limits().back(), 6u);
    const QImage afterPlaying = played.frames().lastFrameImage();

    // The same time in a preview that never played.
    auto services = std::make_shared<SteppedSystemServices>();
    PreviewController still(W, H, services);
    ASSERT_TRUE(fakes::finishedNow(still.load(file))) << still.error().value_or("");
    still.playback().pause();
    still.playback().seek(1.25);
    services->stepped().settle();
    const QImage neverPlayed = still.frames().lastFrameImage();
    ASSERT_EQ(afterPlaying.size(), neverPlayed.size());
    EXPECT_EQ(worstDifference(afterPlaying, neverPlayed), 0);
}

TEST(PreviewGpu, AFrameThatStandsStillAfterPlayingAtHalfSizeAndMsaaOneIsTheExportsFrame) {
    ensureGuiApplication();
    fixtures::MediaFolder folder;
    const auto file = folder / "clip.mov";
    ASSERT_EQ(fixtures::writeMovie(file, {}), "");
    constexpr int W = 160, H = 96;

    // 600 ms frames step down to the lightest level: half the size, one sample a pixel.
    SlowPreview slow(W, H);
    PreviewController& played = slow.preview;
    ASSERT_TRUE(fakes::finishedNow(played.load(file))) << played.error().value_or("");
    slow.playUntil([&] { return played.frames().lastOutput() && played.frames().lastOutput()->width() < uint32_t(W); },
                   1800);
    ASSERT_TRUE(played.frames().lastOutput());
    ASSERT_EQ(played.frames().lastOutput()->width(), uint32_t(W / 2)) << "playing drew at half size";
    ASSERT_EQ(played.frames().lastOutput()->height(), uint32_t(H / 2));
    slow.pauseAt(1.25);
    ASSERT_TRUE(slow.draws->idle());
    ASSERT_EQ(played.error(), std::nullopt);
    EXPECT_EQ(slow.services->current->limits.back(), 6u) << "the full renderer drew the still frame";
    const QImage afterPlaying = played.frames().lastFrameImage();
    ASSERT_EQ(afterPlaying.size(), QSize(W, H));

    // The export job draws the same time, a sixtieth of a second of motion blur.
    std::string failure;
    const QImage exported =
        exportedFrame(Footage{{FootageClip{file, 0, 0}}}, ExportOptions{}, W, H, played.timeline().outputTime(1.25), 1.0 / 60, failure);
    ASSERT_FALSE(exported.isNull()) << failure;
    EXPECT_EQ(worstDifference(afterPlaying, exported), 0);
}

TEST(PreviewGpu, ASlowPreviewPrimesAPausedCloseUpOnceForItsRendererAsTheLighterOnesComeIn) {
    ensureGuiApplication();
    fixtures::MediaFolder folder;
    const auto file = folder / "clip.mov";
    ASSERT_EQ(fixtures::writeMovie(file, {}), "");
    constexpr int W = 160, H = 96;
    SlowPreview slow(W, H);
    PreviewController& played = slow.preview;
    ASSERT_TRUE(fakes::finishedNow(played.load(file))) << played.error().value_or("");
    const auto& primed = slow.services->primed;
    slow.playUntil([&] { return !primed.empty(); }, 900);
    ASSERT_EQ(primed.size(), 1u);
    EXPECT_EQ(primed[0].lightersMade, 2u) << "primed before the lighter renderers were made";
    const RenderSettings& full = slow.services->current->settings;
    EXPECT_TRUE(primed[0].settings == full) << "primed with other settings than the full renderer's";
    EXPECT_EQ(primed[0].maxSamples, 6u) << "as many sub-frames as a paused frame";
    EXPECT_TRUE(primed[0].withInput);
    // Paused and played again on the same renderer: nothing more to compile.
    slow.pauseAt(1.25);
    const uint64_t drawn = played.frames().framesRendered();
    slow.playUntil([&] { return played.frames().framesRendered() >= drawn + 3; }, 600);
    EXPECT_EQ(primed.size(), 1u);
    // A renderer of another shape compiles for its own size.
    played.setAspect(OutputAspect::square);
    slow.playUntil([&] { return primed.size() > 1; }, 1800);
    ASSERT_EQ(primed.size(), 2u);
    EXPECT_EQ(primed[1].settings.width, primed[1].settings.height);
    EXPECT_TRUE(primed[1].settings == slow.services->current->settings);
}

TEST(PreviewGpu, TheEditorsServicesPrimeEachOutputOnceWhateverItsLook) {
    ensureGuiApplication();
    SystemPreviewServices services([] { return std::make_unique<NullAudioOutput>(); },
                                   std::make_shared<fakes::VirtualScheduler>(1000), std::make_shared<InlineWorkers>());
    int drawn = 0;
    const auto setUp = [&](FrameRendererProtocol&) { ++drawn; };
    const std::shared_ptr<Surface> input = Surface::make(16, 32);
    const RenderSettings first = defaultRenderSettings(96, 54, 0.5f);
    services.primeCloseUps(first, setUp, input, 6);
    EXPECT_EQ(drawn, 0) << "primed where the services were not asked to";
    services.setPrimesCloseUps(true);
    services.primeCloseUps(first, setUp, input, 6);
    EXPECT_EQ(drawn, 1);
    RenderSettings otherLook = first;
    otherLook.style.lensBlur = 0.6f;
    otherLook.cropW = 0.5f;
    otherLook.background = BackgroundKind::solid();
    services.primeCloseUps(otherLook, setUp, input, 6);
    EXPECT_EQ(drawn, 1) << "a look, crop or background of its own primed again";
    RenderSettings larger = first;
    larger.width = 128;
    larger.height = 72;
    services.primeCloseUps(larger, setUp, input, 6);
    EXPECT_EQ(drawn, 2) << "another output size was not primed";
}

TEST(PreviewGpu, ThePrimingCloseUpDrawsSubFramesAndALensBlur) {
    ensureGuiApplication();
    constexpr uint32_t W = 160, H = 96;
    const RenderSettings settings = defaultRenderSettings(W, H, 0.5f);
    const auto input = Surface::make(64, 128);
    ASSERT_TRUE(input);
    for (uint32_t y = 0; y < 64; ++y) {  // the top half blue, the bottom black: edges to blur
        const std::span<std::byte> row = input->row(y);
        for (size_t i = 0; i < row.size(); i += 4) {
            row[i] = std::byte{0xe0};
            row[i + 1] = std::byte{0x80};
            row[i + 2] = std::byte{0x20};
            row[i + 3] = std::byte{0xff};
        }
    }
    const auto draw = [&](const CameraMove& move, uint32_t samples) {
        FrameRenderer renderer(settings);
        renderer.setCameraMoves({move});
        const auto out = Surface::make(W, H);
        renderer.renderFrameWithBackground(SystemPreviewServices::kPrimingTime, 1.0 / 60, samples, input->handle(), 0,
                                           out->handle());
        return QImage(reinterpret_cast<const uchar*>(out->base()), int(W), int(H), qsizetype(out->bytesPerRow()),
                      QImage::Format_ARGB32_Premultiplied)
            .copy();
    };
    const CameraMove move = SystemPreviewServices::primingMove();
    const QImage primed = draw(move, 6);
    EXPECT_GT(worstDifference(primed, draw(move, 1)), 0) << "no sub-frames: the camera stands still there";
    CameraMove sharp = move;
    for (CameraKey& k : sharp.keys) k.blur = 0;
    EXPECT_GT(worstDifference(primed, draw(sharp, 6)), 0) << "no lens blur there";
}

namespace {

// What a renderer that is not drawing still holds of its frames' memory:
// the device memory letting it go once more hands back.
double heldAfterLastFrame(FrameRendererProtocol& renderer) {
    const double before = device_memory::resident_mb();
    renderer.releaseFrameTargets();
    return before - device_memory::resident_mb();
}

}  // namespace

TEST(PreviewGpu, APreviewStandingStillLeavesItsLighterRenderersNoneOfTheirFramesMemory) {
    ensureGuiApplication();
    fixtures::MediaFolder folder;
    const auto file = folder / "clip.mov";
    ASSERT_EQ(fixtures::writeMovie(file, {}), "");
    // The full renderer draws at 640x360, four samples a pixel; the lighter
    // ones at 640x360 and 320x180, one sample a pixel.
    constexpr int W = 640, H = 360;
    SlowPreview slow(W, H);
    PreviewController& played = slow.preview;
    ASSERT_TRUE(fakes::finishedNow(played.load(file))) << played.error().value_or("");
    const auto lightest = [&] {
        return played.frames().lastOutput() && played.frames().lastOutput()->width() < uint32_t(W);
    };
    slow.playUntil(lightest, 1800);
    ASSERT_TRUE(lightest()) << "playing drew on the lighter renderers";
    if (device_memory::resident_mb() == 0) GTEST_SKIP() << "device memory is read on the software renderer";
    // Playing on the lighter ones, the full renderer has let go of its own:
    // four samples of colour, depth, occlusion points, linear scene and front titles.
    const uint64_t drawn = played.frames().framesRendered();
    slow.playUntil([&] { return played.frames().framesRendered() >= drawn + 2; }, 600);
    ASSERT_TRUE(lightest());
    EXPECT_LT(heldAfterLastFrame(*slow.services->current), 0.25 * 80.0 * W * H / (1 << 20))
        << "the full renderer holds its frames' memory while playing draws on the lighter ones";
    slow.pauseAt(1.25);
    ASSERT_TRUE(slow.draws->idle());
    ASSERT_EQ(played.error(), std::nullopt);
    ASSERT_EQ(slow.services->lighters.size(), 2u);
    // Depth, linear scene and front titles (their occlusion points are never
    // drawn): 20 bytes a pixel.
    const double lighterTargets[] = {20.0 * W * H / (1 << 20), 20.0 * W * H / 4 / (1 << 20)};
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_LT(heldAfterLastFrame(*slow.services->lighters[i]), 0.25 * lighterTargets[i])
            << "lighter renderer " << i << " holds its frames' memory while the window stands still";
    }
    // The full renderer drew the still frame: it holds what it drew with,
    // its colour and depth at four samples at least.
    EXPECT_GT(heldAfterLastFrame(*slow.services->current), 48.0 * W * H / (1 << 20));
}
