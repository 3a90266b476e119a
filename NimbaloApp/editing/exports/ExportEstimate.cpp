// How large an export will be: the file-size estimate the export sheet and
// the destination cards show before anything is rendered.
#include <algorithm>
#include <cmath>

#include "NimbaloApp/editing/exports/ExportPresets.h"
#include "NimbaloApp/editing/exports/Exports.h"
#include "NimbaloApp/model/AppModel.h"

namespace nimbalo {

namespace {

constexpr double kGifBytesPerPixel = 0.18;
constexpr double kLargestGif = 15'000'000;
constexpr double kPngBytesPerPixel = 1.2;
constexpr double kDestinationGifFps = 20;

double bitsPerPixel(ostrel::OutputCodec codec) {
    switch (codec) {
    case ostrel::OutputCodec::hevc: return 0.08;
    case ostrel::OutputCodec::h264: return 0.14;
    case ostrel::OutputCodec::prores4444: return 3.7;
    }
    return 0.14;
}

double movieBytes(double seconds, ostrel::OutputCodec codec, ostrel::PixelSize size, int64_t fps) {
    const double pixels = double(size.width * size.height * fps);
    return seconds * (bitsPerPixel(codec) * pixels) * 0.125;
}

}  // namespace

double Exports::estimatedBytes() const {
    const ostrel::PixelSize size = outputSize();
    const double t = model_.preview().cardTiming().total();
    switch (outputKind()) {
    case ostrel::OutputKind::mp4: {
        // An App Store shape exports H.264 at 30 frames whatever the pickers still show.
        const ostrel::ExportOptions o = baseOptions();
        return movieBytes(t, o.codec, size, o.fps);
    }
    case ostrel::OutputKind::gif:
        return std::min(t * double(size.width * size.height * gifFPS()) * kGifBytesPerPixel, kLargestGif);
    case ostrel::OutputKind::png: return double(size.width * size.height) * kPngBytesPerPixel;
    }
    return 0;
}

double Exports::estimatedBytes(const ExportPresetSpec& destination) const {
    const ostrel::PixelSize size = ostrel::size(destination.aspect, destination.quality);
    const double t = model_.preview().cardTiming().total();
    switch (destination.kind) {
    case ostrel::OutputKind::mp4: return movieBytes(t, destination.codec, size, destination.fps);
    case ostrel::OutputKind::gif: {
        const double w = double(size.width);
        const double h = double(size.height);
        const double m = double(std::min(ostrel::size(destination.aspect, ostrel::OutputPreset::hd1080).width,
                                         destination.gifWidth));
        return std::min(t * ((h * m / w) * m * kDestinationGifFps) * kGifBytesPerPixel, kLargestGif);
    }
    case ostrel::OutputKind::png: return double(size.width * size.height) * kPngBytesPerPixel;
    }
    return 0;
}

}  // namespace nimbalo
