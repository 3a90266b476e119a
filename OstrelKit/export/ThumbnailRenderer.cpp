#include "OstrelKit/export/ThumbnailRenderer.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "OstrelBindings/InterfaceError.h"
#include "OstrelBindings/RenderError.h"
#include "OstrelKit/rendering/DeviceModels.h"
#include "OstrelKit/records/MotionPresetInfo.h"

namespace ostrel {

namespace {

// A BGRA surface of the picture's own size holding it, or null.
std::unique_ptr<Surface> upload(const QImage& picture) {
    if (picture.isNull()) return nullptr;
    auto surface = Surface::make(uint32_t(picture.width()), uint32_t(picture.height()));
    if (!surface) return nullptr;
    // Premultiplied ARGB32 is B, G, R, A in memory on this little-endian system.
    const QImage bgra = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < bgra.height(); ++y)
        std::memcpy(surface->row(uint32_t(y)).data(), bgra.constScanLine(y), size_t(bgra.width()) * 4);
    return surface;
}

QImage picture(const Surface& surface) {
    QImage image(int(surface.width()), int(surface.height()), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) return image;
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(image.scanLine(y), surface.base() + uint64_t(y) * surface.bytesPerRow(),
                    size_t(image.width()) * 4);
    return image;
}

std::unique_ptr<FrameRendererProtocol> makeFrameRenderer(const RenderSettings& settings) {
    // Pictures are small and drawn now and then: no device of their own
    // (the cards' is the pictures' one, shared as well).
    RenderSettings shared = settings;
    shared.sharesDevice = true;
    return std::make_unique<FrameRenderer>(shared);
}

}  // namespace

ThumbnailRenderer::ThumbnailRenderer(int width, int height, RendererFactory factory, FramePreparer prepareFrame)
    : width_(width), height_(height), factory_(factory ? std::move(factory) : makeFrameRenderer),
      prepareFrame_(std::move(prepareFrame)) {
    if (width > 0 && height > 0) output_ = Surface::make(uint32_t(width), uint32_t(height));
}

ThumbnailRenderer::~ThumbnailRenderer() = default;

void ThumbnailRenderer::configure(const QImage& poster, const std::vector<Rgb>& palette, const Style& style) {
    const QImage screen = poster.isNull() ? placeholderScreen() : poster;
    input_ = upload(screen);
    DeviceModels::configure();

    RenderSettings settings = defaultRenderSettings(uint32_t(std::max(width_, 0)), uint32_t(std::max(height_, 0)),
                                                    float(screen.width()) / float(screen.height()));
    settings.msaa = 4;
    settings.picturesDevice = picturesDevice_;
    if (palette.size() == 2) {
        settings.bgTop = palette[0];
        settings.bgBottom = palette[1];
    }
    settings.style = style;
    if (prepareFrame_) prepareFrame_(style.deviceModel);

    // A new look alone goes to the renderer there is: making one is a device,
    // its pipelines and a light map, and a tray of cards differs in looks only.
    RenderSettings others = settings;
    if (made_) others.style = made_->style;
    bool kept = false;
    if (renderer_ && made_ && others == *made_) {
        try {
            renderer_->setStyle(style);
            kept = true;
        } catch (const RenderError&) {
        } catch (const InterfaceError&) {
        }
    }
    if (!kept) {
        renderer_.reset();  // the old engine renderer goes before the new one is made
        made_.reset();
        try {
            renderer_ = factory_(settings);
        } catch (const RenderError&) {
            // A renderer that cannot start leaves the tiles without pictures.
        } catch (const InterfaceError&) {
        }
    }
    if (renderer_) made_ = settings;
    cache_.clear();
    generation_ = generation_.value() + 1;
}

std::optional<std::string> ThumbnailRenderer::cacheKey(MotionPreset preset, double seconds) {
    const double ms = std::trunc(seconds * 1000);
    if (!std::isfinite(ms) || std::fabs(ms) >= 9.2e18) return std::nullopt;
    return std::string(caseName(preset)) + "-" + std::to_string(int64_t(ms));
}

std::optional<QImage> ThumbnailRenderer::image(MotionPreset preset, double seconds, bool cached) {
    const auto key = cacheKey(preset, seconds);
    if (!key) return std::nullopt;
    if (cached) {
        if (auto hit = cache_.find(*key); hit != cache_.end()) return hit->second;
    }
    if (!renderer_) {
        configure(QImage(), {}, defaultStyle());
        if (!renderer_) return std::nullopt;
    }
    if (!input_ || !output_) return std::nullopt;
    try {
        renderer_->setPreset(preset);
        renderer_->renderFrame(seconds, input_->handle(), output_->handle());
    } catch (const RenderError&) {
        return std::nullopt;
    } catch (const InterfaceError&) {
        return std::nullopt;
    }
    QImage result = picture(*output_);
    // The pictures come one at a time, far apart: between them the renderer
    // holds nothing only a frame draws with.
    renderer_->releaseFrameTargets();
    if (result.isNull()) return std::nullopt;
    if (cached) cache_[*key] = result;
    return result;
}

QImage ThumbnailRenderer::placeholderScreen() {
    constexpr int w = 390, h = 844;
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    const auto colour = [](double r, double g, double b) { return QColor::fromRgbF(float(r), float(g), float(b)); };
    image.fill(colour(0.97, 0.97, 0.98));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // Drawn in coordinates with the origin at the bottom-left corner.
    p.translate(0, h);
    p.scale(1, -1);
    const auto rect = [&](double x, double y, double rw, double rh, const QColor& c) {
        p.fillRect(QRectF(x, y, rw, rh), c);
    };
    const auto rounded = [&](double x, double y, double rw, double rh, double radius, const QColor& c) {
        QPainterPath path;
        path.setFillRule(Qt::WindingFill);
        path.addRoundedRect(QRectF(x, y, rw, rh), radius, radius);
        p.fillPath(path, c);
    };
    rect(24, 694, 180, 30, colour(0.11, 0.11, 0.13));
    const QColor icons[] = {colour(0.0, 0.48, 1.0), colour(0.2, 0.78, 0.35), colour(1.0, 0.58, 0.0),
                            colour(0.69, 0.32, 0.87)};
    for (int i = 0; i < 4; ++i) {
        const double y0 = 614 - 150 * i;
        rounded(16, y0 - 110, 358, 126, 16, Qt::white);
        rounded(32, y0 - 70, 56, 56, 12, icons[i]);
        rect(104, y0 - 34, 160, 14, colour(0.2, 0.2, 0.22));
        rect(104, y0 - 62, 210, 10, colour(0.75, 0.75, 0.78));
    }
    rect(0, 0, 390, 84, colour(0.93, 0.93, 0.95));
    p.end();
    return image;
}

}  // namespace ostrel
