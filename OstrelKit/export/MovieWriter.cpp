#include "OstrelKit/export/MovieWriter.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

extern "C" {
#include <libavutil/opt.h>
#include <libavutil/pixdesc.h>
}

#include "OstrelKit/media/AudioWriter.h"
#include "OstrelKit/media/FFmpeg.h"

namespace ostrel {

namespace {

using Clock = std::chrono::steady_clock;
double since(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

constexpr size_t kQueueDepth = 3;
constexpr auto kCancelLook = std::chrono::milliseconds(10);
// The longest B-frame reorder delay x265 uses, in frames.
constexpr int64_t kHevcReorderFrames = 2;

float halfToFloat(uint16_t h) {
    uint32_t sign = uint32_t(h & 0x8000) << 16;
    uint32_t exp = (h >> 10) & 0x1f;
    uint32_t mant = h & 0x3ff;
    uint32_t bits;
    if (exp == 0) {
        if (mant == 0) {
            bits = sign;
        } else {  // subnormal
            exp = 127 - 15 + 1;
            while (!(mant & 0x400)) {
                mant <<= 1;
                --exp;
            }
            mant &= 0x3ff;
            bits = sign | (exp << 23) | (mant << 13);
        }
    } else if (exp == 31) {
        bits = sign | 0x7f800000 | (mant << 13);
    } else {
        bits = sign | ((exp + 127 - 15) << 23) | (mant << 13);
    }
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

// Premultiplied BGRA bytes as straight 16-bit RGBA, rows of width x 4 values:
// the division keeps the precision that 8 bits would lose at low alpha.
void unpremultiplied(const Surface& s, uint16_t* out) {
    const uint32_t w = s.width();
    for (uint32_t y = 0; y < s.height(); ++y) {
        const auto* in = reinterpret_cast<const uint8_t*>(s.base() + y * s.bytesPerRow());
        uint16_t* o = out + size_t(y) * size_t(w) * 4;
        for (uint32_t x = 0; x < w; ++x, in += 4, o += 4) {
            const uint32_t a = in[3];
            if (a == 0) {
                o[0] = o[1] = o[2] = o[3] = 0;
                continue;
            }
            for (int c = 0; c < 3; ++c) {
                const uint32_t v = std::min<uint32_t>(in[2 - c], a);  // colour above alpha is clipped
                o[c] = uint16_t((v * 65535u + a / 2) / a);
            }
            o[3] = uint16_t(a * 257u);
        }
    }
}

// Turns rendered surfaces into encoder frames and encodes them on a thread of
// its own, writing the packets to the shared muxer.
class Encoder {
public:
    Encoder(AVFormatContext& out, AVCodecContext& codec, AVStream& stream, std::mutex& muxLock)
        : out_(out), codec_(codec), stream_(stream), muxLock_(muxLock) {}
    ~Encoder() { stop(); }

    Result<Ok, ExportError> prepare(uint32_t srcFormat, int width, int height) {
        frame_.reset(av_frame_alloc());
        packet_.reset(av_packet_alloc());
        if (!frame_ || !packet_) return fail(ExportError::writer("out of memory"));
        frame_->format = codec_.pix_fmt;
        frame_->width = width;
        frame_->height = height;
        frame_->color_primaries = AVCOL_PRI_BT709;
        frame_->color_trc = AVCOL_TRC_BT709;
        frame_->colorspace = AVCOL_SPC_BT709;
        frame_->color_range = AVCOL_RANGE_MPEG;
        if (av_frame_get_buffer(frame_.get(), 0) < 0) return fail(ExportError::writer("out of memory"));
        halfInput_ = srcFormat == Surface::RGhA;
        // The engine's colour is premultiplied; a format that keeps alpha
        // stores it straight, so those frames are divided out on the way.
        const AVPixFmtDescriptor* described = av_pix_fmt_desc_get(codec_.pix_fmt);
        straightAlpha_ = !halfInput_ && described && (described->flags & AV_PIX_FMT_FLAG_ALPHA);
        AVPixelFormat src = halfInput_ || straightAlpha_ ? AV_PIX_FMT_RGBA64LE : AV_PIX_FMT_BGRA;
        scale_.reset(sws_getContext(width, height, src, width, height, codec_.pix_fmt, SWS_POINT, nullptr, nullptr,
                                    nullptr));
        if (!scale_) return fail(ExportError::writer("cannot convert frames for the encoder"));
        sws_setColorspaceDetails(scale_.get(), sws_getCoefficients(SWS_CS_DEFAULT), 1,
                                 sws_getCoefficients(SWS_CS_ITU709), 0, 0, 1 << 16, 1 << 16);
        if (halfInput_ || straightAlpha_) wide_.resize(size_t(width) * size_t(height) * 4);
        thread_ = std::thread([this] { run(); });
        return Ok{};
    }

    // Waits until the queue has room or the encoder failed; false when
    // `cancelled` said so first. Room wakes the wait at once; the cancel check
    // has no signal of its own, so it is asked each time the wait times out.
    bool waitForRoom(const CancelCheck& cancelled) {
        std::unique_lock l(lock_);
        while (queue_.size() >= kQueueDepth && !error_) {
            if (cancelled && cancelled()) return false;
            room_.wait_for(l, kCancelLook);
        }
        return true;
    }
    std::optional<ExportError> error() {
        std::lock_guard l(lock_);
        return error_;
    }
    void push(std::shared_ptr<Surface> surface, int64_t pts) {
        {
            std::lock_guard l(lock_);
            queue_.push_back({std::move(surface), pts});
        }
        signal_.notify_one();
    }
    // Encodes what is queued, drains the encoder and stops the thread.
    Result<Ok, ExportError> finish() {
        stop();
        if (auto e = error()) return fail(*e);
        if (auto r = encode(nullptr); !r.ok()) return r;
        return Ok{};
    }
    void abandon() {
        {
            std::lock_guard l(lock_);
            queue_.clear();
            abandoned_ = true;
        }
        stop();
    }

private:
    struct Item {
        std::shared_ptr<Surface> surface;
        int64_t pts;
    };

    void stop() {
        {
            std::lock_guard l(lock_);
            ending_ = true;
        }
        signal_.notify_all();
        if (thread_.joinable()) thread_.join();
    }

    void run() {
        for (;;) {
            Item item;
            {
                std::unique_lock l(lock_);
                signal_.wait(l, [&] { return !queue_.empty() || ending_; });
                if (queue_.empty() || abandoned_) return;
                item = std::move(queue_.front());
            }
            auto r = convertAndEncode(*item.surface, item.pts);
            bool over = false;
            {
                std::lock_guard l(lock_);
                // abandon() may have emptied the queue while this frame was encoded.
                if (abandoned_) {
                    over = true;
                } else {
                    queue_.pop_front();
                    if (!r.ok()) {
                        error_ = r.error();
                        queue_.clear();
                        over = true;
                    }
                }
            }
            room_.notify_all();
            if (over) return;
        }
    }

    Result<Ok, ExportError> convertAndEncode(const Surface& s, int64_t pts) {
        if (av_frame_make_writable(frame_.get()) < 0) return fail(ExportError::writer("out of memory"));
        const uint8_t* src[1];
        int stride[1];
        if (halfInput_) {
            const int w = int(s.width());
            for (uint32_t y = 0; y < s.height(); ++y) {
                const auto* in = reinterpret_cast<const uint16_t*>(s.base() + y * s.bytesPerRow());
                uint16_t* o = wide_.data() + size_t(y) * size_t(w) * 4;
                for (int i = 0; i < w * 4; ++i) {
                    float v = std::clamp(halfToFloat(in[i]), 0.0f, 1.0f);
                    o[i] = uint16_t(std::lround(v * 65535.0f));
                }
            }
            src[0] = reinterpret_cast<const uint8_t*>(wide_.data());
            stride[0] = int(s.width()) * 8;
        } else if (straightAlpha_) {
            unpremultiplied(s, wide_.data());
            src[0] = reinterpret_cast<const uint8_t*>(wide_.data());
            stride[0] = int(s.width()) * 8;
        } else {
            src[0] = reinterpret_cast<const uint8_t*>(s.base());
            stride[0] = int(s.bytesPerRow());
        }
        sws_scale(scale_.get(), src, stride, 0, int(s.height()), frame_->data, frame_->linesize);
        frame_->pts = pts;
        return encode(frame_.get());
    }

    Result<Ok, ExportError> encode(const AVFrame* frame) {
        if (int r = avcodec_send_frame(&codec_, frame); r < 0)
            return fail(ExportError::writer("encoding failed: " + av::errorText(r)));
        for (;;) {
            int r = avcodec_receive_packet(&codec_, packet_.get());
            if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) return Ok{};
            if (r < 0) return fail(ExportError::writer("encoding failed: " + av::errorText(r)));
            av_packet_rescale_ts(packet_.get(), codec_.time_base, stream_.time_base);
            packet_->stream_index = stream_.index;
            std::lock_guard l(muxLock_);
            if (int w = av_interleaved_write_frame(&out_, packet_.get()); w < 0)
                return fail(ExportError::writer("append failed: " + av::errorText(w)));
        }
    }

    AVFormatContext& out_;
    AVCodecContext& codec_;
    AVStream& stream_;
    std::mutex& muxLock_;
    av::FramePtr frame_;
    av::PacketPtr packet_;
    av::ScalePtr scale_;
    bool halfInput_ = false;
    bool straightAlpha_ = false;
    std::vector<uint16_t> wide_;

    std::thread thread_;  // "nimbalo.encode"
    std::mutex lock_;
    std::condition_variable signal_;
    std::condition_variable room_;
    std::deque<Item> queue_;
    bool ending_ = false;
    bool abandoned_ = false;
    std::optional<ExportError> error_;
};

Result<av::CodecPtr, ExportError> openVideoEncoder(const MovieSettings& m, const AVFormatContext& out) {
    const AVCodec* codec = nullptr;
    switch (m.codec) {
        case OutputCodec::h264: codec = avcodec_find_encoder_by_name("libx264"); break;
        case OutputCodec::hevc: codec = avcodec_find_encoder_by_name("libx265"); break;
        case OutputCodec::prores4444: codec = avcodec_find_encoder_by_name("prores_ks"); break;
    }
    if (!codec) return fail(ExportError::writer("This system's FFmpeg has no encoder for the chosen codec."));
    av::CodecPtr c(avcodec_alloc_context3(codec));
    if (!c) return fail(ExportError::writer("out of memory"));
    c->width = int(m.size.width);
    c->height = int(m.size.height);
    c->time_base = {1, int(m.fps)};
    c->framerate = {int(m.fps), 1};
    c->color_primaries = AVCOL_PRI_BT709;
    c->color_trc = AVCOL_TRC_BT709;
    c->colorspace = AVCOL_SPC_BT709;
    c->color_range = AVCOL_RANGE_MPEG;
    c->sample_aspect_ratio = {1, 1};
    if (out.oformat->flags & AVFMT_GLOBALHEADER) c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    AVDictionary* opts = nullptr;
    switch (m.codec) {
        case OutputCodec::h264:
            c->pix_fmt = AV_PIX_FMT_YUV420P;
            c->bit_rate = m.bitRate;
            c->gop_size = int(2 * m.fps);
            av_dict_set(&opts, "preset", "veryfast", 0);
            break;
        case OutputCodec::hevc:
            c->pix_fmt = m.tenBit ? AV_PIX_FMT_YUV420P10LE : AV_PIX_FMT_YUV420P;
            c->bit_rate = m.bitRate;
            c->gop_size = int(2 * m.fps);
            if (m.tenBit) c->profile = FF_PROFILE_HEVC_MAIN_10;
            av_dict_set(&opts, "preset", "superfast", 0);
            // x265 times the first packets' decoding from the frame at its
            // reorder delay (up to 2 frames with B-frames); a movie that never
            // reaches it gets decode times from uninitialised memory, which the
            // muxer rejects or writes as a broken timeline. Such a movie gets
            // no B-frames, so decode times equal presentation times.
            av_dict_set(&opts, "x265-params",
                        m.frameCount <= kHevcReorderFrames ? "log-level=error:bframes=0" : "log-level=error", 0);
            break;
        case OutputCodec::prores4444:
            c->pix_fmt = AV_PIX_FMT_YUVA444P10LE;
            c->profile = 4;  // 4444
            c->bits_per_raw_sample = 10;
            // Slices are encoded in parallel; FFmpeg's default is one thread.
            c->thread_count = 0;
            c->thread_type = FF_THREAD_SLICE;
            av_dict_set(&opts, "vendor", "apl0", 0);
            av_dict_set(&opts, "alpha_bits", "16", 0);
            break;
    }
    int r = avcodec_open2(c.get(), codec, &opts);
    av_dict_free(&opts);
    if (r < 0) return fail(ExportError::writer("cannot open the video encoder: " + av::errorText(r)));
    return c;
}

}  // namespace

MovieSettings movieSettings(const ExportJob& job) {
    MovieSettings m;
    m.size = size(job.options.aspect, job.options.preset);
    m.codec = job.options.codec;
    m.tenBit = m.codec == OutputCodec::hevc && job.options.tenBit;
    m.fps = job.options.fps;
    double factor = m.codec == OutputCodec::hevc ? 0.08 : 0.14;
    double sceneFactor = job.scene.playback ? 2.5 : 1.0;
    m.bitRate = int64_t(factor * sceneFactor * double(m.size.width) * double(m.size.height) * double(m.fps));
    m.frameCount = m.fps > 0 ? int64_t(std::floor(job.total() * double(m.fps) + 1e-9)) : 0;
    m.quickTime = m.codec == OutputCodec::prores4444;
    return m;
}

// Declared so that the threads' users go first: the encoder, then the sound
// writer (whose thread writes through muxLock), then the file, the lock last.
struct MovieFile::State {
    std::mutex muxLock;
    av::OutputPtr out;
    av::CodecPtr codec;
    AVStream* stream = nullptr;
    std::unique_ptr<AudioWriter> audio;
    std::unique_ptr<Encoder> encoder;
    bool finished = false;
};

MovieFile::MovieFile(std::unique_ptr<State> state) : state_(std::move(state)) {}

MovieFile::~MovieFile() {
    if (!state_ || state_->finished) return;
    if (state_->audio) state_->audio->cancel();
    if (state_->encoder) state_->encoder->abandon();
    state_->audio.reset();
}

Result<std::unique_ptr<MovieFile>, ExportError> MovieFile::create(const std::filesystem::path& file,
                                                                 const MovieSettings& m, const AudioMix* mix) {
    auto st = std::make_unique<State>();
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
    AVFormatContext* raw = nullptr;
    const char* format = m.quickTime ? "mov" : "mp4";
    if (avformat_alloc_output_context2(&raw, nullptr, format, file.c_str()) < 0 || !raw)
        return fail(ExportError::writer("cannot create the movie file"));
    st->out.reset(raw);
    auto codecMade = openVideoEncoder(m, *st->out);
    if (!codecMade.ok()) return fail(codecMade.error());
    st->codec = std::move(*codecMade);
    st->stream = avformat_new_stream(st->out.get(), nullptr);
    if (!st->stream || avcodec_parameters_from_context(st->stream->codecpar, st->codec.get()) < 0)
        return fail(ExportError::writer("cannot add the video track"));
    st->stream->time_base = st->codec->time_base;
    st->stream->avg_frame_rate = {int(m.fps), 1};
    if (m.codec == OutputCodec::hevc) st->stream->codecpar->codec_tag = MKTAG('h', 'v', 'c', '1');
    if (m.codec == OutputCodec::prores4444) st->stream->codecpar->codec_tag = MKTAG('a', 'p', '4', 'h');

    if (mix) {
        auto made = AudioWriter::make(*mix);
        if (!made.ok()) return fail(made.error());
        st->audio = std::move(*made);
        if (auto added = st->audio->addTo(*st->out); !added.ok()) return fail(added.error());
    }
    if (int r = avio_open(&st->out->pb, file.c_str(), AVIO_FLAG_WRITE); r < 0)
        return fail(ExportError::writer("cannot create " + av::fileName(file) + ": " + av::errorText(r)));
    if (int r = avformat_write_header(st->out.get(), nullptr); r < 0)
        return fail(ExportError::writer("start failed: " + av::errorText(r)));

    st->encoder = std::make_unique<Encoder>(*st->out, *st->codec, *st->stream, st->muxLock);
    if (st->audio) {
        State* s = st.get();
        auto started = st->audio->start([s](AVPacket& packet) -> Result<Ok, ExportError> {
            std::lock_guard l(s->muxLock);
            if (int r = av_interleaved_write_frame(s->out.get(), &packet); r < 0)
                return fail(ExportError::writer("append failed: " + av::errorText(r)));
            return Ok{};
        });
        if (!started.ok()) return fail(started.error());
    }
    const uint32_t surfaceFormat = m.tenBit ? Surface::RGhA : Surface::BGRA;
    if (auto r = st->encoder->prepare(surfaceFormat, int(m.size.width), int(m.size.height)); !r.ok())
        return fail(r.error());
    return std::unique_ptr<MovieFile>(new MovieFile(std::move(st)));
}

Result<Ok, ExportError> MovieFile::waitForRoom(const CancelCheck& cancelled) {
    const bool room = state_->encoder->waitForRoom(cancelled);
    if (auto e = state_->encoder->error()) return fail(*e);
    if (!room) return fail(ExportError::cancelled());
    return Ok{};
}

Result<Ok, ExportError> MovieFile::append(std::shared_ptr<Surface> frame, int64_t index) {
    if (auto e = state_->encoder->error()) return fail(*e);
    state_->encoder->push(std::move(frame), index);
    return Ok{};
}

Result<Ok, ExportError> MovieFile::finish(std::chrono::milliseconds soundLimit) {
    State& st = *state_;
    if (auto r = st.encoder->finish(); !r.ok()) return fail(r.error());
    if (st.audio) {
        if (auto r = st.audio->wait(soundLimit); !r.ok()) return fail(r.error());
    }
    st.finished = true;
    std::lock_guard l(st.muxLock);
    if (int r = av_write_trailer(st.out.get()); r < 0)
        return fail(ExportError::writer("finish failed: " + av::errorText(r)));
    if (int r = avio_closep(&st.out->pb); r < 0) return fail(ExportError::writer("finish failed: " + av::errorText(r)));
    return Ok{};
}

Result<ExportStats, ExportError> writeMovie(const ExportJob& job, const CancelCheck& cancelled) {
    return writeMovie(job, cancelled, movieSettings(job));
}

Result<ExportStats, ExportError> writeMovie(const ExportJob& job, const CancelCheck& cancelled,
                                            const MovieSettings& m) {
    if (m.fps <= 0) return fail(ExportError::writer("The frame rate must be above 0."));
    if (m.frameCount <= 0)
        return fail(ExportError::writer("The video is shorter than one frame, so there is nothing to write."));
    if (m.size.width <= 0 || m.size.height <= 0) return fail(ExportError::writer("The frame size must be above 0."));
    const auto width = uint32_t(m.size.width);
    const auto height = uint32_t(m.size.height);

    auto renderer = job.renderer(width, height, m.tenBit);
    auto source = job.mainSource();
    if (!source.ok()) return fail(source.error());
    std::unique_ptr<FrameSource> main = std::move(*source);
    struct SourceGuard {
        FrameSource* s;
        ~SourceGuard() { s->finish(); }
    } mainGuard{main.get()};
    auto extrasMade = ExtraSources::open(job.scene.extraMedia, job.scene.start - job.lead());
    if (!extrasMade.ok()) return fail(extrasMade.error());
    auto extras = std::move(*extrasMade);

    auto file = MovieFile::create(job.output, m, job.audio ? &*job.audio : nullptr);
    if (!file.ok()) return fail(file.error());
    auto pool = std::make_shared<SurfacePool>(m.tenBit ? Surface::RGhA : Surface::BGRA, kQueueDepth + 2);

    ExportStats stats;
    const auto wallStart = Clock::now();
    const double frameDuration = 1.0 / double(m.fps);
    for (int64_t i = 0; i < m.frameCount; ++i) {
        if (cancelled && cancelled()) return fail(ExportError::cancelled());
        const double t = double(i) / double(m.fps);
        auto t0 = Clock::now();
        auto input = main->frame(job.videoTime(t));
        if (!input.ok()) return fail(input.error());
        auto extraFrames = extras->frames(t);
        if (!extraFrames.ok()) return fail(extraFrames.error());
        stats.decodeSeconds += since(t0);

        auto buffer = pool->take(width, height);
        if (!buffer) return fail(ExportError::pixelBuffer("no output buffer"));
        t0 = Clock::now();
        if (auto drawn = job.draw(*renderer, t, frameDuration, *input, *extraFrames, *buffer); !drawn.ok())
            return fail(drawn.error());
        stats.renderSeconds += since(t0);

        t0 = Clock::now();
        if (auto room = (*file)->waitForRoom(cancelled); !room.ok()) return fail(room.error());
        stats.encodeWaitSeconds += since(t0);
        if (auto r = (*file)->append(std::move(buffer), i); !r.ok()) return fail(r.error());
        if (i % 30 == 0 && job.progress) job.progress(double(i) / double(m.frameCount));
    }

    const auto finishStart = Clock::now();
    const auto soundLimit = std::chrono::milliseconds(int64_t(std::max(60.0, 4 * job.total()) * 1000));
    if (auto r = (*file)->finish(soundLimit); !r.ok()) return fail(r.error());
    stats.finishSeconds = since(finishStart);
    extras->finish();

    stats.frames = m.frameCount;
    stats.outputSeconds = double(m.frameCount) / double(m.fps);
    stats.wallSeconds = since(wallStart);
    if (job.progress) job.progress(1);
    return stats;
}

}  // namespace ostrel
