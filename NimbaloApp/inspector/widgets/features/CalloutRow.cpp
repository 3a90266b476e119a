#include "NimbaloApp/inspector/widgets/features/CalloutRow.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/editing/FormatTime.h"
#include "NimbaloApp/inspector/SwatchColors.h"
#include "NimbaloApp/inspector/features/CalloutRules.h"
#include "NimbaloApp/inspector/widgets/ColorWell.h"
#include "NimbaloApp/kit/widgets/KitLook.h"
#include "NimbaloApp/model/AppModel.h"

namespace nimbalo {

using ostrel::Callout;

namespace {

// A borderless minus in a circle.
class RemoveCalloutButton : public QAbstractButton {
public:
    explicit RemoveCalloutButton(QWidget* parent) : QAbstractButton(parent) {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
    }
    QSize sizeHint() const override { return QSize(18, 18); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor ink = isDown() ? KitLook::primary(this) : KitLook::secondary(this);
        p.setPen(QPen(ink, 1.4, Qt::SolidLine, Qt::RoundCap));
        const QRectF r = QRectF(rect()).adjusted(2.5, 2.5, -2.5, -2.5);
        p.drawEllipse(r);
        p.drawLine(QPointF(r.left() + 3.5, r.center().y()), QPointF(r.right() - 3.5, r.center().y()));
    }
};

template <class T>
QComboBox* choiceMenu(const QString& title, const std::vector<PickerItem<T>>& items, QWidget* parent) {
    auto* menu = new QComboBox(parent);
    menu->setAccessibleName(title);
    menu->setToolTip(title);
    for (const auto& item : items) menu->addItem(QString::fromStdString(item.title));
    menu->setFont(KitLook::font(menu, 11));
    return menu;
}

template <class T>
int indexOf(const std::vector<PickerItem<T>>& items, T value) {
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].value == value) return int(i);
    return -1;
}

}  // namespace

CalloutRow::CalloutRow(Features& window, Binding<Callout> callout, QWidget* parent)
    : QWidget(parent), window_(window), callout_(std::move(callout)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 2, 0, 2);
    column->setSpacing(6);

    auto* first = new QHBoxLayout;
    first->setSpacing(8);
    time_ = new QLabel(this);
    // The fallback font's digits are tabular already (Qt 6.4 has no font-feature call).
    time_->setFont(KitLook::font(time_, 12));
    QPalette timeInk = time_->palette();
    timeInk.setColor(QPalette::WindowText, KitLook::secondary(time_));
    time_->setPalette(timeInk);
    label_ = new QLineEdit(this);
    label_->setPlaceholderText("Label");
    label_->setAccessibleName("Label");
    delete_ = new RemoveCalloutButton(this);
    delete_->setToolTip("Delete this callout");
    first->addWidget(time_, 0, Qt::AlignVCenter);
    first->addWidget(label_, 1, Qt::AlignVCenter);
    first->addWidget(delete_, 0, Qt::AlignVCenter);
    column->addLayout(first);

    auto* second = new QHBoxLayout;
    second->setSpacing(6);
    style_ = choiceMenu("Style", calloutrules::styles(), this);
    side_ = choiceMenu("Side", calloutrules::sides(), this);
    const Binding<ostrel::Rgb> rgb = calloutrules::color(callout_);
    // Shown opaque; a colour that cannot be read as sRGB is stored as white.
    const Binding<QColor> shown([rgb] { return SwatchColors::color(rgb.get()); },
                                [rgb](const QColor& c) {
                                    const QColor srgb = c.isValid() ? c.toRgb() : QColor(Qt::white);
                                    rgb.set(SwatchColors::rgb(QColor(srgb.red(), srgb.green(), srgb.blue())));
                                });
    colour_ = new ColorWell("Colour", shown, ColorWell::Look::chip, QString("Colour"), nullptr, this);
    second->addWidget(style_);
    second->addWidget(side_);
    second->addWidget(colour_, 0, Qt::AlignVCenter);
    second->addStretch(1);
    column->addLayout(second);

    Features* w = &window;
    const auto id = callout_.get().id;
    connect(delete_, &QAbstractButton::clicked, this, [w, id] { w->callouts.deleteCallout(id); });
    const Binding<std::string> text = calloutrules::text(callout_);
    connect(label_, &QLineEdit::textEdited, this, [text](const QString& t) { text.set(t.toStdString()); });
    const auto styleValue = calloutrules::style(callout_);
    connect(style_, &QComboBox::activated, this, [styleValue](int i) {
        const auto items = calloutrules::styles();
        if (i >= 0 && size_t(i) < items.size()) styleValue.set(items[size_t(i)].value);
    });
    const auto sideValue = calloutrules::side(callout_);
    connect(side_, &QComboBox::activated, this, [sideValue](int i) {
        const auto items = calloutrules::sides();
        if (i >= 0 && size_t(i) < items.size()) sideValue.set(items[size_t(i)].value);
    });

    QPointer<CalloutRow> self(this);
    watch_ = callout_.watch([self] {
        if (self) self->refresh();
    });
    refresh();
}

void CalloutRow::refresh() {
    const Callout c = callout_.get();
    time_->setText(QString::fromStdString(formatTime(c.start)));
    if (label_->text().toStdString() != c.text) label_->setText(QString::fromStdString(c.text));
    const bool labelled = calloutrules::labelEditable(c.style);
    label_->setEnabled(labelled);
    side_->setEnabled(labelled);
    style_->setCurrentIndex(indexOf(calloutrules::styles(), c.style));
    side_->setCurrentIndex(indexOf(calloutrules::sides(), c.side));
    delete_->setAccessibleName(QString::fromStdString(calloutrules::deleteName(c)));
    colour_->update();
}

void CalloutRow::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    AppModel& model = window_.model;
    model.transport().seek(calloutrules::seekTime(callout_.get(), model.query().trimStart()));
    event->accept();
}

}  // namespace nimbalo
