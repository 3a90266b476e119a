#include "OstrelKit/export/PictureWriters.h"

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include <gif_lib.h>

#include <QBuffer>

extern "C" {
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
}

#include "OstrelKit/export/FramesInFlight.h"
#include "OstrelKit/media/AudioTempo.h"
#include "OstrelKit/platform/SafeFs.h"

namespace ostrel {

namespace {

using Clock = std::chrono::steady_clock;
double secondsSince(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

struct GifCloser {
    void operator()(GifFileType* g) const {
        int error = 0;
        if (g) EGifCloseFile(g, &error);
    }
};

// A frame source and the extra sources of a job, finished on every way out.
struct Sources {
    std::unique_ptr<FrameSource> main;
    std::unique_ptr<ExtraSources> extras;
    ~Sources() {
        if (main) main->finish();
        if (extras) extras->finish();
    }
    static Result<std::unique_ptr<Sources>, ExportError> open(const ExportJob& job) {
        auto s = std::make_unique<Sources>();
        auto main = job.mainSource();
        if (!main.ok()) return fail(main.error());
        s->main = std::move(*main);
        auto extras = ExtraSources::open(job.scene.extraMedia, job.scene.start - job.lead());
        if (!extras.ok()) return fail(extras.error());
        s->extras = std::move(*extras);
        return s;
    }
    Result<Ok, ExportError> drawAt(const ExportJob& job, FrameRendererProtocol& renderer, double t,
                                   double frameDuration, Surface& output) {
        auto input = main->frame(job.videoTime(t));
        if (!input.ok()) return fail(input.error());
        auto extra = extras->frames(t);
        if (!extra.ok()) return fail(extra.error());
        return job.draw(renderer, t, frameDuration, *input, *extra, output);
    }
};

uint64_t fileBytes(const std::filesystem::path& file) {
    std::error_code ec;
    auto n = std::filesystem::file_size(file, ec);
    return ec ? 0 : n;
}

}  // namespace

// Each frame gets its own 256 colours, chosen from its own pixels by FFmpeg's
// palette filters; giflib's quantiser cut every channel to 5 bits first and
// painted bands of false colour over gradients. The ordered dither happens
// before, so the mapping adds none of its own.
struct GifWriter::Encoding {
    std::unique_ptr<GifFileType, GifCloser> gif;
    std::unique_ptr<AVFilterGraph, FilterGraphDeleter> graph;
    AVFilterContext* source = nullptr;  // owned by graph
    AVFilterContext* sink = nullptr;
    av::FramePtr in{av_frame_alloc()};
    av::FramePtr out{av_frame_alloc()};
    int width = 0;
    int height = 0;
    int delay = 5;
    int64_t pts = 0;

    bool buildGraph(int fps) {
        graph.reset(avfilter_graph_alloc());
        if (!graph || !in || !out) return false;
        const std::string args = "video_size=" + std::to_string(width) + "x" + std::to_string(height) +
                                 ":pix_fmt=bgra" + ":time_base=1/" + std::to_string(fps) + ":pixel_aspect=1/1";
        if (avfilter_graph_create_filter(&source, avfilter_get_by_name("buffer"), "in", args.c_str(), nullptr,
                                         graph.get()) < 0 ||
            avfilter_graph_create_filter(&sink, avfilter_get_by_name("buffersink"), "out", nullptr, nullptr,
                                         graph.get()) < 0)
            return false;
        return linkFilterChain(*graph, source, sink,
                               "split[frame][stats];[stats]palettegen=stats_mode=single:reserve_transparent=0[colours];"
                               "[frame][colours]paletteuse=new=1:dither=none");
    }

    // Writes every mapped frame the filters have ready.
    bool drain() {
        for (;;) {
            const int r = av_buffersink_get_frame(sink, out.get());
            if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) return true;
            if (r < 0) return false;
            const bool ok = put(*out);
            av_frame_unref(out.get());
            if (!ok) return false;
        }
    }

