#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <QColor>
#include <QImage>

#include <cstdlib>
#include <fstream>
#include <set>
#include <stop_token>

#include "OstrelKit/media/FFmpeg.h"
#include "OstrelKit/media/StillClip.h"
#include "OstrelKit/platform/Uuid.h"
#include "support/MediaFixtures.h"

using namespace ostrel;
namespace fs = std::filesystem;

namespace {

// Points the user's cache folder at a folder of the test's own.
class StillClipTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* old = std::getenv("XDG_CACHE_HOME")) saved_ = old;
        ::setenv("XDG_CACHE_HOME", (dir_ / "cache").c_str(), 1);
    }
    void TearDown() override {
        if (saved_) ::setenv("XDG_CACHE_HOME", saved_->c_str(), 1);
        else ::unsetenv("XDG_CACHE_HOME");
    }
    fs::path stills() const { return dir_ / "cache" / "Kestrune" / "Stills"; }
    std::set<std::string> cached() const {
        std::set<std::string> names;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(stills(), ec)) names.insert(e.path().filename().string());
        return names;
    }
    // Left half red, right half blue.
    fs::path picture(const std::string& name, int w, int h) const {
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(QColor(0, 0, 255));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w / 2; ++x) image.setPixel(x, y, qRgb(255, 0, 0));
        const fs::path file = dir_ / name;
        EXPECT_TRUE(image.save(QString::fromStdString(file.string())));
        return file;
    }

    fixtures::MediaFolder dir_;
    std::optional<std::string> saved_;
};

void setModified(const fs::path& file, time_t seconds, long nanoseconds) {
    const timespec times[2] = {{seconds, nanoseconds}, {seconds, nanoseconds}};
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
}

struct Packet {
    int64_t pts, dts;
    bool key;
};

struct MovieRead {
    std::string format, brand;
    AVCodecID codec = AV_CODEC_ID_NONE;
    int width = 0, height = 0;
    AVRational timeBase{0, 1};
    std::vector<Packet> packets;
    std::shared_ptr<VideoFrame> first;  // the first frame, BGRA
};

MovieRead readMovie(const fs::path& file) {
    MovieRead m;
    auto input = av::openInput(file);
    if (!input) {
        ADD_FAILURE() << input.error().description();
        return m;
    }
    AVFormatContext& in = **input;
    m.format = in.iformat->name;
    if (auto* e = av_dict_get(in.metadata, "major_brand", nullptr, 0)) m.brand = e->value;
    const int index = av::firstStream(in, AVMEDIA_TYPE_VIDEO);
    if (index < 0) return m;
    const AVStream& s = *in.streams[index];
    m.codec = s.codecpar->codec_id;
    m.width = s.codecpar->width;
    m.height = s.codecpar->height;
    m.timeBase = s.time_base;
    av::PacketPtr packet(av_packet_alloc());
    while (av_read_frame(&in, packet.get()) >= 0) {
        if (packet->stream_index == index)
            m.packets.push_back({packet->pts, packet->dts, (packet->flags & AV_PKT_FLAG_KEY) != 0});
        av_packet_unref(packet.get());
    }
    av_seek_frame(&in, index, 0, AVSEEK_FLAG_BACKWARD);
    auto codec = av::openDecoder(s, file, 1);
    if (!codec) return m;
    av::FramePtr frame(av_frame_alloc());
    bool draining = false;
    if (av::decodeNext(in, index, **codec, *packet, *frame, draining) == av::Decoded::frame) {
        BgraConverter converter;
        if (auto bgra = converter.convert(*frame)) m.first = *bgra;
    }
    return m;
}

// B, G, R of a pixel.
std::array<int, 3> pixel(const VideoFrame& f, int x, int y) {
    const uint8_t* p = f.row(y) + x * 4;
    return {p[0], p[1], p[2]};
}

bool near(std::array<int, 3> a, std::array<int, 3> b) {
    for (int i = 0; i < 3; ++i)
        if (std::abs(a[i] - b[i]) > 12) return false;
    return true;
}

