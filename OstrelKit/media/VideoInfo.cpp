#include "OstrelKit/media/VideoInfo.h"

#include <cmath>
#include <cstring>
#include <numbers>

#include "OstrelKit/media/FFmpeg.h"

namespace ostrel {

namespace {
double fixed16(int32_t v) { return double(v) / 65536.0; }
}  // namespace

VideoInfo VideoInfo::make(NaturalSize size, const DisplayMatrix& m, double duration) {
    const double a = fixed16(m[0]), b = fixed16(m[1]), c = fixed16(m[3]), d = fixed16(m[4]);
    // The size turned as a size: no translation.
    const double w = a * size.width + c * size.height;
    const double h = b * size.width + d * size.height;
    VideoInfo info;
    // A track of no size has no shape: the aspect stays 0, the unknown one.
    const float aspect = float(std::fabs(w / h));
    info.displayAspect = std::isfinite(aspect) ? aspect : 0;
    const double degrees = std::atan2(b, a) * 180 / std::numbers::pi;
    const long turns = std::lround(degrees / 90);  // halves away from zero
    info.quarterTurns = uint32_t(((turns % 4) + 4) % 4);
    info.duration = std::isfinite(duration) ? duration : 0;
    return info;
}

VideoInfo VideoInfo::load(const AVStream& stream, double fileDuration) {
    return make(naturalSize(stream), displayMatrix(stream), streamDuration(stream, fileDuration));
}

NaturalSize naturalSize(const AVStream& stream) {
    NaturalSize size{double(stream.codecpar->width), double(stream.codecpar->height)};
    AVRational sar = stream.sample_aspect_ratio;
    if (sar.num <= 0 || sar.den <= 0) sar = stream.codecpar->sample_aspect_ratio;
    if (sar.num > 0 && sar.den > 0) size.width *= av_q2d(sar);
    return size;
}

DisplayMatrix displayMatrix(const AVStream& stream) {
    size_t size = 0;
    const uint8_t* data = av_stream_get_side_data(&stream, AV_PKT_DATA_DISPLAYMATRIX, &size);
    DisplayMatrix m = kIdentityMatrix;
    if (data && size >= sizeof m) std::memcpy(m.data(), data, sizeof m);
    return m;
}

double streamDuration(const AVStream& stream, double fileDuration) {
    if (stream.duration != AV_NOPTS_VALUE && stream.duration > 0)
        return av::seconds(stream.duration, stream.time_base);
    return fileDuration;
}

}  // namespace ostrel
