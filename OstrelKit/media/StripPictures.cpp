#include "OstrelKit/media/StripPictures.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <utility>

#include "base/Time.h"
#include "OstrelKit/media/FFmpeg.h"
#include "OstrelKit/media/JoinedFrameSource.h"
#include "OstrelKit/media/PictureScaling.h"
#include "OstrelKit/media/PlanPlayer.h"

namespace ostrel {

namespace {

using base::kTimeTolerance;

// Movie files kept open at once: a strip walks its footage in order.
constexpr size_t kOpenStripReaders = 2;

// The size a picture of w x h takes within the box, its shape kept and
// never enlarged, rounded as scaledToFit rounds.
std::pair<int, int> fittedSize(int w, int h, int maxWidth, int maxHeight) {
    const double s = std::min({double(maxWidth) / w, double(maxHeight) / h, 1.0});
    return {std::max(1, int(std::lround(w * s))), std::max(1, int(std::lround(h * s)))};
}

void noteConverted(const VideoFrame& picture, StripStats& stats) {
    stats.largestWidth = std::max(stats.largestWidth, picture.width());
    stats.largestHeight = std::max(stats.largestHeight, picture.height());
}

// One movie file's small pictures. Each asks for the stretch [from, at] of
// the file's own time: a key frame in it is decoded alone (its packet the
// decoder's only one), else the frame showing at `at` is decoded forward
// from the key frame before it, or from where the last one left off when no
// key frame lies between. Frames leave the decoder converted straight to
// their shown size.
class StripReader {
public:
    static Result<std::unique_ptr<StripReader>, ExportError> open(const std::filesystem::path& file, int maxWidth,
                                                                  int maxHeight);

    Result<std::shared_ptr<const VideoFrame>, ExportError> picture(double from, double at, StripStats& stats);
    double start() const { return start_; }  // the time of the file's first frame

private:
    StripReader() = default;
    ExportError decodeError() const { return ExportError::reader("cannot decode " + av::fileName(file_)); }
    std::optional<double> keyFrameAt(double time) const;
    Result<Ok, ExportError> seekTo(double time);
    // The key frame at `time`, none when the decoder gives no frame for it.
    Result<std::optional<double>, ExportError> decodeKeyFrame(double time, StripStats& stats);
    Result<Ok, ExportError> advanceTo(double time, StripStats& stats);
    Result<bool, ExportError> decodeInto(AVFrame& frame, StripStats& stats);  // false at the end
    double timeOf(const AVFrame& frame) const;
    Result<std::shared_ptr<const VideoFrame>, ExportError> shown(const AVFrame& frame, StripStats& stats);

