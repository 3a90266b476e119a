#include "OstrelKit/export/FrameStills.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include <QBuffer>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPainter>
#include <QTransform>

#include "OstrelKit/export/Exporter.h"
#include "OstrelKit/export/PictureWriters.h"

namespace ostrel {

namespace {

// Runs `work`, turning the engine's exceptions into typed errors.
template <class T, class F>
Result<T, ExportError> guarded(F&& work) {
    try {
        return work();
    } catch (const RenderError& e) {
        return fail(ExportError::render(e.description()));
    } catch (const InterfaceError& e) {
        return fail(ExportError::render(e.description()));
    }
}

QImage upright(const QImage& stored, uint32_t quarterTurns) {
    if (quarterTurns % 4 == 0) return stored;
    QTransform turn;
    turn.rotate(90.0 * double(quarterTurns % 4));
    return stored.transformed(turn);
}

}  // namespace

Result<std::unique_ptr<FrameStills>, ExportError> FrameStills::make(const Footage& footage,
                                                                   const ExportOptions& options) {
    auto scene = Exporter::load(footage, options);
    if (!scene.ok()) return fail(scene.error());
    ExportJob job;
    job.scene = std::move(*scene);
    job.options = options;
    job.output = "/dev/null";
    job.sharesDevice = true;
    return std::unique_ptr<FrameStills>(new FrameStills(std::move(job)));
}

size_t FrameStills::rendererCount() const {
    std::lock_guard l(lock_);
    return renderers_.size();
}

FrameRenderer& FrameStills::renderer(int width, int height) {
    const std::string key = std::to_string(width) + "x" + std::to_string(height);
    auto found = renderers_.find(key);
    if (found != renderers_.end()) return *found->second;
    auto made = job_.renderer(uint32_t(width), uint32_t(height), false);
    return *renderers_.emplace(key, std::move(made)).first->second;
}

Result<std::vector<QImage>, ExportError> FrameStills::images(const std::vector<double>& times, int width,
                                                             int height) {
    if (times.empty()) return std::vector<QImage>{};
    if (width <= 0 || height <= 0) return fail(ExportError::pixelBuffer("no output buffer"));
    std::lock_guard l(lock_);
    return guarded<std::vector<QImage>>([&]() -> Result<std::vector<QImage>, ExportError> {
        FrameRenderer& r = renderer(width, height);
        const double end = std::max(job_.total() - 1.0 / 60, 0.0);
        std::vector<double> clamped(times.size());
        for (size_t i = 0; i < times.size(); ++i)
            clamped[i] = std::clamp(std::isfinite(times[i]) ? times[i] : 0.0, 0.0, end);
        std::vector<size_t> order(times.size());
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return clamped[a] < clamped[b]; });

        const double first = std::max(job_.videoTime(clamped[order.front()]) - 0.25, 0.0);
        const double seconds =
            std::max(std::min(job_.scene.media.duration - job_.scene.start - first, job_.scene.seconds - first), 0.1);
        auto source = job_.scene.media.makeSource(job_.scene.start + first, seconds);
        if (!source.ok()) return fail(source.error());
        struct Finish {
            FrameSource* s;
            ~Finish() { s->finish(); }
        } finishMain{source->get()};
        auto extras = ExtraSources::open(job_.scene.extraMedia, job_.scene.start - job_.lead());
        if (!extras.ok()) return fail(extras.error());

        std::vector<QImage> out(times.size());
        for (size_t index : order) {
            const double t = clamped[index];
            auto buffer = Surface::make(uint32_t(width), uint32_t(height));
            if (!buffer) return fail(ExportError::pixelBuffer("no output buffer"));
            auto input = (*source)->frame(std::max(job_.videoTime(t) - first, 0.0));
            if (!input.ok()) return fail(input.error());
            auto extraFrames = (*extras)->frames(t);
            if (!extraFrames.ok()) return fail(extraFrames.error());
            if (auto drawn = job_.draw(r, t, 0, *input, *extraFrames, *buffer); !drawn.ok()) return fail(drawn.error());
            QImage image = imageOf(*buffer);
            if (image.isNull()) return fail(ExportError::pixelBuffer("cannot read frame"));
            out[index] = std::move(image);
        }
        return out;
    });
}

Result<std::vector<DeviceSample>, ExportError> FrameStills::deviceSamples(const std::vector<double>& times,
                                                                          OutputAspect aspect) {
    if (times.empty()) return std::vector<DeviceSample>{};
    std::lock_guard l(lock_);
    return guarded<std::vector<DeviceSample>>([&]() -> Result<std::vector<DeviceSample>, ExportError> {
        // A small renderer of the asked shape: outlines depend on the frame's shape.
        const auto full = size(aspect, OutputPreset::hd1080);
        FrameRenderer& r = renderer(int(full.width / 16 * 2), int(full.height / 16 * 2));
        std::vector<double> shifted;
        for (double t : times) shifted.push_back(std::max(t + job_.lead(), 0.0));
        auto numbers = r.deviceOutlines(shifted, float(double(full.width) / double(full.height)));
        std::vector<DeviceSample> out;
        if (numbers.size() != 16 * times.size()) return out;
        for (size_t i = 0; i < times.size(); ++i) {
            std::vector<Point> points;
            for (size_t k = 0; k < 8; ++k) {
                float x = numbers[16 * i + 2 * k], y = numbers[16 * i + 2 * k + 1];
                if (!std::isfinite(x) || !std::isfinite(y)) break;
                points.push_back({x, y});
            }
            if (points.size() != 8) continue;
            out.push_back(DeviceSample(times[i], std::vector<Point>(points.begin(), points.begin() + 4),
                                       std::vector<Point>(points.begin() + 4, points.end())));
        }
        return out;
    });
}

