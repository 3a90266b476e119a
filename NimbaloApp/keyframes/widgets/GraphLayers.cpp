#include "NimbaloApp/keyframes/widgets/GraphLayers.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "NimbaloApp/kit/widgets/KitLook.h"

namespace nimbalo {

CurvesLayer::CurvesLayer(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

void CurvesLayer::setInput(CurvesInput input) {
    if (built_ && input.sameLayer(input_)) return;
    input_ = std::move(input);
    curves_ = KeyframeCurves(input_.shot, input_.specs);
    built_ = true;
    ++builds_;
    update();
}

void CurvesLayer::paintEvent(QPaintEvent*) {
    if (!built_) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF plot = input_.plot;
    // Key lines, whatever each key sets.
    p.setPen(QPen(KitLook::faded(KitLook::primary(this), 0.08), 1));
    for (const auto& k : input_.shot.keys) {
        const double x = GraphPlot::x(plot, k.at);
        p.drawLine(QPointF(x, plot.top() - 4), QPointF(x, plot.bottom() + 4));
    }
    if (input_.ruler) {
        p.setFont(KitLook::font(this, 9, QFont::Normal, KitLook::FontUnit::pixels));
        p.setPen(KitLook::secondary(this));
        const double dur = std::fmax(input_.shot.duration, 0.01);
        const QFontMetricsF m(p.font());
        for (const auto& label : rulerLabels(input_.shot.duration)) {
            const double x = plot.left() + label.seconds / dur * plot.width() + 2;
            p.drawText(QPointF(x, plot.top() - 9 + m.ascent()), QString::fromStdString(label.text));
        }
    }
    for (size_t i : input_.shown) {
        if (i >= curves_.values.size()) continue;
        QPainterPath path;
        const auto& line = curves_.values[i];
        for (size_t j = 0; j < line.size(); ++j) {
            const QPointF pt = GraphPlot::point(plot, curves_.ranges[i], double(j) / 96.0, line[j]);
            if (j == 0)
                path.moveTo(pt);
            else
                path.lineTo(pt);
        }
        p.setPen(QPen(KitLook::rgb(input_.specs[i].color()), 1.5, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
    }
    for (size_t i : input_.shown) {
        if (i >= curves_.values.size()) continue;
        const auto c = input_.specs[i].channel;
        p.setPen(QPen(QColor(0, 0, 0, 89), 0.5));
        p.setBrush(KitLook::rgb(input_.specs[i].color()));
        for (const auto& k : input_.shot.keys) {
            if (!k.sets(c)) continue;
            const QPointF centre =
                GraphPlot::point(plot, curves_.ranges[i], k.at, Plotted::value(c, ostrel::CameraChannels::field(k, c)));
            p.drawEllipse(centre, 3.5, 3.5);
        }
    }
}

PlayheadLayer::PlayheadLayer(const ostrel::PreviewQuery& preview, QWidget* parent) : QWidget(parent), preview_(preview) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PlayheadLayer::setShot(double start, double duration, const QRectF& plot) {
    start_ = start;
    duration_ = duration;
    plot_ = plot;
    follow();
    update();
}

void PlayheadLayer::follow() {
    const double t = (preview_.time() - preview_.trimStart() - start_) / std::fmax(duration_, 0.01);
    std::optional<double> place;
    if (t >= 0 && t <= 1) place = t;
    if (place == place_) return;
    place_ = place;
    ++rebuilds_;
    update();
}

void PlayheadLayer::paintEvent(QPaintEvent*) {
    if (!place_) return;
    QPainter p(this);
    const double x = plot_.left() + *place_ * plot_.width();
    const double h = plot_.height() + 12;
    p.fillRect(QRectF(x - 0.75, plot_.center().y() - h / 2, 1.5, h), KitLook::accent(this));
}

}  // namespace nimbalo
