// How large an export will be: the file-size estimate the export sheet and
// the destination cards show before anything is rendered, worked out as the
// writers will write: a movie at the bit rate its encoder is asked for, a
// GIF at the width it ends at under its size limit.
#include <algorithm>
#include <cmath>

#include "NimbaloApp/editing/exports/ExportPresets.h"
#include "NimbaloApp/editing/exports/ExportWork.h"
#include "NimbaloApp/editing/exports/Exports.h"
#include "NimbaloApp/model/AppModel.h"
#include "OstrelKit/export/MovieWriter.h"
#include "OstrelKit/export/PictureWriters.h"

namespace nimbalo {

namespace {

// A dithered frame of a rendered scene, compressed: measured over the presets'
// exports of screen recordings (0.41 for a calculator's take at 800 x 450).
constexpr double kGifBytesPerPixel = 0.41;
// A 4K still of a rendered scene: 4.47 MB measured.
constexpr double kPngBytesPerPixel = 0.54;
// ProRes takes no bit rate; about what it writes for a rendered scene.
constexpr double kProResBitsPerPixel = 3.7;
// What a frame costs whatever its size (decoding the recording, setting up
// its passes), in pixels' worth: a GIF pass's CPU time was measured at
// 1.05 s a frame at 800 x 450 and 0.28 s at 336 x 190, a line through both
// meeting zero pixels at 0.12 s a frame.
constexpr double kFrameCostPixels = 45800;

struct GifGuess {
    double bytes = 0;
    int64_t width = 0;
};

// Each pass as the GIF writer makes it: the next, narrower one while the last
// is over the limit, four at most, none below 320.
GifGuess gifGuess(const ostrel::ExportOptions& o, double seconds, double* work = nullptr) {
    const ostrel::GifPlan plan = ostrel::gifPlan(o);
    const double frames = std::floor(double(plan.fps) * seconds + 1e-9);
    GifGuess g{0, plan.firstWidth};
    for (int attempt = 0; attempt < 4; ++attempt) {
        const double pixels = double(g.width) * double(ostrel::gifHeight(plan, g.width));
        // Every pass draws every frame again at its width.
        if (work) *work += frames * (pixels + kFrameCostPixels);
        g.bytes = frames * pixels * kGifBytesPerPixel;
        if (double(std::max<int64_t>(o.gifMaxBytes, 0)) >= g.bytes || g.width <= 320 || attempt == 3) break;
        g.width = ostrel::nextGifWidth(g.width);
    }
    return g;
}

double bytesOf(const ostrel::ExportOptions& o, double seconds) {
    const ostrel::PixelSize size = ostrel::size(o.aspect, o.preset);
    switch (o.kind.value_or(ostrel::OutputKind::mp4)) {
    case ostrel::OutputKind::mp4: {
        const double pixels = double(size.width * size.height * o.fps);
        const double bitsPerSecond = o.codec == ostrel::OutputCodec::prores4444
                                         ? kProResBitsPerPixel * pixels
                                         : double(ostrel::movieBitRate(o.codec, size, o.fps, o.scene.has_value()));
        return seconds * bitsPerSecond / 8;
    }
    case ostrel::OutputKind::gif: return gifGuess(o, seconds).bytes;
    case ostrel::OutputKind::png: return double(size.width * size.height) * kPngBytesPerPixel;
    }
    return 0;
}

}  // namespace

double ExportWork::of(const ostrel::ExportOptions& o, const std::filesystem::path& url, double seconds) {
    const ostrel::PixelSize size = ostrel::size(o.aspect, o.preset);
    const double pixels = double(size.width) * double(size.height);
    switch (o.kindFor(url)) {
    case ostrel::OutputKind::mp4:
        return std::floor(std::max(seconds, 0.0) * double(std::max<int64_t>(o.fps, 1)) + 1e-9) *
               (pixels + kFrameCostPixels);
    case ostrel::OutputKind::gif: {
        double work = 0;
        gifGuess(o, std::max(seconds, 0.0), &work);
        return work;
    }
    case ostrel::OutputKind::png: return pixels + kFrameCostPixels;
    }
    return 0;
}

double Exports::estimatedBytes() const {
    return bytesOf(baseOptions(), model_.query().cardTiming().total());
}

double Exports::estimatedBytes(const ExportPresetSpec& destination) const {
    return bytesOf(destinationOptions(destination), model_.query().cardTiming().total());
}

int64_t Exports::estimatedGifWidth(const ExportPresetSpec& destination) const {
    return gifGuess(destinationOptions(destination), model_.query().cardTiming().total()).width;
}

}  // namespace nimbalo
