#include "OstrelKit/media/AudioReader.h"

#include <algorithm>
#include <cmath>

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
}

namespace ostrel {

namespace {
constexpr double kSeekFrom = 0.05;  // closer to the start, decoding on beats seeking
constexpr double kSameSpeed = 0.001;
}  // namespace

Result<std::unique_ptr<AudioReader>, ExportError> AudioReader::open(const std::filesystem::path& file,
                                                                    const Request& request) {
    auto input = av::openInput(file);
    if (!input) return fail(input.error());
    const int stream = av::firstStream(**input, AVMEDIA_TYPE_AUDIO);
    if (stream < 0) return fail(ExportError::reader("no sound in " + av::fileName(file)));
    AVStream& st = *(*input)->streams[stream];
    auto codec = av::openDecoder(st, file, 1);
    if (!codec) return fail(codec.error());

    std::unique_ptr<AudioReader> r(new AudioReader);
    r->file_ = file;
    r->request_ = request;
    r->request_.rate = std::max(request.rate, 1);
    r->request_.channels = std::clamp(request.channels, 1, 8);
    if (!std::isfinite(request.speed) || request.speed <= 0) r->request_.speed = 1;
    if (!std::isfinite(request.from) || request.from < 0) r->request_.from = 0;
    r->stream_ = stream;
    r->base_ = st.time_base;
    r->streamStart_ = st.start_time == AV_NOPTS_VALUE ? 0 : av::seconds(st.start_time, st.time_base);
    for (unsigned i = 0; i < (*input)->nb_streams; ++i)
        if (int(i) != stream) (*input)->streams[i]->discard = AVDISCARD_ALL;
    r->input_ = std::move(*input);
    r->codec_ = std::move(*codec);
    r->packet_.reset(av_packet_alloc());
    r->frame_.reset(av_frame_alloc());
    if (!r->packet_ || !r->frame_) return fail(r->decodeError());

    AVCodecContext& c = *r->codec_;
    if (c.sample_rate <= 0) return fail(r->decodeError());
    AVChannelLayout inLayout{};
    if (c.ch_layout.order == AV_CHANNEL_ORDER_UNSPEC || c.ch_layout.nb_channels <= 0)
        av_channel_layout_default(&inLayout, std::max(c.ch_layout.nb_channels, 1));
    else
        av_channel_layout_copy(&inLayout, &c.ch_layout);
    AVChannelLayout outLayout{};
    av_channel_layout_default(&outLayout, r->request_.channels);
    const bool stretched = std::fabs(r->request_.speed - 1) > kSameSpeed;
    if (stretched)
        if (auto ok = r->openStretch(c); !ok) return fail(ok.error());
    // The tempo filter hands out planar floats.
    const AVSampleFormat inFormat = stretched ? AV_SAMPLE_FMT_FLTP : c.sample_fmt;
    const int inRate = c.sample_rate;
    SwrContext* swr = nullptr;
    const int made = swr_alloc_set_opts2(&swr, &outLayout, AV_SAMPLE_FMT_FLT, r->request_.rate, &inLayout,
                                         inFormat, inRate, 0, nullptr);
    const int inChannels = inLayout.nb_channels, outChannels = outLayout.nb_channels;
    av_channel_layout_uninit(&inLayout);
    av_channel_layout_uninit(&outLayout);
    r->resample_.reset(swr);
    if (made < 0) return fail(r->decodeError());
    // Mono is the average of the channels and plays unchanged on every
    // channel; other layouts mix at unit gain at most, so levels keep meaning.
    std::vector<double> matrix(size_t(inChannels) * size_t(outChannels), 0.0);
    if (inChannels == 1 || outChannels == 1 || inChannels == outChannels) {
        for (int o = 0; o < outChannels; ++o)
            for (int i = 0; i < inChannels; ++i)
                matrix[size_t(o * inChannels + i)] = outChannels == 1 ? 1.0 / inChannels
                                                     : inChannels == 1 ? 1.0
                                                                       : double(o == i);
        if (swr_set_matrix(swr, matrix.data(), inChannels) < 0) return fail(r->decodeError());
    } else {
        av_opt_set_double(swr, "rematrix_maxval", 1.0, 0);
    }
    if (swr_init(swr) < 0) return fail(r->decodeError());

    if (request.length) {
        const double len = std::isfinite(*request.length) ? std::max(*request.length, 0.0) : 0.0;
        r->left_ = std::llround(len / r->request_.speed * r->request_.rate);
    }
    if (r->request_.from > kSeekFrom) {
        const auto ts = int64_t(std::floor((r->request_.from + r->streamStart_) / av_q2d(r->base_)));
        // A file that cannot seek is decoded from its start and trimmed.
        if (av_seek_frame(r->input_.get(), stream, ts, AVSEEK_FLAG_BACKWARD) >= 0)
            avcodec_flush_buffers(r->codec_.get());
    }
    return r;
}

ExportError AudioReader::decodeError() const { return ExportError::reader("cannot decode " + av::fileName(file_)); }

Result<size_t, ExportError> AudioReader::read(std::vector<float>& out, size_t frames) {
    const size_t ch = size_t(request_.channels);
    while ((pending_.size() / ch) - pendingAt_ < frames && !ended_) {
        auto more = decodeNext();
        if (!more) return fail(more.error());
        if (!*more) ended_ = true;
    }
    const size_t n = std::min(frames, pending_.size() / ch - pendingAt_);
    out.insert(out.end(), pending_.begin() + ptrdiff_t(pendingAt_ * ch),
               pending_.begin() + ptrdiff_t((pendingAt_ + n) * ch));
    pendingAt_ += n;
    if (pendingAt_ * ch == pending_.size()) {
        pending_.clear();
        pendingAt_ = 0;
    }
    return n;
}

Result<std::vector<float>, ExportError> AudioReader::readAll() {
    std::vector<float> all;
    while (true) {
        auto n = read(all, 1 << 16);
        if (!n) return fail(n.error());
        if (*n == 0) return all;
    }
}

void AudioReader::take(const float* samples, size_t frames, double at) {
    const size_t ch = size_t(request_.channels);
    const double step = request_.speed / request_.rate;  // file seconds per frame
    size_t skip = 0;
    if (at < request_.from) skip = std::min(frames, size_t(std::llround((request_.from - at) / step)));
    size_t keep = frames - skip;
    if (left_ >= 0) keep = std::min<size_t>(keep, size_t(left_));
    pending_.insert(pending_.end(), samples + skip * ch, samples + (skip + keep) * ch);
    if (left_ >= 0) left_ -= int64_t(keep);
}

Result<Ok, ExportError> AudioReader::openStretch(const AVCodecContext& c) {
    stretched_.reset(av_frame_alloc());
    if (!stretched_) return fail(decodeError());
    AVChannelLayout in{};
    if (c.ch_layout.order == AV_CHANNEL_ORDER_UNSPEC || c.ch_layout.nb_channels <= 0)
        av_channel_layout_default(&in, std::max(c.ch_layout.nb_channels, 1));
    else
        av_channel_layout_copy(&in, &c.ch_layout);
    tempo_ = AudioTempo::open(request_.speed, c.sample_rate, in, c.sample_fmt, AV_SAMPLE_FMT_FLTP);
    av_channel_layout_uninit(&in);
    if (!tempo_) return fail(decodeError());
    return Ok{};
}

Result<Ok, ExportError> AudioReader::resampled(const AVFrame* frame) {
    const int in = frame ? frame->nb_samples : 0;
    const int room = swr_get_out_samples(resample_.get(), in);
    if (room < 0) return fail(decodeError());
    converted_.resize(size_t(room) * size_t(request_.channels));
    auto* dst = reinterpret_cast<uint8_t*>(converted_.data());
    const auto** src = frame ? const_cast<const uint8_t**>(frame->extended_data) : nullptr;
    const int got = swr_convert(resample_.get(), &dst, room, src, in);
    if (got < 0) return fail(decodeError());
    take(converted_.data(), size_t(got), position_.value_or(request_.from));
    if (position_) *position_ += double(got) * request_.speed / request_.rate;
    return Ok{};
}

Result<Ok, ExportError> AudioReader::stretch(const AVFrame* frame) {
    if (!tempo_->push(frame)) return fail(decodeError());
    while (true) {
        const AudioTempo::Pulled pulled = tempo_->pull(*stretched_);
        if (pulled == AudioTempo::Pulled::none) return Ok{};
        if (pulled == AudioTempo::Pulled::failed) return fail(decodeError());
        auto ok = resampled(stretched_.get());
        av_frame_unref(stretched_.get());
        if (!ok) return ok;
    }
}

Result<bool, ExportError> AudioReader::decodeNext() {
    if (left_ == 0) return false;
    switch (av::decodeNext(*input_, stream_, *codec_, *packet_, *frame_, draining_)) {
    case av::Decoded::frame: {
        if (!position_) {
            const int64_t ts = frame_->best_effort_timestamp;
            const double at = ts == AV_NOPTS_VALUE ? 0 : av::seconds(ts, base_) - streamStart_;
            // Sound that begins late in its file begins with silence.
            if (at > request_.from) {
                const auto gap = size_t(std::llround((at - request_.from) / request_.speed * request_.rate));
                std::vector<float> silence(gap * size_t(request_.channels), 0.0f);
                take(silence.data(), gap, request_.from);
            }
            position_ = at;
        }
        auto ok = tempo_ ? stretch(frame_.get()) : resampled(frame_.get());
        av_frame_unref(frame_.get());
        if (!ok) return fail(ok.error());
        return true;
    }
    case av::Decoded::end: {
        if (tempo_ && !stretchEnded_) {
            stretchEnded_ = true;
            if (auto ok = stretch(nullptr); !ok) return fail(ok.error());
            return true;
        }
        const size_t before = pending_.size();
        if (auto ok = resampled(nullptr); !ok) return fail(ok.error());  // what the resampler still holds
        return pending_.size() > before;
    }
    case av::Decoded::failed: break;
    }
    return fail(decodeError());
}

}  // namespace ostrel