    bool put(const AVFrame& mapped) {
        if (mapped.format != AV_PIX_FMT_PAL8 || mapped.width != width || mapped.height != height) return false;
        std::array<GifColorType, 256> colours{};
        const auto* argb = reinterpret_cast<const uint32_t*>(mapped.data[1]);
        for (size_t i = 0; i < colours.size(); ++i)
            colours[i] = {GifByteType(argb[i] >> 16), GifByteType(argb[i] >> 8), GifByteType(argb[i])};
        ColorMapObject* map = GifMakeMapObject(256, colours.data());
        if (!map) return false;
        GraphicsControlBlock gcb{};
        gcb.DisposalMode = DISPOSAL_UNSPECIFIED;
        gcb.UserInputFlag = false;
        gcb.DelayTime = delay;
        gcb.TransparentColor = NO_TRANSPARENT_COLOR;
        GifByteType ext[4];
        size_t len = EGifGCBToExtension(&gcb, ext);
        bool ok = EGifPutExtension(gif.get(), GRAPHICS_EXT_FUNC_CODE, int(len), ext) == GIF_OK &&
                  EGifPutImageDesc(gif.get(), 0, 0, width, height, false, map) == GIF_OK;
        for (int y = 0; ok && y < height; ++y)
            ok = EGifPutLine(gif.get(), mapped.data[0] + ptrdiff_t(y) * mapped.linesize[0], width) == GIF_OK;
        GifFreeMapObject(map);
        return ok;
    }
};

GifWriter::GifWriter() = default;
GifWriter::~GifWriter() = default;

std::unique_ptr<GifWriter> GifWriter::open(const std::filesystem::path& file, int width, int height, int fps) {
    if (width <= 0 || height <= 0 || fps <= 0) return nullptr;
    std::unique_ptr<GifWriter> made(new GifWriter);
    made->encoding_ = std::make_unique<Encoding>();
    Encoding& p = *made->encoding_;
    p.width = width;
    p.height = height;
    p.delay = std::max(1, int(std::lround(100.0 / fps)));
    if (!p.buildGraph(fps)) return nullptr;
    int error = 0;
    // giflib would create the file 0600; like every other output it follows the umask.
    const auto fd = SafeFs::createNew(file);
    if (!fd) return nullptr;
    GifFileType* raw = EGifOpenFileHandle(*fd, &error);
    if (!raw) {
        ::close(*fd);
        return nullptr;
    }
    p.gif.reset(raw);
    EGifSetGifVersion(raw, true);
    if (EGifPutScreenDesc(raw, width, height, 8, 0, nullptr) != GIF_OK) return nullptr;
    // Loop for ever.
    const unsigned char app[] = "NETSCAPE2.0";
    const unsigned char loop[] = {1, 0, 0};
    if (EGifPutExtensionLeader(raw, APPLICATION_EXT_FUNC_CODE) != GIF_OK ||
        EGifPutExtensionBlock(raw, 11, app) != GIF_OK || EGifPutExtensionBlock(raw, 3, loop) != GIF_OK ||
        EGifPutExtensionTrailer(raw) != GIF_OK)
        return nullptr;
    return made;
}

bool GifWriter::add(const std::vector<uint8_t>& rgbx) {
    Encoding& p = *encoding_;
    const size_t w = size_t(p.width);
    if (rgbx.size() < w * size_t(p.height) * 4) return false;
    AVFrame* in = p.in.get();
    av_frame_unref(in);
    in->format = AV_PIX_FMT_BGRA;
    in->width = p.width;
    in->height = p.height;
    if (av_frame_get_buffer(in, 0) < 0) return false;
    for (int y = 0; y < p.height; ++y) {
        const uint8_t* src = rgbx.data() + size_t(y) * w * 4;
        uint8_t* dst = in->data[0] + ptrdiff_t(y) * in->linesize[0];
        for (size_t x = 0; x < w; ++x) {
            dst[4 * x + 0] = src[4 * x + 2];
            dst[4 * x + 1] = src[4 * x + 1];
            dst[4 * x + 2] = src[4 * x + 0];
            dst[4 * x + 3] = 255;
        }
    }
    in->pts = p.pts++;
    if (av_buffersrc_add_frame(p.source, in) < 0) return false;
    return p.drain();
}

bool GifWriter::close() {
    Encoding& p = *encoding_;
    bool ok = av_buffersrc_add_frame(p.source, nullptr) >= 0 && p.drain();
    int error = 0;
    ok = EGifCloseFile(p.gif.release(), &error) == GIF_OK && ok;
    return ok;
}

const std::array<std::array<uint8_t, 8>, 8> kBayer8 = {{
    {0, 32, 8, 40, 2, 34, 10, 42},
    {48, 16, 56, 24, 50, 18, 58, 26},
    {12, 44, 4, 36, 14, 46, 6, 38},
    {60, 28, 52, 20, 62, 30, 54, 22},
    {3, 35, 11, 43, 1, 33, 9, 41},
    {51, 19, 59, 27, 49, 17, 57, 25},
    {15, 47, 7, 39, 13, 45, 5, 37},
    {63, 31, 55, 23, 61, 29, 53, 21},
}};

void orderedDither(uint8_t* pixels, int width, int height, int bytesPerRow) {
    for (int y = 0; y < height; ++y) {
        uint8_t* row = pixels + ptrdiff_t(y) * bytesPerRow;
        const auto& m = kBayer8[size_t(y % 8)];
        for (int x = 0; x < width; ++x) {
            const int offset = (12 * m[size_t(x % 8)]) / 64 - 6;
            for (int c = 0; c < 3; ++c) row[4 * x + c] = uint8_t(std::clamp(row[4 * x + c] + offset, 0, 255));
        }
    }
}

GifPlan gifPlan(const ExportOptions& options) {
    GifPlan p;
    auto base = size(options.aspect, OutputPreset::hd1080);
    p.baseWidth = base.width;
    p.baseHeight = base.height;
    p.fps = std::clamp<int64_t>(options.gifFPS, 10, 30);
    p.firstWidth = std::min(base.width, options.gifWidth);
    return p;
}

int64_t gifHeight(const GifPlan& plan, int64_t width) {
    double h = double(plan.baseHeight) * double(width) / double(std::max<int64_t>(plan.baseWidth, 1)) / 2.0;
    return 2 * int64_t(std::round(h));
}

// A pass that has to start again smaller carries on from where the one before
// left the bar, into four fifths of what is left: a bar that went back, or a
// time left that rose, would tell the user the work undid itself.
double gifPassProgress(int attempt, double passDone) {
    const double from = 1 - std::pow(0.2, attempt);
    const double to = 1 - std::pow(0.2, attempt + 1);
    return from + (to - from) * passDone;
}

int64_t nextGifWidth(int64_t width) {
    int64_t w = int64_t(0.75 * double(width));
    w -= w % 2;
    return std::max<int64_t>(w, 320);
}

QImage imageOf(const Surface& surface) {
    QImage image(int(surface.width()), int(surface.height()), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) return image;
    for (uint32_t y = 0; y < surface.height(); ++y)
        std::memcpy(image.scanLine(int(y)), surface.base() + y * surface.bytesPerRow(), size_t(surface.width()) * 4);
    return image;
}

Result<Ok, ExportError> writeImage(const QImage& image, const std::filesystem::path& file, const char* format) {
    const std::string name = file.filename().string();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (image.isNull() || !buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, format))
        return fail(ExportError::writer("cannot write " + name));
    // Written here rather than by the picture's own writer, so a full disk
    // says so; flushed before the export renames it into place, so the
    // output is never a part.
    if (auto written = SafeFs::writeAtomic(file, std::string_view(bytes.constData(), size_t(bytes.size())));
        !written)
        return fail(ExportError::writer("Couldn't write " + name + ": " + std::strerror(written.error().code) + "."));
    return Ok{};
}

