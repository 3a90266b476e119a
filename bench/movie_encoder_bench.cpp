// The HEVC or H.264 encoder alone at the export's settings (x265 at preset
// superfast, its rate kept over any second at 0.08 bit a pixel; x264 at
// veryfast, constant 0.14 bit a pixel; a key frame every two seconds), to
// weigh the encoders' own parameters: the memory the encoder adds to the
// process at its peak, its wall and CPU time, the file's size and the luma
// PSNR and SSIM of the decoded file against the source.
//
//   movie_encoder_bench [--codec=hevc|h264] [--x265-params=P] [--x264-params=P]
//                       [--source=pattern|scroll|FILE] [--frames=N] [--size=WxH] [--fps=F]
//       P: what follows the exporter's own parameters for the size, rate
//       and the process's cores (hevcParams, h264Params), overriding them;
//       pattern: fine detail moving across the whole frame; scroll: a
//       still detailed picture with a list scrolling in its middle; FILE: a
//       movie's frames (an export kept by export_bench --keep), played
//       forward and back to make up N frames.
//       60 frames of 3840x2160 at 60 fps unless told.
//
// The source is made anew for each frame, so what the process holds beyond
// its start is the encoder's.
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern "C" {
#include <libavutil/opt.h>
}

#include "OstrelKit/export/MovieWriter.h"
#include "OstrelKit/media/FFmpeg.h"

using namespace ostrel;

namespace {

struct Options {
    bool h264 = false;
    std::string params;
    std::string source = "pattern";
    int frames = 60;
    int width = 3840, height = 2160, fps = 60;
};

double cpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

// VmRSS or VmHWM of this process in MB.
double statusMb(const char* key) {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(key, 0) == 0) return std::stod(line.substr(std::strlen(key))) / 1024;
    }
    return 0;
}

// Detail that looks like a screen's: smoothed noise with edges, fixed by its seed.
std::vector<uint8_t> texture(int w, int h, uint32_t seed) {
    std::vector<uint8_t> t(size_t(w) * size_t(h));
    uint32_t s = seed;
    for (auto& v : t) {
        s = s * 1664525u + 1013904223u;
        v = uint8_t(s >> 24);
    }
    std::vector<uint8_t> blurred(t.size());
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int x1 = std::min(x + 1, w - 1), y1 = std::min(y + 1, h - 1);
            const int sum =
                t[size_t(y) * w + x] + t[size_t(y) * w + x1] + t[size_t(y1) * w + x] + t[size_t(y1) * w + x1];
            // Blocks of flat colour beside the noise, as icons and text beside photos.
            const bool flat = ((x / 96) + (y / 64)) % 3 == 0;
            blurred[size_t(y) * w + x] = flat ? uint8_t(40 + (x / 96 % 7) * 30) : uint8_t(sum / 4);
        }
    }
    return blurred;
}

// The frames of a source, made again in the same order for the comparison.
class Source {
public:
    explicit Source(const Options& o) : o_(o) {
        if (o.source == "pattern" || o.source == "scroll") {
            tex_ = texture(o.width + 2 * kMove * o.frames + 64, o.height + kMove * o.frames + 64, 7);
            texWidth_ = o.width + 2 * kMove * o.frames + 64;
        } else {
            load();
        }
    }

    bool ok() const { return !tex_.empty() || !played_.empty(); }

    // Frame i as 8-bit 4:2:0 at the options' size.
    bool frame(int i, AVFrame& into) {
        if (av_frame_make_writable(&into) < 0) return false;
        if (tex_.empty()) return fromFile(i, into);
        for (int y = 0; y < o_.height; ++y) {
            uint8_t* row = into.data[0] + size_t(y) * into.linesize[0];
            const bool scrolling = o_.source == "scroll" && y > o_.height / 8 && y < o_.height * 7 / 8;
            for (int x = 0; x < o_.width; ++x) {
                if (o_.source == "pattern") {
                    row[x] = tex_[size_t(y + kMove * i / 2) * texWidth_ + size_t(x + kMove * i)];
                } else if (scrolling && x > o_.width / 3 && x < o_.width * 2 / 3) {
                    // A list: lines of glyph-like dashes moving up.
                    const int ly = y + 9 * i;
                    const bool ink = (ly % 48) < 22 && ((x * 7 + (ly / 48) * 13) % 29) < 17 && (ly % 48) % 5 != 0;
                    row[x] = ink ? 30 : 235;
                } else {
                    row[x] = tex_[size_t(y) * texWidth_ + size_t(x)];
                }
            }
        }
        for (int p = 1; p < 3; ++p) {
            for (int y = 0; y < o_.height / 2; ++y) {
                uint8_t* row = into.data[p] + size_t(y) * into.linesize[p];
                for (int x = 0; x < o_.width / 2; ++x) {
                    const int shift = o_.source == "pattern" ? i : 0;
                    row[x] = uint8_t(128 + (p == 1 ? 40 : -30) * std::sin((x + shift) / 90.0 + (y + p * 40) / 70.0));
                }
            }
        }
        return true;
    }

private:
    static constexpr int kMove = 3;  // pixels a frame

