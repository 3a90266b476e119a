#include "OstrelKit/media/AudioWriter.h"

#include <pthread.h>

#include <algorithm>
#include <cmath>
#include <system_error>

extern "C" {
#include <libavutil/channel_layout.h>
}

namespace ostrel {

namespace {
constexpr size_t kReadFrames = 4096;

ExportError asWriter(const ExportError& e) {
    if (e.kind == ExportError::Kind::writer || e.kind == ExportError::Kind::cancelled) return e;
    return ExportError::writer(e.description());
}
}  // namespace

Result<std::unique_ptr<AudioWriter>, ExportError> AudioWriter::make(const AudioMix& mix) {
    std::unique_ptr<AudioWriter> w(new AudioWriter(mix));
    const AVCodec* aac = avcodec_find_encoder(AV_CODEC_ID_AAC);
    if (!aac) return fail(ExportError::writer("no AAC encoder"));
    w->codec_.reset(avcodec_alloc_context3(aac));
    if (!w->codec_) return fail(ExportError::writer("no AAC encoder"));
    AVCodecContext& c = *w->codec_;
    c.sample_fmt = AV_SAMPLE_FMT_FLTP;
    c.sample_rate = kRate;
    av_channel_layout_default(&c.ch_layout, kChannels);
    c.bit_rate = kBitRate;
    c.time_base = {1, kRate};
    w->frame_.reset(av_frame_alloc());
    w->packet_.reset(av_packet_alloc());
    if (!w->frame_ || !w->packet_) return fail(ExportError::writer("out of memory"));
    return w;
}

AudioWriter::~AudioWriter() {
    cancelled_ = true;
    if (thread_.joinable()) thread_.join();
}

Result<AVStream*, ExportError> AudioWriter::addTo(AVFormatContext& output) {
    AVCodecContext& c = *codec_;
    if (output.oformat->flags & AVFMT_GLOBALHEADER) c.flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (const int r = avcodec_open2(&c, c.codec, nullptr); r < 0)
        return fail(ExportError::writer("cannot open the AAC encoder: " + av::errorText(r)));
    stream_ = avformat_new_stream(&output, nullptr);
    if (!stream_ || avcodec_parameters_from_context(stream_->codecpar, &c) < 0)
        return fail(ExportError::writer("cannot add the sound track"));
    stream_->time_base = c.time_base;
    frame_->format = c.sample_fmt;
    frame_->sample_rate = c.sample_rate;
    frame_->nb_samples = c.frame_size > 0 ? c.frame_size : 1024;
    av_channel_layout_copy(&frame_->ch_layout, &c.ch_layout);
    if (av_frame_get_buffer(frame_.get(), 0) < 0) return fail(ExportError::writer("out of memory"));
    return stream_;
}

Result<Ok, ExportError> AudioWriter::start(Sink sink) {
    if (!stream_ || thread_.joinable()) return fail(ExportError::writer("the sound track was not added"));
    auto first = reader_.read(first_, kReadFrames);
    if (!first) {
        const std::string m = first.error().message;
        return fail(ExportError::reader(m.empty() ? "audio start failed" : m));
    }
    sink_ = std::move(sink);
    thread_ = std::thread([this] {
        pthread_setname_np(pthread_self(), "nimbalo.audio");
        feed();
    });
    return Ok{};
}

Result<Ok, ExportError> AudioWriter::encode(const AVFrame* frame) {
    if (const int r = avcodec_send_frame(codec_.get(), frame); r < 0)
        return fail(ExportError::writer("cannot encode the sound: " + av::errorText(r)));
    while (true) {
        const int r = avcodec_receive_packet(codec_.get(), packet_.get());
        if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) return Ok{};
        if (r < 0) return fail(ExportError::writer("cannot encode the sound: " + av::errorText(r)));
        av_packet_rescale_ts(packet_.get(), codec_->time_base, stream_->time_base);
        packet_->stream_index = stream_->index;
        auto handed = sink_(*packet_);
        av_packet_unref(packet_.get());
        if (!handed) return fail(asWriter(handed.error()));
    }
}

