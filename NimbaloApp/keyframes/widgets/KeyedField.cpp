#include "NimbaloApp/keyframes/widgets/KeyedField.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "NimbaloApp/keyframes/EditorPlace.h"
#include "NimbaloApp/keyframes/widgets/KeyframeButtons.h"
#include "NimbaloApp/kit/widgets/KitLook.h"

namespace nimbalo {

namespace {

constexpr double kKeyedFieldHeight = 22;
constexpr double kKeyedHeaderHeight = 14;

// The number a typed text stands for in shown units: units and spaces
// dropped, a percentage read as a fraction.
std::optional<float> keyedTypedValue(const ChannelSpec& spec, QString typed) {
    typed.replace(QChar(0x2212), QChar('-')).replace(QChar(','), QChar('.'));
    QString digits;
    for (QChar c : typed)
        if (c.isDigit() || c == '.' || c == '-') digits += c;
    bool ok = false;
    const double v = digits.toDouble(&ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return float(spec.format == ChannelFormat::percent ? v / 100.0 : v);
}

}  // namespace

ScrubField::ScrubField(const ChannelSpec& spec, Binding<float> value, QWidget* parent)
    : QWidget(parent), spec_(spec), value_(std::move(value)) {
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::SizeHorCursor);
    setAccessibleName(QString::fromStdString(spec_.title));
    setFixedHeight(int(kKeyedFieldHeight));
}

void ScrubField::setValue(Binding<float> value) {
    value_ = std::move(value);
    setAccessibleDescription(text());
    update();
}

void ScrubField::setTrailing(QWidget* trailing) {
    trailing_ = trailing;
    if (trailing_) trailing_->move(width() - trailing_->width(), 0);
}

void ScrubField::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (trailing_) trailing_->move(width() - trailing_->width(), 0);
}

void ScrubField::setKeyed(bool keyed) {
    if (keyed_ == keyed) return;
    keyed_ = keyed;
    update();
}

QString ScrubField::text() const { return value_ ? QString::fromStdString(spec_.text(value_.get())) : QString(); }

QSize ScrubField::sizeHint() const { return QSize(80, int(kKeyedFieldHeight)); }
QSize ScrubField::minimumSizeHint() const { return QSize(40, int(kKeyedFieldHeight)); }

