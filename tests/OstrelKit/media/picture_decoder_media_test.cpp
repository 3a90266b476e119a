#include <gtest/gtest.h>
#include <libheif/heif.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <string>

#include "OstrelKit/media/MediaInput.h"
#include "OstrelKit/media/PictureDecoder.h"
#include "OstrelKit/media/PictureScaling.h"
#include "support/MediaFixtures.h"

using namespace ostrel;

namespace {

// An upright test picture: four quadrants of far-apart colours, wider than
// tall, so that any turn or mirror shows.
constexpr int kWidth = 48, kHeight = 32;
using Colour = std::array<uint8_t, 3>;
constexpr Colour kQuadrants[4] = {{230, 20, 20}, {20, 230, 20}, {20, 20, 230}, {235, 235, 235}};

Colour uprightAt(int x, int y) { return kQuadrants[(y >= kHeight / 2) * 2 + (x >= kWidth / 2)]; }

// Where stored pixel (sx, sy) shows for an orientation, with the stored size.
std::pair<int, int> shownAt(int o, int sx, int sy, int w, int h) {
    switch (o) {
    case 2: return {w - 1 - sx, sy};
    case 3: return {w - 1 - sx, h - 1 - sy};
    case 4: return {sx, h - 1 - sy};
    case 5: return {sy, sx};
    case 6: return {h - 1 - sy, sx};
    case 7: return {h - 1 - sy, w - 1 - sx};
    case 8: return {sy, w - 1 - sx};
    default: return {sx, sy};
    }
}

// The stored RGB pixels that show the upright picture under orientation o.
std::vector<uint8_t> storedPixels(int o, int& w, int& h, int scale = 1) {
    const bool across = o >= 5;
    w = (across ? kHeight : kWidth) * scale;
    h = (across ? kWidth : kHeight) * scale;
    std::vector<uint8_t> rgb(size_t(w) * size_t(h) * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const auto [dx, dy] = shownAt(o, x, y, w, h);
            const Colour c = uprightAt(dx / scale, dy / scale);
            std::copy(c.begin(), c.end(), rgb.begin() + (ptrdiff_t(y) * w + x) * 3);
        }
    return rgb;
}

// A JPEG of the stored pixels carrying orientation o in its EXIF block.
std::string writeJpeg(const std::filesystem::path& file, int o, int scale = 1) {
    int w = 0, h = 0;
    const auto rgb = storedPixels(o, w, h, scale);
    const AVCodec* enc = avcodec_find_encoder(AV_CODEC_ID_MJPEG);
    if (!enc) return "no JPEG encoder";
    av::CodecPtr c(avcodec_alloc_context3(enc));
    c->width = w;
    c->height = h;
    c->pix_fmt = AV_PIX_FMT_YUVJ444P;
    c->time_base = {1, 1};
    c->flags |= AV_CODEC_FLAG_QSCALE;
    c->global_quality = FF_QP2LAMBDA * 2;
    if (avcodec_open2(c.get(), enc, nullptr) < 0) return "open JPEG encoder";
    av::FramePtr f(av_frame_alloc());
    f->format = c->pix_fmt;
    f->width = w;
    f->height = h;
    f->quality = c->global_quality;
    if (av_frame_get_buffer(f.get(), 0) < 0) return "frame";
    av::ScalePtr sws(sws_getContext(w, h, AV_PIX_FMT_RGB24, w, h, c->pix_fmt, SWS_POINT, nullptr, nullptr, nullptr));
    const uint8_t* src[1] = {rgb.data()};
    const int stride[1] = {w * 3};
    sws_scale(sws.get(), src, stride, 0, h, f->data, f->linesize);
    std::string jpeg;
    av::PacketPtr pkt(av_packet_alloc());
    if (avcodec_send_frame(c.get(), f.get()) < 0 || avcodec_send_frame(c.get(), nullptr) < 0) return "encode";
    while (avcodec_receive_packet(c.get(), pkt.get()) == 0) {
        jpeg.append(reinterpret_cast<const char*>(pkt->data), size_t(pkt->size));
        av_packet_unref(pkt.get());
    }
    // APP1: "Exif", a little-endian TIFF header and one IFD entry (tag 0x0112).
    const std::string tiff = std::string("II*\0\x08\0\0\0\x01\0\x12\x01\x03\0\x01\0\0\0", 18) + char(o) +
                             std::string(3 + 4, '\0');
    const std::string exif = std::string("Exif\0\0", 6) + tiff;
    const size_t len = exif.size() + 2;
    const std::string app1 = std::string("\xff\xe1", 2) + char(len >> 8) + char(len & 0xff) + exif;
    std::ofstream(file, std::ios::binary) << jpeg.substr(0, 2) + app1 + jpeg.substr(2);
    return {};
}

// An HEIC or AVIF picture of the stored pixels with orientation o, written
// by libheif's own encoder; "no encoder" when this libheif has none.
std::string writeHeif(const std::filesystem::path& file, heif_compression_format format, int o) {
    if (!heif_have_encoder_for_format(format)) return "no encoder";
    int w = 0, h = 0;
    const auto rgb = storedPixels(o, w, h);
    heif_context* ctx = heif_context_alloc();
    heif_encoder* encoder = nullptr;
    heif_image* image = nullptr;
    std::string error;
    if (heif_context_get_encoder_for_format(ctx, format, &encoder).code != heif_error_Ok) error = "no encoder";
    if (error.empty()) {
        heif_encoder_set_lossy_quality(encoder, 90);
        heif_image_create(w, h, heif_colorspace_RGB, heif_chroma_interleaved_RGB, &image);
        heif_image_add_plane(image, heif_channel_interleaved, w, h, 8);
        int stride = 0;
        uint8_t* plane = heif_image_get_plane(image, heif_channel_interleaved, &stride);
        for (int y = 0; y < h; ++y) std::copy_n(rgb.data() + ptrdiff_t(y) * w * 3, w * 3, plane + ptrdiff_t(y) * stride);
        heif_encoding_options* options = heif_encoding_options_alloc();
        options->image_orientation = heif_orientation(o);
        if (heif_context_encode_image(ctx, image, encoder, options, nullptr).code != heif_error_Ok) error = "encode";
        heif_encoding_options_free(options);
        if (error.empty() && heif_context_write_to_file(ctx, file.c_str()).code != heif_error_Ok) error = "write";
    }
    if (image) heif_image_release(image);
    if (encoder) heif_encoder_release(encoder);
    heif_context_free(ctx);
    return error;
}

// The picture is the upright one at a size: each quadrant's middle.
void expectUprightPicture(const VideoFrame& p, int width, int height, const std::string& what) {
    ASSERT_EQ(p.width(), width) << what;
    ASSERT_EQ(p.height(), height) << what;
    for (const auto& [ux, uy] : {std::pair{12, 8}, std::pair{36, 8}, std::pair{12, 24}, std::pair{36, 24}}) {
        const int x = ux * width / kWidth, y = uy * height / kHeight;
        const uint8_t* px = p.row(y) + size_t(x) * 4;
        const Colour want = uprightAt(ux, uy);
        for (int ch = 0; ch < 3; ++ch)
            EXPECT_NEAR(px[2 - ch], want[size_t(ch)], 40) << what << " at " << x << "," << y << " channel " << ch;
    }
}

// The decoded picture is the upright one: its size and each quadrant.
void expectUpright(const std::filesystem::path& file, const std::string& what) {
    auto picture = MediaInput::loadImage(file);
    ASSERT_TRUE(picture.ok()) << what << ": " << picture.error().description();
    expectUprightPicture(**picture, kWidth, kHeight, what);
}

// A grey PNG that announces width x height but holds a few bytes of pixels,
// as a hostile file would.
void writeAnnouncingPng(const std::filesystem::path& file, uint32_t width, uint32_t height) {
    const auto crc = [](const std::string& bytes) {
        uint32_t c = 0xFFFFFFFFu;
        for (unsigned char b : bytes) {
            c ^= b;
            for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
        }
        return ~c;
    };
    const auto be32 = [](uint32_t v) {
        return std::string{char(v >> 24), char((v >> 16) & 0xFF), char((v >> 8) & 0xFF), char(v & 0xFF)};
    };
    const auto chunk = [&](const std::string& type, const std::string& data) {
        return be32(uint32_t(data.size())) + type + data + be32(crc(type + data));
    };
    const std::string ihdr = be32(width) + be32(height) + std::string("\x08\0\0\0\0", 5);
    const std::string idat("\x78\x9c\x63\x00\x00\x00\x01\x00\x01", 9);  // one zero byte, deflated
    std::ofstream(file, std::ios::binary) << std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", ihdr) +
                                                 chunk("IDAT", idat) + chunk("IEND", "");
}

class PictureDecoderTest : public ::testing::Test {
protected:
    fixtures::MediaFolder dir;
};

}  // namespace

