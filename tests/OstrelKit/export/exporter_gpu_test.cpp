// Whole exports through the engine, each file checked with libavformat:
// sizes, frame counts, colour tags, codec tags, alpha, sound, the GIF limit,
// cancelling and the errors at the exporter's boundary.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <QImage>

#include <sys/stat.h>

#include "OstrelKit/export/Exporter.h"
#include "OstrelKit/export/MovieWriter.h"
#include "OstrelKit/export/StaleExports.h"
#include "OstrelKit/media/FFmpeg.h"
#include "support/MediaFixtures.h"

using namespace ostrel;

namespace {

struct Probe {
    int width = 0, height = 0;
    int64_t videoPackets = 0, audioPackets = 0;
    AVColorPrimaries primaries = AVCOL_PRI_UNSPECIFIED;
    AVColorTransferCharacteristic transfer = AVCOL_TRC_UNSPECIFIED;
    AVColorSpace matrix = AVCOL_SPC_UNSPECIFIED;
    AVCodecID codec = AV_CODEC_ID_NONE;
    uint32_t tag = 0;
    double seconds = 0;
    double earliestVideoDts = 0;  // seconds
    bool videoDtsAfterPts = false;
    std::string format;
};

Probe probe(const std::filesystem::path& file) {
    Probe p;
    AVFormatContext* raw = nullptr;
    if (avformat_open_input(&raw, file.c_str(), nullptr, nullptr) < 0) {
        ADD_FAILURE() << "cannot open " << file;
        return p;
    }
    av::InputPtr in(raw);
    avformat_find_stream_info(in.get(), nullptr);
    p.format = in->iformat->name;
    int v = av::firstStream(*in, AVMEDIA_TYPE_VIDEO);
    int a = av::firstStream(*in, AVMEDIA_TYPE_AUDIO);
    if (v >= 0) {
        const AVCodecParameters* c = in->streams[v]->codecpar;
        p.width = c->width;
        p.height = c->height;
        p.primaries = c->color_primaries;
        p.transfer = c->color_trc;
        p.matrix = c->color_space;
        p.codec = c->codec_id;
        p.tag = c->codec_tag;
    }
    p.seconds = in->duration > 0 ? double(in->duration) / AV_TIME_BASE : 0;
    AVPacket* pkt = av_packet_alloc();
    while (av_read_frame(in.get(), pkt) >= 0) {
        if (pkt->stream_index == v) {
            const double dts = double(pkt->dts) * av_q2d(in->streams[v]->time_base);
            if (p.videoPackets == 0 || dts < p.earliestVideoDts) p.earliestVideoDts = dts;
            if (pkt->dts == AV_NOPTS_VALUE || (pkt->pts != AV_NOPTS_VALUE && pkt->dts > pkt->pts))
                p.videoDtsAfterPts = true;
            ++p.videoPackets;
        }
        if (pkt->stream_index == a) ++p.audioPackets;
        av_packet_unref(pkt);
    }
    av_packet_free(&pkt);
    return p;
}

// RMS of the decoded sound between two times (seconds), all channels.
double soundRms(const std::filesystem::path& file, double from, double to) {
    auto in = av::openInput(file);
    if (!in.ok()) return -1;
    int a = av::firstStream(**in, AVMEDIA_TYPE_AUDIO);
    if (a < 0) return -1;
    auto codec = av::openDecoder(*(*in)->streams[a], file, 1);
    if (!codec.ok()) return -1;
    av::PacketPtr packet(av_packet_alloc());
    av::FramePtr frame(av_frame_alloc());
    bool draining = false;
    double sum = 0;
    int64_t n = 0;
    int64_t at = 0;
    while (av::decodeNext(**in, a, **codec, *packet, *frame, draining) == av::Decoded::frame) {
        const int rate = frame->sample_rate;
        for (int i = 0; i < frame->nb_samples; ++i, ++at) {
            double t = double(at) / rate;
            if (t < from || t >= to) continue;
            for (int c = 0; c < frame->ch_layout.nb_channels; ++c) {
                float s = reinterpret_cast<const float*>(frame->extended_data[c])[i];
                sum += double(s) * s;
                ++n;
            }
        }
    }
    return n ? std::sqrt(sum / double(n)) : 0;
}

std::string bytesOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

ExportOptions plain(OutputCodec codec, int64_t fps) {
    ExportOptions o;
    o.preset = OutputPreset::hd1080;
    o.codec = codec;
    o.fps = fps;
    o.motion = MotionPreset::static_;
    o.style.motionBlur = 0;  // one sample a frame keeps the software renderer quick
    o.cards.intro = false;
    o.cards.outro = false;
    return o;
}

// The movie writer alone at 160 x 90, for what does not depend on the size.
Result<ExportStats, ExportError> writeSmall(const std::filesystem::path& clip, const std::filesystem::path& out,
                                            const ExportOptions& options) {
    auto scene = Exporter::load(Footage{{FootageClip{clip, 0, 0}}}, options);
    if (!scene.ok()) return fail(scene.error());
    ExportJob job;
    job.scene = std::move(*scene);
    job.options = options;
    job.output = out;
    MovieSettings m = movieSettings(job);
    m.size = {160, 90};
    return writeMovie(job, {}, m);
}

class ExporterGpu : public ::testing::Test {
protected:
    void SetUp() override {
        av_log_set_level(AV_LOG_ERROR);
        fixtures::MovieSpec spec;
        spec.width = 64;
        spec.height = 128;
        spec.fps = 10;
        spec.frames = 20;  // 2 s
        ASSERT_EQ(fixtures::writeMovie(clip, spec), "");
    }
    fixtures::MediaFolder folder;
    std::filesystem::path clip = folder / "clip.mov";
};

}  // namespace

