// The live preview at its own size (1280 x 720) with one device: frames per
// second while playing (each refresh reads the recording's next frame and
// renders the scene), with the look's motion blur on and off, and the time
// from a seek while paused to the new frame rendered. The recording, a
// 3 s phone-shaped H.264 movie at 60 frames a second, is written once into
// the temporary folder.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "OstrelKit/media/FFmpeg.h"
#include "OstrelKit/preview/Preview.h"
#include "OstrelKit/preview/SystemServices.h"
#include "PreviewFakes.h"

using namespace ostrel;

namespace {

constexpr int kWidth = 590, kHeight = 1280, kFps = 60, kFrames = 180;

// A gradient that moves every frame, so that every frame must be decoded anew.
void fill(AVFrame& f, int i) {
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) f.data[0][y * f.linesize[0] + x] = uint8_t((x + y + i * 7) & 0xff);
    for (int p = 1; p < 3; ++p)
        for (int y = 0; y < kHeight / 2; ++y)
            for (int x = 0; x < kWidth / 2; ++x) f.data[p][y * f.linesize[p] + x] = uint8_t(128 + ((x * p + i) & 0x3f));
}

// Writes the H.264 movie; an error text, empty on success.
std::string writeMovie(const std::filesystem::path& file) {
    const AVCodec* enc = avcodec_find_encoder_by_name("libx264");
    if (!enc) return "no libx264 encoder";
    AVFormatContext* raw = nullptr;
    if (avformat_alloc_output_context2(&raw, nullptr, "mp4", file.c_str()) < 0) return "output context";
    av::OutputPtr out(raw);
    av::CodecPtr c(avcodec_alloc_context3(enc));
    c->width = kWidth;
    c->height = kHeight;
    c->pix_fmt = AV_PIX_FMT_YUV420P;
    c->time_base = {1, kFps};
    c->framerate = {kFps, 1};
    c->gop_size = kFps;
    if (out->oformat->flags & AVFMT_GLOBALHEADER) c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    AVDictionary* opts = nullptr;
    av_dict_set(&opts, "preset", "veryfast", 0);
    const int opened = avcodec_open2(c.get(), enc, &opts);
    av_dict_free(&opts);
    if (opened < 0) return "open encoder";
    AVStream* st = avformat_new_stream(out.get(), nullptr);
    if (!st || avcodec_parameters_from_context(st->codecpar, c.get()) < 0) return "stream";
    st->time_base = c->time_base;
    if (avio_open(&out->pb, file.c_str(), AVIO_FLAG_WRITE) < 0 || avformat_write_header(out.get(), nullptr) < 0)
        return "header";
    av::FramePtr f(av_frame_alloc());
    f->format = c->pix_fmt;
    f->width = kWidth;
    f->height = kHeight;
    if (av_frame_get_buffer(f.get(), 0) < 0) return "frame";
    av::PacketPtr pkt(av_packet_alloc());
    const auto drain = [&]() -> bool {
        while (true) {
            const int r = avcodec_receive_packet(c.get(), pkt.get());
            if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) return true;
            if (r < 0) return false;
            av_packet_rescale_ts(pkt.get(), c->time_base, st->time_base);
            pkt->stream_index = st->index;
            if (av_interleaved_write_frame(out.get(), pkt.get()) < 0) return false;
        }
    };
    for (int i = 0; i < kFrames; ++i) {
        if (av_frame_make_writable(f.get()) < 0) return "writable";
        fill(*f, i);
        f->pts = i;
        if (avcodec_send_frame(c.get(), f.get()) < 0 || !drain()) return "encode";
    }
    if (avcodec_send_frame(c.get(), nullptr) < 0 || !drain()) return "flush";
    return av_write_trailer(out.get()) < 0 ? "trailer" : "";
}

// The movie file, removed when the program ends; empty when it could not be made.
struct BenchMovie {
    std::filesystem::path file;
    BenchMovie() {
        file = std::filesystem::temp_directory_path() / ("preview-bench-" + std::to_string(::getpid()) + ".mp4");
        if (!writeMovie(file).empty()) {
            std::error_code ec;
            std::filesystem::remove(file, ec);
            file.clear();
        }
    }
    ~BenchMovie() {
        std::error_code ec;
        if (!file.empty()) std::filesystem::remove(file, ec);
    }
};

const std::filesystem::path& recording() {
    static const BenchMovie movie;
    return movie.file;
}

// Real players and renderers on a clock the benchmark steps; no sound output.
class BenchServices : public SystemPreviewServices {
public:
    explicit BenchServices(bool blur)
        : SystemPreviewServices([] { return std::make_unique<NullAudioOutput>(); },
                                std::make_shared<fakes::SteppedClock>()),
          blur_(blur) {}
    fakes::SteppedClock& stepped() { return static_cast<fakes::SteppedClock&>(clock()); }
    std::unique_ptr<FrameRendererProtocol> renderer(const RenderSettings& settings) override {
        RenderSettings s = settings;
        if (!blur_) s.style.motionBlur = 0;
        return SystemPreviewServices::renderer(s);
    }

private:
    bool blur_;
};

void BM_PreviewPlaying(benchmark::State& state) {
    if (recording().empty()) return state.SkipWithError("the recording could not be written");
    auto services = std::make_shared<BenchServices>(state.range(0) != 0);
    PreviewController preview(1280, 720, services);
    if (!preview.load(recording())) return state.SkipWithError("load failed");
    for (int i = 0; i < 5; ++i) {  // the first frames build the engine's pipelines
        services->stepped().advance(1.0 / 60);
        preview.tick();
    }
    for (auto _ : state) {
        services->stepped().advance(1.0 / 60);
        preview.tick();
    }
    if (preview.error()) state.SkipWithError(preview.error()->c_str());
    state.SetItemsProcessed(int64_t(state.iterations()));
    state.SetLabel(state.range(0) ? "motion blur on" : "motion blur off");
}
BENCHMARK(BM_PreviewPlaying)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PreviewSeekToFrame(benchmark::State& state) {
    if (recording().empty()) return state.SkipWithError("the recording could not be written");
    auto services = std::make_shared<BenchServices>(true);
    PreviewController preview(1280, 720, services);
    if (!preview.load(recording())) return state.SkipWithError("load failed");
    services->stepped().advance(1.0 / 60);
    preview.tick();  // the first frame builds the engine's pipelines
    preview.pause();
    int i = 0;
    for (auto _ : state) {
        // Jumps about the recording, as a click on the ruler does.
        preview.seek(0.2 + 0.7 * double(i++ % 4));
        services->stepped().settle();  // the exact frame arrives and is rendered
        benchmark::DoNotOptimize(preview.lastOutput());
    }
    if (preview.error()) state.SkipWithError(preview.error()->c_str());
}
BENCHMARK(BM_PreviewSeekToFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