    // The file's frames as 4:2:0 at the options' size, read before the
    // encoder's share is counted.
    void load() {
        auto in = av::openInput(o_.source);
        if (!in.ok()) return;
        const int v = av::firstStream(**in, AVMEDIA_TYPE_VIDEO);
        auto codec = av::openDecoder(*(*in)->streams[v], o_.source, 1);
        if (!codec.ok()) return;
        av::PacketPtr packet(av_packet_alloc());
        av::FramePtr f(av_frame_alloc());
        bool draining = false;
        while (int(played_.size()) < o_.frames &&
               av::decodeNext(**in, v, **codec, *packet, *f, draining) == av::Decoded::frame) {
            av::FramePtr copy(av_frame_alloc());
            copy->format = AV_PIX_FMT_YUV420P;
            copy->width = o_.width;
            copy->height = o_.height;
            if (av_frame_get_buffer(copy.get(), 0) < 0) return;
            av::ScalePtr scale(sws_getContext(f->width, f->height, AVPixelFormat(f->format), o_.width, o_.height,
                                              AV_PIX_FMT_YUV420P, SWS_POINT, nullptr, nullptr, nullptr));
            sws_scale(scale.get(), f->data, f->linesize, 0, f->height, copy->data, copy->linesize);
            played_.push_back(std::move(copy));
            av_frame_unref(f.get());
        }
    }

    // Frame i of the file, the file played forward then back as often as needed.
    bool fromFile(int i, AVFrame& into) {
        if (played_.empty()) return false;
        const int n = int(played_.size());
        const int period = n > 1 ? 2 * n - 2 : 1;
        const int k = i % period;
        const AVFrame& from = *played_[size_t(k < n ? k : period - k)];
        return av_frame_copy(&into, &from) >= 0;
    }

    Options o_;
    std::vector<uint8_t> tex_;
    size_t texWidth_ = 0;
    std::vector<av::FramePtr> played_;
};

av::FramePtr yuvFrame(const Options& o) {
    av::FramePtr f(av_frame_alloc());
    f->format = AV_PIX_FMT_YUV420P;
    f->width = o.width;
    f->height = o.height;
    if (av_frame_get_buffer(f.get(), 0) < 0) return nullptr;
    return f;
}

struct Encoded {
    double wall = 0, cpu = 0, peakOverStartMb = 0;
    int64_t bytes = 0;
    bool ok = false;
};

// The exporter's encoder parameters for the options' size and rate and this
// process's cores, then `params`.
std::string encoderParams(const Options& o) {
    MovieSettings m;
    m.size = {o.width, o.height};
    m.fps = o.fps;
    m.codec = o.h264 ? OutputCodec::h264 : OutputCodec::hevc;
    const std::string own = o.h264 ? h264Params(m, ownCores()) : hevcParams(m, ownCores());
    if (own.empty() && !o.params.empty()) return o.params.substr(1);
    return own + o.params;
}

