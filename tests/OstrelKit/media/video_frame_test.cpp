#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

#include "OstrelBindings/Surface.h"
#include "OstrelKit/media/SurfacePool.h"
#include "OstrelKit/media/VideoFrame.h"

using namespace ostrel;

namespace {

// A frame whose pixels hold their own position: (x, y, 0, 255).
std::shared_ptr<const VideoFrame> positions(int w, int h) {
    auto f = VideoFrame::make(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint8_t px[4] = {uint8_t(x), uint8_t(y), 0, 255};
            std::memcpy(f->row(y) + x * 4, px, 4);
        }
    return f;
}

std::pair<int, int> at(const VideoFrame& f, int x, int y) {
    const uint8_t* px = f.row(y) + x * 4;
    return {px[0], px[1]};
}

}  // namespace

TEST(VideoFrame, TurnsCounterclockwise) {
    const auto picture = positions(3, 2);  // 3 wide, 2 high
    EXPECT_EQ(turnedCounterclockwise(picture, 0), picture);
    EXPECT_EQ(turnedCounterclockwise(picture, 4), picture);

    // A quarter: the left edge becomes the bottom edge, the top the left.
    const auto q = turnedCounterclockwise(picture, 1);
    ASSERT_EQ(q->width(), 2);
    ASSERT_EQ(q->height(), 3);
    EXPECT_EQ(at(*q, 0, 0), std::pair(2, 0));  // top right went to top left
    EXPECT_EQ(at(*q, 0, 2), std::pair(0, 0));  // top left went to bottom left
    EXPECT_EQ(at(*q, 1, 2), std::pair(0, 1));  // bottom left went to bottom right

    const auto half = turnedCounterclockwise(picture, 2);
    ASSERT_EQ(half->width(), 3);
    EXPECT_EQ(at(*half, 0, 0), std::pair(2, 1));

    const auto three = turnedCounterclockwise(picture, 3);
    ASSERT_EQ(three->width(), 2);
    EXPECT_EQ(at(*three, 0, 0), std::pair(0, 1));  // bottom left went to top left
    EXPECT_EQ(at(*three, 1, 0), std::pair(0, 0));

    const auto five = turnedCounterclockwise(picture, 5);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 2; ++x) EXPECT_EQ(at(*five, x, y), at(*q, x, y));
}

// A picture read within a longest side: shrunk to it keeping its shape, with
// even sides, never enlarged; one that fits keeps its size, odd sides and all.
TEST(VideoFrame, FitsWithinALongestSide) {
    struct Case {
        int width, height, longest;
        FrameSize fitted;
    };
    const Case cases[] = {
        {3840, 2160, 2560, {2560, 1440}}, {2160, 3840, 2560, {1440, 2560}}, {7680, 4320, 2560, {2560, 1440}},
        {2560, 1441, 2560, {2560, 1441}},  // fits as it is
        {1170, 2532, 2560, {1170, 2532}}, {1919, 1079, 2560, {1919, 1079}}, {3840, 2160, 0, {3840, 2160}},  // no limit
        {3001, 1999, 1000, {1000, 666}},  // 666.1: the even side nearest
        {5000, 3, 2560, {2560, 2}},       // never below two
        {3000, 2000, 999, {998, 666}},    // an odd limit: the even side under it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " within " << c.longest);
        EXPECT_EQ(fittedWithin(c.width, c.height, c.longest), c.fitted);
    }
}

// Converted pictures of one size come back to their converter as they are
// let go and serve the next ones, two kept at most; each still holds its own
// pixels while held, also after the converter has gone.
TEST(VideoFrame, AConverterReusesThePicturesLetGoAndKeepsTwo) {
    const auto source = [](int w, int h, uint8_t shade) {
        auto f = VideoFrame::make(w, h);
        for (int y = 0; y < h; ++y) std::memset(f->row(y), shade, size_t(w) * 4);
        return f;
    };
    const auto first = source(64, 32, 10), second = source(64, 32, 200);
    auto converter = std::make_unique<BgraConverter>();
    const auto convert = [&](const std::shared_ptr<VideoFrame>& from) {
        auto out = converter->convert(*from->picture());
        EXPECT_TRUE(out.ok());
        return out.ok() ? *out : nullptr;
    };
    auto a = convert(first);
    const uint8_t* aPixels = a->row(0);
    a.reset();
    auto b = convert(second);
    EXPECT_EQ(b->row(0), aPixels);
    EXPECT_EQ(b->row(31)[63 * 4], 200);

    // Held at once, each its own; let go, two are kept.
    std::vector<std::shared_ptr<VideoFrame>> held{b, convert(first), convert(second)};
    b.reset();
    std::set<const uint8_t*> pixels;
    for (const auto& h : held) pixels.insert(h->row(0));
    EXPECT_EQ(pixels.size(), 3u);
    EXPECT_EQ(held[1]->row(5)[0], 10);
    EXPECT_EQ(held[2]->row(5)[0], 200);
    held.clear();
    std::set<const uint8_t*> again;
    for (int i = 0; i < 3; ++i) held.push_back(convert(first));
    for (const auto& h : held) again.insert(h->row(0));
    size_t reused = 0;
    for (const uint8_t* p : again) reused += pixels.count(p);
    EXPECT_EQ(reused, 2u);

    // Another size starts afresh; a picture outlives its converter.
    auto wide = convert(source(128, 16, 77));
    EXPECT_EQ(again.count(wide->row(0)), 0u);
    converter.reset();
    held.clear();
    EXPECT_EQ(wide->row(15)[127 * 4], 77);
}