TEST_F(PictureDecoderTest, JpegShowsEveryStoredOrientationUpright) {
    for (int o = 1; o <= 8; ++o) {
        const auto file = dir / ("o" + std::to_string(o) + ".jpg");
        ASSERT_EQ(writeJpeg(file, o), "");
        expectUpright(file, "JPEG orientation " + std::to_string(o));
    }
}

TEST_F(PictureDecoderTest, AvifAndHeicDecodeUpright) {
    // AVIF in every orientation; HEIC (the slower encoder) upright and turned.
    struct Case {
        heif_compression_format format;
        const char* name;
        std::vector<int> orientations;
    };
    const Case cases[] = {{heif_compression_AV1, "avif", {1, 2, 3, 4, 5, 6, 7, 8}},
                          {heif_compression_HEVC, "heic", {1, 6}}};
    for (const Case& c : cases)
        for (int o : c.orientations) {
            const auto file = dir / ("o" + std::to_string(o) + "." + c.name);
            const std::string written = writeHeif(file, c.format, o);
            if (written == "no encoder") {
                ADD_FAILURE() << "libheif here cannot write " << c.name;
                break;
            }
            ASSERT_EQ(written, "") << c.name;
            EXPECT_TRUE(PictureDecoder::isHeif(file)) << c.name;
            expectUpright(file, std::string(c.name) + " orientation " + std::to_string(o));
        }
}