// The exporter's encoder (MovieWriter's settings) with `params` after its own.
Encoded encode(const Options& o, Source& source, const std::filesystem::path& file) {
    Encoded e;
    av::OutputPtr out;
    AVFormatContext* raw = nullptr;
    if (avformat_alloc_output_context2(&raw, nullptr, "mp4", file.c_str()) < 0) return e;
    out.reset(raw);
    const AVCodec* codec = avcodec_find_encoder_by_name(o.h264 ? "libx264" : "libx265");
    if (!codec) return e;
    av::CodecPtr c(avcodec_alloc_context3(codec));
    c->width = o.width;
    c->height = o.height;
    c->time_base = {1, o.fps};
    c->framerate = {o.fps, 1};
    c->pix_fmt = AV_PIX_FMT_YUV420P;
    c->color_primaries = AVCOL_PRI_BT709;
    c->color_trc = AVCOL_TRC_BT709;
    c->colorspace = AVCOL_SPC_BT709;
    c->color_range = AVCOL_RANGE_MPEG;
    const int64_t rate =
        movieBitRate(o.h264 ? OutputCodec::h264 : OutputCodec::hevc, {o.width, o.height}, o.fps, false);
    c->bit_rate = rate;
    c->rc_max_rate = rate;
    c->rc_buffer_size = int(std::min<int64_t>(rate, INT32_MAX));
    c->gop_size = 2 * o.fps;
    c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    AVDictionary* opts = nullptr;
    if (o.h264) {
        c->rc_min_rate = rate;
        av_dict_set(&opts, "preset", "veryfast", 0);
        av_dict_set(&opts, "nal-hrd", "cbr", 0);
        if (const std::string p = encoderParams(o); !p.empty()) av_dict_set(&opts, "x264-params", p.c_str(), 0);
    } else {
        av_dict_set(&opts, "preset", "superfast", 0);
        av_dict_set(&opts, "x265-params", encoderParams(o).c_str(), 0);
    }

    av::FramePtr frame = yuvFrame(o);
    if (!frame) return e;
    // The encoder's share: the peak from here on, over what the process holds now.
    { std::ofstream("/proc/self/clear_refs") << "5"; }
    const double startMb = statusMb("VmRSS:");
    const auto t0 = std::chrono::steady_clock::now();
    const double cpu0 = cpuSeconds();
    const int opened = avcodec_open2(c.get(), codec, &opts);
    av_dict_free(&opts);
    if (opened < 0) return e;
    AVStream* stream = avformat_new_stream(out.get(), nullptr);
    avcodec_parameters_from_context(stream->codecpar, c.get());
    stream->time_base = c->time_base;
    if (avio_open(&out->pb, file.c_str(), AVIO_FLAG_WRITE) < 0 || avformat_write_header(out.get(), nullptr) < 0)
        return e;
    av::PacketPtr packet(av_packet_alloc());
    const auto drain = [&] {
        while (avcodec_receive_packet(c.get(), packet.get()) == 0) {
            av_packet_rescale_ts(packet.get(), c->time_base, stream->time_base);
            packet->stream_index = stream->index;
            av_interleaved_write_frame(out.get(), packet.get());
        }
    };
    for (int i = 0; i < o.frames; ++i) {
        if (!source.frame(i, *frame)) return e;
        frame->pts = i;
        if (avcodec_send_frame(c.get(), frame.get()) < 0) return e;
        drain();
    }
    avcodec_send_frame(c.get(), nullptr);
    drain();
    av_write_trailer(out.get());
    avio_closep(&out->pb);
    c.reset();
    e.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    e.cpu = cpuSeconds() - cpu0;
    e.peakOverStartMb = statusMb("VmHWM:") - startMb;
    e.bytes = int64_t(std::filesystem::file_size(file));
    e.ok = true;
    return e;
}

// Luma SSIM of one plane against another, the mean over 8x8 windows four
// pixels apart (the usual constants for 8-bit samples).
double planeSsim(const uint8_t* a, int strideA, const uint8_t* b, int strideB, int w, int h) {
    constexpr double c1 = 0.01 * 255 * 0.01 * 255, c2 = 0.03 * 255 * 0.03 * 255;
    double sum = 0;
    int64_t windows = 0;
    for (int y = 0; y + 8 <= h; y += 4) {
        for (int x = 0; x + 8 <= w; x += 4) {
            int64_t sa = 0, sb = 0, saa = 0, sbb = 0, sab = 0;
            for (int j = 0; j < 8; ++j) {
                const uint8_t* ra = a + size_t(y + j) * strideA + x;
                const uint8_t* rb = b + size_t(y + j) * strideB + x;
                for (int i = 0; i < 8; ++i) {
                    sa += ra[i];
                    sb += rb[i];
                    saa += ra[i] * ra[i];
                    sbb += rb[i] * rb[i];
                    sab += ra[i] * rb[i];
                }
            }
            const double ma = sa / 64.0, mb = sb / 64.0;
            const double va = saa / 64.0 - ma * ma, vb = sbb / 64.0 - mb * mb, cov = sab / 64.0 - ma * mb;
            sum += ((2 * ma * mb + c1) * (2 * cov + c2)) / ((ma * ma + mb * mb + c1) * (va + vb + c2));
            ++windows;
        }
    }
    return windows > 0 ? sum / double(windows) : 1;
}

