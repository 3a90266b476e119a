#include "support/MediaFixtures.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>

#include "OstrelKit/media/FFmpeg.h"

using namespace ostrel;

namespace fixtures {

namespace {

constexpr int kLevel = 51;
constexpr int kSampleRate = 16000;

int32_t fixed16(double v) { return int32_t(std::lround(v * 65536)); }

// A frame of the encoder's format filled with one colour.
av::FramePtr solidFrame(int width, int height, AVPixelFormat format, int number,
                        const std::function<void(uint8_t*, int)>& paint = {}) {
    av::FramePtr rgb(av_frame_alloc());
    rgb->format = AV_PIX_FMT_RGB24;
    rgb->width = width;
    rgb->height = height;
    if (av_frame_get_buffer(rgb.get(), 0) < 0) return nullptr;
    const auto c = numberColour(number);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) std::memcpy(rgb->data[0] + y * rgb->linesize[0] + x * 3, c.data(), 3);
    if (paint) paint(rgb->data[0], rgb->linesize[0]);
    if (format == AV_PIX_FMT_RGB24) return rgb;
    av::FramePtr out(av_frame_alloc());
    out->format = format;
    out->width = width;
    out->height = height;
    if (av_frame_get_buffer(out.get(), 0) < 0) return nullptr;
    av::ScalePtr sws(sws_getContext(width, height, AV_PIX_FMT_RGB24, width, height, format, SWS_BILINEAR,
                                    nullptr, nullptr, nullptr));
    if (!sws) return nullptr;
    sws_scale(sws.get(), rgb->data, rgb->linesize, 0, height, out->data, out->linesize);
    return out;
}

// Sends one frame (null: the end) and writes every packet that comes out.
std::string encode(AVCodecContext& codec, const AVFrame* frame, AVFormatContext* out, AVStream* stream,
                   std::string* bytes = nullptr) {
    if (avcodec_send_frame(&codec, frame) < 0) return "send frame";
    av::PacketPtr pkt(av_packet_alloc());
    while (true) {
        const int r = avcodec_receive_packet(&codec, pkt.get());
        if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) return {};
        if (r < 0) return "receive packet";
        if (bytes) {
            bytes->append(reinterpret_cast<const char*>(pkt->data), size_t(pkt->size));
            av_packet_unref(pkt.get());
            continue;
        }
        // Every video frame lasts one tick of its time base, the last one too.
        if (pkt->duration == 0 && codec.codec_type == AVMEDIA_TYPE_VIDEO) pkt->duration = 1;
        av_packet_rescale_ts(pkt.get(), codec.time_base, stream->time_base);
        pkt->stream_index = stream->index;
        if (av_interleaved_write_frame(out, pkt.get()) < 0) return "write packet";
    }
}

struct Track {
    av::CodecPtr codec;
    AVStream* stream = nullptr;
};

std::string addVideo(AVFormatContext& out, const MovieSpec& spec, Track& t) {
    const AVCodec* enc = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    if (!enc) return "no MPEG-4 encoder";
    t.codec.reset(avcodec_alloc_context3(enc));
    AVCodecContext& c = *t.codec;
    c.width = spec.width;
    c.height = spec.height;
    c.pix_fmt = AV_PIX_FMT_YUV420P;
    c.time_base = {1, spec.fps};
    c.framerate = {spec.fps, 1};
    c.gop_size = spec.keyInterval;
    c.max_b_frames = spec.bFrames;
    c.flags |= AV_CODEC_FLAG_QSCALE;
    c.global_quality = FF_QP2LAMBDA * 2;
    if (out.oformat->flags & AVFMT_GLOBALHEADER) c.flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (avcodec_open2(&c, enc, nullptr) < 0) return "open video encoder";
    t.stream = avformat_new_stream(&out, nullptr);
    if (!t.stream || avcodec_parameters_from_context(t.stream->codecpar, &c) < 0) return "video stream";
    t.stream->time_base = c.time_base;
    if (spec.transform) {
        uint8_t* side = av_stream_new_side_data(t.stream, AV_PKT_DATA_DISPLAYMATRIX, sizeof(DisplayMatrix));
        if (!side) return "display matrix";
        std::memcpy(side, spec.transform->data(), sizeof(DisplayMatrix));
    }
    return {};
}

std::string addSound(AVFormatContext& out, Track& t) {
    const AVCodec* enc = avcodec_find_encoder(AV_CODEC_ID_PCM_S16LE);
    if (!enc) return "no PCM encoder";
    t.codec.reset(avcodec_alloc_context3(enc));
    AVCodecContext& c = *t.codec;
    c.sample_fmt = AV_SAMPLE_FMT_S16;
    c.sample_rate = kSampleRate;
    av_channel_layout_default(&c.ch_layout, 1);
    c.time_base = {1, kSampleRate};
    if (avcodec_open2(&c, enc, nullptr) < 0) return "open sound encoder";
    t.stream = avformat_new_stream(&out, nullptr);
    if (!t.stream || avcodec_parameters_from_context(t.stream->codecpar, &c) < 0) return "sound stream";
    t.stream->time_base = c.time_base;
    return {};
}

// A tenth of a second of a 440 Hz tone starting at sample `first`.
av::FramePtr toneFrame(const AVCodecContext& c, int64_t first, int samples) {
    av::FramePtr f(av_frame_alloc());
    f->format = c.sample_fmt;
    f->nb_samples = samples;
    f->sample_rate = c.sample_rate;
    av_channel_layout_copy(&f->ch_layout, &c.ch_layout);
    if (av_frame_get_buffer(f.get(), 0) < 0) return nullptr;
    auto* s = reinterpret_cast<int16_t*>(f->data[0]);
    for (int i = 0; i < samples; ++i)
        s[i] = int16_t(8000 * std::sin(2 * M_PI * 440 * double(first + i) / kSampleRate));
    f->pts = first;
    return f;
}

}  // namespace