namespace {

// A decoder's kind of picture: 4:2:0 planes with a pattern in each.
av::FramePtr yuvPattern(int w, int h) {
    av::FramePtr f(av_frame_alloc());
    f->format = AV_PIX_FMT_YUV420P;
    f->width = w;
    f->height = h;
    if (av_frame_get_buffer(f.get(), 0) < 0) return nullptr;
    for (int plane = 0; plane < 3; ++plane) {
        const int pw = plane ? (w + 1) / 2 : w, ph = plane ? (h + 1) / 2 : h;
        for (int y = 0; y < ph; ++y)
            for (int x = 0; x < pw; ++x) f->data[plane][y * f->linesize[plane] + x] = uint8_t(x * 7 + y * 3 + plane * 50);
    }
    return f;
}

bool samePictures(const VideoFrame& a, const VideoFrame& b) {
    if (a.width() != b.width() || a.height() != b.height()) return false;
    for (int y = 0; y < a.height(); ++y)
        if (std::memcmp(a.row(y), b.row(y), size_t(a.width()) * 4) != 0) return false;
    return true;
}

}  // namespace

// A converter given a pool converts each picture straight into one of the
// pool's surfaces, to the byte what a converter of its own makes, and the
// pool hands that very surface back rather than a copy; a picture of its
// own memory, or a pool of another format, still gets a copy. The surface
// goes back to the pool once the picture and every holder have let go, and
// stays whole while held, also after the pool has gone.
TEST(VideoFrame, AConverterGivenAPoolConvertsIntoItsSurfacesAndThePoolHandsThemBackUncopied) {
    struct Case {
        int width, height, toWidth, toHeight;
    };
    const Case cases[] = {
        {1920, 1080, 1920, 1080},  // rows a whole number of pages: only the tail past the last row
        {33, 17, 33, 17},          // odd sides, rows padded
        {640, 360, 320, 180},      // shrunk on the way
        {63, 31, 126, 62},         // enlarged
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " to " << c.toWidth << "x" << c.toHeight);
        const av::FramePtr decoded = yuvPattern(c.width, c.height);
        ASSERT_NE(decoded, nullptr);
        auto pool = std::make_shared<SurfacePool>();
        BgraConverter into(pool), apart;
        auto direct = into.convert(*decoded, c.toWidth, c.toHeight);
        auto own = apart.convert(*decoded, c.toWidth, c.toHeight);
        ASSERT_TRUE(direct.ok() && own.ok());
        std::shared_ptr<VideoFrame> frame = std::move(*direct);
        ASSERT_NE(frame->surface(), nullptr);
        EXPECT_EQ(frame->row(0), reinterpret_cast<const uint8_t*>(frame->surface()->base()));
        EXPECT_TRUE(samePictures(*frame, **own));
        EXPECT_EQ(pool->created(), 1u);

        std::shared_ptr<Surface> shown = pool->copy(*frame);
        EXPECT_EQ(shown, frame->surface()) << "handed back, not copied";
        EXPECT_EQ(pool->created(), 1u);
        EXPECT_EQ((*own)->surface(), nullptr);
        const std::shared_ptr<Surface> copied = pool->copy(**own);
        ASSERT_NE(copied, nullptr);
        EXPECT_NE(copied, shown);
        SurfacePool halfFloats(Surface::RGhA);
        EXPECT_EQ(halfFloats.copy(*frame), nullptr) << "another format is no copy of its own";

        // Held by the one shown, the surface is not converted into again;
        // let go by both, it serves the next picture.
        const Surface* first = shown.get();
        frame.reset();
        auto second = into.convert(*decoded, c.toWidth, c.toHeight);
        ASSERT_TRUE(second.ok());
        EXPECT_NE((*second)->surface().get(), first);
        EXPECT_TRUE(samePictures(*VideoFrame::over(shown), **own));
        shown.reset();
        auto third = into.convert(*decoded, c.toWidth, c.toHeight);
        ASSERT_TRUE(third.ok());
        EXPECT_EQ((*third)->surface().get(), first);
        EXPECT_EQ(pool->created(), 3u);  // the one shown, the copy, the second
        EXPECT_TRUE(samePictures(**third, **own));

        // Held past its pool, a picture keeps its pixels.
        pool.reset();
        into = BgraConverter();
        EXPECT_TRUE(samePictures(**third, **own));
    }
}
