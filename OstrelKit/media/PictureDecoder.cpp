#include "OstrelKit/media/PictureDecoder.h"

#include <libheif/heif.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

extern "C" {
#include <libavutil/dict.h>
}

#include "OstrelKit/media/PictureScaling.h"
#include "base/Num.h"

namespace ostrel::PictureDecoder {

namespace {

// A picture file larger than this is not a picture the system shows.
constexpr uintmax_t kLargestFile = uintmax_t(1) << 30;

ExportError cannotOpen(const std::filesystem::path& file) {
    return ExportError::reader("cannot open " + av::fileName(file));
}
ExportError cannotDecode(const std::filesystem::path& file) {
    return ExportError::reader("cannot decode " + av::fileName(file));
}

bool tooLarge(int64_t width, int64_t height) {
    return width <= 0 || height <= 0 || width > av::kMaxPictureSide || height > av::kMaxPictureSide;
}

// Checked on the announced size: a file of a hundred bytes can announce a
// picture whose decoding would take gigabytes before it fails.
// Sizes come from the file: the product is counted so that it cannot wrap.
std::optional<ExportError> overBudget(int64_t width, int64_t height, const std::filesystem::path& file) {
    if (width <= 0 || height <= 0) return std::nullopt;  // tooLarge's to refuse
    if (base::num::byte_count(uint64_t(width), uint64_t(height), 1) <= uint64_t(kMaxPicturePixels))
        return std::nullopt;
    return ExportError::reader("cannot decode " + av::fileName(file) + ": " + std::to_string(width) + " x " +
                               std::to_string(height) + " is more than the " + std::to_string(kMaxPicturePixels) +
                               " pixels a picture may have");
}

// Where a stored pixel lands in the shown picture, for each orientation.
struct Placement {
    bool swap;  // shown width is the stored height
    bool flipX;  // after swapping: count shown x from the right
    bool flipY;
};
Placement placement(Orientation o) {
    switch (o) {
    case 2: return {false, true, false};
    case 3: return {false, true, true};
    case 4: return {false, false, true};
    case 5: return {true, false, false};
    case 6: return {true, true, false};
    case 7: return {true, true, true};
    case 8: return {true, false, true};
    default: return {false, false, false};
    }
}

// Reads the first bytes of a regular file; empty for anything else.
std::string head(const std::filesystem::path& file, size_t count) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return {};
    std::ifstream in(file, std::ios::binary);
    std::string bytes(count, '\0');
    in.read(bytes.data(), std::streamsize(count));
    bytes.resize(size_t(std::max<std::streamsize>(in.gcount(), 0)));
    return bytes;
}

// The size a PNG file's header announces, read without decoding anything.
std::optional<std::pair<int64_t, int64_t>> pngSize(const std::filesystem::path& file) {
    const std::string bytes = head(file, 24);
    if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || bytes.compare(12, 4, "IHDR") != 0)
        return std::nullopt;
    const auto be32 = [&](size_t at) {
        int64_t v = 0;
        for (size_t i = at; i < at + 4; ++i) v = v * 256 + static_cast<unsigned char>(bytes[i]);
        return v;
    };
    return std::pair{be32(16), be32(20)};
}

// --- FFmpeg pictures ---

Result<av::FramePtr, ExportError> firstFrame(AVFormatContext& input, int stream, AVCodecContext& codec,
                                             const std::filesystem::path& file) {
    av::PacketPtr packet(av_packet_alloc());
    av::FramePtr frame(av_frame_alloc());
    if (!packet || !frame) return fail(cannotDecode(file));
    bool draining = false;
    if (av::decodeNext(input, stream, codec, *packet, *frame, draining) == av::Decoded::frame) return frame;
    return fail(cannotDecode(file));
}

// The orientation the decoder found: the file's own tag when the decoder
// passes it on, else the frame's or the stream's transform.
Orientation storedOrientation(const AVFrame& frame, const AVStream& stream) {
    if (const AVDictionaryEntry* e = av_dict_get(frame.metadata, "Orientation", nullptr, 0)) {
        char* end = nullptr;
        const long v = std::strtol(e->value, &end, 10);
        if (end != e->value && v >= 1 && v <= 8) return Orientation(v);
    }
    if (const AVFrameSideData* side = av_frame_get_side_data(&frame, AV_FRAME_DATA_DISPLAYMATRIX);
        side && side->size >= sizeof(DisplayMatrix)) {
        DisplayMatrix m;
        std::memcpy(m.data(), side->data, sizeof m);
        return orientationOf(m);
    }
    return orientationOf(displayMatrix(stream));
}

// How many halvings (at most the decoder's own limit) keep the longer side
// at least `side`; 0 when any size is wanted or the decoder cannot shrink.
int lowresFor(const AVCodec& codec, int width, int height, int side) {
    if (side <= 0 || codec.id != AV_CODEC_ID_MJPEG) return 0;
    const int longer = std::max(width, height);
    int k = 0;
    while (k < codec.max_lowres && ((longer + (2 << k) - 1) >> (k + 1)) >= side) ++k;
    return k;
}

