// The export's pictures held to stored reference frames drawn by the renderer
// as it stood before the speed changes: a renderer may change a picture only
// where no one can see it. Each frame keeps PSNR >= 48 dB, no channel of any
// pixel off by more than 8 levels, and at most 0.05 % of its pixels off by
// more than 2.
//
// The set: every built-in device kind at the default look, the default device
// at the six other built-in looks, each at rest and in the opening move (the
// camera and device moving, motion blur on), at 320x180; and three of them at
// 1920x1080, the device's part of the frame. The references are lossless PNGs under
// fixtures/reference_frames. TREVANTA_WRITE_REFERENCE_FRAMES=1 writes them
// instead of comparing: only ever from a tree whose pictures are the ones to
// keep.
#include <gtest/gtest.h>

#include <QImage>
#include <QRect>
#include <QString>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>
#include <utility>
#include <string>
#include <vector>

#include "NimbaloApp/model/Look.h"
#include "OstrelKit/export/ExportJob.h"
#include "OstrelKit/export/Exporter.h"
#include "OstrelKit/media/SurfacePool.h"
#include "OstrelKit/records/MotionPresetInfo.h"
#include "support/GuiApp.h"
#include "support/MediaFixtures.h"

namespace reference_frames_test {

using namespace ostrel;

struct FrameCase {
    std::string name;
    DeviceSize kind = DeviceSize::pro;
    std::string look = "Studio";
    double t = 4.5;  // output seconds
    int width = 320;
    int height = 180;
    // The part of the frame kept and compared (x, y, width, height); empty:
    // the whole frame. 1080p frames keep the device's part, so that the
    // stored pictures stay small.
    QRect part;
};

void PrintTo(const FrameCase& c, std::ostream* os) { *os << c.name; }

// How far a frame lies from its reference.
struct FrameDistance {
    double psnr = 0;       // over every colour and alpha sample; infinite when equal
    int largest = 0;       // levels, any channel
    double overTwo = 0;    // share of pixels with a channel off by more than 2
};

FrameDistance distanceBetween(const QImage& a, const QImage& b) {
    FrameDistance d;
    double squares = 0;
    int64_t overTwo = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* p = reinterpret_cast<const uint8_t*>(a.constScanLine(y));
        const auto* q = reinterpret_cast<const uint8_t*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            int most = 0;
            for (int c = 0; c < 4; ++c) {
                const int diff = std::abs(int(p[4 * x + c]) - int(q[4 * x + c]));
                squares += double(diff) * diff;
                most = std::max(most, diff);
            }
            d.largest = std::max(d.largest, most);
            if (most > 2) ++overTwo;
        }
    }
    const double pixels = double(a.width()) * a.height();
    const double mse = squares / (pixels * 4);
    d.psnr = mse == 0 ? INFINITY : 10 * std::log10(255.0 * 255.0 / mse);
    d.overTwo = double(overTwo) / pixels;
    return d;
}

const nimbalo::Look& builtInLook(const std::string& name) {
    for (const auto& l : nimbalo::Look::all())
        if (l.name == name) return l;
    ADD_FAILURE() << "no built-in look " << name;
    return nimbalo::Look::all().front();
}

// The export's options for the look on the device, as applying the look to a
// new project makes them.
ExportOptions optionsFor(const FrameCase& c) {
    ExportOptions o;
    const nimbalo::Look& look = builtInLook(c.look);
    o.style = look.style(defaultStyle());
    o.style.deviceSize = c.kind;
    switch (look.background) {
    case BackgroundMode::gradient:
        o.background = BackgroundChoice::Gradient{look.colors->first, look.colors->second};
        break;
    case BackgroundMode::solid: o.background = BackgroundChoice::Solid{look.colors->first}; break;
    default: o.background = BackgroundChoice::Auto{}; break;
    }
    return o;
}

// A phone recording with detail across its screen: bands, a grid and a
// colour that changes frame to frame.
const std::filesystem::path& recording() {
    static fixtures::MediaFolder* folder = new fixtures::MediaFolder;  // kept for the run
    static const std::filesystem::path file = [] {
        const auto path = *folder / "recording.mov";
        fixtures::MovieSpec spec;
        spec.width = 180;
        spec.height = 392;
        spec.fps = 30;
        spec.frames = 180;
        spec.keyInterval = 30;
        spec.paint = [](int i, uint8_t* rgb, int stride) {
            for (int y = 0; y < 392; ++y)
                for (int x = 0; x < 180; ++x) {
                    uint8_t* px = rgb + y * stride + 3 * x;
                    const bool line = x % 30 < 2 || y % 40 < 2;
                    px[0] = line ? 250 : uint8_t(40 + y * 200 / 392);
                    px[1] = line ? 250 : uint8_t(x * 255 / 180);
                    px[2] = line ? 250 : uint8_t(90 + i);
                }
        };
        EXPECT_EQ(fixtures::writeMovie(path, spec), "");
        return path;
    }();
    return file;
}

