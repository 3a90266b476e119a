#include "OstrelKit/media/FrameReader.h"

#include <algorithm>
#include <cmath>

#include "base/Time.h"
#include "OstrelKit/media/VideoInfo.h"

namespace ostrel {

namespace {
using base::kTimeTolerance;  // a frame starting this late still counts
constexpr double kFarAhead = 1.0;    // closer than this, decoding on beats seeking
}  // namespace

Result<std::unique_ptr<FrameReader>, ExportError> FrameReader::open(const std::filesystem::path& file,
                                                                    av::Reading reading, int longestSide,
                                                                    std::shared_ptr<SurfacePool> into) {
    auto input = av::openInput(file);
    if (!input) return fail(input.error());
    const int stream = av::firstStream(**input, AVMEDIA_TYPE_VIDEO);
    if (stream < 0) return fail(ExportError::noVideoTrack());
    AVStream& st = *(*input)->streams[stream];
    const AVCodecParameters& par = *st.codecpar;
    if (par.width <= 0 || par.height <= 0 || par.width > av::kMaxPictureSide ||
        par.height > av::kMaxPictureSide)
        return fail(ExportError::reader("cannot decode " + av::fileName(file)));
    auto codec = av::openDecoder(st, file, av::decoderThreads(reading));
    if (!codec) return fail(codec.error());

    std::unique_ptr<FrameReader> r(new FrameReader);
    r->file_ = file;
    r->stream_ = stream;
    r->longestSide_ = longestSide;
    if (into) r->converter_ = BgraConverter(std::move(into));
    r->base_ = st.time_base;
    if (st.avg_frame_rate.num > 0 && st.avg_frame_rate.den > 0) r->frameStep_ = 1 / av_q2d(st.avg_frame_rate);
    for (unsigned i = 0; i < (*input)->nb_streams; ++i)
        if (int(i) != stream) (*input)->streams[i]->discard = AVDISCARD_ALL;
    r->input_ = std::move(*input);
    r->codec_ = std::move(*codec);
    r->packet_.reset(av_packet_alloc());
    r->current_.reset(av_frame_alloc());
    r->next_.reset(av_frame_alloc());
    if (!r->packet_ || !r->current_ || !r->next_) return fail(r->decodeError());
    return r;
}

ExportError FrameReader::decodeError() const { return ExportError::reader("cannot decode " + av::fileName(file_)); }

Result<std::shared_ptr<const VideoFrame>, ExportError> FrameReader::frameAt(double time) {
    if (auto shown = showAt(time); !shown) return fail(shown.error());
    if (!shown_) {
        const FrameSize size = fittedWithin(current_->width, current_->height, longestSide_);
        auto converted = converter_.convert(*current_, size.width, size.height);
        if (!converted) return fail(converted.error());
        (*converted)->time = currentTime_;
        shown_ = std::move(*converted);
    }
    return shown_;
}

Result<FrameReader::Decoded, ExportError> FrameReader::decodedAt(double time) {
    if (auto shown = showAt(time); !shown) return fail(shown.error());
    return Decoded{current_.get(), currentTime_};
}

Result<Ok, ExportError> FrameReader::showAt(double time) {
    if (std::isnan(time)) time = 0;
    time = std::clamp(time, -1.0, 1e9);  // keeps timestamps in range
    const bool backwards = hasCurrent_ && time + kTimeTolerance < currentTime_ && !currentIsFirst_;
    bool sought = false;
    // A first frame far in starts at its key frame too, not at the file's start.
    if (backwards || worthSeeking(time)) {
        // A key frame may open with frames that show before it and need the
        // one before: when the first decodable frame comes too late, start
        // from further back.
        double target = time;
        for (double back = kFarAhead;; back *= 2) {
            if (auto s = seekTo(target); !s) {
                if (backwards || sought) return fail(s.error());
                break;  // a file that cannot seek is decoded on
            }
            sought = true;
            if (auto ok = advanceTo(time); !ok) return fail(ok.error());
            if (fromStart_ || !hasCurrent_ || currentTime_ <= time + kTimeTolerance) break;
            target = std::min(target, currentTime_) - back;
        }
    }
    if (!sought)
        if (auto ok = advanceTo(time); !ok) return fail(ok.error());
    if (!hasCurrent_) return fail(decodeError());
    return Ok{};
}

Result<Ok, ExportError> FrameReader::advanceTo(double time) {
    while (true) {
        if (!hasNext_ && !ended_) {
            auto got = decodeInto(*next_);
            if (!got) return fail(got.error());
            hasNext_ = *got;
            ended_ = !*got;
            if (hasNext_) nextTime_ = timeOf(*next_);
            // Right after a seek, frames missing their references are dropped.
            if (hasNext_ && !hasCurrent_ && !fromStart_ && (next_->flags & AV_FRAME_FLAG_CORRUPT)) {
                hasNext_ = false;
                continue;
            }
        }
        // The first frame shows for every earlier time.
        if (!hasNext_ || (hasCurrent_ && nextTime_ > time + kTimeTolerance)) return Ok{};
        currentIsFirst_ = !hasCurrent_ && fromStart_;
        std::swap(current_, next_);
        av_frame_unref(next_.get());
        currentTime_ = nextTime_;
        hasCurrent_ = true;
        hasNext_ = false;
        shown_.reset();
    }
}

bool FrameReader::worthSeeking(double time) const {
    const double reached = hasNext_ ? nextTime_ : currentTime_;
    if (time <= reached + kFarAhead) return false;
    // Seek only when a key frame lies between: otherwise the seek lands
    // before where decoding already is.
    const auto key = av::keyFrameAtOrBefore(*input_->streams[stream_], time);
    return !key || *key > reached;
}

Result<Ok, ExportError> FrameReader::seekTo(double time) {
    const AVStream* st = input_->streams[stream_];
    const int64_t start = st->start_time == AV_NOPTS_VALUE ? 0 : st->start_time;
    const auto ts = av::seekBefore(*input_, stream_, *codec_, time);
    if (!ts) return fail(ExportError::reader("cannot seek in " + av::fileName(file_)));
    fromStart_ = *ts <= start;
    hasCurrent_ = hasNext_ = ended_ = draining_ = false;
    currentIsFirst_ = false;
    shown_.reset();
    ++seeks_;
    return Ok{};
}

Result<bool, ExportError> FrameReader::decodeInto(AVFrame& frame) {
    switch (av::decodeNext(*input_, stream_, *codec_, *packet_, frame, draining_)) {
    case av::Decoded::frame:
        if (frame.width > av::kMaxPictureSide || frame.height > av::kMaxPictureSide) return fail(decodeError());
        return true;
    case av::Decoded::end:
        return false;
    case av::Decoded::failed:
        break;
    }
    return fail(decodeError());
}

double FrameReader::timeOf(const AVFrame& frame) {
    int64_t ts = frame.best_effort_timestamp;
    if (ts == AV_NOPTS_VALUE) ts = frame.pts;
    if (ts != AV_NOPTS_VALUE) return av::seconds(ts, base_);
    return hasCurrent_ ? currentTime_ + frameStep_ : 0;
}

}  // namespace ostrel
