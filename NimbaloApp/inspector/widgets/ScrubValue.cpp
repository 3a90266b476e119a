#include "NimbaloApp/inspector/widgets/ScrubValue.h"

#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <cmath>

#include "NimbaloApp/inspector/widgets/KitPaint.h"
#include "NimbaloApp/kit/widgets/KitLook.h"

namespace nimbalo {

namespace {

constexpr double kScrubTextPoints = 11;
constexpr double kScrubInsetX = 6;
constexpr int kScrubPillMinWidth = 34;
constexpr int kScrubPillHeight = 18;
constexpr int kScrubBoxHeight = 22;

}  // namespace

// The plain text field shown while typing: Return commits, Escape drops,
// losing the focus commits.
class ScrubTextField final : public QLineEdit {
public:
    explicit ScrubTextField(QWidget* parent) : QLineEdit(parent) {}
    std::function<void()> escaped;
    std::function<void()> focusLost;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Escape) {
            event->accept();
            if (escaped) escaped();
            return;
        }
        QLineEdit::keyPressEvent(event);
    }
    void focusOutEvent(QFocusEvent* event) override {
        QLineEdit::focusOutEvent(event);
        if (focusLost) focusLost();
    }
};

ScrubValue::ScrubValue(Setup setup, KitSeams seams, QWidget* parent)
    : QWidget(parent), title_(setup.title), look_(setup.look), accessible_(setup.accessible) {
    installKitAccessibility();
    // Writes redraw at once, also through a binding that cannot be watched.
    const Binding<float> given = setup.value;
    Binding<float> value([given] { return given.get(); },
                         [given, this](const float& v) {
                             given.set(v);
                             refresh();
                         },
                         [given](std::function<void()> changed) { return given.watch(std::move(changed)); });
    state_ = std::make_unique<ScrubState>(value, setup.range, setup.format, setup.resetTo, seams);
    watch_ = given.watch([this] { refresh(); });

    setAttribute(Qt::WA_Hover);
    setToolTip(setup.format == SliderFormat::bounce ? "Drag to change" : "Drag to change, click to type");
    setSizePolicy(look_ == Look::pill ? QSizePolicy::Fixed : QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFocusPolicy(Qt::NoFocus);

    field_ = new ScrubTextField(this);
    field_->hide();
    field_->setFrame(false);
    field_->setAccessibleName(title_);
    field_->setFont(KitPaint::numberFont(kScrubTextPoints));
    field_->setAlignment((look_ == Look::pill ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    field_->setTextMargins(0, 0, 0, 0);
    QPalette clear = field_->palette();
    clear.setColor(QPalette::Base, Qt::transparent);
    clear.setColor(QPalette::Text, KitLook::primary(this));
    field_->setPalette(clear);
    field_->setAutoFillBackground(false);
    QObject::connect(field_, &QLineEdit::textEdited, this,
                     [this](const QString& text) { state_->setDraft(text.toStdString()); });
    QObject::connect(field_, &QLineEdit::returnPressed, this, [this] {
        if (!state_->editing()) return;
        state_->setDraft(field_->text().toStdString());
        state_->commit();
        endTyping();
    });
    field_->escaped = [this] {
        if (!state_->editing()) return;
        state_->cancel();
        endTyping();
    };
    field_->focusLost = [this] {
        if (!state_->editing()) return;
        state_->setDraft(field_->text().toStdString());
        state_->focusLost();
        endTyping();
    };
}

ScrubValue::~ScrubValue() {
    // The text field's callbacks reach the state: end them first.
    field_->escaped = nullptr;
    field_->focusLost = nullptr;
}

QLineEdit* ScrubValue::textField() const { return field_; }

QString ScrubValue::kitValue() const { return QString::fromStdString(state_->text()); }

QList<QWidget*> ScrubValue::kitParts() const {
    if (state_->editing()) return {field_};
    return {};
}

std::optional<KitAccessibleControl::Adjustable> ScrubValue::kitAdjustable() const {
    if (!accessible_) return std::nullopt;
    const ValueRange& r = state_->range();
    return Adjustable{state_->value(), r.lower, r.upper, 0};
}

void ScrubValue::kitAdjust(double value) { state_->adjust(float(value)); }

QSize ScrubValue::sizeHint() const {
    if (look_ == Look::box) return {54, kScrubBoxHeight};
    const QFontMetricsF metrics(KitPaint::numberFont(kScrubTextPoints));
    const double textWidth = metrics.horizontalAdvance(QString::fromStdString(state_->text()));
    return {std::max(kScrubPillMinWidth, int(std::ceil(textWidth + 2 * kScrubInsetX))), kScrubPillHeight};
}

QSize ScrubValue::minimumSizeHint() const {
    return look_ == Look::pill ? sizeHint() : QSize(kScrubPillMinWidth, kScrubBoxHeight);
}

QRectF ScrubValue::box() const { return QRectF(rect()); }

void ScrubValue::refresh() {
    if (look_ == Look::pill) updateGeometry();
    update();
    if (QAccessible::isActive()) {
        QAccessibleValueChangeEvent event(this, state_->value());
        QAccessible::updateAccessibility(&event);
    }
}

void ScrubValue::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const bool editing = state_->editing();
    const double radius = look_ == Look::pill ? 5 : 6;
    const double opacity = editing ? 0.14 : state_->hovering() ? 0.10 : 0.07;
    KitLook::fillRounded(p, box(), radius, KitLook::faded(KitLook::primary(this), opacity));
    if (editing) {
        KitLook::strokeInside(p, box(), radius, KitLook::faded(KitLook::accent(this), 0.8), 1);
        return;  // the text field shows the typed text
    }
    p.setFont(KitPaint::numberFont(kScrubTextPoints));
    p.setPen(KitLook::secondary(this));
    const QRectF text = box().adjusted(kScrubInsetX, 0, -kScrubInsetX, 0);
    const Qt::Alignment align = (look_ == Look::pill ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    const QString shown = QString::fromStdString(state_->text());
    p.drawText(text, int(align), QFontMetricsF(p.font()).elidedText(shown, Qt::ElideRight, text.width()));
}

void ScrubValue::enterEvent(QEnterEvent*) {
    if (!isVisible()) return;  // a field off screen owes no cursor
    state_->enter();
    update();
}

void ScrubValue::leaveEvent(QEvent*) {
    state_->leave();
    update();
}

void ScrubValue::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    state_->press(event->position().x(), event->position().y());
}

void ScrubValue::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton)) return;
    state_->move(event->position().x(), event->position().y());
}

