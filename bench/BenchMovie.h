#pragma once
// The H.264 movies the benchmarks decode: a gradient that moves every frame,
// so that no frame is a copy of the last and every one must be decoded anew.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <system_error>

#include "OstrelKit/media/FFmpeg.h"

namespace bench_movie {

struct MovieShape {
    int width = 1920;
    int height = 1080;
    int fps = 30;
    int frames = 60;
    // Paints frame `index` (8-bit 4:2:0); none: the moving gradient.
    std::function<void(AVFrame& frame, int index)> paint = {};
};

inline void fill(AVFrame& f, int i, int width, int height) {
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) f.data[0][y * f.linesize[0] + x] = uint8_t((x + y + i * 7) & 0xff);
    for (int p = 1; p < 3; ++p)
        for (int y = 0; y < height / 2; ++y)
            for (int x = 0; x < width / 2; ++x) f.data[p][y * f.linesize[p] + x] = uint8_t(128 + ((x * p + i) & 0x3f));
}

// Writes the movie; an error text, empty on success.
inline std::string writeMovie(const std::filesystem::path& file, const MovieShape& s) {
    const AVCodec* enc = avcodec_find_encoder_by_name("libx264");
    if (!enc) return "no libx264 encoder";
    AVFormatContext* raw = nullptr;
    if (avformat_alloc_output_context2(&raw, nullptr, "mp4", file.c_str()) < 0) return "output context";
    ostrel::av::OutputPtr out(raw);
    ostrel::av::CodecPtr c(avcodec_alloc_context3(enc));
    c->width = s.width;
    c->height = s.height;
    c->pix_fmt = AV_PIX_FMT_YUV420P;
    c->time_base = {1, s.fps};
    c->framerate = {s.fps, 1};
    c->gop_size = s.fps;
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
    ostrel::av::FramePtr f(av_frame_alloc());
    f->format = c->pix_fmt;
    f->width = s.width;
    f->height = s.height;
    if (av_frame_get_buffer(f.get(), 0) < 0) return "frame";
    ostrel::av::PacketPtr pkt(av_packet_alloc());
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
    for (int i = 0; i < s.frames; ++i) {
        if (av_frame_make_writable(f.get()) < 0) return "writable";
        if (s.paint)
            s.paint(*f, i);
        else
            fill(*f, i, s.width, s.height);
        f->pts = i;
        if (avcodec_send_frame(c.get(), f.get()) < 0 || !drain()) return "encode";
    }
    if (avcodec_send_frame(c.get(), nullptr) < 0 || !drain()) return "flush";
    return av_write_trailer(out.get()) < 0 ? "trailer" : "";
}

// A movie of `shape` written into the temporary folder, removed when the
// program ends; `file` is empty when it could not be made.
struct BenchMovie {
    std::filesystem::path file;
    BenchMovie(const std::string& stem, const MovieShape& shape) {
        std::random_device rd;
        file = std::filesystem::temp_directory_path() / (stem + "-" + std::to_string(rd()) + ".mp4");
        if (!writeMovie(file, shape).empty()) {
            std::error_code ec;
            std::filesystem::remove(file, ec);
            file.clear();
        }
    }
    ~BenchMovie() {
        std::error_code ec;
        if (!file.empty()) std::filesystem::remove(file, ec);
    }
    BenchMovie(const BenchMovie&) = delete;
    BenchMovie& operator=(const BenchMovie&) = delete;
};

}  // namespace bench_movie
