#include "OstrelKit/export/MovieWriter.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include <pthread.h>
#include <sched.h>
#include <unistd.h>

extern "C" {
#include <libavutil/opt.h>
#include <libavutil/pixdesc.h>
}

#include "OstrelKit/export/FramesInFlight.h"
#include "OstrelKit/media/AudioWriter.h"
#include "OstrelKit/media/FFmpeg.h"

namespace ostrel {

namespace {

using Clock = std::chrono::steady_clock;
double since(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

constexpr size_t kQueueDepth = 3;
constexpr auto kCancelLook = std::chrono::milliseconds(10);

// Larger than 2560x1440: where the pictures an encoder holds weigh hundreds of MB.
bool largeFrame(PixelSize size) { return int64_t(size.width) * int64_t(size.height) > int64_t(2560) * 1440; }

// x265 on few cores takes its frames one at a time: handed a frame while it
// still encodes the one before, it returns only once that is done, up to 20 s
// for a 3840x2160 key frame on two cores. Frames queued meanwhile are only
// held (12 MB each there), and drawing them took the cores from the encoder
// anyway, so a large movie's queue holds the frame being encoded alone.
size_t queueDepth(PixelSize size) { return largeFrame(size) ? 1 : kQueueDepth; }

// Turns rendered surfaces into encoder frames and encodes them on a thread of
// its own, writing the packets to the shared muxer.
class Encoder {
public:
    Encoder(AVFormatContext& out, AVCodecContext& codec, AVStream& stream, std::mutex& muxLock, size_t depth)
        : out_(out), codec_(codec), stream_(stream), muxLock_(muxLock), depth_(std::max<size_t>(depth, 1)) {}
    ~Encoder() { stop(); }

    Result<Ok, ExportError> prepare(uint32_t srcFormat, int width, int height) {
        packet_.reset(av_packet_alloc());
        if (!packet_) return fail(ExportError::writer("out of memory"));
        auto converter = FrameConverter::make(srcFormat, width, height, codec_.pix_fmt);
        if (!converter.ok()) return fail(converter.error());
        converter_ = std::move(*converter);
        thread_ = std::thread([this] {
            pthread_setname_np(pthread_self(), "nimbalo.encode");
            run();
        });
        return Ok{};
    }

    // Waits until the queue has room or the encoder failed; false when
    // `cancelled` said so first. Room wakes the wait at once; the cancel check
    // has no signal of its own, so it is asked each time the wait times out.
    bool waitForRoom(const CancelCheck& cancelled) {
        std::unique_lock l(lock_);
        while (queue_.size() >= depth_ && !error_) {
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
            queue_.push_back({std::move(surface), nullptr, pts});
        }
        signal_.notify_one();
    }
    void push(av::FramePtr picture, int64_t pts) {
        {
            std::lock_guard l(lock_);
            queue_.push_back({nullptr, std::move(picture), pts});
        }
        signal_.notify_one();
    }
    // Encodes what is queued, drains the encoder and stops the thread;
    // `written` hears the count of frames written as the drain writes them.
    Result<Ok, ExportError> finish(const std::function<void(int64_t)>& written) {
        stop();
        if (auto e = error()) return fail(*e);
        drained_ = written;
        auto r = encode(nullptr);
        drained_ = nullptr;
        if (!r.ok()) return r;
        return Ok{};
    }
    // The frames whose packets are in the file: an encoder holds many it
    // was given (its lookahead, its frame threads) before it writes any.
    int64_t written() const { return written_.load(); }
    void abandon() {
        {
            std::lock_guard l(lock_);
            queue_.clear();
            abandoned_ = true;
        }
        stop();
    }

private:
    // A rendered surface, converted here, or a frame converted already.
    struct Item {
        std::shared_ptr<Surface> surface;
        av::FramePtr picture;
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
            auto r = item.picture ? encodeAt(*item.picture, item.pts) : convertAndEncode(*item.surface, item.pts);
            item = {};  // let go before there is room: room means the frame is gone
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
        if (!frame_) frame_ = converter_->frame();
        if (!frame_ || av_frame_make_writable(frame_.get()) < 0) return fail(ExportError::writer("out of memory"));
        converter_->convert(s, *frame_);
        return encodeAt(*frame_, pts);
    }

    Result<Ok, ExportError> encodeAt(AVFrame& frame, int64_t pts) {
        frame.pts = pts;
        return encode(&frame);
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
            const int64_t count = ++written_;
            if (count == 1 && confine_) confineThreads();
            if (drained_) drained_(count);
        }
    }

    AVFormatContext& out_;
    AVCodecContext& codec_;
    AVStream& stream_;
    std::mutex& muxLock_;
    const size_t depth_;  // frames queued at most, the one being encoded among them
    std::unique_ptr<FrameConverter> converter_;
    av::FramePtr frame_;  // what a surface is converted into, made with the first
    av::PacketPtr packet_;

    std::thread thread_;  // "nimbalo.encode"
    std::mutex lock_;
    std::condition_variable signal_;
    std::condition_variable room_;
    std::deque<Item> queue_;
    std::atomic<int64_t> written_{0};
    const bool confine_ = ownCores() > 0;  // given fewer cores than the machine's
    std::function<void(int64_t)> drained_;  // the finishing thread's, while it drains
    bool ending_ = false;
    bool abandoned_ = false;
    std::optional<ExportError> error_;
};

// The encoder keeps to its rate over any stretch of a second, so a file
// weighs its rate times its length however short or plain it is: an average
// alone is met only over a long movie, and a second's export missed it by
// up to three times either way.
void keepRate(AVCodecContext& c, int64_t bitRate) {
    c.bit_rate = bitRate;
    c.rc_max_rate = bitRate;
    c.rc_buffer_size = int(std::min<int64_t>(bitRate, INT32_MAX));
}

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
            keepRate(*c, m.bitRate);
            c->rc_min_rate = m.bitRate;
            c->gop_size = int(2 * m.fps);
            av_dict_set(&opts, "preset", "veryfast", 0);
            av_dict_set(&opts, "nal-hrd", "cbr", 0);
            if (const std::string p = h264Params(m, ownCores()); !p.empty())
                av_dict_set(&opts, "x264-params", p.c_str(), 0);
            break;
        case OutputCodec::hevc:
            c->pix_fmt = m.tenBit ? AV_PIX_FMT_YUV420P10LE : AV_PIX_FMT_YUV420P;
            keepRate(*c, m.bitRate);
            c->gop_size = int(2 * m.fps);
            if (m.tenBit) c->profile = FF_PROFILE_HEVC_MAIN_10;
            av_dict_set(&opts, "preset", "superfast", 0);
            av_dict_set(&opts, "x265-params", hevcParams(m, ownCores()).c_str(), 0);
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
    // x265's frame threads have pinned themselves by now; its workers by
    // the first packet (the encoder's thread looks again then).
    if (ownCores() > 0) confineThreads();
    return c;
}

}  // namespace