void ScrubValue::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
    state_->release();
    if (state_->editing() && !field_->isVisible()) showTextField();
    update();
}

void ScrubValue::showTextField() {
    field_->setText(QString::fromStdString(state_->draft()));
    field_->setGeometry(box().adjusted(kScrubInsetX, 1, -kScrubInsetX, -1).toRect());
    field_->show();
    field_->selectAll();
    // Once the field is there, on the loop's next turn, it takes the keys.
    QTimer::singleShot(0, field_, [f = field_] { f->setFocus(Qt::MouseFocusReason); });
    update();
}

void ScrubValue::endTyping() {
    field_->hide();  // a focus loss it causes finds typing over
    refresh();
}

QMenu* ScrubValue::contextMenu() {
    auto* menu = new QMenu(this);
    if (const auto title = state_->resetTitle()) {
        menu->addAction(QString::fromStdString(*title), this, [this] { state_->reset(); });
    }
    return menu;
}

void ScrubValue::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = contextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (menu->isEmpty()) {
        delete menu;
        return;
    }
    menu->popup(event->globalPos());
}

void ScrubValue::hideEvent(QHideEvent* event) {
    state_->disappear();
    QWidget::hideEvent(event);
}

void ScrubValue::resizeEvent(QResizeEvent* event) {
    if (field_->isVisible()) field_->setGeometry(box().adjusted(kScrubInsetX, 1, -kScrubInsetX, -1).toRect());
    QWidget::resizeEvent(event);
}

}  // namespace nimbalo
