#include "NimbaloApp/inspector/widgets/ColorWell.h"

#include <QApplication>
#include <QColorDialog>
#include <QConicalGradient>
#include <QCoreApplication>
#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

#include <utility>

#include "NimbaloApp/inspector/PanelLease.h"
#include "NimbaloApp/kit/widgets/KitLook.h"

namespace nimbalo {

namespace {

// The panel over Qt's colour dialog, made on the first click of any well.
class ColorDialogPanel final : public ColorPanel {
public:
    ColorDialogPanel() : dialog_(new QColorDialog()) {
        dialog_->setOptions(QColorDialog::NoButtons | QColorDialog::DontUseNativeDialog);
        dialog_->setModal(false);
        dialog_->setWindowTitle(QStringLiteral("Colours"));
        QObject::connect(dialog_, &QColorDialog::currentColorChanged, dialog_, [this](const QColor& c) {
            if (target_) target_(c);
        });
        // The dialog goes with the application, before any static does.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, dialog_, [d = dialog_] { delete d; });
    }
    ~ColorDialogPanel() override { delete dialog_.data(); }

    void setTarget(Target target) override { target_ = std::move(target); }
    void setColor(const QColor& color) override {
        if (dialog_) dialog_->setCurrentColor(color);
    }
    void present() override {
        if (!dialog_) return;
        dialog_->show();
        dialog_->raise();
        dialog_->activateWindow();
    }
    void close() override {
        if (dialog_) dialog_->hide();
    }

private:
    QPointer<QColorDialog> dialog_;
    Target target_;
};

// Watches one window's deactivation.
class ColorPanelRelease final : public QObject {
public:
    ColorPanelRelease(QWidget* window, ColorPanelLink& link) : QObject(window), link_(link) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::WindowDeactivate) {
            const QWidget* now = QApplication::activeWindow();
            if (now && !qobject_cast<const QColorDialog*>(now)) link_.detach();
        }
        return false;
    }

private:
    ColorPanelLink& link_;
};

}  // namespace

void releaseColorPanelWhenLeft(QWidget* window, ColorPanelLink& link) {
    if (window) new ColorPanelRelease(window, link);
}

ColorPanelLink& sharedColorPanelLink() {
    // Kept for the life of the process, as its panel is.
    static ColorPanelLink* link = new ColorPanelLink([] { return std::make_unique<ColorDialogPanel>(); });
    return *link;
}

ColorWell::ColorWell(const QString& title, Binding<QColor> color, Look look, std::optional<QString> spoken,
                     ColorPanelLink* link, QWidget* parent)
    : QAbstractButton(parent),
      title_(title),
      color_(std::move(color)),
      look_(look),
      link_(link ? link : &sharedColorPanelLink()) {
    setFixedSize(sizeHint());
    setCursor(Qt::PointingHandCursor);
    setToolTip(title + QStringLiteral(": any colour"));
    setAccessibleName(spoken.value_or(title));
    setAccessibleDescription(QStringLiteral("Opens the colour panel"));
    setAttribute(Qt::WA_Hover);
    connect(this, &QAbstractButton::clicked, this, [this] { openPanel(); });
    watchBinding();
}

ColorWell::~ColorWell() {
    watch_.reset();
    link_->detach(id_);
}

void ColorWell::setBinding(Binding<QColor> color) {
    link_->detach(id_);
    color_ = std::move(color);
    watchBinding();
    update();
}

void ColorWell::watchBinding() {
    QPointer<ColorWell> self(this);
    watch_ = color_.watch([self] {
        if (self) self->update();
    });
}

QColor ColorWell::shownColor() const { return color_ ? color_.get() : QColor(Qt::white); }

void ColorWell::openPanel() {
    if (!color_) return;
    QPointer<ColorWell> self(this);
    link_->open(color_.get(), id_, [self](const QColor& c) {
        if (!self) return;
        self->color_.set(c);
        self->update();
    });
}

QSize ColorWell::sizeHint() const { return look_ == Look::chip ? QSize(30, 30) : QSize(34, 22); }

void ColorWell::enterEvent(QEnterEvent* event) {
    hovering_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void ColorWell::leaveEvent(QEvent* event) {
    hovering_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void ColorWell::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor fill = shownColor();
    if (look_ == Look::square) {
        const QRectF r(rect());
        QPainterPath shape;
        shape.addRoundedRect(r, 6, 6);
        p.fillPath(shape, fill);
        const double edge = hovering_ ? 0.35 : 0.2;
        KitLook::strokeInside(p, r, 6, KitLook::faded(KitLook::primary(this), edge), 1);
        return;
    }
    if (hovering_) p.setOpacity(0.85);
    const QPointF c = QRectF(rect()).center();
    QConicalGradient ring(c, 0);
    const QColor stops[] = {Qt::red, Qt::yellow, Qt::green, Qt::cyan, Qt::blue, QColor(128, 0, 128), Qt::red};
    for (int i = 0; i < 7; ++i) ring.setColorAt(i / 6.0, stops[i]);
    p.setPen(QPen(QBrush(ring), 3));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, 10.5, 10.5);  // 3 points wide inside the 24-point circle
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawEllipse(c, 8.0, 8.0);  // the 16-point colour dot
}

}  // namespace nimbalo