// The decoder for one picture, shrinking towards `side` while it decodes
// where it can, and held to the pixel budget for any size it finds in the data.
Result<av::CodecPtr, ExportError> openPictureDecoder(const AVStream& stream, const std::filesystem::path& file,
                                                     int side) {
    const AVCodec* codec = avcodec_find_decoder(stream.codecpar->codec_id);
    if (!codec) return fail(cannotDecode(file));
    av::CodecPtr ctx(avcodec_alloc_context3(codec));
    if (!ctx || avcodec_parameters_to_context(ctx.get(), stream.codecpar) < 0) return fail(cannotDecode(file));
    ctx->pkt_timebase = stream.time_base;
    ctx->thread_count = 1;
    ctx->max_pixels = kMaxPicturePixels;
    ctx->lowres = lowresFor(*codec, stream.codecpar->width, stream.codecpar->height, side);
    if (avcodec_open2(ctx.get(), codec, nullptr) < 0) return fail(cannotDecode(file));
    return ctx;
}

// `side` > 0 lets the decoder shrink towards it; `shrunk` tells whether it did.
Result<std::shared_ptr<const VideoFrame>, ExportError> decodeWithFFmpeg(const std::filesystem::path& file, int side,
                                                                        bool& shrunk) {
    if (auto announced = pngSize(file))
        if (auto over = overBudget(announced->first, announced->second, file)) return fail(*over);
    // Finding the stream facts decodes the picture once: held to the budget too.
    auto input = av::openInput(file, kMaxPicturePixels);
    if (!input) return fail(input.error());
    const int stream = av::firstStream(**input, AVMEDIA_TYPE_VIDEO);
    if (stream < 0) return fail(cannotOpen(file));
    const AVStream& st = *(*input)->streams[stream];
    if (tooLarge(st.codecpar->width, st.codecpar->height)) return fail(cannotDecode(file));
    if (auto over = overBudget(st.codecpar->width, st.codecpar->height, file)) return fail(*over);
    auto codec = openPictureDecoder(st, file, side);
    if (!codec) return fail(codec.error());
    shrunk = (*codec)->lowres > 0;
    auto frame = firstFrame(**input, stream, **codec, file);
    if (!frame) return fail(frame.error());
    // The decoder may find a size the container did not announce.
    if (tooLarge((*frame)->width, (*frame)->height)) return fail(cannotDecode(file));
    if (auto over = overBudget((*frame)->width, (*frame)->height, file)) return fail(*over);
    const Orientation orientation = storedOrientation(**frame, st);
    BgraConverter converter;
    auto picture = converter.convert(**frame);
    if (!picture) return fail(cannotDecode(file));
    frame->reset();  // the decoder's copy goes before any shrinking
    codec->reset();
    return oriented(std::move(*picture), orientation);
}

Result<std::shared_ptr<const VideoFrame>, ExportError> decodeWithFFmpeg(const std::filesystem::path& file, int side) {
    bool shrunk = false;
    auto picture = decodeWithFFmpeg(file, side, shrunk);
    // A JPEG the decoder cannot shrink while decoding is decoded whole instead.
    if (!picture && shrunk) return decodeWithFFmpeg(file, 0, shrunk);
    return picture;
}

// --- libheif pictures ---

struct HeifContextFree {
    void operator()(heif_context* c) const { heif_context_free(c); }
};
struct HeifHandleRelease {
    void operator()(heif_image_handle* h) const { heif_image_handle_release(h); }
};
struct HeifImageRelease {
    void operator()(heif_image* i) const { heif_image_release(i); }
};

Result<std::string, ExportError> wholeFile(const std::filesystem::path& file) {
    std::error_code ec;
    // Only regular files: a FIFO or a device would block or never end.
    if (!std::filesystem::is_regular_file(file, ec)) return fail(cannotOpen(file));
    const uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec || size > kLargestFile) return fail(cannotOpen(file));
    std::ifstream in(file, std::ios::binary);
    if (!in) return fail(cannotOpen(file));
    std::string bytes(size_t(size), '\0');
    if (!in.read(bytes.data(), std::streamsize(size))) return fail(cannotOpen(file));
    return bytes;
}