TEST_F(PictureDecoderTest, RefusedPictures) {
    std::ofstream(dir / "notes.png") << "not a picture";
    std::ofstream(dir / "broken.heic") << std::string("\0\0\0\x18" "ftypheic\0\0\0\0mif1heic", 24);
    ASSERT_EQ(fixtures::writePicture(dir / "wide.png", av::kMaxPictureSide + 1, 1, 0), "");
    ASSERT_EQ(fixtures::writePicture(dir / "edge.png", av::kMaxPictureSide, 1, 7), "");
    ASSERT_EQ(mkfifo((dir / "pipe.jpg").c_str(), 0600), 0);
    const std::pair<const char*, std::string> refusals[] = {
        {"notes.png", "cannot decode notes.png"},    {"missing.jpg", "cannot open missing.jpg"},
        {"broken.heic", "cannot open broken.heic"}, {"wide.png", "cannot decode wide.png"},
        {"pipe.jpg", "cannot open pipe.jpg"},  // never blocks on a FIFO
    };
    for (const auto& [name, message] : refusals) {
        auto r = MediaInput::loadImage(dir / name);
        ASSERT_FALSE(r.ok()) << name;
        EXPECT_EQ(r.error().description(), "reader: " + message);
    }
    auto edge = MediaInput::loadImage(dir / "edge.png");
    ASSERT_TRUE(edge.ok()) << edge.error().description();
    EXPECT_EQ((*edge)->width(), av::kMaxPictureSide);
}

