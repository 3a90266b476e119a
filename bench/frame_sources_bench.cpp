// Decoding a 1080p H.264 movie into engine surfaces, as playback and export
// read it: one forward frame source over the whole movie, every frame asked
// for in turn. Reports frames per second. The movie (2 s at 30 frames a
// second, moving content) is written once into the temporary folder.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <random>
#include <string>

#include "OstrelKit/media/MediaInput.h"

using namespace ostrel;

namespace {

constexpr int kWidth = 1920, kHeight = 1080, kFps = 30, kFrames = 60;

// A gradient that moves every frame, so that no frame is a copy of the last.
void fill(AVFrame& f, int i) {
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) f.data[0][y * f.linesize[0] + x] = uint8_t((x + y + i * 7) & 0xff);
    for (int p = 1; p < 3; ++p)
        for (int y = 0; y < kHeight / 2; ++y)
            for (int x = 0; x < kWidth / 2; ++x) f.data[p][y * f.linesize[p] + x] = uint8_t(128 + ((x * p + i) & 0x3f));
}

// Writes the movie; an error text, empty on success.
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

// The movie file, removed when the program ends.
struct BenchMovie {
    std::filesystem::path file;
    BenchMovie() {
        std::random_device rd;
        file = std::filesystem::temp_directory_path() / ("frame-sources-bench-" + std::to_string(rd()) + ".mp4");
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

const std::filesystem::path& movie() {
    static const BenchMovie m;
    return m.file;
}

}  // namespace

static void BM_Decode1080pToSurfaces(benchmark::State& state) {
    if (movie().empty()) {
        state.SkipWithError("could not write the 1080p H.264 movie");
        return;
    }
    auto media = MediaInput::load(movie(), MediaInput::defaultStillDuration);
    if (!media) {
        state.SkipWithError(media.error().description().c_str());
        return;
    }
    auto pool = std::make_shared<SurfacePool>();
    // Warm up: the first pass opens the decoder and fills the pool.
    if (auto warm = media->makeSource(0, media->duration, pool)) {
        auto first = (*warm)->frame(0.5);
        benchmark::DoNotOptimize(first);
    }
    int64_t frames = 0;
    for (auto _ : state) {
        auto source = media->makeSource(0, media->duration, pool);
        if (!source) {
            state.SkipWithError(source.error().description().c_str());
            return;
        }
        for (int i = 0; i < kFrames; ++i) {
            auto surface = (*source)->frame(double(i) / kFps);
            if (!surface) {
                state.SkipWithError(surface.error().description().c_str());
                return;
            }
            benchmark::DoNotOptimize((*surface)->base());
        }
        (*source)->finish();
        frames += kFrames;
    }
    state.counters["fps"] = benchmark::Counter(double(frames), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Decode1080pToSurfaces)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
