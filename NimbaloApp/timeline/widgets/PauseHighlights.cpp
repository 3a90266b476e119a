#include "NimbaloApp/timeline/widgets/PauseHighlights.h"

#include <QPainter>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/timeline/PauseTrim.h"

namespace nimbalo {

PauseHighlights::PauseHighlights(Features& window, std::function<double(double)> x, QWidget* parent)
    : QWidget(parent), window_(window), x_(std::move(x)) {
    setObjectName("pauseHighlights");
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    watches_.on(window.timing.bindablePausePreviewKeep(), [this] { update(); });
    watches_.on(window.timing.bindablePauses(), [this] { update(); });
}

void PauseHighlights::setPosition(std::function<double(double)> x) {
    x_ = std::move(x);
    update();
}

void PauseHighlights::paintEvent(QPaintEvent*) {
    if (!x_ || !window_.timing.pausePreviewKeep()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill(Qt::red);
    fill.setAlphaF(0.35f);
    QColor edge(Qt::red);
    edge.setAlphaF(0.9f);
    for (const auto& mark : pausetrim::marks(window_.timing, x_)) {
        const QRectF box(mark.x, 0, mark.width, height());
        painter.fillRect(box, fill);
        painter.setPen(QPen(edge, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(box.adjusted(0.5, 0.5, -0.5, -0.5));
    }
}

}  // namespace nimbalo
