#include "OstrelKit/media/StillClip.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstring>
#include <system_error>
#include <vector>

extern "C" {
#include <libavutil/opt.h>
#include <libavutil/sha.h>
}

#include "OstrelBindings/Surface.h"
#include "OstrelKit/media/MediaInput.h"
#include "OstrelKit/platform/AppFolders.h"
#include "OstrelKit/platform/SafeFs.h"

namespace ostrel::StillClip {

namespace fs = std::filesystem;

namespace {

constexpr size_t kNameDigits = 24;
// Temporaries an earlier version left (named after their movie, and
// unlocked) are swept once they are this old; a younger one may belong to
// that version still writing. SafeFs sweeps its own by their locks.
constexpr int64_t kStaleTempSeconds = 3600;

ExportError writerError(int code, std::string_view verb, const fs::path& file) {
    return ExportError::writer(SafeFs::error(code, verb, file).description);
}

std::string shortest(double seconds) {
    char text[64];
    // Plain decimals, as far as a double counts whole seconds exactly.
    const bool plain = std::fabs(seconds) < 9007199254740992.0;
    const auto r = plain ? std::to_chars(text, text + sizeof text, seconds, std::chars_format::fixed)
                         : std::to_chars(text, text + sizeof text, seconds);
    std::string s(text, r.ptr);
    // A whole number keeps a decimal point and one zero.
    if (s.find_first_of(".en") == std::string::npos) s += ".0";
    return s;
}

bool isCacheName(const std::string& name, size_t hexDigits) {
    return name.size() >= hexDigits &&
           std::all_of(name.begin(), name.begin() + ptrdiff_t(hexDigits),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// "<24 hex>.mov" is a cached movie, "<24 hex>-<36>.mov" an earlier version's temporary one.
enum class Entry { movie, temporary, other };
Entry entryKind(const std::string& name) {
    if (!isCacheName(name, kNameDigits) || !name.ends_with(".mov")) return Entry::other;
    if (name.size() == kNameDigits + 4) return Entry::movie;
    if (name.size() == kNameDigits + 1 + 36 + 4 && name[kNameDigits] == '-') return Entry::temporary;
    return Entry::other;
}

// Keeps the most recently used movies within the bounds (the one just made
// always stays) and sweeps the temporaries no writer holds.
void prune(const fs::path& dir, const fs::path& keep) {
    SafeFs::sweepStale(dir, std::chrono::seconds(kStaleTempSeconds));
    struct Movie {
        fs::path path;
        int64_t used = 0;
        uint64_t bytes = 0;
    };
    std::vector<Movie> movies;
    const int64_t now = ::time(nullptr);
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path path = it->path();
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        switch (entryKind(path.filename().string())) {
        case Entry::movie:
            if (path != keep) movies.push_back({path, int64_t(st.st_mtim.tv_sec), uint64_t(st.st_size)});
            break;
        case Entry::temporary:
            if (now - st.st_mtim.tv_sec > kStaleTempSeconds) ::unlink(path.c_str());
            break;
        case Entry::other: break;
        }
    }
    std::sort(movies.begin(), movies.end(), [](const Movie& a, const Movie& b) { return a.used > b.used; });
    struct stat kept {};
    uint64_t bytes = ::stat(keep.c_str(), &kept) == 0 ? uint64_t(kept.st_size) : 0;
    size_t count = 1;
    for (const Movie& m : movies) {
        if (count < maxCachedMovies && bytes + m.bytes <= maxCachedBytes) {
            ++count;
            bytes += m.bytes;
        } else {
            ::unlink(m.path.c_str());
        }
    }
}

// The picture's pixels with premultiplied alpha, as drawing it over an empty
// buffer gives; the encoder then drops alpha.
std::unique_ptr<Surface> upload(const VideoFrame& picture) {
    auto buffer = Surface::make(uint32_t(picture.width()), uint32_t(picture.height()));
    if (!buffer) return nullptr;
    for (int y = 0; y < picture.height(); ++y) {
        const uint8_t* src = picture.row(y);
        auto* dst = reinterpret_cast<uint8_t*>(buffer->row(uint32_t(y)).data());
        for (int x = 0; x < picture.width() * 4; x += 4) {
            const unsigned a = src[x + 3];
            for (int c = 0; c < 3; ++c) dst[x + c] = uint8_t((src[x + c] * a + 127) / 255);
            dst[x + 3] = uint8_t(a);
        }
    }
    return buffer;
}

Status<ExportError> checkStop(const std::stop_token& stop) {
    if (stop.stop_requested()) return fail(ExportError::cancelled());
    return Ok{};
}

class MovieWriter {
public:
    explicit MovieWriter(const fs::path& file) : file_(file) {}

    Status<ExportError> open(int width, int height) {
        const auto error = [&](int code, const char* fallback) {
            return fail(ExportError::writer(code < 0 ? av::errorText(code) : fallback));
        };
        AVFormatContext* raw = nullptr;
        int rc = avformat_alloc_output_context2(&raw, nullptr, "mov", nullptr);
        if (rc < 0 || !raw) return error(rc, "cannot make a QuickTime movie");
        output_.reset(raw);
        const AVCodec* h264 = avcodec_find_encoder_by_name("libx264");
        if (!h264) h264 = avcodec_find_encoder(AV_CODEC_ID_H264);
        if (!h264) return error(0, "no H.264 encoder is installed");
        codec_.reset(avcodec_alloc_context3(h264));
        if (!codec_) return error(AVERROR(ENOMEM), "");
        codec_->width = width;
        codec_->height = height;
        codec_->pix_fmt = AV_PIX_FMT_YUV420P;
        codec_->time_base = {1, timeScale};
        // The true spacing of the two frames, so the bit rate is spent on them.
        codec_->framerate = {1, int(maxHold)};
        codec_->bit_rate = averageBitRate;
        codec_->max_b_frames = 0;
        codec_->color_primaries = AVCOL_PRI_BT709;
        codec_->color_trc = AVCOL_TRC_IEC61966_2_1;
        codec_->colorspace = AVCOL_SPC_BT709;
        codec_->color_range = AVCOL_RANGE_MPEG;
        if (output_->oformat->flags & AVFMT_GLOBALHEADER) codec_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        if ((rc = avcodec_open2(codec_.get(), h264, nullptr)) < 0) return error(rc, "");
        stream_ = avformat_new_stream(output_.get(), nullptr);
        if (!stream_) return error(AVERROR(ENOMEM), "");
        stream_->time_base = codec_->time_base;
        if ((rc = avcodec_parameters_from_context(stream_->codecpar, codec_.get())) < 0) return error(rc, "");
        // The "file:" protocol alone: the path is never read as a URL.
        if ((rc = avio_open(&output_->pb, ("file:" + file_.string()).c_str(), AVIO_FLAG_WRITE)) < 0)
            return error(rc, "");
        AVDictionary* options = nullptr;
        av_dict_set_int(&options, "video_track_timescale", timeScale, 0);
        rc = avformat_write_header(output_.get(), &options);
        av_dict_free(&options);
        if (rc < 0) return error(rc, "start failed");
        frame_.reset(av_frame_alloc());
        packet_.reset(av_packet_alloc());
        if (!frame_ || !packet_) return error(AVERROR(ENOMEM), "");
        frame_->format = codec_->pix_fmt;
        frame_->width = width;
        frame_->height = height;
        if ((rc = av_frame_get_buffer(frame_.get(), 0)) < 0) return error(rc, "");
        return Ok{};
    }

    // Scales the BGRA buffer to the movie's even size in the movie's matrix.
    Status<ExportError> fill(const Surface& buffer) {
        av::ScalePtr scale(sws_getContext(int(buffer.width()), int(buffer.height()), AV_PIX_FMT_BGRA,
                                          codec_->width, codec_->height, AV_PIX_FMT_YUV420P, SWS_BICUBIC,
                                          nullptr, nullptr, nullptr));
        if (!scale) return fail(ExportError::writer("cannot convert the screenshot"));
        const int* bt709 = sws_getCoefficients(SWS_CS_ITU709);
        sws_setColorspaceDetails(scale.get(), bt709, 1, bt709, 0, 0, 1 << 16, 1 << 16);
        int rc = av_frame_make_writable(frame_.get());
        if (rc < 0) return fail(ExportError::writer(av::errorText(rc)));
        const uint8_t* planes[] = {reinterpret_cast<const uint8_t*>(buffer.base())};
        const int strides[] = {int(buffer.bytesPerRow())};
        sws_scale(scale.get(), planes, strides, 0, int(buffer.height()), frame_->data, frame_->linesize);
        return Ok{};
    }

    // The same picture at `ticks` of the time scale; `next` is where the
    // following frame starts, which makes this one's length.
    Status<ExportError> append(int64_t ticks, int64_t next) {
        frame_->pts = ticks;
        durations_.push_back({ticks, next - ticks});
        const int rc = avcodec_send_frame(codec_.get(), frame_.get());
        if (rc < 0) return fail(ExportError::writer(av::errorText(rc)));
        return drain(false);
    }

    Status<ExportError> finish() {
        int rc = avcodec_send_frame(codec_.get(), nullptr);
        if (rc < 0) return fail(ExportError::writer(av::errorText(rc)));
        if (auto drained = drain(true); !drained) return drained;
        if ((rc = av_write_trailer(output_.get())) < 0) return fail(ExportError::writer(av::errorText(rc)));
        if ((rc = avio_closep(&output_->pb)) < 0) return fail(ExportError::writer(av::errorText(rc)));
        return Ok{};
    }

private:
    Status<ExportError> drain(bool flushing) {
        for (;;) {
            int rc = avcodec_receive_packet(codec_.get(), packet_.get());
            if (rc == AVERROR(EAGAIN) && !flushing) return Ok{};
            if (rc == AVERROR_EOF) return Ok{};
            if (rc < 0) return fail(ExportError::writer(av::errorText(rc)));
            for (const auto& [pts, length] : durations_)
                if (pts == packet_->pts) packet_->duration = length;
            av_packet_rescale_ts(packet_.get(), codec_->time_base, stream_->time_base);
            packet_->stream_index = stream_->index;
            if ((rc = av_interleaved_write_frame(output_.get(), packet_.get())) < 0)
                return fail(ExportError::writer(av::errorText(rc)));
        }
    }

    fs::path file_;
    av::OutputPtr output_;
    av::CodecPtr codec_;
    AVStream* stream_ = nullptr;
    av::FramePtr frame_;
    av::PacketPtr packet_;
    std::vector<std::pair<int64_t, int64_t>> durations_;
};

Status<ExportError> write(const VideoFrame& picture, const fs::path& file, const std::stop_token& stop) {
    const int width = picture.width() & ~1, height = picture.height() & ~1;
    if (width < 2 || height < 2)
        return fail(ExportError::writer("The picture is too small for a movie: it needs at least 2 × 2 pixels."));
    MovieWriter writer(file);
    if (auto opened = writer.open(width, height); !opened) return opened;
    // The buffer keeps the picture's full size; the encoder scales it down
    // to the even size.
    const auto buffer = upload(picture);
    if (!buffer) return fail(ExportError::pixelBuffer("cannot upload screenshot"));
    if (auto filled = writer.fill(*buffer); !filled) return filled;
    const int64_t last = int64_t(maxHold) * timeScale;
    for (auto [at, next] : {std::pair<int64_t, int64_t>{0, last}, {last, last + 1}}) {
        if (auto s = checkStop(stop); !s) return s;
        if (auto appended = writer.append(at, next); !appended) return appended;
    }
    if (auto s = checkStop(stop); !s) return s;
    return writer.finish();
}

}  // namespace

std::optional<fs::path> folder() {
    auto caches = AppFolders::caches();
    if (!caches) return std::nullopt;
    return *caches / "Stills";
}

std::string cacheKey(const fs::path& picture, uint32_t quarterTurns) {
    struct stat st {};
    const double mtime =
        ::stat(picture.c_str(), &st) == 0 ? double(st.st_mtim.tv_sec) + double(st.st_mtim.tv_nsec) / 1e9 : 0.0;
    std::error_code ec;
    fs::path path = fs::absolute(picture, ec);
    if (ec) path = picture;
    return path.string() + "|" + shortest(mtime) + "|" + std::to_string(quarterTurns) + "|v1";
}

std::string cacheName(std::string_view key) {
    uint8_t digest[32];
    struct ShaFree {
        void operator()(AVSHA* s) const { av_free(s); }
    };
    std::unique_ptr<AVSHA, ShaFree> sha(av_sha_alloc());
    if (!sha || av_sha_init(sha.get(), 256) < 0) std::abort();  // only out of memory
    av_sha_update(sha.get(), reinterpret_cast<const uint8_t*>(key.data()), key.size());
    av_sha_final(sha.get(), digest);
    static constexpr char hex[] = "0123456789abcdef";
    std::string name;
    for (size_t i = 0; i < kNameDigits / 2; ++i) {
        name += hex[digest[i] >> 4];
        name += hex[digest[i] & 15];
    }
    return name + ".mov";
}

std::shared_ptr<const VideoFrame> rotated(std::shared_ptr<const VideoFrame> picture, uint32_t counterclockwise) {
    return turnedCounterclockwise(std::move(picture), counterclockwise);
}

Result<fs::path, ExportError> movie(const fs::path& picture, uint32_t quarterTurns, std::stop_token stop) {
    const std::string name = cacheName(cacheKey(picture, quarterTurns));
    const auto dir = folder();
    if (!dir) return fail(ExportError::writer("There is no cache folder for still pictures: HOME is not set."));
    std::error_code ec;
    fs::create_directories(*dir, ec);
    if (ec) return fail(writerError(ec.value(), "create", *dir));
    const fs::path cached = *dir / name;
    if (SafeFs::isPlainFile(cached)) {
        // Marks it recently used, so the cache bound removes others first.
        ::utimensat(AT_FDCWD, cached.c_str(), nullptr, 0);
        return cached;
    }
    auto loaded = MediaInput::loadImage(picture);
    if (!loaded) return fail(loaded.error());
    const auto turned = rotated(*loaded, quarterTurns);

    // On disk before it takes the cached name, so a crash can't leave that
    // name on an empty movie; it replaces any movie of the same name in one step.
    auto part = SafeFs::PartFile::create(cached);
    if (!part) return fail(ExportError::writer(part.error().description));
    if (auto written = write(*turned, part->path(), stop); !written) return fail(written.error());
    if (auto placed = part->commit(); !placed) return fail(ExportError::writer(placed.error().description));
    prune(*dir, cached);
    return cached;
}

}  // namespace ostrel::StillClip
