#include "NimbaloApp/timeline/widgets/LaneLabel.h"

#include <QContextMenuEvent>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/editing/devices/DeviceRowEdits.h"
#include "NimbaloApp/editing/devices/DeviceRows.h"
#include "NimbaloApp/kit/Icons.h"
#include "NimbaloApp/kit/widgets/KitLook.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/model/ClipLock.h"
#include "NimbaloApp/timeline/TimelinePanelMenus.h"
#include "NimbaloApp/timeline/widgets/LaneLabelGlyphs.h"
#include "NimbaloApp/timeline/widgets/ToolMenu.h"

namespace nimbalo {

namespace {

constexpr int kLabelIcon = 16;
constexpr int kLabelSpacing = 5;

QToolButton* laneSwitchButton(QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setAutoRaise(true);
    b->setFixedSize(16, 18);
    b->setIconSize(QSize(11, 11));
    b->setFocusPolicy(Qt::NoFocus);
    b->setStyleSheet("QToolButton { border: none; padding: 0; background: transparent; }");
    return b;
}

// The switches' glyphs, drawn here while the icon set has none of its own.
QIcon switchIcon(const char* symbol, const QColor& colour) {
    if (Icons::has(symbol)) return Icons::icon(symbol, colour);
    const std::string s = symbol;
    QPixmap pm(22, 22);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colour, 1.8));
    if (s.rfind("eye", 0) == 0) {
        QPainterPath eye;
        eye.moveTo(2, 11);
        eye.quadTo(11, 1, 20, 11);
        eye.quadTo(11, 21, 2, 11);
        p.drawPath(eye);
        p.setBrush(colour);
        p.drawEllipse(QPointF(11, 11), 2.6, 2.6);
        if (s == "eye.slash") p.drawLine(QPointF(4, 3), QPointF(18, 19));
    } else {
        const bool closed = s == "lock.fill";
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(6, 2, 10, 12), 0, 180 * 16);
        if (closed) p.drawLine(QPointF(16, 8), QPointF(16, 10));
        p.drawLine(QPointF(6, 8), QPointF(6, 10));
        if (!closed) p.drawLine(QPointF(16, 8), QPointF(16, 6));
        p.setBrush(closed ? QBrush(colour) : QBrush(Qt::NoBrush));
        p.drawRoundedRect(QRectF(4, 10, 14, 10), 2, 2);
    }
    return QIcon(pm);
}

// The icon drawn whole and then faded, as an opacity effect would show it,
// without drawing the button through a picture of its own at each repaint.
QIcon faded(const QIcon& icon, double opacity) {
    if (opacity >= 1) return icon;
    return Icons::drawnIcon([icon, opacity](QPainter& p, const QRectF& box, const QColor&) {
        const qreal ratio = p.device() ? p.device()->devicePixelRatioF() : 1;
        const QRect whole(QPoint(0, 0), box.size().toSize());
        QImage layer(whole.size() * ratio, QImage::Format_ARGB32_Premultiplied);
        layer.setDevicePixelRatio(ratio);
        layer.fill(Qt::transparent);
        {
            QPainter lp(&layer);
            icon.paint(&lp, whole);
        }
        p.save();
        p.setOpacity(p.opacity() * opacity);
        p.drawImage(box.topLeft(), layer);
        p.restore();
    });
}

}  // namespace

LaneLabel::LaneLabel(Features& features, LaneLabelSpec spec, QWidget* parent)
    : QWidget(parent), f_(features), spec_(std::move(spec)) {
    words_ = {spec_.text, spec_.lane, spec_.deviceTrack.has_value()};
    setAccessibleName(QString::fromStdString(spec_.text.value_or("")));
    setMouseTracking(true);
    name_ = new QLabel(QString::fromStdString(spec_.text.value_or("")), this);
    QFont font = name_->font();
    font.setPixelSize(12);
    name_->setFont(font);
    name_->setToolTip(QString::fromStdString(words_.nameTip()));
    name_->setVisible(spec_.text.has_value());
    name_->setAttribute(Qt::WA_TransparentForMouseEvents);
    field_ = new QLineEdit(this);
    field_->setPlaceholderText("Name");
    field_->setFont(font);
    field_->setFrame(false);
    field_->hide();
    field_->installEventFilter(this);
    connect(field_, &QLineEdit::returnPressed, this, [this] { commit(); });
    if (words_.hasEye()) {
        eye_ = laneSwitchButton(this);
        connect(eye_, &QToolButton::clicked, this, [this] {
            if (spec_.deviceTrack)
                toggleDeviceTrackHidden(f_.model, *spec_.deviceTrack);
            else if (spec_.lane)
                f_.model.setOff(*spec_.lane, !isOff());
            refresh();
        });
    }
    if (words_.hasLock()) {
        lock_ = laneSwitchButton(this);
        connect(lock_, &QToolButton::clicked, this, [this] {
            if (spec_.deviceTrack)
                f_.model.setDeviceTrackLocked(*spec_.deviceTrack, !isLocked());
            else if (spec_.lane)
                f_.model.setLocked(*spec_.lane, !isLocked());
            refresh();
        });
    }
    refresh();
}