namespace {

// The system's reason for the GIF writer's last failure, when it left one.
std::string gifFailure(const char* what) {
    const int number = errno;
    return number ? std::string(what) + " (" + std::strerror(number) + ")" : std::string(what);
}

}  // namespace

double stillTime(const ExportJob& job) {
    const CardTiming& timing = job.scene.timing;
    if (job.options.stillTime) {
        return std::min(std::max(*job.options.stillTime, 0.0), std::max(timing.total() - 1.0 / 60, 0.0));
    }
    if (timing.outro > 0) return std::max(timing.outroStart() - 1.0 / 60, 0.0);
    return std::max(timing.lead() + timing.content - 1.0 / 60, 0.0);
}

Result<ExportStats, ExportError> writeGIF(const ExportJob& job, const CancelCheck& cancelled) {
    const auto wallStart = Clock::now();
    if (job.options.gifWidth <= 0) return fail(ExportError::writer("The GIF width must be above 0."));
    const GifPlan plan = gifPlan(job.options);
    const double total = job.total();
    const int64_t frameCount = int64_t(std::floor(double(plan.fps) * total + 1e-9));
    if (frameCount <= 0)
        return fail(ExportError::writer("The video is shorter than one frame, so there is nothing to write."));

    int64_t width = plan.firstWidth;
    uint64_t bytes = 0;
    for (int attempt = 0; attempt < 4; ++attempt) {
        const int64_t height = gifHeight(plan, width);
        FramesPlan drawing;
        drawing.width = uint32_t(width);
        drawing.height = uint32_t(height);
        drawing.fps = plan.fps;
        drawing.count = frameCount;
        drawing.frameDuration = 1.0 / double(plan.fps);
        drawing.renderers = job.renderers;
        auto frames = FramesInFlight::start(job, drawing);
        if (!frames.ok()) return fail(frames.error());
        std::error_code ignored;
        std::filesystem::remove(job.output, ignored);
        errno = 0;
        auto gif = GifWriter::open(job.output, int(width), int(height), int(plan.fps));
        if (!gif) return fail(ExportError::writer(gifFailure("cannot create GIF")));
        std::vector<uint8_t> rgbx(size_t(width) * size_t(height) * 4);
        for (int64_t i = 0; i < frameCount; ++i) {
            auto frame = (*frames)->next(cancelled);
            if (!frame.ok()) return fail(frame.error());
            const Surface* buffer = frame->surface.get();
            for (int64_t y = 0; y < height; ++y) {
                const auto* src =
                    reinterpret_cast<const uint8_t*>(buffer->base() + uint64_t(y) * buffer->bytesPerRow());
                uint8_t* dst = rgbx.data() + size_t(y) * size_t(width) * 4;
                for (int64_t x = 0; x < width; ++x) {
                    dst[4 * x + 0] = src[4 * x + 2];
                    dst[4 * x + 1] = src[4 * x + 1];
                    dst[4 * x + 2] = src[4 * x + 0];
                    dst[4 * x + 3] = 255;
                }
            }
            orderedDither(rgbx.data(), int(width), int(height), int(width) * 4);
            errno = 0;
            if (!gif->add(rgbx)) return fail(ExportError::writer(gifFailure("GIF encoding failed")));
            if (job.progress) job.progress(0.98 * gifPassProgress(attempt, double(i) / double(frameCount)));
        }
        errno = 0;
        if (!gif->close()) return fail(ExportError::writer(gifFailure("GIF encoding failed")));
        bytes = fileBytes(job.output);
        if (uint64_t(std::max<int64_t>(job.options.gifMaxBytes, 0)) >= bytes || width <= 320) break;
        if (attempt < 3) width = nextGifWidth(width);
    }
    if (bytes > uint64_t(std::max<int64_t>(job.options.gifMaxBytes, 0))) {
        return fail(ExportError::writer("The GIF is " + std::to_string(bytes) + " bytes even at " +
                                        std::to_string(width) + " pixels wide, above its limit of " +
                                        std::to_string(job.options.gifMaxBytes) +
                                        " bytes. Shorten it, lower its frame rate or raise the limit."));
    }
    if (job.progress) job.progress(1);
    ExportStats stats;
    stats.frames = frameCount;
    stats.outputSeconds = total;
    stats.wallSeconds = secondsSince(wallStart);
    return stats;
}

