#include "NimbaloApp/exporting/widgets/DestinationCard.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <variant>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/exporting/widgets/ExportFormParts.h"
#include "NimbaloApp/kit/Icons.h"
#include "NimbaloApp/model/AppModel.h"

namespace nimbalo {

namespace {

const QColor kSavedGreen(52, 199, 89);

const char* kindSymbol(ostrel::OutputKind kind) {
    switch (kind) {
    case ostrel::OutputKind::gif: return "infinity";
    case ostrel::OutputKind::png: return "photo";
    default: return "play.fill";
    }
}

QColor secondary(const QWidget* w) { return w->palette().color(QPalette::PlaceholderText); }

QColor withAlpha(QColor c, qreal alpha) {
    c.setAlphaF(alpha);
    return c;
}

}  // namespace

ShapeIcon::ShapeIcon(ostrel::OutputAspect aspect, ostrel::OutputKind kind, QWidget* parent)
    : QWidget(parent), aspect_(aspect), kind_(kind) {
    setObjectName("ShapeIcon");
    setFixedSize(36, 36);
}

QRectF ShapeIcon::shape() const {
    const auto s = ShareText::shapeIconSize(aspect_);
    return QRectF(0, (36 - s.height) / 2, s.width, s.height);
}

void ShapeIcon::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = shape();
    p.setPen(QPen(secondary(this), 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(box.adjusted(0.75, 0.75, -0.75, -0.75), 3, 3);
    const QPointF c = box.center();
    Icons::paint(p, QRectF(c.x() - 5, c.y() - 5, 10, 10), kindSymbol(kind_), secondary(this));
}

DestinationCard::DestinationCard(Features& window, const ExportPresetSpec& spec, QWidget* parent)
    : QWidget(parent), window_(window), spec_(spec), detailText_(spec.detail) {
    setObjectName(QString::fromStdString("Destination-" + spec.id));
    setAttribute(Qt::WA_Hover);
    setMinimumHeight(kMinHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(8);

    auto* top = new QHBoxLayout;
    icon_ = new ShapeIcon(spec.aspect, spec.kind, this);
    top->addWidget(icon_, 0, Qt::AlignTop);
    top->addStretch(1);
    check_ = new QLabel(this);
    check_->setFixedSize(18, 18);
    top->addWidget(check_, 0, Qt::AlignTop);
    column->addLayout(top);

    auto* words = new QVBoxLayout;
    words->setSpacing(2);
    auto* name = new QLabel(QString::fromStdString(spec.name), this);
    QFont nameFont = name->font();
    nameFont.setPixelSize(13);
    nameFont.setWeight(QFont::DemiBold);
    name->setFont(nameFont);
    words->addWidget(name);
    auto* detail = new QLabel(QString::fromStdString(spec.detail), this);
    detail->setObjectName("CardDetail");
    detail_ = detail;
    QFont small = detail->font();
    small.setPixelSize(11);
    detail->setFont(small);
    detail->setWordWrap(true);
    QPalette dim = detail->palette();
    dim.setColor(QPalette::WindowText, secondary(this));
    detail->setPalette(dim);
    words->addWidget(detail);
    column->addLayout(words);

    auto* line = new QHBoxLayout;
    line->setSpacing(4);
    statusIcon_ = new QLabel(this);
    statusIcon_->setFixedSize(12, 12);
    line->addWidget(statusIcon_);
    status_ = new QLabel(this);
    status_->setObjectName("CardStatus");
    status_->setFont(small);
    line->addWidget(status_);
    bar_ = new QProgressBar(this);
    bar_->setRange(0, 1000);
    bar_->setTextVisible(false);
    bar_->setFixedHeight(6);
    line->addWidget(bar_, 1);
    line->addStretch(0);
    column->addLayout(line);
    column->addStretch(1);
    refresh();
}

bool DestinationCard::selected() const { return window_.exports.batchPresets().contains(spec_.id); }

ShareText::CardStatus DestinationCard::status() const {
    const Exports& e = window_.exports;
    return ShareText::cardStatus(spec_.id, {e.exportJobIDs(), e.exportState(), e.exportFailedIDs(),
                                            e.exportJobIndex(), e.exportJobProgress()});
}

QString DestinationCard::statusText() const {
    return status().kind == ShareText::CardStatus::Kind::exporting ? QString() : status_->text();
}

void DestinationCard::setFocused(bool on) {
    if (focused_ == on) return;
    focused_ = on;
    update();
}

void DestinationCard::press() {
    Exports& e = window_.exports;
    if (std::holds_alternative<ExportState::Running>(e.exportState().value)) return;
    auto ids = e.batchPresets();
    if (!ids.erase(spec_.id)) ids.insert(spec_.id);
    e.setBatchPresets(std::move(ids));
}

void DestinationCard::refresh() {
    using K = ShareText::CardStatus::Kind;
    const bool on = selected();
    check_->setPixmap(Icons::pixmap(on ? "checkmark.circle.fill" : "circle", 16,
                                    on ? palette().color(QPalette::Highlight) : secondary(this), devicePixelRatioF()));
    const ShareText::CardStatus s = status();
    const double length = window_.model.query().cardTiming().total();
    if (spec_.kind == ostrel::OutputKind::gif) {
        if (auto shown = ShareText::presetDetail(spec_, window_.exports.estimatedGifWidth(spec_)); shown != detailText_) {
            detailText_ = std::move(shown);
            layDetail();
        }
    }
    const bool wrong = ShareText::wrongLength(spec_, length);
    setAccessibleName(QString::fromStdString(ShareText::cardAccessible(spec_, wrong)));
    bar_->setVisible(s.kind == K::exporting);
    status_->setVisible(s.kind != K::exporting);
    statusIcon_->setVisible(s.kind != K::exporting);
    bar_->setValue(int(std::clamp(s.progress, 0.0, 1.0) * 1000));
    QString text;
    const char* symbol = nullptr;
    QColor ink = secondary(this);
    QString tip;
    switch (s.kind) {
    case K::exporting: break;
    case K::ready:
        if (wrong) {
            text = "Needs 15\u201330 s";
            symbol = "exclamationmark.triangle.fill";
            ink = ExportParts::kWarningOrange;
            tip = QString::fromStdString(ShareText::wrongLengthTip(length));
        } else {
            text = QString::fromStdString(ShareText::estimate(window_.exports.estimatedBytes(spec_)));
        }
        break;
    case K::waiting:
        text = "Waiting";
        symbol = "clock";
        break;
    case K::saved:
        text = "Saved";
        symbol = "checkmark.circle.fill";
        ink = kSavedGreen;
        break;
    case K::notExported:
        text = "Not exported";
        symbol = "exclamationmark.triangle.fill";
        ink = ExportParts::kWarningOrange;
        break;
    }
    status_->setText(text);
    status_->setToolTip(tip);
    QPalette pal = status_->palette();
    pal.setColor(QPalette::WindowText, ink);
    status_->setPalette(pal);
    if (symbol)
        statusIcon_->setPixmap(Icons::pixmap(symbol, 11, ink, devicePixelRatioF()));
    else
        statusIcon_->hide();
    update();
}

void DestinationCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor accent = palette().color(QPalette::Highlight);
    const QColor ink = palette().color(QPalette::WindowText);
    const bool on = selected();
    const QColor fill = on ? withAlpha(accent, 0.1) : withAlpha(ink, focused_ ? 0.07 : 0.04);
    const qreal stroke = on ? 1.5 : 1.0;
    const QRectF box = QRectF(rect()).adjusted(stroke / 2, stroke / 2, -stroke / 2, -stroke / 2);
    p.setBrush(fill);
    p.setPen(QPen(on ? accent : withAlpha(ink, 0.1), stroke));
    p.drawRoundedRect(box, 12, 12);
}

void DestinationCard::mousePressEvent(QMouseEvent* event) { event->accept(); }

void DestinationCard::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) press();
}

void DestinationCard::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    if (entered) entered();
}

void DestinationCard::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    if (left) left();
}

void DestinationCard::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layDetail();
}

void DestinationCard::layDetail() {
    // Broken where its lines come out even: a part alone on the second line
    // reads as a different thing.
    if (!layout()) return;
    const QMargins m = layout()->contentsMargins();
    const QFontMetricsF metrics(detail_->font());
    const std::string text = ShareText::cardDetail(detailText_, width() - m.left() - m.right(), [&](const std::string& t) {
        return metrics.horizontalAdvance(QString::fromStdString(t));
    });
    detail_->setText(QString::fromStdString(text));
}

}  // namespace nimbalo