TEST_F(ExporterGpu, H264At1080pGivesSixtyBt709FramesForTwoSeconds) {
    Exporter exporter;
    std::vector<double> progress;
    auto out = folder / "out.mp4";
    auto stats = exporter.exportInput(clip, out, plain(OutputCodec::h264, 30), [&](double p) { progress.push_back(p); });
    ASSERT_TRUE(stats.ok()) << stats.error().description();
    EXPECT_EQ(stats->frames, 60);
    EXPECT_DOUBLE_EQ(stats->outputSeconds, 2.0);
    EXPECT_GT(stats->renderSeconds, 0);
    auto p = probe(out);
    EXPECT_EQ(p.codec, AV_CODEC_ID_H264);
    EXPECT_EQ(p.width, 1920);
    EXPECT_EQ(p.height, 1080);
    EXPECT_EQ(p.videoPackets, 60);
    EXPECT_EQ(p.primaries, AVCOL_PRI_BT709);
    EXPECT_EQ(p.transfer, AVCOL_TRC_BT709);
    EXPECT_EQ(p.matrix, AVCOL_SPC_BT709);
    ASSERT_FALSE(progress.empty());
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_EQ(progress.back(), 1);
    std::cout << stats->description() << "\n";
    // Only the output is left in the folder: no temporary file behind.
    int entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder.path())) ++entries;
    EXPECT_EQ(entries, 2);
}

// Frames slowed on purpose (each check before a frame waits): every frame
// written is told, a few times a second, not one in thirty.
TEST_F(ExporterGpu, ASlowExportTellsEachFrameWrittenAFewTimesASecond) {
    const ExportOptions options = plain(OutputCodec::h264, 30);
    auto scene = Exporter::load(Footage{{FootageClip{clip, 0, 0}}}, options);
    ASSERT_TRUE(scene.ok());
    ExportJob job;
    job.scene = std::move(*scene);
    job.options = options;
    job.output = folder / "slow.mp4";
    using Clock = std::chrono::steady_clock;
    std::vector<std::pair<Clock::time_point, double>> told;
    job.progress = [&](double p) { told.emplace_back(Clock::now(), p); };
    MovieSettings m = movieSettings(job);
    m.size = {160, 90};
    const auto slow = [] {
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
        return false;
    };
    const auto written = writeMovie(job, slow, m);
    ASSERT_TRUE(written.ok()) << written.error().description();
    ASSERT_EQ(written->frames, 60);
    // At least 40 ms a frame: 2.4 s of frames, so about ten reports.
    ASSERT_GE(told.size(), 6u);
    // The encoder holds its first frames back (its lookahead) before it
    // writes any: the news starts with the first frame it was given, less
    // than a whole frame of the file, not once the first is in the file.
    EXPECT_LT(told.front().second, 1.0 / 60);
    EXPECT_EQ(told.back().second, 1);
    for (size_t i = 1; i < told.size(); ++i) {
        EXPECT_GT(told[i].second, told[i - 1].second);
        if (i + 1 < told.size()) {
            EXPECT_GE(told[i].first - told[i - 1].first, kMovieReportEvery);
        }
    }
}