int64_t movieBitRate(OutputCodec codec, PixelSize size, int64_t fps, bool photographic) {
    const double factor = codec == OutputCodec::hevc ? 0.08 : 0.14;
    const double sceneFactor = photographic ? 2.5 : 1.0;
    return int64_t(factor * sceneFactor * double(size.width) * double(size.height) * double(fps));
}

std::string hevcParams(const MovieSettings& m, int cores) {
    // No B-frames: at this rate they bought no picture (0.3 to 1.4 dB lower
    // luma PSNR at 3840x2160) and held frames for their reordering, about
    // 340 MB there. Decode times equal presentation times too, so a movie
    // shorter than x265's reorder delay needs no care (x265 times its first
    // packets from the frame at that delay, uninitialised in a movie that
    // never reaches it).
    // The buffer starts full: x265's usual nine tenths left the first second
    // a fifth under its rate (a second's 4K movie 3.98 MB of 4.98), so a
    // short movie's opening got less than it was given.
    std::string params = "log-level=error:strict-cbr=1:bframes=0:vbv-init=1";
    // Each picture the lookahead holds weighs about 23 MB at 3840x2160. Four
    // instead of ten take 150 MB off the encoder's 710 there and, at 50 fps
    // or more, no picture: at 60 the same file size, luma PSNR +0.3 to
    // +1.0 dB on moving detail and a scroll and -0.1 on an export's own
    // frames (at 55.9 dB), SSIM as high or higher. Two fall off a cliff
    // (22 to 26 dB), so four keeps a step back from it. At 30 fps five cost
    // 2.4 to 2.7 dB, at 1080p and at 3840x2160 alike, so those keep ten.
    if (largeFrame(m.size) && m.fps >= 50) params += ":rc-lookahead=4";
    // x265 counts the machine's cores, not the process's: on two of fifteen
    // it started fifteen workers and frame threads for them all.
    if (cores > 0) params += ":pools=" + std::to_string(cores);
    return params;
}