Result<std::shared_ptr<const VideoFrame>, ExportError> decodeWithHeif(const std::filesystem::path& file) {
    auto bytes = wholeFile(file);
    if (!bytes) return fail(bytes.error());
    std::unique_ptr<heif_context, HeifContextFree> ctx(heif_context_alloc());
    if (!ctx) return fail(cannotDecode(file));
    heif_context_set_maximum_image_size_limit(ctx.get(), av::kMaxPictureSide);
    if (heif_context_read_from_memory_without_copy(ctx.get(), bytes->data(), bytes->size(), nullptr).code !=
        heif_error_Ok)
        return fail(cannotOpen(file));
    heif_image_handle* rawHandle = nullptr;
    if (heif_context_get_primary_image_handle(ctx.get(), &rawHandle).code != heif_error_Ok)
        return fail(cannotOpen(file));
    std::unique_ptr<heif_image_handle, HeifHandleRelease> handle(rawHandle);
    const int announcedWidth = heif_image_handle_get_width(handle.get());
    const int announcedHeight = heif_image_handle_get_height(handle.get());
    if (tooLarge(announcedWidth, announcedHeight)) return fail(cannotDecode(file));
    if (auto over = overBudget(announcedWidth, announcedHeight, file)) return fail(*over);
    // Decoding applies the file's rotation, mirroring and crop.
    heif_image* rawImage = nullptr;
    if (heif_decode_image(handle.get(), &rawImage, heif_colorspace_RGB, heif_chroma_interleaved_RGBA, nullptr)
            .code != heif_error_Ok)
        return fail(cannotDecode(file));
    std::unique_ptr<heif_image, HeifImageRelease> image(rawImage);
    const int w = heif_image_get_width(image.get(), heif_channel_interleaved);
    const int h = heif_image_get_height(image.get(), heif_channel_interleaved);
    int stride = 0;
    const uint8_t* pixels = heif_image_get_plane_readonly(image.get(), heif_channel_interleaved, &stride);
    if (!pixels || tooLarge(w, h) || stride < w * 4) return fail(cannotDecode(file));
    if (auto over = overBudget(w, h, file)) return fail(*over);
    auto frame = VideoFrame::make(w, h);
    if (!frame) return fail(cannotDecode(file));
    for (int y = 0; y < h; ++y) {
        const uint8_t* src = pixels + ptrdiff_t(y) * stride;
        uint8_t* dst = frame->row(y);
        for (int x = 0; x < w; ++x, src += 4, dst += 4) {
            dst[0] = src[2];
            dst[1] = src[1];
            dst[2] = src[0];
            dst[3] = src[3];
        }
    }
    return std::shared_ptr<const VideoFrame>(std::move(frame));
}

}  // namespace

Orientation orientationOf(const DisplayMatrix& m) {
    // The signs of the linear terms tell the eight apart.
    const auto sign = [](int32_t v) { return v > 0x8000 ? 1 : v < -0x8000 ? -1 : 0; };
    const std::array<int, 4> s = {sign(m[0]), sign(m[1]), sign(m[3]), sign(m[4])};
    static constexpr std::array<std::array<int, 4>, 8> kMatrices = {{
        {1, 0, 0, 1},   {-1, 0, 0, 1}, {-1, 0, 0, -1}, {1, 0, 0, -1},
        {0, 1, 1, 0},   {0, 1, -1, 0}, {0, -1, -1, 0}, {0, -1, 1, 0},
    }};
    for (size_t i = 0; i < kMatrices.size(); ++i)
        if (kMatrices[i] == s) return Orientation(i + 1);
    return 1;
}

std::shared_ptr<const VideoFrame> oriented(std::shared_ptr<const VideoFrame> frame, Orientation orientation) {
    if (!frame || orientation < 2 || orientation > 8) return frame;
    const Placement p = placement(orientation);
    const int w = frame->width(), h = frame->height();
    const int ow = p.swap ? h : w, oh = p.swap ? w : h;
    auto out = VideoFrame::make(ow, oh);
    if (!out) return frame;  // unturned beats nothing
    out->time = frame->time;
    for (int sy = 0; sy < h; ++sy) {
        const uint32_t* src = reinterpret_cast<const uint32_t*>(frame->row(sy));
        for (int sx = 0; sx < w; ++sx) {
            int x = p.swap ? sy : sx, y = p.swap ? sx : sy;
            if (p.flipX) x = ow - 1 - x;
            if (p.flipY) y = oh - 1 - y;
            reinterpret_cast<uint32_t*>(out->row(y))[x] = src[sx];
        }
    }
    return out;
}

bool isHeif(const std::filesystem::path& file) {
    const std::string bytes = head(file, 64);
    if (bytes.size() < 12) return false;
    const heif_filetype_result r =
        heif_check_filetype(reinterpret_cast<const uint8_t*>(bytes.data()), int(bytes.size()));
    return r == heif_filetype_yes_supported || r == heif_filetype_yes_unsupported;
}

Result<std::shared_ptr<const VideoFrame>, ExportError> decode(const std::filesystem::path& file) {
    // A FIFO or a device would block the reader or never end.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return fail(cannotOpen(file));
    if (isHeif(file)) return decodeWithHeif(file);
    return decodeWithFFmpeg(file, 0);
}

Result<std::shared_ptr<const VideoFrame>, ExportError> decode(const std::filesystem::path& file, int maxSide) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return fail(cannotOpen(file));
    const int side = std::max(maxSide, 1);
    auto picture = isHeif(file) ? decodeWithHeif(file) : decodeWithFFmpeg(file, side);
    if (!picture) return picture;
    auto small = scaledToFit(std::move(*picture), side, side);
    if (!small) return fail(cannotDecode(file));
    return small;
}

}  // namespace ostrel::PictureDecoder