TEST_F(ExporterGpu, IntroAndOutroCardsLengthenTheMovie) {
    auto options = plain(OutputCodec::h264, 1);
    options.cards.intro = true;
    options.cards.outro = true;
    options.cards.name = "Trevanta";
    options.cards.duration = 2.5;
    options.cards.outroDuration = 3;
    const CardTiming timing(2, 2.5, 3);
    // lead 2.0 + content 2 + tail 2.4
    ASSERT_NEAR(timing.total(), 6.4, 1e-9);
    // The length does not depend on the size: the small writer shows it.
    auto out = folder / "cards.mp4";
    auto stats = writeSmall(clip, out, options);
    ASSERT_TRUE(stats.ok()) << stats.error().description();
    EXPECT_EQ(stats->frames, 6);  // floor(6.4 x 1)
    auto p = probe(out);
    EXPECT_EQ(p.videoPackets, 6);
    EXPECT_NEAR(p.seconds, 6.0, 0.3);
}

TEST_F(ExporterGpu, HevcIsTaggedHvc1) {
    auto out = folder / "out.mp4";
    auto options = plain(OutputCodec::hevc, 2);
    options.maxSeconds = 1;
    auto stats = writeSmall(clip, out, options);
    ASSERT_TRUE(stats.ok()) << stats.error().description();
    auto p = probe(out);
    EXPECT_EQ(p.codec, AV_CODEC_ID_HEVC);
    EXPECT_EQ(p.tag, MKTAG('h', 'v', 'c', '1'));
    EXPECT_EQ(p.videoPackets, 2);
    // Two frames are shorter than x265's reorder delay: decode times must
    // still be real ones, not ones the muxer refuses or shifts by hours.
    EXPECT_NEAR(p.earliestVideoDts, 0, 1e-3);
    EXPECT_FALSE(p.videoDtsAfterPts);

    // Ten bits: half-float frames from the renderer, Main 10 in the file.
    options.tenBit = true;
    auto ten = writeSmall(clip, out, options);
    ASSERT_TRUE(ten.ok()) << ten.error().description();
    auto tp = probe(out);
    EXPECT_EQ(tp.videoPackets, 2);
    EXPECT_NEAR(tp.earliestVideoDts, 0, 1e-3);
    EXPECT_FALSE(tp.videoDtsAfterPts);
    auto in = av::openInput(out);
    ASSERT_TRUE(in.ok());
    const AVCodecParameters* c = (*in)->streams[av::firstStream(**in, AVMEDIA_TYPE_VIDEO)]->codecpar;
    EXPECT_EQ(c->format, AV_PIX_FMT_YUV420P10LE);
    EXPECT_EQ(c->profile, FF_PROFILE_HEVC_MAIN_10);
}