Result<Ok, ExportError> AudioWriter::encodeSamples(const int16_t* samples, size_t frames) {
    queued_.insert(queued_.end(), samples, samples + frames * kChannels);
    const size_t size = size_t(frame_->nb_samples);
    size_t used = 0;
    while (queued_.size() / kChannels - used >= size) {
        if (av_frame_make_writable(frame_.get()) < 0) return fail(ExportError::writer("out of memory"));
        const int16_t* src = queued_.data() + used * kChannels;
        for (int ch = 0; ch < kChannels; ++ch) {
            auto* dst = reinterpret_cast<float*>(frame_->data[ch]);
            for (size_t i = 0; i < size; ++i) dst[i] = float(src[i * kChannels + size_t(ch)]) / 32768.0f;
        }
        frame_->pts = pts_;
        pts_ += int64_t(size);
        if (auto ok = encode(frame_.get()); !ok) return ok;
        used += size;
    }
    queued_.erase(queued_.begin(), queued_.begin() + ptrdiff_t(used * kChannels));
    return Ok{};
}

void AudioWriter::feed() {
    std::vector<int16_t> block = std::move(first_);
    while (true) {
        if (cancelled_) return finish(ExportError::cancelled());
        if (block.empty()) break;
        if (auto ok = encodeSamples(block.data(), block.size() / kChannels); !ok) return finish(ok.error());
        block.clear();
        auto n = reader_.read(block, kReadFrames);
        if (!n) return finish(asWriter(n.error()));
    }
    // The last partial frame, padded with silence, then the encoder's tail.
    if (!queued_.empty()) {
        const size_t have = queued_.size() / kChannels;
        const size_t size = size_t(frame_->nb_samples);
        std::vector<int16_t> pad((size - have % size) % size * kChannels, 0);
        if (auto ok = encodeSamples(pad.data(), pad.size() / kChannels); !ok) return finish(ok.error());
    }
    if (auto ok = encode(nullptr); !ok) return finish(ok.error());
    finish(std::nullopt);
}

void AudioWriter::finish(std::optional<ExportError> error) {
    std::lock_guard g(lock_);
    error_ = std::move(error);
    done_ = true;
    doneSignal_.notify_all();
}

Result<Ok, ExportError> AudioWriter::wait(std::chrono::milliseconds limit) {
    if (!thread_.joinable()) return fail(ExportError::writer("the sound track was not started"));
    {
        std::unique_lock g(lock_);
        if (!doneSignal_.wait_for(g, limit, [this] { return done_; })) {
            cancelled_ = true;
            g.unlock();
            thread_.join();
            return fail(ExportError::writer("the sound track did not finish in time"));
        }
    }
    thread_.join();
    if (error_) return fail(*error_);
    return Ok{};
}

Result<Ok, ExportError> AudioWriter::writeFile(const AudioMix& mix, const std::filesystem::path& file,
                                              const std::atomic<bool>* cancel) {
    const std::string name = file.string();
    const auto writeAll = [&]() -> Result<Ok, ExportError> {
        auto writer = make(mix);
        if (!writer) return fail(writer.error());
        AVFormatContext* raw = nullptr;
        if (avformat_alloc_output_context2(&raw, nullptr, nullptr, name.c_str()) < 0 || !raw)
            return fail(ExportError::writer("cannot write " + av::fileName(file)));
        av::OutputPtr out(raw);
        auto stream = (*writer)->addTo(*out);
        if (!stream) return fail(stream.error());
        if (avio_open(&out->pb, ("file:" + name).c_str(), AVIO_FLAG_WRITE) < 0)
            return fail(ExportError::writer("cannot write " + av::fileName(file)));
        if (avformat_write_header(out.get(), nullptr) < 0)
            return fail(ExportError::writer("cannot write " + av::fileName(file)));
        AVFormatContext* muxer = out.get();
        auto started = (*writer)->start([muxer, cancel, &writer](AVPacket& p) -> Result<Ok, ExportError> {
            if (cancel && *cancel) (*writer)->cancel();
            if (const int r = av_interleaved_write_frame(muxer, &p); r < 0)
                return fail(ExportError::writer("cannot write the sound: " + av::errorText(r)));
            return Ok{};
        });
        if (!started) return fail(started.error());
        // Encoding runs many times faster than playing; a minute per minute
        // of sound, and at least a minute, is far beyond any healthy run.
        const auto limit = std::chrono::milliseconds(int64_t(std::max(60.0, mix.duration()) * 1000));
        if (auto done = (*writer)->wait(limit); !done) return fail(done.error());
        if (av_write_trailer(out.get()) < 0) return fail(ExportError::writer("cannot finish " + av::fileName(file)));
        if (avio_closep(&out->pb) < 0) return fail(ExportError::writer("cannot finish " + av::fileName(file)));
        return Ok{};
    };
    auto written = writeAll();
    if (!written) {
        std::error_code ec;
        std::filesystem::remove(file, ec);
    }
    return written;
}

}  // namespace ostrel
