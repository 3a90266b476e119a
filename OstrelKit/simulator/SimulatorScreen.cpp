#include "OstrelKit/simulator/SimulatorScreen.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <QBuffer>
#include <QColorSpace>
#include <QImage>
#include <QPainter>

#include <nlohmann/json.hpp>

#include "base/Num.h"

namespace ostrel {

namespace {

using Json = nlohmann::json;

// Sizes are counts of pixels; a negative one, or one past 64 bits, is no screen's.
std::optional<uint64_t> screenSide(const Json& n) {
    if (n.is_number_unsigned()) return n.get<uint64_t>();
    if (n.is_number_integer() && n.get<int64_t>() >= 0) return uint64_t(n.get<int64_t>());
    return std::nullopt;
}

std::optional<int64_t> screenArea(const Json& d) {
    const auto size = d.find("nativeSize");
    if (size == d.end() || !size->is_array() || size->size() != 2) return std::nullopt;
    const auto width = screenSide((*size)[0]);
    const auto height = screenSide((*size)[1]);
    if (!width || !height) return std::nullopt;
    constexpr uint64_t most = std::numeric_limits<int64_t>::max();
    return int64_t(std::min(base::num::byte_count(*width, *height, 1), most));
}

std::optional<ListedDisplay> screenListed(const Json& d) {
    if (!d.is_object()) return std::nullopt;
    const auto id = d.find("displayId");
    const auto type = d.find("type");
    if (id == d.end() || !id->is_number_integer()) return std::nullopt;
    if (id->is_number_unsigned() && id->get<uint64_t>() > uint64_t(std::numeric_limits<int64_t>::max()))
        return std::nullopt;
    if (type == d.end() || !type->is_object() || !type->contains("integrated")) return std::nullopt;
    ListedDisplay s;
    s.id = id->get<int64_t>();
    if (const auto unique = d.find("uniqueId"); unique != d.end() && unique->is_string())
        s.unique = unique->get<std::string>();
    s.area = screenArea(d);
    // The backlight decides when it is told; "active" only without it.
    if (const auto backlight = d.find("backlightState"); backlight != d.end() && backlight->is_string()) {
        s.lit = backlight->get<std::string>() != "off";
    } else if (const auto active = d.find("active"); active != d.end() && active->is_boolean()) {
        s.lit = active->get<bool>();
    }
    return s;
}

}  // namespace

std::vector<ListedDisplay> listedDisplays(std::string_view data) {
    const Json root = Json::parse(data, nullptr, false);
    if (!root.is_object()) return {};
    const auto result = root.find("result");
    if (result == root.end() || !result->is_object()) return {};
    const auto displays = result->find("displays");
    if (displays == result->end() || !displays->is_array()) return {};
    std::vector<ListedDisplay> out;
    for (const Json& d : *displays)
        if (auto s = screenListed(d)) out.push_back(std::move(*s));
    return out;
}

std::vector<SimulatorScreen> SimulatorScreen::listedIn(std::string_view data, bool duo) {
    std::vector<SimulatorScreen> out;
    std::vector<int64_t> areas;
    for (const ListedDisplay& d : listedDisplays(data)) {
        if (!d.unique) continue;
        out.push_back({std::to_string(d.id), *d.unique, d.lit, false});
        areas.push_back(d.area.value_or(0));
    }
    if (!duo || out.size() < 2) return out;
    const int64_t most = *std::max_element(areas.begin(), areas.end());
    if (std::count(areas.begin(), areas.end(), most) != 1) return out;
    for (size_t i = 0; i < out.size(); ++i) out[i].inner = areas[i] == most;
    return out;
}

std::optional<QByteArray> SimulatorScreen::upright(const QImage& picture, bool turn, int longest) {
    if (picture.isNull() || longest <= 0) return std::nullopt;
    const double scale = std::fmin(double(longest) / std::max(picture.width(), picture.height()), 1.0);
    const int w = int(std::round(picture.width() * scale));
    const int h = int(std::round(picture.height() * scale));
    if (w <= 0 || h <= 0) return std::nullopt;
    QImage canvas(turn ? h : w, turn ? w : h, QImage::Format_RGB32);
    if (canvas.isNull()) return std::nullopt;
    canvas.setColorSpace(QColorSpace::SRgb);
    canvas.fill(Qt::black);
    {
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        if (turn) {
            // A quarter turn clockwise: the picture's left edge becomes the top.
            painter.translate(h, 0);
            painter.rotate(90);
        }
        painter.drawImage(QRectF(0, 0, w, h), picture);
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!canvas.save(&buffer, "PNG")) return std::nullopt;
    return png;
}

bool SimulatorScreen::showsSomething(const QByteArray& encoded) {
    const QImage picture = QImage::fromData(encoded);
    if (picture.isNull()) return false;
    // The darkness test looks at a small reduction, never the whole screenshot.
    QImage small(96, 96, QImage::Format_RGB32);
    small.fill(Qt::black);
    {
        QPainter painter(&small);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRectF(0, 0, 96, 96), picture);
    }
    for (int y = 0; y < 96; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(small.constScanLine(y));
        for (int x = 0; x < 96; ++x)
            if (qRed(row[x]) > 20 || qGreen(row[x]) > 20 || qBlue(row[x]) > 20) return true;
    }
    return false;
}

}  // namespace ostrel