TEST_F(ExporterGpu, TransparentProResKeepsAlphaOnlyOnTheDevice) {
    auto out = folder / "out.mov";
    auto options = plain(OutputCodec::prores4444, 1);
    options.maxSeconds = 1;
    options.background = BackgroundChoice::Transparent{};
    auto stats = writeSmall(clip, out, options);
    ASSERT_TRUE(stats.ok()) << stats.error().description();
    auto p = probe(out);
    EXPECT_EQ(p.codec, AV_CODEC_ID_PRORES);
    EXPECT_EQ(p.format.find("mov"), 0u);

    auto in = av::openInput(out);
    ASSERT_TRUE(in.ok());
    int v = av::firstStream(**in, AVMEDIA_TYPE_VIDEO);
    auto codec = av::openDecoder(*(*in)->streams[v], out, 1);
    ASSERT_TRUE(codec.ok());
    av::PacketPtr packet(av_packet_alloc());
    av::FramePtr frame(av_frame_alloc());
    bool draining = false;
    ASSERT_EQ(av::decodeNext(**in, v, **codec, *packet, *frame, draining), av::Decoded::frame);
    // The encoder takes yuva444p10le; this FFmpeg's decoder hands 4444 back in 12 bits.
    ASSERT_TRUE(frame->format == AV_PIX_FMT_YUVA444P10LE || frame->format == AV_PIX_FMT_YUVA444P12LE);
    const int opaque = frame->format == AV_PIX_FMT_YUVA444P10LE ? 1023 : 4095;
    auto alpha = [&](int x, int y) {
        return reinterpret_cast<const uint16_t*>(frame->data[3] + ptrdiff_t(y) * frame->linesize[3])[x];
    };
    EXPECT_EQ(alpha(2, 2), 0);         // corners: background
    EXPECT_EQ(alpha(157, 87), 0);
    EXPECT_EQ(alpha(80, 45), opaque);  // centre: the device's screen
}

TEST_F(ExporterGpu, SoundFollowsTheMixedLevel) {
    fixtures::MovieSpec spec;
    spec.frames = 10;
    spec.sound = true;
    auto loud = folder / "loud.mov";
    ASSERT_EQ(fixtures::writeMovie(loud, spec), "");
    auto options = plain(OutputCodec::h264, 2);
    double rms[2];
    float volumes[2] = {1.0f, 0.5f};
    for (int i = 0; i < 2; ++i) {
        options.audio.recordingVolume = volumes[i];
        auto out = folder / ("sound" + std::to_string(i) + ".mp4");
        Exporter exporter;
        auto stats = exporter.exportInput(loud, out, options);
        ASSERT_TRUE(stats.ok()) << stats.error().description();
        EXPECT_GT(probe(out).audioPackets, 0);
        rms[i] = soundRms(out, 0.2, 0.8);
    }
    EXPECT_GT(rms[0], 0.05);
    EXPECT_NEAR(rms[1] / rms[0], 0.5, 0.05);
}

TEST_F(ExporterGpu, CancelLeavesAnExistingOutputUntouched) {
    auto out = folder / "keep.mp4";
    { std::ofstream(out, std::ios::binary) << "an older export"; }
    const std::string before = bytesOf(out);
    Exporter exporter;
    auto stats = exporter.exportInput(clip, out, plain(OutputCodec::h264, 30), [&](double) { exporter.cancel(); });
    ASSERT_FALSE(stats.ok());
    EXPECT_EQ(stats.error(), ExportError::cancelled());
    EXPECT_EQ(bytesOf(out), before);
    int entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder.path())) ++entries;
    EXPECT_EQ(entries, 2);  // the clip and the old output, no temporary folder
    // A cancelled exporter fails every later export before writing.
    auto again = exporter.exportInput(clip, folder / "other.png", plain(OutputCodec::h264, 30));
    ASSERT_FALSE(again.ok());
    EXPECT_EQ(again.error(), ExportError::cancelled());
    EXPECT_FALSE(std::filesystem::exists(folder / "other.png"));
}

TEST_F(ExporterGpu, GifStaysWithinItsWidthAndByteLimit) {
    auto options = plain(OutputCodec::h264, 30);
    options.gifWidth = 320;
    options.gifFPS = 10;
    options.maxSeconds = 1;
    Exporter exporter;
    auto out = folder / "out.gif";
    auto stats = exporter.exportInput(clip, out, options);
    ASSERT_TRUE(stats.ok()) << stats.error().description();
    EXPECT_EQ(stats->frames, 10);
    const std::string gif = bytesOf(out);
    ASSERT_GT(gif.size(), 13u);
    EXPECT_EQ(gif.substr(0, 6), "GIF89a");
    auto le16 = [&](size_t at) { return int(uint8_t(gif[at])) | int(uint8_t(gif[at + 1])) << 8; };
    EXPECT_EQ(le16(6), 320);
    EXPECT_EQ(le16(8), 180);
    EXPECT_LE(int64_t(gif.size()), options.gifMaxBytes);
    EXPECT_NE(gif.find("NETSCAPE2.0"), std::string::npos);

    // A limit no pass can meet is reported, and the old file stays. Each
    // smaller pass carries the progress on: it never goes back.
    options.gifMaxBytes = 100;
    options.gifWidth = 640;
    Exporter second;
    std::vector<double> progress;
    auto tooBig = second.exportInput(clip, out, options, [&](double p) { progress.push_back(p); });
    ASSERT_FALSE(tooBig.ok());
    EXPECT_EQ(tooBig.error().kind, ExportError::Kind::writer);
    EXPECT_EQ(bytesOf(out), gif);
    ASSERT_GE(progress.size(), 40u) << "four passes of ten frames";
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end())) << testing::PrintToString(progress);
    EXPECT_LT(progress.back(), 1);
}

