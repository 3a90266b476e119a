// Export throughput: the default look (its opening slide, motion blur and
// all) exported from an 8 s 360x640 recording, at 1280x720 and
// 1920x1080 (H.264, 30 fps), 1920x1080 ProRes 4444, and the default settings
// (3840x2160, HEVC, 60 fps, up to 16 sub-frames). In the same run the exported
// frames are decoded and then encoded alone by x264 at preset medium, the
// yardstick of what an export should cost. Counters: export_fps,
// x264_medium_fps and their ratio; each case prints the CPU time of the
// exporting thread, of the threads driving renderers, of the rasterizer's
// threads (llvmpipe's, busiest and mean) and of everything else.
//
//   export_bench [--seconds=S] [--renderers=N] [--keep] [benchmark flags]
//       the first S seconds of the 8 s movie (all of it), N renderers at
//       once (the exporter's own choice); --keep leaves the exported files
//       in the temporary folder, to compare two builds' pictures
//   export_bench --split [--seconds=S] [--from=F] [--at=T]   where the
//       exporting thread's time goes, per sub-frame, at 1920x1080 (the frames
//       from F to S seconds: 0 to 2), and the GPU time of each pass of the
//       frame at T (0.1); exits. --still-stage: the device standing still
//       on the desk stage; --no-reuse: frames keep nothing the one before drew
//   export_bench --plan   each frame's sub-frames over the whole movie, as
//       planned (screen, background and device moves; no overlays), drawing
//       nothing; exits.
//
// One iteration each: a software renderer takes seconds a frame. The
// recording is written once into the temporary folder.
#include <benchmark/benchmark.h>

#include <pthread.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern "C" {
#include <libavutil/opt.h>
}

#include "OstrelKit/export/Exporter.h"
#include "OstrelKit/export/MovieWriter.h"
#include "OstrelKit/media/FFmpeg.h"
#include "engine/render/Engine.h"
#include "engine/render/MotionBlurPlan.h"
#include "ffi/FrameRendererCore.h"

using namespace ostrel;