    std::filesystem::path file_;
    av::InputPtr input_;
    av::CodecPtr codec_;
    av::PacketPtr packet_;
    av::FramePtr current_;  // the frame showing at the time asked last
    av::FramePtr next_;     // decoded ahead of it
    int stream_ = -1;
    AVRational base_{1, 1};
    double frameStep_ = 1.0 / 30;  // to date frames that carry no timestamp
    double reorder_ = 0;           // how much earlier a frame may be decoded than shown
    double start_ = 0;
    int width_ = 0, height_ = 0;  // stored picture size
    int maxWidth_ = 0, maxHeight_ = 0;
    bool positioned_ = false;  // decoding runs forward from a seek of its own
    bool hasCurrent_ = false, hasNext_ = false, draining_ = false, ended_ = false;
    double currentTime_ = 0, nextTime_ = 0;
    BgraConverter converter_;
};

Result<std::unique_ptr<StripReader>, ExportError> StripReader::open(const std::filesystem::path& file, int maxWidth,
                                                                    int maxHeight) {
    auto input = av::openInput(file);
    if (!input) return fail(input.error());
    const int stream = av::firstStream(**input, AVMEDIA_TYPE_VIDEO);
    if (stream < 0) return fail(ExportError::noVideoTrack());
    AVStream& st = *(*input)->streams[stream];
    const AVCodecParameters& par = *st.codecpar;
    const auto refused = [&] { return fail(ExportError::reader("cannot decode " + av::fileName(file))); };
    if (par.width <= 0 || par.height <= 0 || par.width > av::kMaxPictureSide || par.height > av::kMaxPictureSide)
        return refused();
    const AVCodec* decoder = avcodec_find_decoder(par.codec_id);
    if (!decoder) return refused();
    av::CodecPtr codec(avcodec_alloc_context3(decoder));
    if (!codec || avcodec_parameters_to_context(codec.get(), &par) < 0) return refused();
    codec->pkt_timebase = st.time_base;
    codec->thread_count = av::decoderThreads();
    // A picture a few dozen times smaller shows none of the blocks the
    // loop filter smooths.
    codec->skip_loop_filter = AVDISCARD_ALL;
    // Codecs that can decode at a half, quarter or eighth of the size do,
    // as far as the picture stays at least its shown size.
    const auto [w, h] = fittedSize(par.width, par.height, maxWidth, maxHeight);
    int lowres = 0;
    while (lowres < decoder->max_lowres && (par.width >> (lowres + 1)) >= w && (par.height >> (lowres + 1)) >= h)
        ++lowres;
    codec->lowres = lowres;
    if (avcodec_open2(codec.get(), decoder, nullptr) < 0) return refused();
    for (unsigned i = 0; i < (*input)->nb_streams; ++i)
        if (int(i) != stream) (*input)->streams[i]->discard = AVDISCARD_ALL;

    std::unique_ptr<StripReader> r(new StripReader);
    r->file_ = file;
    r->stream_ = stream;
    r->base_ = st.time_base;
    if (st.avg_frame_rate.num > 0 && st.avg_frame_rate.den > 0) r->frameStep_ = 1 / av_q2d(st.avg_frame_rate);
    r->reorder_ = (std::max(par.video_delay, 0) + 1) * r->frameStep_;
    if (st.start_time != AV_NOPTS_VALUE) r->start_ = std::max(av::seconds(st.start_time, st.time_base), 0.0);
    r->width_ = par.width;
    r->height_ = par.height;
    r->maxWidth_ = maxWidth;
    r->maxHeight_ = maxHeight;
    r->input_ = std::move(*input);
    r->codec_ = std::move(codec);
    r->packet_.reset(av_packet_alloc());
    r->current_.reset(av_frame_alloc());
    r->next_.reset(av_frame_alloc());
    if (!r->packet_ || !r->current_ || !r->next_) return fail(r->decodeError());
    return r;
}

Result<std::shared_ptr<const VideoFrame>, ExportError> StripReader::picture(double from, double at,
                                                                           StripStats& stats) {
    if (std::isnan(at)) at = 0;
    at = std::clamp(at, -1.0, 1e9);
    const auto key = keyFrameAt(at);
    // A forward read already inside the stretch goes on to its middle: fewer
    // frames than starting again from a key frame.
    const bool readingOn = positioned_ && hasCurrent_ && currentTime_ <= at + kTimeTolerance &&
                           (hasNext_ ? nextTime_ : currentTime_) >= from - kTimeTolerance;
    // The index may date a key frame by its decoding time, up to the frames
    // stored out of order earlier: the frame's own time decides whether it
    // lies in the stretch.
    if (!readingOn && key && *key >= from - reorder_ - kTimeTolerance) {
        auto keyTime = decodeKeyFrame(*key, stats);
        if (!keyTime) return fail(keyTime.error());
        if (*keyTime && **keyTime >= from - kTimeTolerance && **keyTime <= at + kTimeTolerance)
            return shown(*current_, stats);
    }
    // Decoding forward from the key frame before the middle, or from where
    // the last read stopped when none lies between.
    const double reached = hasNext_ ? nextTime_ : currentTime_;
    const bool back = hasCurrent_ && currentTime_ > at + kTimeTolerance;
    if (!positioned_ || back || (key && *key > reached + kTimeTolerance))
        if (auto sought = seekTo(at); !sought) return fail(sought.error());
    if (auto ok = advanceTo(at, stats); !ok) return fail(ok.error());
    if (!hasCurrent_) return fail(decodeError());
    return shown(*current_, stats);
}

std::optional<double> StripReader::keyFrameAt(double time) const {
    return av::keyFrameAtOrBefore(*input_->streams[stream_], time);
}

Result<Ok, ExportError> StripReader::seekTo(double time) {
    if (!av::seekBefore(*input_, stream_, *codec_, time))
        return fail(ExportError::reader("cannot seek in " + av::fileName(file_)));
    positioned_ = true;
    hasCurrent_ = hasNext_ = draining_ = ended_ = false;
    return Ok{};
}

Result<std::optional<double>, ExportError> StripReader::decodeKeyFrame(double time, StripStats& stats) {
    if (auto sought = seekTo(time); !sought) return fail(sought.error());
    // Whatever the decoder holds now is not a forward read from a seek.
    positioned_ = false;
    while (true) {
        const int r = av_read_frame(input_.get(), packet_.get());
        if (r < 0) return std::optional<double>();
        const bool key = packet_->stream_index == stream_ && (packet_->flags & AV_PKT_FLAG_KEY);
        if (!key) {
            av_packet_unref(packet_.get());
            continue;
        }
        // The key frame's packet alone, then the end: the decoder hands out
        // that frame and decodes nothing after it.
        const int sent = avcodec_send_packet(codec_.get(), packet_.get());
        av_packet_unref(packet_.get());
        if (sent < 0 && sent != AVERROR_INVALIDDATA) return fail(decodeError());
        break;
    }
    if (avcodec_send_packet(codec_.get(), nullptr) < 0) return fail(decodeError());
    std::optional<double> shown;
    while (avcodec_receive_frame(codec_.get(), next_.get()) == 0) {
        ++stats.framesDecoded;
        if (!shown) {
            shown = timeOf(*next_);
            std::swap(current_, next_);
        }
        av_frame_unref(next_.get());
    }
    avcodec_flush_buffers(codec_.get());
    hasCurrent_ = hasNext_ = false;
    return shown;
}

Result<Ok, ExportError> StripReader::advanceTo(double time, StripStats& stats) {
    while (true) {
        if (!hasNext_ && !ended_) {
            auto got = decodeInto(*next_, stats);
            if (!got) return fail(got.error());
            hasNext_ = *got;
            ended_ = !*got;
            if (hasNext_) nextTime_ = timeOf(*next_);
            // Right after a seek, frames missing their references are dropped.
            if (hasNext_ && !hasCurrent_ && (next_->flags & AV_FRAME_FLAG_CORRUPT)) {
                hasNext_ = false;
                continue;
            }
        }
        // The first frame shows for every earlier time.
        if (!hasNext_ || (hasCurrent_ && nextTime_ > time + kTimeTolerance)) return Ok{};
        std::swap(current_, next_);
        av_frame_unref(next_.get());
        currentTime_ = nextTime_;
        hasCurrent_ = true;
        hasNext_ = false;
    }
}

Result<bool, ExportError> StripReader::decodeInto(AVFrame& frame, StripStats& stats) {
    switch (av::decodeNext(*input_, stream_, *codec_, *packet_, frame, draining_)) {
    case av::Decoded::frame:
        ++stats.framesDecoded;
        return true;
    case av::Decoded::end:
        return false;
    case av::Decoded::failed:
        break;
    }
    return fail(decodeError());
}

double StripReader::timeOf(const AVFrame& frame) const {
    int64_t ts = frame.best_effort_timestamp;
    if (ts == AV_NOPTS_VALUE) ts = frame.pts;
    if (ts != AV_NOPTS_VALUE) return av::seconds(ts, base_);
    return hasCurrent_ ? currentTime_ + frameStep_ : 0;
}

Result<std::shared_ptr<const VideoFrame>, ExportError> StripReader::shown(const AVFrame& frame, StripStats& stats) {
    const auto [w, h] = fittedSize(width_, height_, maxWidth_, maxHeight_);
    auto picture = converter_.convert(frame, w, h);
    if (!picture) return fail(picture.error());
    noteConverted(**picture, stats);
    return std::shared_ptr<const VideoFrame>(std::move(*picture));
}

// The open readers and held pictures of one strip.
class StripFiles {
public:
    StripFiles(int maxWidth, int maxHeight, uint32_t stillTurns)
        : maxWidth_(maxWidth), maxHeight_(maxHeight), stillTurns_(stillTurns) {}

