#include "OstrelKit/media/MediaInput.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "OstrelKit/media/FootageAsset.h"
#include "OstrelKit/media/JoinedFrameSource.h"
#include "OstrelKit/media/PictureDecoder.h"
#include "OstrelKit/media/PictureScaling.h"
#include "OstrelKit/media/PlanPlayer.h"
#include "OstrelKit/platform/FileTypes.h"

namespace ostrel {

namespace {

constexpr int kPosterEdge = 192;
constexpr double kLastFrameWindow = 1.0 / 30;

// Frames of the media by its (edited) time, from a reader of its own.
FramesByTime framesOf(const MediaInput& media, av::Reading reading = av::Reading::stream, int longestSide = 0,
                      std::shared_ptr<SurfacePool> into = nullptr) {
    if (media.edits) {
        auto player = std::make_shared<PlanPlayer>(*media.asset, *media.edits, reading, longestSide, std::move(into));
        return [player](double t) { return player->frameAt(t); };
    }
    auto source = std::make_shared<JoinedFrameSource>(*media.asset, reading, longestSide, std::move(into));
    return [source](double t) { return source->frameAt(t); };
}

// Whether the frames' own times are the media's clock: one movie played
// whole, uncut.
bool keepsFileClock(const MediaInput& media) {
    if (media.edits) return false;
    const auto& v = media.asset->video;
    return v.size() == 1 && !v[0].still && v[0].at == 0 && v[0].sourceIn == 0;
}

Result<std::shared_ptr<const VideoFrame>, ExportError> makePoster(const MediaInput& media) {
    auto frame = framesOf(media)(std::min(media.duration * 0.3, 1.0));
    if (!frame) return fail(frame.error());
    auto upright = turnedCounterclockwise(std::move(*frame), (4 - media.quarterTurns % 4) % 4);
    return scaledToFit(std::move(upright), kPosterEdge, kPosterEdge);
}

}  // namespace

Result<MediaInput, ExportError> MediaInput::load(const std::filesystem::path& file, double stillDuration,
                                                 const std::optional<EditList>& edits) {
    return load(Footage::single(file, 0), stillDuration, edits);
}

Result<MediaInput, ExportError> MediaInput::load(const Footage& footage, double stillDuration,
                                                 const std::optional<EditList>& edits) {
    MediaInput media;
    if (footage.clips.size() == 1 && isImage(footage.clips[0].url)) {
        auto picture = loadImage(footage.clips[0].url);
        if (!picture) return fail(picture.error());
        media.kind = Kind::still;
        media.picture = *picture;
        media.displayAspect = float((*picture)->width()) / float((*picture)->height());
        media.quarterTurns = 0;
        media.duration = stillDuration;
        media.poster = *picture;
        return media;
    }
    auto joined = ostrel::asset(footage);
    if (!joined) return fail(joined.error());
    if (joined->video.empty()) return fail(ExportError::noVideoTrack());
    media.kind = Kind::video;
    media.asset = std::make_shared<const JoinedAsset>(std::move(*joined));
    media.edits = edits;
    const VideoInfo info = media.asset->videoInfo();
    media.displayAspect = info.displayAspect;
    media.quarterTurns = info.quarterTurns;
    media.duration = edits ? edits->duration() : info.duration;
    auto poster = makePoster(media);
    if (!poster) return fail(poster.error());
    media.poster = std::move(*poster);
    return media;
}

Result<MediaInput, ExportError> MediaInput::recut(const std::optional<EditList>& edits) const {
    if (isStill()) return *this;
    MediaInput media = *this;
    media.edits = edits;
    media.duration = edits ? edits->duration() : asset->videoInfo().duration;
    auto poster = makePoster(media);
    if (!poster) return fail(poster.error());
    media.poster = std::move(*poster);
    return media;
}

bool MediaInput::isImage(const std::filesystem::path& file) { return FileTypes::isPicture(file); }

Result<std::shared_ptr<const VideoFrame>, ExportError> MediaInput::loadImage(const std::filesystem::path& file) {
    return PictureDecoder::decode(file);
}

std::string MediaInput::deviceName() const {
    const double a = displayAspect;
    const double r = std::fmax(a, 1 / a);  // not a number or 0: a phone
    return r < 1.7 ? "Tablet" : "Phone";
}

NaturalSize MediaInput::pixelSize() const {
    if (isStill()) return picture ? NaturalSize{double(picture->width()), double(picture->height())} : NaturalSize{};
    const DisplayMatrix& m = asset->transform;
    const double a = m[0] / 65536.0, b = m[1] / 65536.0, c = m[3] / 65536.0, d = m[4] / 65536.0;
    const NaturalSize s = asset->size;
    return {std::fabs(a * s.width + c * s.height), std::fabs(b * s.width + d * s.height)};
}

Result<std::unique_ptr<FrameSource>, ExportError> MediaInput::makeSource(double start, double seconds,
                                                                         std::shared_ptr<SurfacePool> pool,
                                                                         av::Reading reading, int longestSide,
                                                                         Fill fill) const {
    if (!pool) pool = std::make_shared<SurfacePool>();
    const auto frames = [&] { return framesOf(*this, reading, longestSide, fill == Fill::converted ? pool : nullptr); };
    if (isStill()) {
        auto buffer = picture ? makeSurface(*picture, pool.get()) : nullptr;
        if (!buffer) return fail(ExportError::pixelBuffer("cannot upload still"));
        return std::unique_ptr<FrameSource>(new StillFrameSource(std::move(buffer)));
    }
    if (start >= duration - kLastFrameWindow) {
        // The last frame is wanted: read the last second to its end.
        auto tail = VideoFrameSource::open(frames(), std::max(duration - 1, 0.0), 1, keepsFileClock(*this), pool);
        if (!tail) return fail(tail.error());
        auto last = (*tail)->frame(std::numeric_limits<double>::max());
        (*tail)->finish();
        if (!last) return fail(last.error());
        return std::unique_ptr<FrameSource>(new StillFrameSource(std::move(*last)));
    }
    auto source = VideoFrameSource::open(frames(), start, seconds, keepsFileClock(*this), std::move(pool));
    if (!source) return fail(source.error());
    return std::unique_ptr<FrameSource>(std::move(*source));
}

std::shared_ptr<Surface> makeSurface(const VideoFrame& picture, SurfacePool* pool) {
    if (pool) return pool->copy(picture);
    SurfacePool own;
    return own.copy(picture);
}

}  // namespace ostrel