void ScrubField::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(KitLook::faded(KitLook::primary(this), 0.12), 1));
    p.setBrush(KitLook::faded(KitLook::primary(this), scrubbing_ ? 0.1 : 0.05));
    p.drawRoundedRect(r, 6, 6);
    if (keyed_) {
        p.setPen(QPen(KitLook::faded(KitLook::accent(this), 0.7), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(r, 6, 6);
    }
    if (hasFocus() && !editor_) {
        p.setPen(QPen(KitLook::faded(KitLook::accent(this), 0.8), 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    }
    if (editor_) return;
    p.setFont(KitLook::digits(this, 11));
    p.setPen(KitLook::primary(this));
    p.drawText(r.adjusted(7, 0, -18, 0), Qt::AlignVCenter | Qt::AlignLeft, text());
}

void ScrubField::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !value_) return QWidget::mousePressEvent(event);
    pressAt_ = event->position();
    pressValue_ = value_.get();
    scrubbing_ = false;
}

void ScrubField::mouseMoveEvent(QMouseEvent* event) {
    if (!pressAt_) return QWidget::mouseMoveEvent(event);
    const double dx = event->position().x() - pressAt_->x();
    if (!scrubbing_ && std::fabs(dx) < 2) return;
    scrubbing_ = true;
    const double span = double(spec_.range.upper) - double(spec_.range.lower);
    const double v = std::clamp(double(pressValue_) + dx * span / 200.0, double(spec_.range.lower),
                                double(spec_.range.upper));
    value_.set(float(v));
    update();
}

void ScrubField::mouseReleaseEvent(QMouseEvent* event) {
    if (!pressAt_) return QWidget::mouseReleaseEvent(event);
    pressAt_.reset();
    const bool click = !scrubbing_;
    scrubbing_ = false;
    update();
    if (click) beginTyping();
}

void ScrubField::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
        beginTyping();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ScrubField::beginTyping() {
    if (editor_ || !value_) return;
    editor_ = new QLineEdit(this);
    editor_->setFrame(false);
    editor_->setFont(KitLook::digits(this, 11));
    editor_->setGeometry(rect().adjusted(5, 2, -18, -2));
    const float shown = value_.get();
    const double number = spec_.format == ChannelFormat::percent ? double(shown) * 100.0 : double(shown);
    editor_->setText(QString::number(number, 'g', 4));
    editor_->selectAll();
    connect(editor_, &QLineEdit::returnPressed, this, [this] { commitTyping(); });
    connect(editor_, &QLineEdit::editingFinished, this, [this] { commitTyping(); });
    editor_->show();
    editor_->setFocus();
    update();
}

void ScrubField::commitTyping() {
    if (!editor_) return;
    QLineEdit* e = editor_;
    editor_ = nullptr;
    if (const auto v = keyedTypedValue(spec_, e->text()))
        value_.set(std::clamp(*v, spec_.range.lower, spec_.range.upper));
    e->hide();
    e->deleteLater();
    update();
}

void ScrubField::contextMenuEvent(QContextMenuEvent* event) {
    if (!value_) return;
    QMenu menu(this);
    const float rest = spec_.restShown();
    menu.addAction(QString::fromStdString("Reset to " + spec_.text(rest)), this, [this, rest] { value_.set(rest); });
    menu.exec(event->globalPos());
}

KeyedField::KeyedField(const ChannelSpec& spec, Binding<float> value, std::function<void()> toggle, QWidget* parent)
    : QWidget(parent), spec_(spec), field_(new ScrubField(spec, std::move(value), this)),
      key_(new SymbolButton(QStringLiteral("diamond"), 18, 8, field_)) {
    setToolTip(QString::fromStdString(spec_.help));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    key_->setFixedSize(18, 22);
    key_->setSymbolWeight(1.6);
    connect(key_, &QAbstractButton::clicked, this, [toggle] {
        if (toggle) toggle();
    });
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, int(kKeyedHeaderHeight) + 4, 0, 0);
    column->setSpacing(0);
    column->addWidget(field_);
    field_->setTrailing(key_);
    setState({}, false, false);
}

void KeyedField::setState(Binding<float> value, bool keyed, bool animated) {
    if (value) field_->setValue(std::move(value));
    keyed_ = keyed;
    animated_ = animated;
    field_->setKeyed(keyed);
    key_->setSymbol(keyed ? QStringLiteral("diamond.fill") : QStringLiteral("diamond"));
    key_->setColor(keyed ? KitLook::accent(this) : KitLook::faded(KitLook::primary(this), animated ? 0.55 : 0.3));
    key_->setToolTip(QString::fromStdString(KeyframeTexts::keyTip(spec_, keyed)));
    key_->setAccessibleName(QString::fromStdString(KeyframeTexts::keyAccessible(spec_, keyed)));
    update();
}

void KeyedField::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor dot = KitLook::rgb(spec_.color());
    dot.setAlphaF(animated_ ? 1.0f : 0.35f);
    p.setPen(Qt::NoPen);
    p.setBrush(dot);
    p.drawEllipse(QRectF(0, kKeyedHeaderHeight / 2 - 2.5, 5, 5));
    p.setFont(KitLook::font(this, 11, QFont::Normal, KitLook::FontUnit::pixels));
    p.setPen(KitLook::secondary(this));
    p.drawText(QRectF(9, 0, width() - 9, kKeyedHeaderHeight), Qt::AlignVCenter | Qt::AlignLeft,
               QString::fromStdString(spec_.title));
}

}  // namespace nimbalo
