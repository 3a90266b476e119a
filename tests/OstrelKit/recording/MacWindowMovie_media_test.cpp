// The window recording's movie through real libx264: its settings, where it
// ends, and that what is on disk halfway through a take already plays.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "OstrelKit/media/FFmpeg.h"
#include "OstrelKit/recording/MacWindowMovie.h"

namespace ostrel {
namespace {

namespace fs = std::filesystem;

constexpr int kWide = 64;
constexpr int kHigh = 48;
constexpr double kZero = 100;

// A still BGRA window with a small square moving across it, as a window
// whose user moves one thing at a time looks to the encoder.
WindowFrame pictureAt(int i) {
    auto pixels = std::make_shared<std::vector<uint8_t>>(size_t(kWide) * kHigh * 4);
    const int left = i % (kWide - 8);
    for (int y = 0; y < kHigh; ++y)
        for (int x = 0; x < kWide; ++x) {
            uint8_t* p = pixels->data() + (size_t(y) * kWide + size_t(x)) * 4;
            const bool square = x >= left && x < left + 8 && y >= 20 && y < 28;
            p[0] = square ? 40 : uint8_t(200 - y);
            p[1] = square ? 40 : uint8_t(120 + x);
            p[2] = square ? 230 : 90;
            p[3] = 255;
        }
    return WindowFrame{kZero + i / 60.0, kWide, kHigh, kWide * 4, AV_PIX_FMT_BGRA, std::move(pixels)};
}

// Waits until the writer takes another frame, as a live capture would find it.
bool appendWhenReady(WindowMovieWriter& writer, const WindowFrame& frame) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!writer.isReadyForMoreMediaData()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return writer.append(frame);
}

std::shared_ptr<WindowMovieWriter> startedWriter(const fs::path& url) {
    auto writer = makeWindowMovieWriter(url);
    EXPECT_TRUE(writer->addVideo({kWide, kHigh, 8000000}));
    EXPECT_TRUE(writer->startWriting());
    writer->startSession(kZero);
    return writer;
}

struct ReadBack {
    int packets = 0;
    std::vector<int64_t> keyFrames;  // in 1/60 s
    double end = 0;                  // seconds: where the track ends
    bool decodes = false;
    const AVCodecParameters* codec = nullptr;
    av::InputPtr input;
};

ReadBack readBack(const fs::path& url) {
    ReadBack out;
    auto opened = av::openInput(url);
    if (!opened) {
        ADD_FAILURE() << opened.error().description();
        return out;
    }
    out.input = std::move(*opened);
    AVFormatContext& in = *out.input;
    const int index = av::firstStream(in, AVMEDIA_TYPE_VIDEO);
    if (index < 0) {
        ADD_FAILURE() << "no video stream";
        return out;
    }
    const AVStream& stream = *in.streams[index];
    out.codec = stream.codecpar;
    av::PacketPtr packet(av_packet_alloc());
    int64_t end = 0;
    while (av_read_frame(&in, packet.get()) >= 0) {
        if (packet->stream_index == index) {
            ++out.packets;
            end = std::max(end, packet->pts + packet->duration);
            if (packet->flags & AV_PKT_FLAG_KEY)
                out.keyFrames.push_back(std::llround(double(packet->pts) * av_q2d(stream.time_base) * 60));
        }
        av_packet_unref(packet.get());
    }
    // Packets of a fragmented movie come back without their lengths; the
    // track's own length holds the last frame's.
    if (stream.duration > 0) end = std::max(end, stream.duration);
    out.end = double(end) * av_q2d(stream.time_base);
    av_seek_frame(&in, index, 0, AVSEEK_FLAG_BACKWARD);
    auto decoder = av::openDecoder(stream, url, 1);
    if (!decoder) return out;
    av::FramePtr frame(av_frame_alloc());
    bool draining = false;
    out.decodes = av::decodeNext(in, index, **decoder, *packet, *frame, draining) == av::Decoded::frame;
    return out;
}

TEST(WindowMovie, H264HighBt709AKeyFrameEvery120AndTheEndItIsGiven) {
    QTemporaryDir dir;
    const fs::path url = fs::path(dir.path().toStdString()) / "Take.mov";
    auto writer = startedWriter(url);
    EXPECT_EQ(writer->status(), WindowMovieWriter::Status::writing);
    for (int i = 0; i < 250; ++i) ASSERT_TRUE(appendWhenReady(*writer, pictureAt(i))) << i;
    // The last frame shows until the stop, 0.5 s after it.
    const double end = kZero + 249 / 60.0 + 0.5;
    ASSERT_TRUE(writer->finish(end));
    EXPECT_EQ(writer->status(), WindowMovieWriter::Status::completed);
    EXPECT_FALSE(writer->isReadyForMoreMediaData());
    EXPECT_FALSE(writer->append(pictureAt(250)));

    const ReadBack movie = readBack(url);
    ASSERT_TRUE(movie.codec);
    EXPECT_EQ(movie.codec->codec_id, AV_CODEC_ID_H264);
    EXPECT_EQ(movie.codec->profile, FF_PROFILE_H264_HIGH);
    EXPECT_EQ(movie.codec->width, kWide);
    EXPECT_EQ(movie.codec->height, kHigh);
    EXPECT_EQ(movie.codec->color_primaries, AVCOL_PRI_BT709);
    EXPECT_EQ(movie.codec->color_trc, AVCOL_TRC_BT709);
    EXPECT_EQ(movie.codec->color_space, AVCOL_SPC_BT709);
    EXPECT_EQ(movie.packets, 250);
    // A key frame at the start and then at most 120 frames apart.
    ASSERT_FALSE(movie.keyFrames.empty());
    EXPECT_EQ(movie.keyFrames.front(), 0);
    for (size_t i = 1; i < movie.keyFrames.size(); ++i)
        EXPECT_LE(movie.keyFrames[i] - movie.keyFrames[i - 1], 120) << movie.keyFrames[i];
    EXPECT_GE(movie.keyFrames.back(), 130);
    EXPECT_NEAR(movie.end, end - kZero, 1.0 / 6000);
    EXPECT_TRUE(movie.decodes);
}

TEST(WindowMovie, WhatIsOnDiskMidTakeAlreadyPlays) {
    QTemporaryDir dir;
    const fs::path url = fs::path(dir.path().toStdString()) / "Take.mov";
    const fs::path crashed = fs::path(dir.path().toStdString()) / "Crashed.mov";
    auto writer = startedWriter(url);
    // Frames go in until the first fragment is on disk; a copy of the file is
    // then what a crash at that moment would leave behind.
    auto fileHasFragment = [&] {
        std::ifstream in(url, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return bytes.find("moof") != std::string::npos;
    };
    int appended = 0;
    while (!fileHasFragment() && appended < 1200) {
        ASSERT_TRUE(appendWhenReady(*writer, pictureAt(appended++)));
    }
    ASSERT_TRUE(fileHasFragment()) << appended << " frames";
    fs::copy_file(url, crashed);
    writer->cancelWriting();
    EXPECT_EQ(writer->status(), WindowMovieWriter::Status::cancelled);

    const ReadBack movie = readBack(crashed);
    ASSERT_TRUE(movie.codec);
    EXPECT_EQ(movie.codec->codec_id, AV_CODEC_ID_H264);
    // At least the first fragment: the frames up to the second key frame.
    ASSERT_GE(movie.keyFrames.size(), 1u);
    EXPECT_GT(movie.packets, 0);
    EXPECT_LT(movie.packets, appended);
    EXPECT_TRUE(movie.decodes);
}

TEST(WindowMovie, RefusesSizesItCannotCode) {
    QTemporaryDir dir;
    const fs::path url = fs::path(dir.path().toStdString()) / "Take.mov";
    auto writer = makeWindowMovieWriter(url);
    EXPECT_FALSE(writer->addVideo({0, 0, 8000000}));
    // Without its video the file is never opened.
    EXPECT_FALSE(writer->startWriting());
    EXPECT_EQ(writer->status(), WindowMovieWriter::Status::failed);
    EXPECT_TRUE(writer->error());
    EXPECT_FALSE(fs::exists(url));
}

}  // namespace
}  // namespace ostrel
