#include "NimbaloApp/inspector/scene/StageArt.h"

#include <algorithm>

namespace nimbalo::StageArt {

namespace {

QColor grey(float v) { return QColor::fromRgbF(v, v, v); }
QColor rgb(float r, float g, float b) { return QColor::fromRgbF(r, g, b); }

}  // namespace

QColor wall(ostrel::Stage stage) {
    using S = ostrel::Stage;
    switch (stage) {
    case S::none: return grey(0.16f);
    case S::concrete: return grey(0.44f);
    case S::walnut: return rgb(0.24f, 0.20f, 0.17f);
    case S::oak: return grey(0.84f);
    case S::obsidian: return grey(0.10f);
    case S::loft: return rgb(0.72f, 0.58f, 0.46f);
    case S::midnight: return rgb(0.14f, 0.13f, 0.24f);
    }
    return grey(0.16f);
}

QColor desk(ostrel::Stage stage) {
    using S = ostrel::Stage;
    switch (stage) {
    case S::none: return grey(0.10f);
    case S::concrete: return grey(0.54f);
    case S::walnut: return rgb(0.30f, 0.18f, 0.11f);
    case S::oak: return rgb(0.72f, 0.62f, 0.49f);
    case S::obsidian: return grey(0.16f);
    case S::loft: return rgb(0.48f, 0.30f, 0.16f);
    case S::midnight: return rgb(0.10f, 0.11f, 0.14f);
    }
    return grey(0.10f);
}

void paint(QPainter& painter, const QRectF& area, ostrel::Stage stage) {
    const double deskTop = area.bottom() - std::min(kDeskHeight, area.height());
    painter.fillRect(QRectF(area.left(), area.top(), area.width(), deskTop - area.top()), wall(stage));
    painter.fillRect(QRectF(area.left(), deskTop, area.width(), area.bottom() - deskTop), desk(stage));
}

}  // namespace nimbalo::StageArt