// A small file announcing a huge picture is refused from its header, before
// the decoder takes memory for the pixels, whether decoded whole or shrunk.
TEST_F(PictureDecoderTest, PicturesOverThePixelBudgetAreRefusedBeforeDecoding) {
    // The last two announce sizes whose product would wrap past the budget.
    const std::array<std::pair<uint32_t, uint32_t>, 5> sizes = {
        {{12288, 8192}, {16000, 16000}, {8192, 8193}, {0xFFFFFFFFu, 0xFFFFFFFFu}, {0xFFFFFFFFu, 0x80000001u}}};
    for (const auto& [w, h] : sizes) {
        const auto file = dir / ("announced-" + std::to_string(w) + "x" + std::to_string(h) + ".png");
        writeAnnouncingPng(file, w, h);
        ASSERT_LT(std::filesystem::file_size(file), 100u);
        const std::string message = "reader: cannot decode " + file.filename().string() + ": " + std::to_string(w) +
                                    " x " + std::to_string(h) + " is more than the 67108864 pixels a picture may have";
        for (int side : {0, 256}) {
            auto r = side ? PictureDecoder::decode(file, side) : MediaInput::loadImage(file);
            ASSERT_FALSE(r.ok()) << w << "x" << h;
            EXPECT_EQ(r.error().description(), message) << side;
        }
    }
    static_assert(PictureDecoder::kMaxPicturePixels == int64_t{8192} * 8192);
}

// Where only a small picture is needed the picture comes back shrunk to fit,
// upright; a JPEG large enough is shrunk while it decodes. Small pictures
// come back at their own size.
TEST_F(PictureDecoderTest, DecodesShrunkToFitASide) {
    ASSERT_EQ(writeJpeg(dir / "large.jpg", 6, 48), "");  // stored 1536 x 2304, shown 2304 x 1536
    ASSERT_EQ(writeJpeg(dir / "small.jpg", 1), "");
    ASSERT_EQ(fixtures::writePicture(dir / "large.png", 1200, 600, 3), "");
    struct Case {
        const char* name;
        int side;
        int width, height;
        bool quadrants;
    };
    const Case cases[] = {
        {"large.jpg", 200, 200, 133, true}, {"large.jpg", 1000, 1000, 667, true},
        {"large.jpg", 5000, 2304, 1536, true}, {"small.jpg", 200, kWidth, kHeight, true},
        {"large.png", 300, 300, 150, false},
    };
    for (const Case& c : cases) {
        const std::string what = std::string(c.name) + " to " + std::to_string(c.side);
        auto r = PictureDecoder::decode(dir / c.name, c.side);
        ASSERT_TRUE(r.ok()) << what << ": " << r.error().description();
        if (c.quadrants) {
            expectUprightPicture(**r, c.width, c.height, what);
        } else {
            EXPECT_EQ((*r)->width(), c.width) << what;
            EXPECT_EQ((*r)->height(), c.height) << what;
        }
    }
    // Shrunk while decoding or after, the colours are those of the whole picture shrunk.
    auto whole = MediaInput::loadImage(dir / "large.jpg");
    auto shrunk = PictureDecoder::decode(dir / "large.jpg", 300);
    ASSERT_TRUE(whole.ok() && shrunk.ok());
    auto reference = scaledToFit(*whole, 300, 300);
    ASSERT_EQ(reference->width(), (*shrunk)->width());
    ASSERT_EQ(reference->height(), (*shrunk)->height());
    int worst = 0;
    for (int y = 0; y < reference->height(); ++y)
        for (int x = 0; x < reference->width() * 4; ++x)
            worst = std::max(worst, std::abs(int(reference->row(y)[x]) - int((*shrunk)->row(y)[x])));
    EXPECT_LE(worst, 48);  // only along the quadrants' edges
}

TEST(PictureOrientation, FromDisplayMatrices) {
    using fixtures::matrix;
    const std::pair<DisplayMatrix, int> cases[] = {
        {kIdentityMatrix, 1},         {matrix(-1, 0, 0, 1), 2}, {matrix(-1, 0, 0, -1), 3},
        {matrix(1, 0, 0, -1), 4},     {matrix(0, 1, 1, 0), 5},  {matrix(0, 1, -1, 0), 6},
        {matrix(0, -1, -1, 0), 7},    {matrix(0, -1, 1, 0), 8}, {matrix(0.7, 0.7, -0.7, 0.7), 1},
    };
    for (const auto& [m, o] : cases) EXPECT_EQ(PictureDecoder::orientationOf(m), o);
}