bool LaneLabel::isOff() const {
    if (spec_.deviceTrack) {
        for (const auto& t : f_.model.extraTracks())
            if (t.id == *spec_.deviceTrack) return t.hidden;
        return false;
    }
    return spec_.lane && f_.model.isOff(*spec_.lane);
}

bool LaneLabel::isLocked() const {
    if (spec_.deviceTrack) return f_.model.isLocked(*spec_.deviceTrack);
    return spec_.lane && !laneOpen(f_.model, *spec_.lane).ok();
}

void LaneLabel::refresh() {
    const QColor accent = palette().color(QPalette::Highlight);
    const QColor secondary = palette().color(QPalette::PlaceholderText);
    if (eye_) {
        const bool off = isOff();
        const double shown = hovering_ || off ? 1 : 0.45;
        eye_->setIcon(faded(switchIcon(off ? "eye.slash" : "eye", off ? accent : secondary), shown));
        eye_->setToolTip(QString::fromStdString(words_.eyeTip(off)));
        eye_->setAccessibleName(QString::fromStdString(words_.eyeSpoken(off)));
    }
    if (lock_) {
        const bool locked = isLocked();
        const double shown = hovering_ || locked ? 1 : 0.45;
        lock_->setIcon(faded(switchIcon(locked ? "lock.fill" : "lock.open", locked ? accent : secondary), shown));
        lock_->setToolTip(QString::fromStdString(words_.lockTip(locked)));
        lock_->setAccessibleName(QString::fromStdString(words_.lockSpoken(locked)));
    }
    QPalette p = name_->palette();
    QColor text = spec_.highlighted ? palette().color(QPalette::WindowText) : secondary;
    if (spec_.dimmed) text.setAlphaF(text.alphaF() * 0.45f);
    p.setColor(QPalette::WindowText, text);
    name_->setPalette(p);
    update();
}

void LaneLabel::changeEvent(QEvent* event) {
    // The name's colour is set from the palette: a new appearance sets it again.
    const bool palette = event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange;
    if (palette && name_) refresh();
    QWidget::changeEvent(event);
}

bool LaneLabel::renaming() const { return field_->isVisible(); }

void LaneLabel::startRenaming() {
    if (!spec_.deviceTrack) return;
    field_->setText(QString::fromStdString(spec_.text.value_or("")));
    field_->show();
    name_->hide();
    place();
    field_->setFocus();
    field_->selectAll();
}

void LaneLabel::commit() {
    if (!renaming()) return;
    const std::string value = field_->text().toStdString();
    // Hidden first, so the focus loss that follows stores nothing twice.
    field_->hide();
    name_->setVisible(spec_.text.has_value());
    renameDeviceTrack(f_.model, *spec_.deviceTrack, value);
}

void LaneLabel::cancel() {
    field_->hide();
    name_->setVisible(spec_.text.has_value());
}

bool LaneLabel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == field_) {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            cancel();
            return true;
        }
        if (event->type() == QEvent::FocusOut && renaming()) commit();
    }
    return QWidget::eventFilter(watched, event);
}

QMenu* LaneLabel::makeMenu(QWidget* parent) {
    if (!spec_.deviceTrack) return nullptr;
    return specMenu(panelmenus::deviceLabel(f_, *spec_.deviceTrack, [this] { startRenaming(); }), parent);
}

void LaneLabel::contextMenuEvent(QContextMenuEvent* event) {
    if (auto* menu = makeMenu(this)) {
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(event->globalPos());
    }
}

void LaneLabel::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    switch (spec_.click) {
    case LabelClick::selectCover: f_.model.select(Selection::cover()); break;
    case LabelClick::selectDeviceTrack:
        if (spec_.selects) f_.model.select(Selection::deviceTrack(*spec_.selects));
        break;
    case LabelClick::none: break;
    }
}

void LaneLabel::mouseDoubleClickEvent(QMouseEvent*) { startRenaming(); }

void LaneLabel::enterEvent(QEnterEvent*) {
    hovering_ = true;
    refresh();
}

void LaneLabel::leaveEvent(QEvent*) {
    hovering_ = false;
    refresh();
}

void LaneLabel::resizeEvent(QResizeEvent*) { place(); }

void LaneLabel::place() {
    const int left = int(spec_.indent) + kLabelIcon + kLabelSpacing;
    int right = width();
    if (lock_) {
        right -= lock_->width();
        lock_->move(right, (height() - lock_->height()) / 2);
    }
    if (eye_) {
        right -= eye_->width() + 2;
        eye_->move(right, (height() - eye_->height()) / 2);
    }
    const int h = name_->sizeHint().height();
    name_->setGeometry(left, (height() - h) / 2, std::max(right - 2 - left, 0), h);
    field_->setGeometry(left, (height() - 18) / 2, std::max(right - 2 - left, 0), 18);
}

void LaneLabel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity((spec_.dimmed ? 0.45 : 1) * (spec_.text ? 1 : 0.55));
    const QColor colour =
        spec_.highlighted ? palette().color(QPalette::Highlight) : palette().color(QPalette::PlaceholderText);
    const double y = (height() - 12) / 2.0;
    KitLook::drawSymbol(p, QString::fromStdString(spec_.symbol), QRectF(spec_.indent + 2, y, 12, 12), colour,
                        kLabelSymbolPen);
}

}  // namespace nimbalo