std::array<uint8_t, 3> numberColour(int number) {
    return {uint8_t(number % 6 * kLevel), uint8_t(number / 6 % 6 * kLevel), uint8_t(number / 36 % 6 * kLevel)};
}

namespace {
// The number a BGRA pixel spells; -1 when no colour is near.
int pixelNumber(const uint8_t* px) {
    int number = 0, scale = 1;
    for (int channel : {2, 1, 0}) {  // BGRA: red, green, blue
        const int level = int(std::lround(px[channel] / double(kLevel)));
        if (std::abs(px[channel] - level * kLevel) > 20) return -1;
        number += level * scale;
        scale *= 6;
    }
    return number;
}
}  // namespace

int frameNumber(const VideoFrame& frame) {
    return pixelNumber(frame.row(frame.height() / 2) + size_t(frame.width() / 2) * 4);
}

int frameNumber(const Surface& surface) {
    const std::byte* row = surface.base() + uint64_t(surface.height() / 2) * surface.bytesPerRow();
    return pixelNumber(reinterpret_cast<const uint8_t*>(row) + size_t(surface.width() / 2) * 4);
}

bool samePixels(const Surface& a, const Surface& b) {
    if (a.width() != b.width() || a.height() != b.height()) return false;
    for (uint32_t y = 0; y < a.height(); ++y)
        if (std::memcmp(a.base() + y * a.bytesPerRow(), b.base() + y * b.bytesPerRow(), size_t(a.width()) * 4) != 0)
            return false;
    return true;
}

DisplayMatrix matrix(double a, double b, double c, double d) {
    return {fixed16(a), fixed16(b), 0, fixed16(c), fixed16(d), 0, 0, 0, 1 << 30};
}

std::string writeMovie(const std::filesystem::path& file, const MovieSpec& spec) {
    AVFormatContext* raw = nullptr;
    if (avformat_alloc_output_context2(&raw, nullptr, "mov", file.c_str()) < 0) return "output context";
    av::OutputPtr out(raw);
    Track video, sound;
    if (spec.frames > 0)
        if (auto e = addVideo(*out, spec, video); !e.empty()) return e;
    if (spec.sound)
        if (auto e = addSound(*out, sound); !e.empty()) return e;
    if (avio_open(&out->pb, file.c_str(), AVIO_FLAG_WRITE) < 0) return "open file";
    if (avformat_write_header(out.get(), nullptr) < 0) return "write header";

    const double videoSeconds = double(spec.frames) / spec.fps;
    const double soundSeconds = spec.soundSeconds >= 0 ? spec.soundSeconds : videoSeconds;
    const int64_t totalSamples = spec.sound ? int64_t(soundSeconds * kSampleRate) : 0;
    int64_t samples = 0;
    for (int i = 0; i <= spec.frames; ++i) {
        // Sound up to this frame's time, so that the file is interleaved.
        const int64_t upTo = std::min(totalSamples, i == spec.frames ? totalSamples
                                                                      : int64_t(double(i) / spec.fps * kSampleRate));
        while (samples < upTo) {
            const int n = int(std::min<int64_t>(kSampleRate / 10, upTo - samples));
            auto f = toneFrame(*sound.codec, samples, n);
            if (!f) return "tone frame";
            if (auto e = encode(*sound.codec, f.get(), out.get(), sound.stream); !e.empty()) return e;
            samples += n;
        }
        if (i == spec.frames) break;
        std::function<void(uint8_t*, int)> paint;
        if (spec.paint) paint = [&spec, i](uint8_t* rgb, int stride) { spec.paint(i, rgb, stride); };
        auto f = solidFrame(spec.width, spec.height, AV_PIX_FMT_YUV420P, spec.firstNumber + i, paint);
        if (!f) return "video frame";
        f->pts = i;
        if (auto e = encode(*video.codec, f.get(), out.get(), video.stream); !e.empty()) return e;
    }
    if (video.codec)
        if (auto e = encode(*video.codec, nullptr, out.get(), video.stream); !e.empty()) return e;
    if (sound.codec)
        if (auto e = encode(*sound.codec, nullptr, out.get(), sound.stream); !e.empty()) return e;
    if (av_write_trailer(out.get()) < 0) return "write trailer";
    return {};
}

std::string writePicture(const std::filesystem::path& file, int width, int height, int number) {
    const AVCodec* enc = avcodec_find_encoder(AV_CODEC_ID_PNG);
    if (!enc) return "no PNG encoder";
    av::CodecPtr c(avcodec_alloc_context3(enc));
    c->width = width;
    c->height = height;
    c->pix_fmt = AV_PIX_FMT_RGB24;
    c->time_base = {1, 1};
    if (avcodec_open2(c.get(), enc, nullptr) < 0) return "open PNG encoder";
    auto f = solidFrame(width, height, AV_PIX_FMT_RGB24, number);
    if (!f) return "picture frame";
    std::string bytes;
    if (auto e = encode(*c, f.get(), nullptr, nullptr, &bytes); !e.empty()) return e;
    if (auto e = encode(*c, nullptr, nullptr, nullptr, &bytes); !e.empty()) return e;
    FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) return "open file";
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    return std::fclose(out) == 0 && written ? std::string() : "write file";
}

MediaFolder::MediaFolder() {
    std::random_device rd;
    const auto base = std::filesystem::temp_directory_path();
    do path_ = base / ("media-test-" + std::to_string(rd()));
    while (!std::filesystem::create_directory(path_));
}

MediaFolder::~MediaFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

}  // namespace fixtures