Result<std::optional<Point>, ExportError> FrameStills::screenPoint(double t, float x, float y, OutputAspect aspect) {
    std::lock_guard l(lock_);
    return guarded<std::optional<Point>>([&]() -> Result<std::optional<Point>, ExportError> {
        const auto full = size(aspect, OutputPreset::hd1080);
        FrameRenderer& r = renderer(int(full.width / 16 * 2), int(full.height / 16 * 2));
        auto answer = r.screenPoint(std::max(t + job_.lead(), 0.0), x, y);
        if (!answer || answer->size() != 2) return std::optional<Point>{};
        return std::optional<Point>{Point{(*answer)[0], (*answer)[1]}};
    });
}

std::vector<std::optional<QImage>> FrameStills::recordingFrames(const std::vector<double>& times, int maxSize) {
    std::vector<std::optional<QImage>> out(times.size());
    const MediaInput& media = job_.scene.media;
    const int side = std::max(maxSize, 1);
    for (size_t i = 0; i < times.size(); ++i) {
        double t = std::clamp(std::isfinite(times[i]) ? times[i] : 0.0, 0.0, std::max(media.duration - 0.05, 0.0));
        auto source = media.makeSource(t, 0.1);
        if (!source.ok()) continue;
        auto frame = (*source)->frame(0);
        (*source)->finish();
        if (!frame.ok() || !*frame) continue;
        QImage image = upright(imageOf(**frame), media.quarterTurns);
        if (image.width() > side || image.height() > side)
            image = image.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        out[i] = std::move(image);
    }
    return out;
}

SheetLayout sheetLayout(size_t pictures, OutputAspect aspect, int columns, int cellWidth) {
    // Sizes are worked out in 64 bits; a sheet past a picture's largest side
    // is left with no size, which the sheet refuses.
    constexpr int64_t kMaxSide = 16384;
    SheetLayout s;
    if (cellWidth > kMaxSide) return s;
    s.cellWidth = cellWidth < 32 ? 32 : cellWidth - cellWidth % 2;
    const auto full = size(aspect, OutputPreset::hd1080);
    s.cellHeight = std::max(
        2 * int(std::round(double(s.cellWidth) * double(full.height) / double(full.width) * 0.5)), 32);
    const int64_t cols = std::max<int64_t>(std::min<int64_t>(int64_t(std::min<size_t>(pictures, kMaxSide)), columns), 1);
    const size_t rowCount = pictures / size_t(cols) + (pictures % size_t(cols) != 0);
    if (rowCount > size_t(kMaxSide)) return {};
    const int64_t rows = int64_t(rowCount);
    s.label = s.cellWidth < 252 ? 18 : s.cellWidth / 14;
    s.gap = s.cellWidth < 300 ? 6 : s.cellWidth / 50;
    s.fontSize = s.label * 0.62;
    const int64_t width = cols * s.cellWidth + (cols + 1) * s.gap;
    if (width > kMaxSide) return {};
    const int64_t height = rows * (s.cellHeight + s.label) + (rows + 1) * s.gap;
    if (height > kMaxSide) return {};
    s.columns = int(cols), s.rows = int(rows);
    s.width = int(width), s.height = int(height);
    return s;
}

Result<QImage, ExportError> FrameStills::contactSheet(const std::vector<double>& times, OutputAspect aspect,
                                                      int columns, int cellWidth,
                                                      const std::function<std::string(double)>& label) {
    const SheetLayout s = sheetLayout(times.size(), aspect, columns, cellWidth);
    if (s.width <= 0 || s.height <= 0) return fail(ExportError::pixelBuffer("cannot make contact sheet"));
    auto pictures = images(times, s.cellWidth, s.cellHeight);
    if (!pictures.ok()) return fail(pictures.error());
    QImage sheet(s.width, s.height, QImage::Format_RGBA8888_Premultiplied);
    if (sheet.isNull()) return fail(ExportError::pixelBuffer("cannot make contact sheet"));
    sheet.fill(QColor::fromRgbF(0.11f, 0.11f, 0.12f, 1));
    QPainter painter(&sheet);
    QFont font;
    if (QGuiApplication::instance()) font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPixelSize(std::max(1, int(std::lround(s.fontSize))));
    painter.setFont(font);
    painter.setPen(QColor::fromRgbF(0.86f, 0.86f, 0.86f, 1));
    for (size_t i = 0; i < pictures->size(); ++i) {
        const int column = int(i) % s.columns, row = int(i) / s.columns;
        const int x = column * (s.cellWidth + s.gap) + s.gap;
        const int top = s.gap + row * (s.cellHeight + s.label + s.gap);  // from the top edge
        painter.drawImage(QRect(x, top, s.cellWidth, s.cellHeight), (*pictures)[i]);
        if (label && QGuiApplication::instance()) {
            // The baseline sits 0.3 of the band above the band's bottom; a long label runs on unclipped.
            const double baseline = top + s.cellHeight + s.label - s.label * 0.3;
            painter.drawText(QPointF(x + 2, baseline), QString::fromStdString(label(times[i])));
        }
    }
    painter.end();
    return sheet;
}

std::optional<std::vector<uint8_t>> pngData(const QImage& image) {
    if (image.isNull()) return std::nullopt;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) return std::nullopt;
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

}  // namespace ostrel
