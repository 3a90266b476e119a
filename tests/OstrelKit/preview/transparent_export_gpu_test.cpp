// A transparent export seen over white looks as the preview's frame does
// over white: the PNG and the ProRes 4444 movie store straight colour, the
// engine hands premultiplied colour, and the writers divide it out.
#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include "OstrelKit/export/Exporter.h"
#include "OstrelKit/media/FFmpeg.h"
#include "OstrelKit/preview/Preview.h"
#include "OstrelKit/preview/SystemServices.h"
#include "support/GuiApp.h"
#include "support/MediaFixtures.h"
#include "support/PreviewFakes.h"

using namespace ostrel;

namespace {

constexpr int kExportWidth = 1920;
constexpr int kExportHeight = 1080;
constexpr double kAt = 2.0;  // the title stands still by then

// Straight RGBA in 0...1, one value a channel, rows from the top.
using Straight = std::function<std::array<double, 4>(int x, int y)>;

double overWhite(const std::array<double, 4>& p, int c) { return p[size_t(c)] * p[3] + (1 - p[3]); }

Straight straightOf(const QImage& picture) {
    auto image = std::make_shared<QImage>(picture.convertToFormat(QImage::Format_RGBA64));
    return [image](int x, int y) {
        const QRgba64 p = reinterpret_cast<const QRgba64*>(image->constScanLine(y))[x];
        return std::array<double, 4>{p.red() / 65535.0, p.green() / 65535.0, p.blue() / 65535.0, p.alpha() / 65535.0};
    };
}

// Frame `index` of the movie's video track as straight 16-bit RGBA.
Straight movieFrame(const std::filesystem::path& file, int index) {
    auto in = av::openInput(file);
    if (!in.ok()) return {};
    const int v = av::firstStream(**in, AVMEDIA_TYPE_VIDEO);
    auto codec = av::openDecoder(*(*in)->streams[v], file, 1);
    if (!codec.ok()) return {};
    av::PacketPtr packet(av_packet_alloc());
    av::FramePtr frame(av_frame_alloc());
    bool draining = false;
    for (int i = 0; i <= index; ++i)
        if (av::decodeNext(**in, v, **codec, *packet, *frame, draining) != av::Decoded::frame) return {};
    av::ScalePtr scale(sws_getContext(frame->width, frame->height, AVPixelFormat(frame->format), frame->width,
                                      frame->height, AV_PIX_FMT_RGBA64LE, SWS_POINT, nullptr, nullptr, nullptr));
    if (!scale) return {};
    sws_setColorspaceDetails(scale.get(), sws_getCoefficients(SWS_CS_ITU709), 0, sws_getCoefficients(SWS_CS_DEFAULT), 1,
                             0, 1 << 16, 1 << 16);
    const int w = frame->width;
    auto rgba = std::make_shared<std::vector<uint16_t>>(size_t(w) * size_t(frame->height) * 4);
    uint8_t* dst[1] = {reinterpret_cast<uint8_t*>(rgba->data())};
    const int stride[1] = {w * 8};
    sws_scale(scale.get(), frame->data, frame->linesize, 0, frame->height, dst, stride);
    return [rgba, w](int x, int y) {
        const uint16_t* p = rgba->data() + (size_t(y) * size_t(w) + size_t(x)) * 4;
        return std::array<double, 4>{p[0] / 65535.0, p[1] / 65535.0, p[2] / 65535.0, p[3] / 65535.0};
    };
}

// Differences in 1/255 after both are laid over white.
struct Comparison {
    double worst = 0;        // where the preview's pixel is not opaque: alpha decides the colour
    double worstOpaque = 0;  // where it is: only the file's own coding loss
    int64_t partial = 0;     // pixels of the preview neither clear nor opaque
};

Comparison compareOverWhite(const Straight& shown, const Straight& file) {
    Comparison out;
    for (int y = 0; y < kExportHeight; ++y)
        for (int x = 0; x < kExportWidth; ++x) {
            const auto a = shown(x, y), b = file(x, y);
            if (a[3] > 0.02 && a[3] < 0.98) ++out.partial;
            const bool opaque = a[3] >= 0.98;
            for (int c = 0; c < 3; ++c) {
                const double d = 255 * std::abs(overWhite(a, c) - overWhite(b, c));
                (opaque ? out.worstOpaque : out.worst) = std::max(opaque ? out.worstOpaque : out.worst, d);
            }
        }
    return out;
}

}  // namespace