std::string h264Params(const MovieSettings& m, int cores) {
    if (!largeFrame(m.size)) return {};
    // x264 starts one and a half frame threads a core, each holding about
    // 70 MB of pictures at 3840x2160, and a sync lookahead of bframes + 1
    // more. Here its threads share each frame in slices, so one frame's
    // pictures are held whatever the cores (on two 634 MB to 563, on four
    // 732 to 567), and one B-frame instead of three holds two pictures fewer
    // for reordering and lookahead (to 456). Against frame threads at 60
    // fps on two cores: luma PSNR +0.3 to +0.8 dB on moving detail, +0.8
    // to +2.0 on a scroll (slices' rate control varies from run to run),
    // +0.3 on an export's own frames, SSIM within 0.0001, the encoder
    // faster, the file nearer its rate (a second's was a tenth under); at
    // 30 fps the same file and +0.5 to +0.7 dB. No B-frames lost 0.16 dB on
    // moving detail, so one keeps a step back from that.
    const int threads = cores > 0 ? cores : int(std::max(1L, sysconf(_SC_NPROCESSORS_ONLN)));
    return "threads=" + std::to_string(threads) + ":sliced-threads=1:bframes=1:sync-lookahead=0";
}

int ownCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0) return 0;
    const int allowed = CPU_COUNT(&set);
    return allowed < sysconf(_SC_NPROCESSORS_ONLN) ? allowed : 0;
}

int confineThreads() {
    cpu_set_t own;
    CPU_ZERO(&own);
    if (sched_getaffinity(0, sizeof own, &own) != 0) return 0;
    int moved = 0;
    std::error_code ec;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", ec)) {
        const pid_t tid = pid_t(std::atoi(task.path().filename().c_str()));
        cpu_set_t set;
        CPU_ZERO(&set);
        if (tid <= 0 || sched_getaffinity(tid, sizeof set, &set) != 0) continue;
        cpu_set_t within;
        CPU_AND(&within, &set, &own);
        if (CPU_EQUAL(&within, &set)) continue;
        if (sched_setaffinity(tid, sizeof own, &own) == 0) ++moved;
    }
    return moved;
}