struct Scores {
    double psnr = 0;  // dB
    double ssim = 0;  // the frames' mean
};

// Luma PSNR and SSIM of the file's frames against the source's, over all of them.
Scores lumaScores(const Options& o, Source& source, const std::filesystem::path& file) {
    auto in = av::openInput(file);
    if (!in.ok()) return {};
    const int v = av::firstStream(**in, AVMEDIA_TYPE_VIDEO);
    auto codec = av::openDecoder(*(*in)->streams[v], file, 1);
    if (!codec.ok()) return {};
    av::PacketPtr packet(av_packet_alloc());
    av::FramePtr decoded(av_frame_alloc());
    av::FramePtr expected = yuvFrame(o);
    bool draining = false;
    double squared = 0, ssim = 0;
    int64_t pixels = 0;
    int frames = 0;
    for (int i = 0; i < o.frames; ++i) {
        if (av::decodeNext(**in, v, **codec, *packet, *decoded, draining) != av::Decoded::frame) break;
        if (!source.frame(i, *expected)) break;
        for (int y = 0; y < o.height; ++y) {
            const uint8_t* a = decoded->data[0] + size_t(y) * decoded->linesize[0];
            const uint8_t* b = expected->data[0] + size_t(y) * expected->linesize[0];
            for (int x = 0; x < o.width; ++x) {
                const double d = double(a[x]) - double(b[x]);
                squared += d * d;
            }
        }
        ssim += planeSsim(decoded->data[0], decoded->linesize[0], expected->data[0], expected->linesize[0], o.width,
                          o.height);
        ++frames;
        pixels += int64_t(o.width) * o.height;
        av_frame_unref(decoded.get());
    }
    if (pixels == 0) return {};
    const double mse = squared / double(pixels);
    return {mse > 0 ? 10 * std::log10(255.0 * 255.0 / mse) : 99, ssim / frames};
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const auto value = [&](const char* key) { return a.substr(std::strlen(key)); };
        if (a.rfind("--x265-params=", 0) == 0 || a.rfind("--x264-params=", 0) == 0) {
            o.params = value("--x265-params=");
            if (!o.params.empty() && o.params[0] != ':') o.params = ":" + o.params;
        } else if (a.rfind("--codec=", 0) == 0) {
            o.h264 = value("--codec=") == "h264";
        } else if (a.rfind("--source=", 0) == 0) {
            o.source = value("--source=");
        } else if (a.rfind("--frames=", 0) == 0) {
            o.frames = std::stoi(value("--frames="));
        } else if (a.rfind("--fps=", 0) == 0) {
            o.fps = std::stoi(value("--fps="));
        } else if (a.rfind("--size=", 0) == 0) {
            std::sscanf(value("--size=").c_str(), "%dx%d", &o.width, &o.height);
        } else {
            std::fprintf(stderr, "unknown argument %s\n", argv[i]);
            return 2;
        }
    }
    av_log_set_level(AV_LOG_ERROR);
    Source source(o);
    if (!source.ok()) {
        std::fprintf(stderr, "no source %s\n", o.source.c_str());
        return 2;
    }
    const auto file =
        std::filesystem::temp_directory_path() / ("trevanta_movie_encoder_bench_" + std::to_string(getpid()) + ".mp4");
    const Encoded e = encode(o, source, file);
    if (!e.ok) {
        std::fprintf(stderr, "the encode failed\n");
        return 1;
    }
    const Scores scores = lumaScores(o, source, file);
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
    std::printf(
        "%dx%d at %d, %d frames of %s, %s \"%s\": peak %.0f MB over the start, %.2f s (%.2f CPU-s), "
        "%.2f MB, luma PSNR %.2f dB, SSIM %.4f\n",
        o.width, o.height, o.fps, o.frames, o.source.c_str(), o.h264 ? "x264-params" : "x265-params",
        encoderParams(o).c_str(), e.peakOverStartMb, e.wall, e.cpu,
        double(e.bytes) / 1e6, scores.psnr, scores.ssim);
    return 0;
}
