#include "NimbaloApp/timeline/widgets/Filmstrip.h"

#include <QPainter>
#include <QPainterPath>

#include "NimbaloApp/timeline/FilmstripTiles.h"

namespace nimbalo {

Filmstrip::Filmstrip(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

void Filmstrip::setFrames(std::vector<QImage> frames) {
    frames_ = std::move(frames);
    update();
}

void Filmstrip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const double w = width(), h = height();
    QPainterPath band;
    band.addRoundedRect(QRectF(0, 0, w, h), 5, 5);
    p.setClipPath(band);
    p.fillRect(rect(), Qt::black);
    const int n = int(frames_.size());
    const double a = n > 0 ? filmstrip::aspect(n, frames_[0].width(), frames_[0].height()) : filmstrip::kEmptyAspect;
    for (const auto& tile : filmstrip::tiles(w, h, a, n)) {
        const QRectF cell(tile.x, 0, tile.width, h);
        if (tile.frame < 0) {
            p.fillRect(cell, QColor::fromRgbF(1, 1, 1, 0.1f));
            continue;
        }
        p.save();
        p.setClipRect(cell, Qt::IntersectClip);
        p.drawImage(QRectF(tile.x, 0, tile.width, std::max(h, tile.width / a)), frames_[size_t(tile.frame)]);
        p.restore();
    }
}

}  // namespace nimbalo