    Result<StripReader*, ExportError> reader(const std::filesystem::path& file) {
        for (size_t i = 0; i < readers_.size(); ++i) {
            if (readers_[i].first != file) continue;
            // The latest used goes last: the first is the one to close.
            std::rotate(readers_.begin() + ptrdiff_t(i), readers_.begin() + ptrdiff_t(i) + 1, readers_.end());
            return readers_.back().second.get();
        }
        auto opened = StripReader::open(file, maxWidth_, maxHeight_);
        if (!opened) return fail(opened.error());
        if (readers_.size() >= kOpenStripReaders) readers_.erase(readers_.begin());
        readers_.emplace_back(file, std::move(*opened));
        return readers_.back().second.get();
    }

    // A picture of the footage, turned as the joined footage turns it and shrunk.
    Result<std::shared_ptr<const VideoFrame>, ExportError> still(const std::filesystem::path& file,
                                                               StripStats& stats) {
        if (file == stillFile_ && still_) return still_;
        auto picture = MediaInput::loadImage(file);
        if (!picture) return fail(picture.error());
        auto turned = turnedCounterclockwise(std::move(*picture), stillTurns_);
        still_ = scaledToFit(std::move(turned), maxWidth_, maxHeight_);
        stillFile_ = file;
        if (still_) noteConverted(*still_, stats);
        return still_;
    }

private:
    int maxWidth_, maxHeight_;
    uint32_t stillTurns_;
    std::vector<std::pair<std::filesystem::path, std::unique_ptr<StripReader>>> readers_;
    std::filesystem::path stillFile_;
    std::shared_ptr<const VideoFrame> still_;
};

}  // namespace

std::vector<std::shared_ptr<const VideoFrame>> stripPictures(const MediaInput& media, int count, int maxWidth,
                                                             int maxHeight, StripStats* stats) {
    std::vector<std::shared_ptr<const VideoFrame>> strip;
    StripStats own;
    StripStats& noted = stats ? *stats : own;
    if (count <= 0 || maxWidth <= 0 || maxHeight <= 0) return strip;
    if (media.isStill() || !media.asset || media.asset->video.empty()) {
        if (auto small = scaledToFit(media.picture, maxWidth, maxHeight))
            strip.assign(size_t(count), std::move(small));
        return strip;
    }
    const JoinedAsset& asset = *media.asset;
    // Pictures are made in the stored orientation and turned upright last.
    const uint32_t turns = (4 - media.quarterTurns % 4) % 4;
    const bool sideways = turns % 2 == 1;
    StripFiles files(sideways ? maxHeight : maxWidth, sideways ? maxWidth : maxHeight, asset.stillTurns);
    std::optional<CompositionPlan> plan;
    if (media.edits) plan = PlanPlayer(asset, *media.edits).plan();
    // A single movie played whole keeps its own clock, from its first frame.
    const bool fileClock = !media.edits && asset.video.size() == 1 && !asset.video[0].still &&
                           asset.video[0].at == 0 && asset.video[0].sourceIn == 0;
    const auto joinedTime = [&](double t) { return plan ? PlanPlayer::sourceTime(*plan, t) : std::optional(t); };

    for (int i = 0; i < count; ++i) {
        const auto at = joinedTime(media.duration * (i + 0.5) / count);
        const auto from = joinedTime(media.duration * i / count);
        if (!at) continue;
        const size_t index = media::pieceAt(asset.video, *at);
        const JoinedPiece& piece = asset.video[index];
        Result<std::shared_ptr<const VideoFrame>, ExportError> picture = std::shared_ptr<const VideoFrame>();
        if (piece.still) {
            picture = files.still(piece.file, noted);
        } else if (auto reader = files.reader(piece.file)) {
            const double fileAt = media::inside(piece.sourceIn, piece.length, *at - piece.at);
            // The stretch's start within this piece: the piece's own start
            // when the stretch begins in another.
            double fileFrom = piece.sourceIn;
            if (from && *from <= *at && media::pieceAt(asset.video, *from) == index)
                fileFrom = media::inside(piece.sourceIn, piece.length, *from - piece.at);
            const double shift = fileClock ? (*reader)->start() : 0;
            picture = (*reader)->picture(fileFrom + shift, fileAt + shift, noted);
        }
        if (picture && *picture) strip.push_back(turnedCounterclockwise(std::move(*picture), turns));
    }
    return strip;
}

}  // namespace ostrel