// The frame the export draws of the case, as 8-bit BGRA (premultiplied, as
// the renderer writes it), in a picture that keeps those bytes.
QImage exportedFrame(const FrameCase& c, std::string& failure) {
    const ExportOptions options = optionsFor(c);
    auto scene = Exporter::load(Footage{{FootageClip{recording(), 0, 0}}}, options);
    if (!scene.ok()) {
        failure = scene.error().description();
        return {};
    }
    ExportJob job;
    job.scene = std::move(*scene);
    job.options = options;
    auto renderer = job.renderer(uint32_t(c.width), uint32_t(c.height), false);
    auto source = job.mainSource();
    if (!source.ok()) {
        failure = source.error().description();
        return {};
    }
    auto input = (*source)->frame(job.videoTime(c.t));
    if (!input.ok()) {
        failure = input.error().description();
        return {};
    }
    SurfacePool pool(Surface::BGRA, SurfacePool::kMinimumKept);
    auto output = pool.take(uint32_t(c.width), uint32_t(c.height));
    auto drawn = job.draw(*renderer, c.t, 1.0 / 30, *input, {}, *output);
    (*source)->finish();
    if (!drawn.ok()) {
        failure = drawn.error().description();
        return {};
    }
    const QImage view(reinterpret_cast<const uchar*>(output->base()), int(output->width()), int(output->height()),
                      qsizetype(output->bytesPerRow()), QImage::Format_ARGB32);
    return c.part.isEmpty() ? view.copy() : view.copy(c.part);
}

std::filesystem::path referenceFile(const FrameCase& c) {
    const char* root = std::getenv("KESTRUNE_TEST_FIXTURES");
    return std::filesystem::path(root ? root : "") / "reference_frames" / (c.name + ".png");
}

bool writingReferences() {
    const char* v = std::getenv("TREVANTA_WRITE_REFERENCE_FRAMES");
    return v && std::string(v) == "1";
}

class ReferenceFrames : public ::testing::TestWithParam<FrameCase> {};

TEST_P(ReferenceFrames, StayWithinTheBoundOfTheStoredFrames) {
    ensureGuiApplication();
    const FrameCase& c = GetParam();
    std::string failure;
    const QImage frame = exportedFrame(c, failure);
    ASSERT_FALSE(frame.isNull()) << failure;
    const auto file = referenceFile(c);
    if (writingReferences()) {
        std::filesystem::create_directories(file.parent_path());
        // Opaque frames are stored without their alpha, which reads back as 255.
        bool opaque = true;
        for (int y = 0; y < frame.height() && opaque; ++y)
            for (int x = 0; x < frame.width() && opaque; ++x) opaque = qAlpha(frame.pixel(x, y)) == 255;
        const QImage stored = opaque ? frame.convertToFormat(QImage::Format_RGB32) : frame;
        ASSERT_TRUE(stored.save(QString::fromStdString(file.string()), "PNG", 0)) << file;
        GTEST_SKIP() << "wrote " << file;
    }
    const QImage reference = QImage(QString::fromStdString(file.string())).convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(reference.isNull()) << "no reference frame " << file;
    ASSERT_EQ(reference.size(), frame.size());
    const FrameDistance d = distanceBetween(frame, reference);
    EXPECT_GE(d.psnr, 48.0);
    EXPECT_LE(d.largest, 8);
    EXPECT_LE(d.overTwo, 0.0005);
    std::printf("%s: PSNR %.1f dB, largest %d, %.4f %% of pixels off by more than 2\n", c.name.c_str(), d.psnr,
                d.largest, 100 * d.overTwo);
}

FrameCase at(std::string name, DeviceSize kind, std::string look, double t) {
    return {std::move(name), kind, std::move(look), t, 320, 180, QRect()};
}

FrameCase at1080p(std::string name, DeviceSize kind, std::string look, double t) {
    return {std::move(name), kind, std::move(look), t, 1920, 1080, QRect(560, 60, 800, 960)};
}

constexpr double kRest = 4.5;   // after the opening: the device swaying slowly
constexpr double kMoving = 0.9;  // the opening move, sub-frames apart

std::vector<FrameCase> frameCases() {
    std::vector<FrameCase> out;
    const std::vector<std::pair<std::string, DeviceSize>> kinds = {
        {"pro", DeviceSize::pro},         {"pro_max", DeviceSize::proMax},     {"android", DeviceSize::android},
        {"pixel_xl", DeviceSize::pixelXl}, {"galaxy", DeviceSize::galaxy},     {"laptop", DeviceSize::laptop},
        {"duo", DeviceSize::duo},         {"watch", DeviceSize::watch},        {"watch_ultra", DeviceSize::watchUltra},
        {"monitor", DeviceSize::monitor}, {"monitor_xdr", DeviceSize::monitorXdr},
    };
    for (const auto& [name, kind] : kinds) {
        out.push_back(at(name + "_studio_rest", kind, "Studio", kRest));
        out.push_back(at(name + "_studio_moving", kind, "Studio", kMoving));
    }
    for (const std::string look : {"Daylight", "Dramatic", "Floating", "Mirror", "Mockup", "Stage"}) {
        std::string lower = look;
        lower[0] = char(std::tolower(lower[0]));
        out.push_back(at("pro_" + lower + "_rest", DeviceSize::pro, look, kRest));
        out.push_back(at("pro_" + lower + "_moving", DeviceSize::pro, look, kMoving));
    }
    out.push_back(at1080p("pro_studio_rest_1080p", DeviceSize::pro, "Studio", kRest));
    out.push_back(at1080p("pro_studio_moving_1080p", DeviceSize::pro, "Studio", kMoving));
    out.push_back(at1080p("laptop_mirror_rest_1080p", DeviceSize::laptop, "Mirror", kRest));
    return out;
}

INSTANTIATE_TEST_SUITE_P(Export, ReferenceFrames, ::testing::ValuesIn(frameCases()),
                         [](const ::testing::TestParamInfo<FrameCase>& info) { return info.param.name; });

}  // namespace reference_frames_test
