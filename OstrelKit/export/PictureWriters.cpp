#include "OstrelKit/export/PictureWriters.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include <gif_lib.h>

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

// One GIF file written frame by frame.
class GifFile {
public:
    static std::unique_ptr<GifFile> open(const std::filesystem::path& file, int width, int height, int fps) {
        int error = 0;
        // giflib would create the file 0600; like every other output it follows the umask.
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (fd < 0) return nullptr;
        GifFileType* raw = EGifOpenFileHandle(fd, &error);
        if (!raw) {
            ::close(fd);
            return nullptr;
        }
        std::unique_ptr<GifFile> made(new GifFile);
        made->gif_.reset(raw);
        made->width_ = width;
        made->height_ = height;
        made->delay_ = std::max(1, int(std::lround(100.0 / fps)));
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

    // `rgbx`: 4 bytes a pixel, rows of width x 4 bytes.
    bool add(const std::vector<uint8_t>& rgbx) {
        const size_t n = size_t(width_) * size_t(height_);
        red_.resize(n);
        green_.resize(n);
        blue_.resize(n);
        for (size_t i = 0; i < n; ++i) {
            red_[i] = rgbx[4 * i];
            green_[i] = rgbx[4 * i + 1];
            blue_[i] = rgbx[4 * i + 2];
        }
        indices_.resize(n);
        int colours = 256;
        std::vector<GifColorType> palette(256);
        if (GifQuantizeBuffer(unsigned(width_), unsigned(height_), &colours, red_.data(), green_.data(), blue_.data(),
                              indices_.data(), palette.data()) != GIF_OK)
            return false;
        ColorMapObject* map = GifMakeMapObject(256, palette.data());
        if (!map) return false;
        GraphicsControlBlock gcb{};
        gcb.DisposalMode = DISPOSAL_UNSPECIFIED;
        gcb.UserInputFlag = false;
        gcb.DelayTime = delay_;
        gcb.TransparentColor = NO_TRANSPARENT_COLOR;
        GifByteType ext[4];
        size_t len = EGifGCBToExtension(&gcb, ext);
        bool ok = EGifPutExtension(gif_.get(), GRAPHICS_EXT_FUNC_CODE, int(len), ext) == GIF_OK &&
                  EGifPutImageDesc(gif_.get(), 0, 0, width_, height_, false, map) == GIF_OK;
        for (int y = 0; ok && y < height_; ++y)
            ok = EGifPutLine(gif_.get(), indices_.data() + size_t(y) * size_t(width_), width_) == GIF_OK;
        GifFreeMapObject(map);
        return ok;
    }

    bool close() {
        int error = 0;
        bool ok = EGifCloseFile(gif_.release(), &error) == GIF_OK;
        return ok;
    }

private:
    std::unique_ptr<GifFileType, GifCloser> gif_;
    int width_ = 0;
    int height_ = 0;
    int delay_ = 5;
    std::vector<GifByteType> red_, green_, blue_, indices_;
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
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
    if (image.isNull() || !image.save(QString::fromStdString(file.string()), format))
        return fail(ExportError::writer("cannot write " + file.filename().string()));
    return Ok{};
}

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
        auto renderer = job.renderer(uint32_t(width), uint32_t(height), false);
        auto sources = Sources::open(job);
        if (!sources.ok()) return fail(sources.error());
        auto buffer = Surface::make(uint32_t(width), uint32_t(height));
        if (!buffer) return fail(ExportError::writer("cannot create GIF"));
        std::error_code ignored;
        std::filesystem::remove(job.output, ignored);
        auto gif = GifFile::open(job.output, int(width), int(height), int(plan.fps));
        if (!gif) return fail(ExportError::writer("cannot create GIF"));
        std::vector<uint8_t> rgbx(size_t(width) * size_t(height) * 4);
        for (int64_t i = 0; i < frameCount; ++i) {
            if (cancelled && cancelled()) return fail(ExportError::cancelled());
            const double t = double(i) / double(plan.fps);
            if (auto r = (*sources)->drawAt(job, *renderer, t, 1.0 / double(plan.fps), *buffer); !r.ok())
                return fail(r.error());
            for (int64_t y = 0; y < height; ++y) {
                const auto* src = reinterpret_cast<const uint8_t*>(buffer->base() + uint64_t(y) * buffer->bytesPerRow());
                uint8_t* dst = rgbx.data() + size_t(y) * size_t(width) * 4;
                for (int64_t x = 0; x < width; ++x) {
                    dst[4 * x + 0] = src[4 * x + 2];
                    dst[4 * x + 1] = src[4 * x + 1];
                    dst[4 * x + 2] = src[4 * x + 0];
                    dst[4 * x + 3] = 255;
                }
            }
            orderedDither(rgbx.data(), int(width), int(height), int(width) * 4);
            if (!gif->add(rgbx)) return fail(ExportError::writer("GIF encoding failed"));
            if (job.progress) job.progress(0.98 * (double(i) / double(frameCount) + attempt) / (attempt + 1));
        }
        if (!gif->close()) return fail(ExportError::writer("GIF encoding failed"));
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
    auto renderer = job.renderer(uint32_t(size.width), uint32_t(size.height), false);
    auto sources = Sources::open(job);
    if (!sources.ok()) return fail(sources.error());
    const auto wallStart = Clock::now();
    const double t = stillTime(job);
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
