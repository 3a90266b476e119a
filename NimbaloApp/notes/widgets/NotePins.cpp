#include "NimbaloApp/notes/widgets/NotePins.h"

#include <QEvent>
#include <QPainter>
#include <QPen>
#include <QRegion>

#include <cmath>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/kit/Icons.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/model/ReduceMotion.h"
#include "NimbaloApp/notes/NoteActions.h"
#include "NimbaloApp/notes/widgets/NoteKit.h"

namespace nimbalo {

using PinRules = notes::NotePins;

NotePin::NotePin(const CutNote& note, PinRules::Ink ink, QWidget* parent)
    : QAbstractButton(parent), ink_(ink), ringed_(PinRules::ringed(note)) {
    setProperty("symbol", PinRules::symbol(note));
    setToolTip(QString::fromStdString(PinRules::tooltip(note)));
    setAccessibleName(QString::fromStdString("Note: " + note.text));
    setFixedSize(int(PinRules::kWidth), int(PinRules::kPinHeight));
    setCursor(Qt::PointingHandCursor);
}

void NotePin::setPulse(double opacity) {
    pulse_ = opacity;
    update();
}

void NotePin::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(pulse_);
    const QColor ink = notes::toneColor(ink_.tone, palette(), ink_.opacity);
    const QRectF box(width() / 2.0 - 5, height() / 2.0 - 5, 10, 10);
    Icons::paint(p, box, symbol(), ink);
    if (ringed_) {
        // Open at the top right, as a turning wheel is drawn.
        const double d = PinRules::kRingDiameter, w = PinRules::kRingWidth;
        const QRectF ring(width() / 2.0 - d / 2 + w / 2, height() / 2.0 - d / 2 + w / 2, d - w, d - w);
        QPen pen(ink, w);
        pen.setCapStyle(Qt::RoundCap);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawArc(ring, 90 * 16, 270 * 16);
    }
}

NotePins::NotePins(Features& window, Scale scale, ReduceMotion* reduceMotion, QWidget* parent)
    : QWidget(parent), window_(window), scale_(std::move(scale)), reduceMotion_(reduceMotion) {
    setObjectName("NotePins");
    pulse_.setStartValue(1.0);
    pulse_.setKeyValueAt(0.5, 0.35);
    pulse_.setEndValue(1.0);
    pulse_.setDuration(1200);
    pulse_.setLoopCount(-1);
    connect(&pulse_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        for (NotePin* pin : pins_)
            if (pin->symbol() == "ellipsis.bubble.fill") pin->setPulse(v.toDouble());
    });
    const auto again = [this] { refresh(); };
    watches_.on(window_.notes.bindableNotes(), again);
    watches_.on(window_.notes.bindableShowing(), again);
    refresh();
}

bool NotePins::event(QEvent* event) {
    if (event->type() == QEvent::LayoutRequest && scale_) {
        const notes::PinScale s = scale_();
        if (s.duration != placed_.duration || s.width != placed_.width) refresh();
    }
    return QWidget::event(event);
}

void NotePins::refresh() {
    for (NotePin* pin : pins_) {
        pin->hide();
        pin->deleteLater();  // the clicked pin may be the one that wrote
    }
    pins_.clear();
    const notes::PinScale s = scale_ ? scale_() : notes::PinScale{};
    placed_ = s;
    resize(int(std::ceil(s.width)), int(PinRules::kHeight));
    const double trimStart = window_.model.query().trimStart();
    bool working = false;
    for (const auto& n : window_.notes.notes()) {
        auto* pin = new NotePin(n, PinRules::color(n, window_.notes.showing()), this);
        pin->move(int(std::lround(PinRules::left(n.pin, trimStart, s.duration, s.width))), 1);
        connect(pin, &QAbstractButton::clicked, this, [w = &window_, id = n.id] { notes::openPin(*w, id); });
        pin->show();
        pins_.push_back(pin);
        working = working || n.state == NoteState::working;
    }
    // Only the pins take clicks: the ruler under the strip keeps the rest.
    QRegion hits;
    for (NotePin* pin : pins_) hits += pin->geometry();
    setVisible(!hits.isEmpty());
    if (!hits.isEmpty()) setMask(hits);
    const bool still = reduceMotion_ && reduceMotion_->enabled();
    if (working && !still) {
        if (pulse_.state() != QAbstractAnimation::Running) pulse_.start();
    } else {
        pulse_.stop();
    }
}

}  // namespace nimbalo
