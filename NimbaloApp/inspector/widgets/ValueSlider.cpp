#include "NimbaloApp/inspector/widgets/ValueSlider.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QString>
#include <QVBoxLayout>

#include <functional>

#include "NimbaloApp/inspector/SliderGeometry.h"
#include "NimbaloApp/kit/widgets/KitLook.h"
#include "NimbaloApp/kit/widgets/SliderPaint.h"

namespace nimbalo {

namespace {

constexpr double kSliderKnob = 14;
constexpr double kSliderBar = 4;
constexpr double kSliderMarkWidth = 1.5;
constexpr double kSliderMarkHeight = 4;

// The title: a double-click on it resets; hidden from assistive technologies.
class SliderTitle final : public QLabel {
public:
    SliderTitle(const QString& text, std::function<void()> reset, QWidget* parent)
        : QLabel(text, parent), reset_(std::move(reset)) {}

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && reset_) reset_();
    }

private:
    std::function<void()> reset_;
};

// An end symbol of the slider, drawn in the tertiary colour.
class SliderEndSymbol final : public QWidget {
public:
    SliderEndSymbol(std::string name, double points, QWidget* parent)
        : QWidget(parent), name_(std::move(name)), points_(points) {
        setFixedSize(int(points + 4), ValueSlider::kSliderHeight + 4);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const QRectF box(0, 0, width(), ValueSlider::kSliderHeight);
        KitLook::drawSymbol(p, QString::fromStdString(name_), box, KitLook::tertiary(this),
                            KitLook::numberKitPen(points_));
    }

private:
    std::string name_;
    double points_;
};

}  // namespace

// The continuous slider: a track with the value filled in the accent, a
// knob whose centre keeps 8 points from the ends, and the default mark just
// under the slider's bottom edge.
class SliderTrack final : public QWidget {
public:
    SliderTrack(ValueSlider::Setup& setup, QWidget* parent) : QWidget(parent), setup_(setup) {
        setFixedHeight(ValueSlider::kSliderHeight + int(kSliderMarkHeight) + 1);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setFocusPolicy(Qt::TabFocus);
    }
    std::optional<QPointF> markCentre() const {
        const auto x = SliderGeometry::markX(setup_.defaultValue, setup_.range, width());
        if (!x) return std::nullopt;
        return QPointF(*x, ValueSlider::kSliderHeight + 2);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const double mid = ValueSlider::kSliderHeight / 2.0;
        const double knobX = SliderGeometry::xOf(setup_.value.get(), setup_.range, width());
        const QRectF bar(2, mid - kSliderBar / 2, width() - 4, kSliderBar);
        SliderPaint::bar(p, bar, knobX - bar.left(), KitLook::faded(KitLook::primary(this), 0.12),
                         KitLook::accent(this));
        if (const auto mark = markCentre()) {
            const QRectF capsule(mark->x() - kSliderMarkWidth / 2, mark->y() - kSliderMarkHeight / 2, kSliderMarkWidth, kSliderMarkHeight);
            KitLook::fillRounded(p, capsule, kSliderMarkWidth / 2, KitLook::faded(KitLook::primary(this), 0.3));
        }
        SliderPaint::knob(
            p, QPointF(knobX, mid),
            {.radius = kSliderKnob / 2 - 0.5, .edge = QPen(KitLook::faded(QColor(Qt::black), 0.18), 0.5)});
    }
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton) setAt(event->position().x());
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        if (event->buttons() & Qt::LeftButton) setAt(event->position().x());
    }
    void keyPressEvent(QKeyEvent* event) override {
        const float step = setup_.range.span() / 100;
        const float v = setup_.value.get();
        switch (event->key()) {
            case Qt::Key_Left:
            case Qt::Key_Down: write(v - step); break;
            case Qt::Key_Right:
            case Qt::Key_Up: write(v + step); break;
            case Qt::Key_Home: write(setup_.range.lower); break;
            case Qt::Key_End: write(setup_.range.upper); break;
            default: QWidget::keyPressEvent(event);
        }
    }

private:
    void setAt(double x) { write(SliderGeometry::valueAt(x, setup_.range, width())); }
    void write(float v) {
        setup_.value.set(setup_.range.clamp(v));
        update();
    }
    ValueSlider::Setup& setup_;
};

ValueSlider::ValueSlider(Setup setup, KitSeams seams, QWidget* parent) : QWidget(parent), setup_(std::move(setup)) {
    installKitAccessibility();
    // Every write redraws the whole control, also through a binding that
    // cannot be watched.
    const Binding<float> given = setup_.value;
    setup_.value = Binding<float>([given] { return given.get(); },
                                  [given, this](const float& v) {
                                      given.set(v);
                                      update();
                                      if (track_) track_->update();
                                      if (number_) number_->update();
                                  },
                                  [given](std::function<void()> changed) { return given.watch(std::move(changed)); });
    watch_ = given.watch([this] {
        update();
        if (track_) track_->update();
    });

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(5);

    auto* first = new QHBoxLayout;
    first->setSpacing(8);
    title_ = new SliderTitle(setup_.title,
                             [this] {
                                 if (setup_.defaultValue) setup_.value.set(*setup_.defaultValue);
                             },
                             this);
    first->addWidget(title_, 0, Qt::AlignVCenter);
    first->addStretch(1);
    number_ = new ScrubValue({setup_.title, setup_.value, setup_.range, setup_.format, ScrubValue::Look::pill,
                              setup_.defaultValue, false},
                             seams, this);
    first->addWidget(number_, 0, Qt::AlignVCenter);
    column->addLayout(first);

    auto* second = new QHBoxLayout;
    second->setSpacing(6);
    if (setup_.ends) {
        leftEnd_ = new SliderEndSymbol(setup_.ends->first, 9, this);
        second->addWidget(leftEnd_, 0, Qt::AlignTop);
    }
    track_ = new SliderTrack(setup_, this);
    second->addWidget(track_, 1, Qt::AlignTop);
    if (setup_.ends) {
        rightEnd_ = new SliderEndSymbol(setup_.ends->second, 14, this);
        second->addWidget(rightEnd_, 0, Qt::AlignTop);
    }
    column->addLayout(second);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QWidget* ValueSlider::slider() const { return track_; }

std::optional<QPointF> ValueSlider::markCentre() const { return track_->markCentre(); }

QString ValueSlider::kitValue() const { return QString::fromStdString(text(setup_.format, setup_.value.get())); }

std::optional<KitAccessibleControl::Adjustable> ValueSlider::kitAdjustable() const {
    return Adjustable{setup_.value.get(), setup_.range.lower, setup_.range.upper, 0};
}

void ValueSlider::kitAdjust(double value) { setup_.value.set(setup_.range.clamp(float(value))); }

InspectorPair::InspectorPair(QWidget* first, QWidget* second, QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(14);
    for (QWidget* w : {first, second}) {
        if (!w) continue;
        w->setParent(this);
        row->addWidget(w, 1, Qt::AlignTop);
    }
}

}  // namespace nimbalo