Result<ExportStats, ExportError> writePNG(const ExportJob& job) {
    const auto size = ostrel::size(job.options.aspect, job.options.preset);
    const double t = stillTime(job);
    // Only the pictures of what shows in the one frame are drawn.
    const SceneOverlays shown =
        job.overlays(uint32_t(size.width), uint32_t(size.height), SceneSetup::OverlaySpan{t - 0.05, t + 0.05});
    auto renderer = job.renderer(uint32_t(size.width), uint32_t(size.height), false, &shown);
    auto sources = Sources::open(job);
    if (!sources.ok()) return fail(sources.error());
    const auto wallStart = Clock::now();
    auto buffer = Surface::make(uint32_t(size.width), uint32_t(size.height));
    if (!buffer) return fail(ExportError::pixelBuffer("no output buffer"));
    if (auto r = (*sources)->drawAt(job, *renderer, t, 0, *buffer); !r.ok()) return fail(r.error());
    // A PNG keeps its colour straight: divided out once, here.
    QImage image = imageOf(*buffer).convertToFormat(QImage::Format_ARGB32);
    if (image.isNull()) return fail(ExportError::pixelBuffer("cannot read frame"));
    if (auto r = writeImage(image, job.output, "PNG"); !r.ok()) return fail(r.error());
    if (job.progress) job.progress(1);
    ExportStats stats;
    stats.frames = 1;
    stats.wallSeconds = secondsSince(wallStart);
    return stats;
}

}  // namespace ostrel