constexpr std::array<int, 3> kRedBgr{0, 0, 255}, kBlueBgr{255, 0, 0};

}  // namespace

TEST_F(StillClipTest, OddPictureBecomesAnEvenH264QuickTimeMovieOfTwoFrames) {
    const fs::path shot = picture("shot.png", 1001, 751);
    auto movie = StillClip::movie(shot, 0);
    ASSERT_TRUE(movie.ok()) << movie.error().description();
    EXPECT_EQ(movie->parent_path(), stills());
    EXPECT_EQ(movie->filename().string(), StillClip::cacheName(StillClip::cacheKey(shot, 0)));

    const MovieRead m = readMovie(*movie);
    EXPECT_NE(m.format.find("mov"), std::string::npos);
    EXPECT_EQ(m.brand, "qt  ");
    EXPECT_EQ(m.codec, AV_CODEC_ID_H264);
    EXPECT_EQ(m.width, 1000);
    EXPECT_EQ(m.height, 750);
    EXPECT_EQ(m.timeBase.num, 1);
    EXPECT_EQ(m.timeBase.den, 600);
    ASSERT_EQ(m.packets.size(), 2u);
    EXPECT_EQ(m.packets[0].pts, 0);
    EXPECT_TRUE(m.packets[0].key);
    EXPECT_EQ(m.packets[1].pts, 36000);  // 60 s at 600 a second
    EXPECT_EQ(m.packets[1].dts, 36000);
    ASSERT_TRUE(m.first);
    EXPECT_TRUE(near(pixel(*m.first, 100, 375), kRedBgr));
    EXPECT_TRUE(near(pixel(*m.first, 900, 375), kBlueBgr));
    EXPECT_EQ(cached(), std::set<std::string>{movie->filename().string()});

    // The same picture again: the same file, nothing written.
    struct stat before {}, after {};
    ASSERT_EQ(::stat(movie->c_str(), &before), 0);
    auto again = StillClip::movie(shot, 0);
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(*again, *movie);
    ASSERT_EQ(::stat(movie->c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_size, before.st_size);
    EXPECT_EQ(cached().size(), 1u);
}

TEST_F(StillClipTest, NewVersionsAndTurnsMakeNewMovies) {
    const fs::path shot = picture("shot.png", 300, 200);
    setModified(shot, 1'700'000'000, 0);
    auto upright = StillClip::movie(shot, 0);
    ASSERT_TRUE(upright.ok()) << upright.error().description();

    auto turned = StillClip::movie(shot, 1);
    ASSERT_TRUE(turned.ok()) << turned.error().description();
    EXPECT_NE(*turned, *upright);
    const MovieRead m = readMovie(*turned);
    EXPECT_EQ(m.width, 200);
    EXPECT_EQ(m.height, 300);
    ASSERT_TRUE(m.first);
    // A quarter counter-clockwise: the left (red) half is now at the bottom.
    EXPECT_TRUE(near(pixel(*m.first, 100, 280), kRedBgr));
    EXPECT_TRUE(near(pixel(*m.first, 100, 20), kBlueBgr));

    setModified(shot, 1'700'000'001, 0);  // touched
    auto touched = StillClip::movie(shot, 0);
    ASSERT_TRUE(touched.ok());
    EXPECT_NE(*touched, *upright);
    EXPECT_EQ(cached().size(), 3u);  // stale movies stay
}

TEST(StillClipKey, KeyTextAndName) {
    fixtures::MediaFolder dir;
    const fs::path file = dir / "shot.png";
    std::ofstream(file) << "x";
    const std::string path = file.string();
    setModified(file, 1'700'000'000, 500'000'000);
    EXPECT_EQ(StillClip::cacheKey(file, 1), path + "|1700000000.5|1|v1");
    setModified(file, 1'700'000'000, 0);
    EXPECT_EQ(StillClip::cacheKey(file, 7), path + "|1700000000.0|7|v1");
    EXPECT_EQ(StillClip::cacheKey(dir / "gone.png", 0), (dir / "gone.png").string() + "|0.0|0|v1");

    EXPECT_EQ(StillClip::cacheName("/pictures/shot.png|1700000000.5|1|v1"), "effad3c4d726967af4fd58d1.mov");
}

TEST(StillClipKey, Turning) {
    auto frame = VideoFrame::make(300, 200);
    ASSERT_TRUE(frame);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 300; ++x) {
            uint8_t* p = frame->row(y) + x * 4;
            p[0] = p[1] = 0, p[2] = x < 1 ? 255 : 0, p[3] = 255;  // only the left column red
        }
    const std::shared_ptr<const VideoFrame> picture = frame;
    EXPECT_EQ(StillClip::rotated(picture, 0), picture);
    EXPECT_EQ(StillClip::rotated(picture, 4), picture);
    for (uint32_t turns : {1u, 5u}) {
        const auto t = StillClip::rotated(picture, turns);
        ASSERT_EQ(t->width(), 200);
        ASSERT_EQ(t->height(), 300);
        // The bottom row was the left column.
        EXPECT_EQ(t->row(299)[2], 255);
        EXPECT_EQ(t->row(299)[199 * 4 + 2], 255);
        EXPECT_EQ(t->row(298)[2], 0);
    }
}

TEST_F(StillClipTest, FailuresAndCancellingLeaveNoFile) {
    std::ofstream(dir_ / "broken.png") << "not a picture";
    auto broken = StillClip::movie(dir_ / "broken.png", 0);
    ASSERT_FALSE(broken.ok());
    EXPECT_EQ(broken.error(), ExportError::reader("cannot decode broken.png"));

    std::stop_source stop;
    stop.request_stop();
    auto cancelled = StillClip::movie(picture("shot.png", 64, 48), 0, stop.get_token());
    ASSERT_FALSE(cancelled.ok());
    EXPECT_EQ(cancelled.error(), ExportError::cancelled());

    auto tiny = StillClip::movie(picture("line.png", 1, 48), 0);
    ASSERT_FALSE(tiny.ok());
    EXPECT_EQ(tiny.error().kind, ExportError::Kind::writer);
    EXPECT_TRUE(cached().empty());
}

TEST_F(StillClipTest, CacheKeepsTheMostRecentMoviesWithinItsBound) {
    fs::create_directories(stills());
    // Older movies, each used a second later than the one before.
    std::vector<fs::path> old;
    for (size_t i = 0; i < StillClip::maxCachedMovies + 5; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "%024zx.mov", i);
        old.push_back(stills() / name);
        std::ofstream(old.back()) << "movie";
        setModified(old.back(), time_t(1'600'000'000 + i), 0);
    }
    const fs::path staleTemp = stills() / ("0123456789abcdef01234567-" + Uuid::random().string() + ".mov");
    const fs::path freshTemp = stills() / ("0123456789abcdef01234567-" + Uuid::random().string() + ".mov");
    std::ofstream(staleTemp) << "partial";
    std::ofstream(freshTemp) << "partial";
    setModified(staleTemp, 1'600'000'000, 0);
    const fs::path mine = stills() / "notes.txt";
    std::ofstream(mine) << "not ours";

    auto movie = StillClip::movie(picture("shot.png", 64, 48), 0);
    ASSERT_TRUE(movie.ok()) << movie.error().description();
    EXPECT_TRUE(fs::exists(*movie));
    // The new movie and the most recent ones stay; six of the oldest go.
    for (size_t i = 0; i < old.size(); ++i) EXPECT_EQ(fs::exists(old[i]), i >= 6) << i;
    EXPECT_FALSE(fs::exists(staleTemp));
    EXPECT_TRUE(fs::exists(freshTemp));  // may belong to a call still writing
    EXPECT_TRUE(fs::exists(mine));
}