namespace {

constexpr int kRecordingFps = 30;
constexpr int kRecordingSeconds = 8;
double gSeconds = kRecordingSeconds;
bool gPlan = false;      // --split: list each frame's sub-frames, draw nothing
double gTimedAt = 0.1;  // --split: the frame whose passes are timed
double gFrom = 0;       // --split: the time its frames start at
bool gStillStage = false;  // --split: the device standing still on the desk stage
size_t gRenderers = 0;  // 0: the exporter's own choice
bool gKeep = false;     // the exported files stay

using Clock = std::chrono::steady_clock;
double since(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

double cpuClock(clockid_t which) {
    timespec ts{};
    clock_gettime(which, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

const std::filesystem::path& recording() {
    static const std::filesystem::path file = [] {
        auto path = std::filesystem::temp_directory_path() / "trevanta_export_bench_8s.mp4";
        if (std::filesystem::exists(path)) return path;
        MovieSettings m;
        m.size = {360, 640};
        m.codec = OutputCodec::h264;
        m.fps = kRecordingFps;
        m.frameCount = kRecordingSeconds * kRecordingFps;
        m.bitRate = 4000000;
        auto file = MovieFile::create(path, m, nullptr);
        if (!file.ok()) return path;
        for (int i = 0; i < m.frameCount; ++i) {
            std::shared_ptr<Surface> s = Surface::make(360, 640);
            for (uint32_t y = 0; y < s->height(); ++y) {
                auto row = s->row(y);
                for (uint32_t x = 0; x < s->width(); ++x) {
                    row[4 * x + 0] = std::byte(uint8_t(x + uint32_t(i) * 5));
                    row[4 * x + 1] = std::byte(uint8_t(y + uint32_t(i) * 3));
                    row[4 * x + 2] = std::byte(uint8_t((x ^ y) + uint32_t(i)));
                    row[4 * x + 3] = std::byte{255};
                }
            }
            (void)(*file)->waitForRoom({});
            (void)(*file)->append(s, i);
        }
        (void)(*file)->finish(std::chrono::seconds(10));
        return path;
    }();
    return file;
}

// ---- CPU time per thread, read from /proc while the export runs (threads
// that end between two looks lose at most one interval).

struct ThreadTime {
    std::string name;
    double seconds = 0;
};

std::map<pid_t, ThreadTime> readThreads() {
    std::map<pid_t, ThreadTime> out;
    static const double tick = double(sysconf(_SC_CLK_TCK));
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream in(entry.path() / "stat");
        std::string text((std::istreambuf_iterator<char>(in)), {});
        const auto open = text.find('('), close = text.rfind(')');
        if (open == std::string::npos || close == std::string::npos) continue;
        ThreadTime t;
        t.name = text.substr(open + 1, close - open - 1);
        std::istringstream rest(text.substr(close + 2));
        std::string field;
        double user = 0, system = 0;
        for (int i = 3; rest >> field; ++i) {
            if (i == 14) user = std::stod(field);
            if (i == 15) {
                system = std::stod(field);
                break;
            }
        }
        t.seconds = (user + system) / tick;
        out[pid_t(std::stol(entry.path().filename().string()))] = t;
    }
    return out;
}

class ThreadWatch {
public:
    ThreadWatch() : before_(readThreads()), thread_([this] { run(); }) {}
    ~ThreadWatch() { stop(); }

    // CPU seconds since the start per thread, by name; `self` is the thread
    // that exports.
    struct Split {
        double exporting = 0, renderers = 0, rendererMost = 0, driverMost = 0, rasterMost = 0, rasterMean = 0,
               others = 0, total = 0;
        int rasterThreads = 0, rendererThreads = 0, driverThreads = 0;
    };
    Split stop() {
        {
            std::lock_guard l(lock_);
            if (done_) return split_;
            done_ = true;
        }
        wake_.notify_all();
        if (thread_.joinable()) thread_.join();
        look();
        const pid_t self = gettid();
        // Lavapipe runs each device's command buffers on a thread it starts
        // just before that device's raster threads.
        std::set<pid_t> drivers;
        for (const auto& [tid, t] : seen_) {
            const auto before = seen_.find(tid - 1);
            if (t.name == "llvmpipe-0" && before != seen_.end() && before->second.name.rfind("llvmpipe", 0) != 0)
                drivers.insert(tid - 1);
        }
        Split s;
        double raster = 0;
        for (const auto& [tid, t] : seen_) {
            const auto b = before_.find(tid);
            const double used = t.seconds - (b != before_.end() ? b->second.seconds : 0);
            s.total += used;
            if (tid == self) {
                s.exporting += used;
            } else if (drivers.count(tid)) {
                s.driverMost = std::max(s.driverMost, used);
                ++s.driverThreads;
            } else if (t.name.rfind("llvmpipe", 0) == 0) {
                raster += used;
                s.rasterMost = std::max(s.rasterMost, used);
                ++s.rasterThreads;
            } else if (t.name.rfind("nimbalo.render", 0) == 0) {
                s.renderers += used;
                s.rendererMost = std::max(s.rendererMost, used);
                ++s.rendererThreads;
            } else {
                s.others += used;
            }
        }
        s.rasterMean = s.rasterThreads ? raster / s.rasterThreads : 0;
        split_ = s;
        return s;
    }

private:
    void look() {
        for (auto& [tid, t] : readThreads()) seen_[tid] = t;
    }
    void run() {
        std::unique_lock l(lock_);
        while (!done_) {
            l.unlock();
            look();
            l.lock();
            wake_.wait_for(l, std::chrono::milliseconds(20));
        }
    }

    std::map<pid_t, ThreadTime> before_, seen_;
    std::mutex lock_;
    std::condition_variable wake_;
    bool done_ = false;
    Split split_;
    std::thread thread_;
};

// ---- the cases

struct Case {
    int height;
    OutputCodec codec;
    int fps;
};

const char* codecName(OutputCodec c) {
    switch (c) {
    case OutputCodec::h264: return "H.264";
    case OutputCodec::hevc: return "HEVC";
    case OutputCodec::prores4444: return "ProRes 4444";
    }
    return "";
}

// The exporter's renderer count, where it has one to set (the program is
// also built against the exporter before it drew on several renderers).
template <class Job>
void setRenderers(Job& job, size_t n) {
    if constexpr (requires { job.renderers = n; }) {
        if (n > 0) job.renderers = n;
    }
}

Result<ExportJob, ExportError> makeJob(const Case& c, const std::filesystem::path& out) {
    ExportOptions options;  // the default look: tilt-slide opening, motion blur 0.5, no cards
    options.preset = c.height == 2160 ? OutputPreset::uhd4k : OutputPreset::hd1080;
    options.codec = c.codec;
    options.fps = c.fps;
    auto scene = Exporter::load(Footage{{FootageClip{recording(), 0, 0}}}, options);
    if (!scene.ok()) return fail(scene.error());
    ExportJob job;
    job.scene = std::move(*scene);
    job.options = options;
    job.output = out;
    setRenderers(job, gRenderers);
    return job;
}

MovieSettings settingsFor(const Case& c, const ExportJob& job) {
    MovieSettings m = movieSettings(job);
    m.size = {c.height * 16 / 9, c.height};
    m.bitRate =
        int64_t((c.codec == OutputCodec::hevc ? 0.08 : 0.14) * double(m.size.width) * double(m.size.height) * c.fps);
    // The first frames of the whole movie: its motion is timed to its length.
    m.frameCount = std::min(m.frameCount, int64_t(gSeconds * double(c.fps) + 0.5));
    return m;
}

// The frames of the movie, as x264 takes them: 8-bit 4:2:0.
std::vector<av::FramePtr> decodeAll(const std::filesystem::path& file) {
    std::vector<av::FramePtr> frames;
    auto in = av::openInput(file);
    if (!in.ok()) return frames;
    const int v = av::firstStream(**in, AVMEDIA_TYPE_VIDEO);
    auto codec = av::openDecoder(*(*in)->streams[v], file, 0);
    if (!codec.ok()) return frames;
    av::PacketPtr packet(av_packet_alloc());
    av::FramePtr frame(av_frame_alloc());
    av::ScalePtr scale;
    bool draining = false;
    while (av::decodeNext(**in, v, **codec, *packet, *frame, draining) == av::Decoded::frame) {
        av::FramePtr out(av_frame_alloc());
        out->format = AV_PIX_FMT_YUV420P;
        out->width = frame->width;
        out->height = frame->height;
        if (av_frame_get_buffer(out.get(), 0) < 0) break;
        if (!scale) {
            scale.reset(sws_getContext(frame->width, frame->height, AVPixelFormat(frame->format), frame->width,
                                       frame->height, AV_PIX_FMT_YUV420P, SWS_POINT, nullptr, nullptr, nullptr));
        }
        sws_scale(scale.get(), frame->data, frame->linesize, 0, frame->height, out->data, out->linesize);
        frames.push_back(std::move(out));
        av_frame_unref(frame.get());
    }
    return frames;
}

struct Encoded {
    double wall = 0, cpu = 0;
};

// x264 at preset medium over the frames, at the export's H.264 bit rate;
// the packets are dropped.
Encoded x264Medium(std::vector<av::FramePtr>& frames, int fps) {
    Encoded e;
    if (frames.empty()) return e;
    const AVCodec* enc = avcodec_find_encoder_by_name("libx264");
    av::CodecPtr c(avcodec_alloc_context3(enc));
    c->width = frames[0]->width;
    c->height = frames[0]->height;
    c->pix_fmt = AV_PIX_FMT_YUV420P;
    c->time_base = {1, fps};
    c->framerate = {fps, 1};
    c->gop_size = 2 * fps;
    c->bit_rate = int64_t(0.14 * c->width * c->height * fps);
    AVDictionary* opts = nullptr;
    av_dict_set(&opts, "preset", "medium", 0);
    av_log_set_level(AV_LOG_ERROR);
    const auto t0 = Clock::now();
    const double cpu0 = cpuClock(CLOCK_PROCESS_CPUTIME_ID);
    const int opened = avcodec_open2(c.get(), enc, &opts);
    av_dict_free(&opts);
    if (opened < 0) return e;
    av::PacketPtr packet(av_packet_alloc());
    const auto drain = [&] {
        while (avcodec_receive_packet(c.get(), packet.get()) == 0) av_packet_unref(packet.get());
    };
    for (size_t i = 0; i < frames.size(); ++i) {
        frames[i]->pts = int64_t(i);
        avcodec_send_frame(c.get(), frames[i].get());
        drain();
    }
    avcodec_send_frame(c.get(), nullptr);
    drain();
    c.reset();
    e.wall = since(t0);
    e.cpu = cpuClock(CLOCK_PROCESS_CPUTIME_ID) - cpu0;
    return e;
}

void BM_Export(benchmark::State& state) {
    const Case c{int(state.range(0)), OutputCodec(state.range(1)), int(state.range(2))};
    // Off: every frame draws all it shows anew, as before frames kept anything.
    engine::Engine::reuse_across_frames(state.range(3) != 0);
    const auto out =
        std::filesystem::temp_directory_path() /
        (c.codec == OutputCodec::prores4444 ? "trevanta_export_bench.mov" : "trevanta_export_bench_out.mp4");
    auto job = makeJob(c, out);
    if (!job.ok()) {
        state.SkipWithError(job.error().description().c_str());
        return;
    }
    const MovieSettings m = settingsFor(c, *job);
    for (auto _ : state) {
        ThreadWatch watch;
        const double processCpu0 = cpuClock(CLOCK_PROCESS_CPUTIME_ID);
        const auto wall0 = Clock::now();
        auto stats = writeMovie(*job, {}, m);
        // Building the renderers included: the user waits for them too.
        const double wall = since(wall0);
        const double processCpu = cpuClock(CLOCK_PROCESS_CPUTIME_ID) - processCpu0;
        const auto split = watch.stop();
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        const double peakMb = double(usage.ru_maxrss) / 1024;
        if (!stats.ok()) {
            state.SkipWithError(stats.error().description().c_str());
            return;
        }
        auto frames = decodeAll(out);
        const Encoded x264 = x264Medium(frames, c.fps);
        const double exportFps = double(stats->frames) / wall;
        const double x264Fps = double(frames.size()) / x264.wall;
        state.counters["export_fps"] = exportFps;
        state.counters["x264_medium_fps"] = x264Fps;
        state.counters["times_x264"] = x264Fps / exportFps;
        std::printf(
            "%dx%d %s %d fps, %lld frames: export %.2f s (%.2f fps, %.2f CPU-s a frame), x264 medium %.2f s "
            "(%.2f CPU-s): %.1f times\n",
            int(m.size.width), int(m.size.height), codecName(c.codec), c.fps, (long long)stats->frames, wall, exportFps,
            processCpu / double(stats->frames), x264.wall, x264.cpu, wall / x264.wall);
        std::printf(
            "  CPU-s: exporting thread %.2f, renderer threads %.2f (%d, busiest %.2f), the driver's command "
            "threads %d (busiest %.2f), raster threads %d (busiest %.2f, mean %.2f), others %.2f\n",
            split.exporting, split.renderers, split.rendererThreads, split.rendererMost, split.driverThreads,
            split.driverMost, split.rasterThreads, split.rasterMost, split.rasterMean, split.others);
        std::printf("  the process's peak resident memory by the export's end: %.0f MB\n", peakMb);
        std::printf("  %s\n", stats->description().c_str());
        std::fflush(stdout);
    }
    std::error_code ignored;
    if (!gKeep) std::filesystem::remove(out, ignored);
    engine::Engine::reuse_across_frames(true);
}

BENCHMARK(BM_Export)
    ->ArgNames({"height", "codec", "fps", "frame_reuse"})
    ->Args({720, int64_t(OutputCodec::h264), 30, 1})
    // Frames keeping what the one before drew, off and on in turn.
    ->Args({1080, int64_t(OutputCodec::h264), 30, 0})
    ->Args({1080, int64_t(OutputCodec::h264), 30, 1})
    ->Args({1080, int64_t(OutputCodec::h264), 30, 0})
    ->Args({1080, int64_t(OutputCodec::h264), 30, 1})
    ->Args({1080, int64_t(OutputCodec::prores4444), 30, 1})
    ->Args({2160, int64_t(OutputCodec::hevc), 60, 1})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

// ---- --split: one renderer on this thread, as the exporter drew before,
// its frames taken apart.

struct Spent {
    double cpu = 0, wall = 0;
};

template <class F>
Spent timed(F&& f) {
    const double c0 = cpuClock(CLOCK_THREAD_CPUTIME_ID);
    const auto t0 = Clock::now();
    f();
    return {cpuClock(CLOCK_THREAD_CPUTIME_ID) - c0, since(t0)};
}

// Sub-frames a frame drew, where the engine reports it apart from those it
// averaged.
template <class Report>
double drawnOf(const Report& r) {
    if constexpr (requires { r.drawn_sub_frames; }) {
        return r.drawn_sub_frames;
    } else {
        return r.sub_frames;
    }
}

int printSplit() {
    const Case c{1080, OutputCodec::h264, 30};
    auto job = makeJob(c, std::filesystem::temp_directory_path() / "trevanta_export_split.mp4");
    if (!job.ok()) {
        std::printf("%s\n", job.error().description().c_str());
        return 1;
    }
    const MovieSettings m = settingsFor(c, *job);
    const auto w = uint32_t(m.size.width), h = uint32_t(m.size.height);
    SceneInputs in;
    in.media = &job->scene.media;
    in.extraMedia = &job->scene.extraMedia;
    in.background = job->scene.background;
    in.start = job->scene.start;
    in.seconds = job->scene.seconds;
    in.timing = job->scene.timing;
    in.options = &job->options;
    std::unique_ptr<FrameRenderer> renderer;
    const Spent built =
        timed([&] { renderer = std::make_unique<FrameRenderer>(sceneRenderSettings(in, w, h, false)); });
    const Spent pushed = timed([&] { pushScene(*renderer, in, w, h); });
    ffi::HandleRef<ffi::RendererObject> object(renderer->cloneHandle());
    engine::Engine& e = *object->engine;
    if (gStillStage) {
        engine::Style style = e.scene().style;
        style.stage = engine::Stage::concrete;
        e.set_style(style);
        e.set_preset(engine::motion::Preset::Static);
    }
    const double frameDuration = 1.0 / double(m.fps);
    if (gPlan) {
        uint64_t total = 0;
        for (int64_t i = 0; i < m.frameCount; ++i) {
            const double t = double(i) / double(m.fps);
            const uint32_t n =
                engine::render::plan_motion_blur(e.scene(), job->mostSubFrames, t, frameDuration).samples;
            total += n;
            std::printf("%s%u", i % 30 == 0 ? (i == 0 ? "" : "\n") : " ", n);
        }
        std::printf("\n%lld frames, %llu sub-frames (30 a line: a second)\n", (long long)m.frameCount,
                    (unsigned long long)total);
        return 0;
    }
    auto source = job->mainSource();
    if (!source.ok()) return 1;
    auto output = Surface::make(w, h);
    const int64_t first = int64_t(gFrom * double(m.fps));
    const int64_t frames = std::max<int64_t>(m.frameCount - first, 1);

    Spent decode, render, state, overlays;
    double subFrames = 0, drawnSubFrames = 0, accumulate = 0;
    (void)accumulate;
    ThreadWatch watch;
    const auto wall0 = Clock::now();
    for (int64_t i = 0; i < frames; ++i) {
        const double t = double(first + i) / double(m.fps);
        std::shared_ptr<Surface> input;
        const Spent d = timed([&] { input = *(*source)->frame(job->videoTime(t)); });
        decode.cpu += d.cpu;
        decode.wall += d.wall;
        const Spent r = timed([&] { (void)job->draw(*renderer, t, frameDuration, input, {}, *output); });
        render.cpu += r.cpu;
        render.wall += r.wall;
        const uint32_t n = e.last_frame().sub_frames;
        subFrames += n;
        drawnSubFrames += drawnOf(e.last_frame());
        // The same sub-frames' scene state and overlay placement again, alone.
        const double span = frameDuration * std::clamp(double(e.scene().style.motion_blur), 0.0, 1.0);
        for (uint32_t k = 0; k < n; ++k) {
            const double tk = n < 2 ? t : std::max(t + span * ((k + 0.5) / n - 0.5), 0.0);
            const Spent s = timed([&] { (void)e.scene().scene_state_for(tk, e.scene().aspect()); });
            state.cpu += s.cpu;
            const Spent o = timed([&] { (void)e.update_overlays(tk); });
            overlays.cpu += o.cpu;
        }
    }
    const double wall = since(wall0);
    const auto threads = watch.stop();
    // GPU time of the accumulation (lavapipe's timestamps: a rough guide).
    e.set_pass_timing(true);
    (void)job->draw(*renderer, gTimedAt, frameDuration, *(*source)->frame(job->videoTime(gTimedAt)), {}, *output);
    double gpuTotal = 0;
    std::vector<std::string> order;
    std::map<std::string, double> passes;
    for (const auto& span : e.pass_times()) {
        gpuTotal += span.ms;
        if (span.label == "accumulate") accumulate += span.ms;
        if (!passes.count(span.label)) order.push_back(span.label);
        passes[span.label] += span.ms;
    }
    const uint32_t timedSubFrames = e.last_frame().sub_frames;

    e.set_pass_timing(false);
    (*source)->finish();

    // Conversion to the encoder's format, as the encoder thread does it.
    av::ScalePtr scale(sws_getContext(int(w), int(h), AV_PIX_FMT_BGRA, int(w), int(h), AV_PIX_FMT_YUV420P, SWS_POINT,
                                      nullptr, nullptr, nullptr));
    av::FramePtr yuv(av_frame_alloc());
    yuv->format = AV_PIX_FMT_YUV420P;
    yuv->width = int(w);
    yuv->height = int(h);
    (void)av_frame_get_buffer(yuv.get(), 0);
    const uint8_t* src[1] = {reinterpret_cast<const uint8_t*>(output->base())};
    const int stride[1] = {int(output->bytesPerRow())};
    const Spent convert = timed([&] {
        for (int i = 0; i < 10; ++i) sws_scale(scale.get(), src, stride, 0, int(h), yuv->data, yuv->linesize);
    });
    // A frame's bytes copied once, as a read-back of a surface the GPU cannot share does.
    std::vector<std::byte> copy(output->allocationSize());
    const Spent readback = timed([&] {
        for (int i = 0; i < 10; ++i) std::memcpy(copy.data(), output->base(), copy.size());
    });

    const double f = double(frames), n = subFrames;
    std::printf("%ux%u, default look, %lld frames, %.1f sub-frames a frame on average; the exporting thread:\n", w, h,
                (long long)frames, n / f);
    std::printf("  a frame: %.1f ms wall, %.1f ms CPU of this thread (%.1f ms a sub-frame)\n", 1e3 * render.wall / f,
                1e3 * render.cpu / f, 1e3 * render.cpu / n);
    std::printf("  per sub-frame: scene state %.3f ms, overlay placement %.3f ms\n", 1e3 * state.cpu / n,
                1e3 * overlays.cpu / n);
    std::printf(
        "  per sub-frame: the rest of this thread's CPU (recording and submitting the commands) %.1f ms; "
        "waiting for the driver %.1f ms\n",
        1e3 * (render.cpu - state.cpu - overlays.cpu) / n, 1e3 * (render.wall - render.cpu) / n);
    std::printf(
        "  per sub-frame on the driver's threads: its command thread %.1f ms CPU, each of its %d raster "
        "threads %.1f ms (busiest %.1f), busy %.0f%% of the time\n",
        1e3 * threads.driverMost / n, threads.rasterThreads, 1e3 * threads.rasterMean / n, 1e3 * threads.rasterMost / n,
        100 * threads.rasterMean / wall);
    std::printf(
        "  per frame: decoding the recording %.2f ms; BGRA to 4:2:0 on one thread %.1f ms; a frame's bytes "
        "copied %.1f ms\n",
        1e3 * decode.cpu / f, 1e3 * convert.cpu / 10, 1e3 * readback.cpu / 10);
    std::printf("  sub-frames drawn: %.0f of %.0f (a run of equal ones is drawn once)\n", drawnSubFrames, subFrames);
    std::printf(
        "  once per renderer: building it %.0f ms wall (%.0f ms CPU of this thread), the scene's set-up "
        "(moves, overlay pictures, touches) %.0f ms wall (%.0f ms CPU)\n",
        1e3 * built.wall, 1e3 * built.cpu, 1e3 * pushed.wall, 1e3 * pushed.cpu);
    std::printf("  GPU time of one frame of %u sub-frames at %.2f s: %.1f ms (lavapipe's timestamps, a rough guide)\n",
                timedSubFrames, gTimedAt, gpuTotal);
    for (const auto& label : order) std::printf("    %-20s %8.2f ms\n", label.c_str(), passes[label]);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    bool split = false;
    bool secondsGiven = false;
    std::vector<char*> rest{argv[0]};
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--seconds=", 10) == 0) {
            gSeconds = std::max(std::atof(argv[i] + 10), 0.1);
            secondsGiven = true;
        } else if (std::strncmp(argv[i], "--renderers=", 12) == 0) {
            gRenderers = size_t(std::max(std::atoi(argv[i] + 12), 1));
        } else if (std::strcmp(argv[i], "--keep") == 0) {
            gKeep = true;
        } else if (std::strcmp(argv[i], "--still-stage") == 0) {
            gStillStage = true;
        } else if (std::strcmp(argv[i], "--no-reuse") == 0) {
            engine::Engine::reuse_across_frames(false);
        } else if (std::strncmp(argv[i], "--from=", 7) == 0) {
            gFrom = std::max(std::atof(argv[i] + 7), 0.0);
        } else if (std::strncmp(argv[i], "--at=", 5) == 0) {
            gTimedAt = std::max(std::atof(argv[i] + 5), 0.0);
        } else if (std::strcmp(argv[i], "--split") == 0) {
            split = true;
        } else if (std::strcmp(argv[i], "--plan") == 0) {
            split = gPlan = true;
        } else {
            rest.push_back(argv[i]);
        }
    }
    av_log_set_level(AV_LOG_ERROR);
    if (split) {
        if (!secondsGiven) gSeconds = 2;
        return printSplit();
    }
    int count = int(rest.size());
    benchmark::Initialize(&count, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