TEST(TransparentExport, PngAndProResOverWhiteMatchThePreviewOverWhite) {
    ensureGuiApplication();
    av_log_set_level(AV_LOG_ERROR);
    fixtures::MediaFolder folder;
    const auto shot = folder / "shot.png";
    ASSERT_EQ(fixtures::writePicture(shot, 64, 128, 7), "");

    ExportOptions options;
    options.preset = OutputPreset::hd1080;
    options.aspect = OutputAspect::landscape;
    options.motion = MotionPreset::static_;
    options.style.motionBlur = 0;
    options.cards.intro = false;
    options.cards.outro = false;
    options.background = BackgroundChoice::Transparent{};
    Title title;  // white text with a soft shadow: many half-covered pixels
    title.text = "Settings Privacy";
    title.start = 0;
    title.duration = 10;
    title.y = 0.5f;
    options.titles = {title};

    auto clock = std::make_shared<fakes::VirtualScheduler>(1000);
    auto services = std::make_shared<SystemPreviewServices>([] { return std::make_unique<NullAudioOutput>(); }, clock,
                                                            std::make_shared<InlineWorkers>());
    PreviewController preview(kExportWidth, kExportHeight, services);
    ASSERT_TRUE(fakes::finishedNow(preview.load(shot))) << preview.error().value_or("");
    preview.playback().pause();
    preview.pushes().setMotion(options.motion);
    preview.pushes().setStyle(options.style);
    preview.pushes().setBackground(options.background);
    preview.pushes().setTitles(options.titles, options.cards);
    preview.playback().seek(kAt);
    clock->settle();  // the paused frame arrives and renders
    ASSERT_EQ(preview.error(), std::nullopt);
    const QImage frame = preview.frames().lastFrameImage();
    ASSERT_EQ(frame.width(), kExportWidth);
    const Straight shown = straightOf(frame);
    const double t = preview.timeline().outputTime(kAt);

    options.stillTime = t;
    Exporter pngExporter;
    const auto png = folder / "still.png";
    auto still = pngExporter.exportInput(shot, png, options);
    ASSERT_TRUE(still.ok()) << still.error().description();
    const QImage written(QString::fromStdString(png.string()));
    ASSERT_EQ(written.width(), kExportWidth);
    const auto pngResult = compareOverWhite(shown, straightOf(written));
    EXPECT_GT(pngResult.partial, 2000);
    EXPECT_LE(std::max(pngResult.worst, pngResult.worstOpaque), 2.0) << "PNG";

    options.codec = OutputCodec::prores4444;
    options.fps = 1;
    options.maxSeconds = t + 1.5;  // frames at 0, 1, ..., t, t + 1
    Exporter movieExporter;
    const auto mov = folder / "clip.mov";
    auto movie = movieExporter.exportInput(shot, mov, options);
    ASSERT_TRUE(movie.ok()) << movie.error().description();
    const Straight decoded = movieFrame(mov, int(std::lround(t)));
    ASSERT_TRUE(decoded);
    const auto movieResult = compareOverWhite(shown, decoded);
    EXPECT_LE(movieResult.worst, 2.0) << "ProRes 4444";
    // ProRes is lossy: a few opaque pixels at sharp edges stray a little further.
    EXPECT_LE(movieResult.worstOpaque, 4.0) << "ProRes 4444";
}