MovieSettings movieSettings(const ExportJob& job) {
    MovieSettings m;
    m.size = size(job.options.aspect, job.options.preset);
    m.codec = job.options.codec;
    m.tenBit = m.codec == OutputCodec::hevc && job.options.tenBit;
    m.fps = job.options.fps;
    m.bitRate = movieBitRate(m.codec, m.size, m.fps, job.scene.playback != nullptr);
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
    uint32_t surfaceFormat = Surface::BGRA;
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

    st->encoder = std::make_unique<Encoder>(*st->out, *st->codec, *st->stream, st->muxLock, queueDepth(m.size));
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
    st->surfaceFormat = m.tenBit ? Surface::RGhA : Surface::BGRA;
    if (auto r = st->encoder->prepare(st->surfaceFormat, int(m.size.width), int(m.size.height)); !r.ok())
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

Result<Ok, ExportError> MovieFile::append(av::FramePtr picture, int64_t index) {
    if (auto e = state_->encoder->error()) return fail(*e);
    state_->encoder->push(std::move(picture), index);
    return Ok{};
}

Result<std::unique_ptr<FrameConverter>, ExportError> MovieFile::converter() const {
    const AVCodecContext& c = *state_->codec;
    return FrameConverter::make(state_->surfaceFormat, c.width, c.height, c.pix_fmt);
}

int64_t MovieFile::framesWritten() const { return state_->encoder->written(); }

Result<Ok, ExportError> MovieFile::finish(std::chrono::milliseconds soundLimit,
                                          const std::function<void(int64_t)>& written) {
    State& st = *state_;
    if (auto r = st.encoder->finish(written); !r.ok()) return fail(r.error());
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

    const auto wallStart = Clock::now();
    auto file = MovieFile::create(job.output, m, job.audio ? &*job.audio : nullptr);
    if (!file.ok()) return fail(file.error());
    FramesPlan plan;
    plan.width = uint32_t(m.size.width);
    plan.height = uint32_t(m.size.height);
    plan.tenBit = m.tenBit;
    plan.fps = m.fps;
    plan.count = m.frameCount;
    plan.frameDuration = 1.0 / double(m.fps);
    plan.renderers = job.renderers;
    // Each renderer's thread converts its frames for the encoder, whose own
    // thread then only encodes. A large movie's frame waits for the encoder
    // as the surface it was drawn in instead, and is converted here once the
    // encoder has room: its renderer draws the next only after that, into
    // the same surface, so while the encoder is busy no converted picture
    // waits and no further frame is drawn.
    const bool large = largeFrame(m.size);
    std::unique_ptr<FrameConverter> converter;
    if (large) {
        auto made = (*file)->converter();
        if (!made.ok()) return fail(made.error());
        converter = std::move(*made);
        plan.aheadEach = 1;
    }
    const MovieFile* into = file->get();
    FramesInFlight::MakeConverter onRenderers;
    if (!large) onRenderers = [into] { return into->converter(); };
    auto frames = FramesInFlight::start(job, plan, onRenderers);
    if (!frames.ok()) return fail(frames.error());

    ExportStats stats;
    // Each frame written is news (a slow frame must not hide the ones before
    // it), but at most a few times a second: every report is drawn. A frame
    // counts half once the encoder has it and half once its packet is in the
    // file: the encoder holds its first frames back (its lookahead, its frame
    // threads) and writes the last ones only as it drains, so either count
    // alone would hold the bar still at one end while the work goes on. The
    // last frame's news is the whole file's, once it is finished.
    auto reported = wallStart - kMovieReportEvery;
    int64_t told = 0;  // halves of frames
    auto report = [&job, &m, &told](int64_t handed, int64_t written) {
        const int64_t halves = std::min(handed + written, 2 * m.frameCount - 1);
        if (!job.progress || halves <= told) return;
        told = halves;
        job.progress(double(halves) / double(2 * m.frameCount));
    };
    for (int64_t i = 0; i < m.frameCount; ++i) {
        auto frame = (*frames)->next(cancelled);
        if (!frame.ok()) return fail(frame.error());
        const auto t0 = Clock::now();
        if (auto room = (*file)->waitForRoom(cancelled); !room.ok()) return fail(room.error());
        stats.encodeWaitSeconds += since(t0);
        if (frame->surface) {
            auto picture = converter->convert(*frame->surface);
            if (!picture.ok()) return fail(picture.error());
            frame->surface.reset();  // back to the renderer's pool before the next frame is drawn
            frame->picture = std::move(*picture);
        }
        if (auto r = (*file)->append(std::move(frame->picture), i); !r.ok()) return fail(r.error());
        if (Clock::now() - reported >= kMovieReportEvery) {
            reported = Clock::now();
            report(i + 1, (*file)->framesWritten());
        }
    }
    stats.decodeSeconds = (*frames)->readSeconds();
    stats.renderSeconds = (*frames)->waitSeconds();
    frames->reset();

    const auto finishStart = Clock::now();
    const auto soundLimit = std::chrono::milliseconds(int64_t(std::max(60.0, 4 * job.total()) * 1000));
    auto draining = [&](int64_t written) {
        if (Clock::now() - reported < kMovieReportEvery) return;
        reported = Clock::now();
        report(m.frameCount, written);
    };
    if (auto r = (*file)->finish(soundLimit, draining); !r.ok()) return fail(r.error());
    stats.finishSeconds = since(finishStart);

    stats.frames = m.frameCount;
    stats.outputSeconds = double(m.frameCount) / double(m.fps);
    stats.wallSeconds = since(wallStart);
    if (job.progress) job.progress(1);
    return stats;
}

}  // namespace ostrel
