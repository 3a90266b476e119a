#include "NimbaloApp/posing/widgets/DevicePlacementControls.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "NimbaloApp/model/AppModel.h"

namespace nimbalo {

namespace {

QColor primaryInk(const QWidget& w, double opacity = 1) {
    QColor c = w.palette().color(QPalette::WindowText);
    c.setAlphaF(float(opacity));
    return c;
}

// The placement drawn as what it does: the frame, and the device standing
// in it where the placement puts it, at its size and roll.
void placementGlyph(QPainter& p, const QRectF& box, Placement placement, const QColor& ink) {
    ostrel::Style s;
    s.deviceScale = 0.9f;
    Placements::apply(placement, s, 0.9f);
    const QRectF frame(box.center().x() - 9, box.center().y() - 6.5, 18, 13);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(ink, 1.3));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(frame, 2.5, 2.5);
    QPainterPath clip;
    clip.addRoundedRect(frame.adjusted(1.5, 1.5, -1.5, -1.5), 1.5, 1.5);
    p.setClipPath(clip);
    const double h = frame.height() * 0.78 * s.deviceScale;
    const double w = h * 0.52;
    p.translate(frame.center().x() + s.deviceX * frame.width(), frame.center().y() + s.deviceY * frame.height());
    p.rotate(s.deviceRollDeg);
    // A turned device shows narrower.
    const double turned = w * std::cos(s.deviceYawDeg * M_PI / 180);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawRoundedRect(QRectF(-turned / 2, -h / 2, turned, h), 1.2, 1.2);
    p.restore();
}

class PlacementRow final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(primaryInk(*this, 0.06));
        const QRectF r = QRectF(rect());
        p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
    }
};

}  // namespace

PlacementButton::PlacementButton(Placement placement, QWidget* parent)
    : QAbstractButton(parent), placement_(placement) {
    const auto face = Placements::face(placement);
    setObjectName(QString::fromUtf8(Placements::rawValue(placement).data(),
                                    qsizetype(Placements::rawValue(placement).size())));
    setToolTip(QString::fromUtf8(face.help.data(), qsizetype(face.help.size())));
    setAccessibleName(QString::fromUtf8(face.label.data(), qsizetype(face.label.size())));
    setCheckable(true);
    setFocusPolicy(Qt::TabFocus);
    setMinimumHeight(26);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

bool PlacementButton::hitButton(const QPoint& pos) const {
    // The capsule is the hit shape.
    const QRectF r = QRectF(rect());
    QPainterPath capsule;
    capsule.addRoundedRect(r, r.height() / 2, r.height() / 2);
    return capsule.contains(QPointF(pos));
}

void PlacementButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect());
    if (isChecked()) {
        p.setPen(Qt::NoPen);
        p.setBrush(primaryInk(*this, 0.14));
        p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
    }
    if (hasFocus()) {
        p.setPen(QPen(palette().color(QPalette::Highlight), 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(r.adjusted(1, 1, -1, -1), r.height() / 2 - 1, r.height() / 2 - 1);
    }
    placementGlyph(p, r, placement_, primaryInk(*this, isChecked() ? 1.0 : 0.5));
}

DevicePlacementControls::DevicePlacementControls(AppModel& model, QWidget* parent)
    : QWidget(parent), model_(model) {
    setObjectName("placementControls");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addWidget(group("Placement", Placements::plain.data(), Placements::plain.size()));
    column->addWidget(group("Framing", Placements::framings.data(), Placements::framings.size()));
    watches_.on(model.bindableStyle(), [this] { refresh(); });
    refresh();
}

QWidget* DevicePlacementControls::group(const char* title, const Placement* first, size_t count) {
    auto* box = new QWidget(this);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto* label = new QLabel(title, box);
    // The row carries the title for assistive technology.
    label->setAccessibleName(QString());
    label->setAccessibleDescription(QString());
    column->addWidget(label);
    auto* row = new PlacementRow(box);
    row->setObjectName(title);
    row->setAccessibleName(title);
    auto* buttons = new QHBoxLayout(row);
    buttons->setContentsMargins(2, 2, 2, 2);
    buttons->setSpacing(2);
    for (size_t i = 0; i < count; ++i) {
        auto* b = new PlacementButton(first[i], row);
        const Placement placement = first[i];
        connect(b, &QAbstractButton::clicked, this, [this, placement] { choose(placement); });
        buttons->addWidget(b);
        buttons_.push_back(b);
    }
    column->addWidget(row);
    return box;
}

void DevicePlacementControls::choose(Placement placement) {
    Placements::place(model_, placement);
    refresh();
}

PlacementButton* DevicePlacementControls::button(Placement placement) const {
    for (auto* b : buttons_)
        if (b->placement() == placement) return b;
    return nullptr;
}

void DevicePlacementControls::refresh() {
    const auto current = Placements::matching(model_.style());
    for (auto* b : buttons_) b->setChecked(current == b->placement());
}

}  // namespace nimbalo