TEST_F(ExporterGpu, AKilledExportsFolderIsSweptAndOutputsFollowTheUmask) {
    namespace fs = std::filesystem;
    const fs::path killed = folder / ".old.png.export-Ab12Cd";
    fs::create_directory(killed);
    { std::ofstream(killed / "old.png") << "half a picture"; }
    const auto longAgo = fs::file_time_type::clock::now() - std::chrono::hours(3);
    fs::last_write_time(killed / "old.png", longAgo);
    fs::last_write_time(killed, longAgo);
    // Another export, still writing: its folder is held while it runs.
    auto other = ExportStaging::beside(folder / "other.mp4");
    ASSERT_TRUE(other.ok());
    const fs::path running = other->path();

    const mode_t before = ::umask(022);
    auto options = plain(OutputCodec::h264, 30);
    options.gifWidth = 320;
    options.gifFPS = 10;
    options.maxSeconds = 0.5;
    Exporter exporter;
    auto gif = exporter.exportInput(clip, folder / "out.gif", options);
    Exporter second;
    auto png = second.exportInput(clip, folder / "out.png", options);
    ::umask(before);
    ASSERT_TRUE(gif.ok()) << gif.error().description();
    ASSERT_TRUE(png.ok()) << png.error().description();
    EXPECT_FALSE(fs::exists(killed));
    EXPECT_TRUE(fs::exists(running));
    for (const char* name : {"out.gif", "out.png"}) {
        const auto perms = fs::status(folder / name).permissions() & fs::perms::all;
        EXPECT_EQ(perms, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                             fs::perms::others_read)
            << name;
    }
}

TEST_F(ExporterGpu, PngIsOneFrameOfTheOutputSize) {
    auto options = plain(OutputCodec::h264, 30);
    options.aspect = OutputAspect::portrait;
    Exporter exporter;
    auto out = folder / "still.png";
    auto stats = exporter.exportInput(clip, out, options);
    ASSERT_TRUE(stats.ok()) << stats.error().description();
    EXPECT_EQ(stats->frames, 1);
    QImage image(QString::fromStdString(out.string()));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.width(), 1080);
    EXPECT_EQ(image.height(), 1920);
}

TEST_F(ExporterGpu, BadRequestsFailBeforeAnythingIsWritten) {
    struct Case {
        const char* name;
        std::function<void(ExportOptions&)> change;
        std::string file;
        ExportError::Kind kind;
    };
    const std::vector<Case> cases = {
        {"frame rate 0", [](ExportOptions& o) { o.fps = 0; }, "a.mp4", ExportError::Kind::writer},
        {"GIF width 0", [](ExportOptions& o) { o.gifWidth = 0; }, "a.gif", ExportError::Kind::writer},
        {"kind against extension", [](ExportOptions& o) { o.kind = OutputKind::gif; }, "a.mp4",
         ExportError::Kind::writer},
        {"shorter than a frame", [](ExportOptions& o) { o.maxSeconds = 0.02; }, "a.mp4", ExportError::Kind::writer},
        {"start past the end", [](ExportOptions& o) { o.start = 5; }, "a.mp4", ExportError::Kind::reader},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto options = plain(OutputCodec::h264, 30);
        c.change(options);
        Exporter exporter;
        auto r = exporter.exportInput(clip, folder / c.file, options);
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(r.error().kind, c.kind) << r.error().description();
        EXPECT_FALSE(std::filesystem::exists(folder / c.file));
    }
}
