#include "NimbaloApp/editing/agent/LogoCut.h"

#include <QBuffer>
#include <QColorSpace>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "NimbaloApp/editing/agent/AgentArgs.h"
#include "NimbaloApp/editing/agent/Refusal.h"
#include "NimbaloApp/model/AppModel.h"
#include "OstrelKit/platform/SafePlacing.h"
#include "OstrelKit/platform/Uuid.h"

namespace nimbalo::LogoCut {

namespace fs = std::filesystem;
using ostrel::json::Value;

namespace {

constexpr int kLargestFrame = 2400;
constexpr double kLargestLogo = 512;
constexpr int kSmallestCut = 8;

struct Area {
    double time = 0, x = 0, y = 0, width = 0, height = 0;
};

// Numbers and numeric texts count; anything else is skipped.
std::optional<Area> areaOf(const Value& value) {
    std::vector<double> numbers;
    if (value.is_array())
        for (const Value& element : value) {
            if (element.is_boolean()) continue;
            if (!element.is_number() && !element.is_string()) continue;
            if (const auto n = AgentArgs::number(&element)) numbers.push_back(*n);
        }
    if (numbers.size() != 5) return std::nullopt;
    const Area a{numbers[0], numbers[1], numbers[2], numbers[3], numbers[4]};
    const bool inside = a.width > 0.005 && a.height > 0.005 && a.x >= -0.001 && a.y >= -0.001 &&
                        a.x + a.width <= 1.001 && a.y + a.height <= 1.001;
    if (!inside) return std::nullopt;
    return a;
}

// An edge a hair off a whole pixel (0.1 x 590 is 59.000...01) is on it:
// widening to the next pixel would cut one more than the agent asked for.
double wholePixelEdge(double edge) {
    const double nearest = std::round(edge);
    return std::fabs(edge - nearest) < 1e-6 ? nearest : edge;
}

// The area on whole pixel edges, within the frame; empty when nothing is left.
QRect cutOf(const Area& a, int frameWidth, int frameHeight) {
    const double left = std::floor(wholePixelEdge(a.x * frameWidth));
    const double top = std::floor(wholePixelEdge(a.y * frameHeight));
    const double right = std::ceil(wholePixelEdge((a.x + a.width) * frameWidth));
    const double bottom = std::ceil(wholePixelEdge((a.y + a.height) * frameHeight));
    const int l = int(std::clamp(left, 0.0, double(frameWidth))), t = int(std::clamp(top, 0.0, double(frameHeight)));
    const int r = int(std::clamp(right, 0.0, double(frameWidth)));
    const int b = int(std::clamp(bottom, 0.0, double(frameHeight)));
    return r > l && b > t ? QRect(l, t, r - l, b - t) : QRect();
}

// The cut as an icon: never enlarged, at most 512 px on its longer side,
// corners rounded by 0.22 of its shorter side, transparent outside them.
QImage logoOf(const ostrel::VideoFrame& frame, const QRect& cut) {
    const double scale = std::min(kLargestLogo / std::max(cut.width(), cut.height()), 1.0);
    const int w = int(std::lround(scale * cut.width())), h = int(std::lround(scale * cut.height()));
    // BGRA bytes are Qt's 32-bit ARGB words on a little-endian machine.
    const QImage whole(frame.row(0), frame.width(), frame.height(), frame.bytesPerRow(), QImage::Format_ARGB32);
    QImage canvas(std::max(w, 1), std::max(h, 1), QImage::Format_ARGB32_Premultiplied);
    if (canvas.isNull()) return {};
    canvas.setColorSpace(QColorSpace::SRgb);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const double radius = 0.22 * std::min(w, h);
    QPainterPath shape;
    shape.setFillRule(Qt::WindingFill);
    shape.addRoundedRect(QRectF(0, 0, w, h), radius, radius);
    painter.setClipPath(shape);
    painter.drawImage(QRectF(0, 0, w, h), whole, QRectF(cut));
    painter.end();
    return canvas;
}

std::string shortId() { return ostrel::Uuid::random().string().substr(0, 8); }

// A new "logo-XXXXXXXX.png", whole before its name appears, in a folder of
// the user's own: the temporary folder is shared with every user of the
// machine. A name already taken is never written over.
fs::path writeNewLogo(const fs::path& folder, const QByteArray& png) {
    if (auto own = ostrel::SafeFs::ownFolder(folder); !own) throw Refusal("FAILED", own.error().description);
    const std::string_view bytes(png.constData(), size_t(png.size()));
    for (int attempt = 0; attempt < 16; ++attempt) {
        const fs::path file = folder / ("logo-" + shortId() + ".png");
        const auto written = ostrel::SafeFs::writeNew(file, bytes);
        if (written) return file;
        if (written.error().code != EEXIST) break;
    }
    throw Refusal("FAILED", "Trevanta couldn't save the logo.");
}

}  // namespace

ostrel::Task<fs::path> fromRecording(Value value, AppModel& model) {
    const std::optional<Area> area = areaOf(value);
    if (!area)
        throw Refusal("BAD_REQUEST",
                      "logo_from_recording is [time, x, y, width, height]: video seconds, then the area 0...1 of the "
                      "recorded screen.");
    const double at = model.query().trimStart() + std::max(area->time, 0.0);
    const std::vector<double> times{at};
    const std::vector<ostrel::PreviewPicture> pictures =
        co_await model.readBack().videoFrames(times, kLargestFrame, model.tasks().token());
    const ostrel::PreviewPicture frame = pictures.empty() ? nullptr : pictures.front();
    if (!frame || frame->width() <= 0 || frame->height() <= 0)
        throw Refusal("FAILED",
                      "Trevanta couldn't read the recording at " + ostrel::json::numberText(area->time) + " s.");
    const QRect cut = cutOf(*area, frame->width(), frame->height());
    if (cut.isEmpty() || cut.width() < kSmallestCut || cut.height() < kSmallestCut)
        throw Refusal("BAD_REQUEST", "That area of the recording is too small for a logo.");
    const QImage logo = logoOf(*frame, cut);
    QByteArray png;
    QBuffer buffer(&png);
    if (logo.isNull() || !buffer.open(QIODevice::WriteOnly) || !logo.save(&buffer, "PNG"))
        throw Refusal("FAILED", "Trevanta couldn't make the logo.");
    co_return writeNewLogo(fs::path(QDir::tempPath().toStdString()) / "Trevanta Logos", png);
}

}  // namespace nimbalo::LogoCut
