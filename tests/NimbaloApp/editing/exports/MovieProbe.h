#pragma once
// What libavformat reads of a made movie: its container, video codec, size,
// bit depth, frame rate, video packets and length.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "OstrelKit/media/FFmpeg.h"

namespace nimbalo::test {

struct Probe {
    std::string format;
    AVCodecID codec = AV_CODEC_ID_NONE;
    int width = 0, height = 0;
    int bitsPerSample = 0;
    double fps = 0;
    int64_t frames = 0;
    double seconds = 0;
};

inline Probe probe(const std::filesystem::path& file) {
    Probe p;
    AVFormatContext* raw = nullptr;
    if (avformat_open_input(&raw, file.c_str(), nullptr, nullptr) < 0) {
        ADD_FAILURE() << "cannot open " << file;
        return p;
    }
    ostrel::av::InputPtr in(raw);
    avformat_find_stream_info(in.get(), nullptr);
    p.format = in->iformat->name;
    p.seconds = in->duration > 0 ? double(in->duration) / AV_TIME_BASE : 0;
    const int v = ostrel::av::firstStream(*in, AVMEDIA_TYPE_VIDEO);
    if (v < 0) return p;
    p.codec = in->streams[v]->codecpar->codec_id;
    p.width = in->streams[v]->codecpar->width;
    p.height = in->streams[v]->codecpar->height;
    const AVPixFmtDescriptor* pixels = av_pix_fmt_desc_get(AVPixelFormat(in->streams[v]->codecpar->format));
    p.bitsPerSample = pixels ? pixels->comp[0].depth : 0;
    p.fps = av_q2d(in->streams[v]->avg_frame_rate);
    AVPacket* pkt = av_packet_alloc();
    while (av_read_frame(in.get(), pkt) >= 0) {
        if (pkt->stream_index == v) ++p.frames;
        av_packet_unref(pkt);
    }
    av_packet_free(&pkt);
    return p;
}

}  // namespace nimbalo::test
