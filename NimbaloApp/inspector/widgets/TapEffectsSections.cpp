#include "NimbaloApp/inspector/widgets/TapEffectsSections.h"

#include <QPointer>
#include <QVBoxLayout>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/editing/scene/SceneEdits.h"
#include "NimbaloApp/editing/scene/StyleField.h"
#include "NimbaloApp/inspector/SwatchColors.h"
#include "NimbaloApp/inspector/TapFields.h"
#include "NimbaloApp/inspector/widgets/InspectorColorRow.h"
#include "NimbaloApp/inspector/widgets/InspectorPicker.h"
#include "NimbaloApp/inspector/widgets/InspectorSection.h"
#include "NimbaloApp/inspector/widgets/InspectorSwitchSection.h"
#include "NimbaloApp/inspector/widgets/ValueSlider.h"
#include "NimbaloApp/inspector/widgets/features/CalloutsSection.h"
#include "NimbaloApp/model/AppModel.h"

namespace nimbalo {

namespace {

using ostrel::Style;

template <class T>
Binding<T> tapStyleBinding(AppModel& model, T Style::* member) {
    AppModel* m = &model;
    return Binding<T>([m, member] { return m->style().*member; },
                      [m, member](const T& v) { SceneEdits::setStyleField(*m, member, v); },
                      [m](std::function<void()> changed) -> std::shared_ptr<void> {
                          return std::make_shared<QPropertyNotifier>(m->bindableStyle().addNotifier(std::move(changed)));
                      });
}

// A switch that reads on above 0 and writes `on` or 0.
Binding<bool> sizeSwitch(Binding<float> size, float on) {
    return Binding<bool>([size] { return size.get() > 0; }, [size, on](const bool& v) { size.set(v ? on : 0); },
                         [size](std::function<void()> changed) { return size.watch(std::move(changed)); });
}

}  // namespace

TapEffectsSections::TapEffectsSections(Features& window, QWidget* parent) : QWidget(parent), window_(window) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    pointer_ = new RebuiltPart(this);
    effects_ = new RebuiltPart(this);
    column->addWidget(pointer_);
    column->addWidget(effects_);
    QPointer<TapEffectsSections> self(this);
    const auto later = [self] {
        if (self) self->refresh();
    };
    watches_.on(window.model.bindableTouches(), later);
    watches_.on(window.model.bindableStyle(), later);
    refresh();
}

InspectorSection* TapEffectsSections::pointer() const { return dynamic_cast<InspectorSection*>(pointer_->current()); }
InspectorSection* TapEffectsSections::ripples() const { return effects_->current() ? ripples_ : nullptr; }
InspectorSection* TapEffectsSections::autoZoom() const { return effects_->current() ? autoZoom_ : nullptr; }
InspectorSwitchSection* TapEffectsSections::touchDots() const { return effects_->current() ? touchDots_ : nullptr; }
QWidget* TapEffectsSections::callouts() const { return effects_->current() ? callouts_ : nullptr; }

QWidget* TapEffectsSections::makeEffects(QWidget* parent, bool dots) {
    AppModel& model = window_.model;
    Defaults* defaults = model.settingsStore();
    using Options = InspectorSection::Options;
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    const Binding<float> rippleSize = tapStyleBinding(model, &Style::rippleSize);
    ripples_ = new InspectorSection("Ripples", defaults,
                                    Options().withId("Ripples").withSwitch(sizeSwitch(rippleSize, TapFields::kRipplesOn)),
                                    box);
    ripples_->addRow(pageSlider("Size", rippleSize, {0.1f, 1.0f}, SliderFormat::percent, std::nullopt, ripples_));
    ripples_->addRow(InspectorPicker::make<bool>("Colour", tapStyleBinding(model, &Style::rippleAutoColor),
                                                 {{true, "From Background"}, {false, "Custom"}}, ripples_));
    rippleColour_ = new RebuiltPart(ripples_);
    ripples_->addRow(rippleColour_);
    column->addWidget(ripples_);

    const Binding<float> zoom = tapStyleBinding(model, &Style::autoZoom);
    autoZoom_ = new InspectorSection(
        "Auto-Zoom", defaults, Options().withId("Auto-Zoom").withSwitch(sizeSwitch(zoom, TapFields::kAutoZoomOn)), box);
    autoZoom_->setToolTip(
        "The camera pushes in on each tap, holds, then springs back. Works best with calmer presets like Float or "
        "Still.");
    autoZoom_->addRow(pageSlider("Zoom", zoom, {0.1f, 1.0f}, SliderFormat::percent, std::nullopt, autoZoom_));
    autoZoom_->addRow(pageSlider("Hold", tapStyleBinding(model, &Style::zoomHold), {0.2f, 3.0f}, SliderFormat::seconds,
                                   std::nullopt, autoZoom_));
    column->addWidget(autoZoom_);

    touchDots_ = nullptr;
    if (dots) {
        touchDots_ =
            new InspectorSwitchSection("Hide Recorded Touch Dots", tapStyleBinding(model, &Style::hideIndicators), box);
        touchDots_->setToolTip("Paints over the grey touch indicators that were recorded into the video");
        column->addWidget(touchDots_);
    }
    callouts_ = new CalloutsSection(window_, box);
    column->addWidget(callouts_);
    return box;
}

QWidget* TapEffectsSections::makeRippleColour(QWidget* parent, bool custom) {
    if (!custom) return nullptr;
    AppModel* m = &window_.model;
    Binding<QColor> colour([m] { return SwatchColors::color(m->style().rippleColor); },
                           [m](const QColor& c) {
                               SceneEdits::setStyleColour(*m, &Style::rippleColor, SwatchColors::rgb(c));
                           },
                           [m](std::function<void()> changed) -> std::shared_ptr<void> {
                               return std::make_shared<QPropertyNotifier>(
                                   m->bindableStyle().addNotifier(std::move(changed)));
                           });
    return new InspectorColorRow("Custom colour", QString(), colour, nullptr, parent);
}

void TapEffectsSections::refresh() {
    AppModel& model = window_.model;
    const ostrel::TouchSet touches = model.touches();
    pointer_->show(TapFields::offersPointer(touches) ? "pointer" : "", [this](QWidget* parent) -> QWidget* {
        if (!TapFields::offersPointer(window_.model.touches())) return nullptr;
        AppModel* m = &window_.model;
        const Binding<float> scale(
            [m] { return TapFields::pointerScale(m->touches()); }, [m](const float& v) { m->setPointerScale(v); },
            [m](std::function<void()> changed) -> std::shared_ptr<void> {
                return std::make_shared<QPropertyNotifier>(m->bindableTouches().addNotifier(std::move(changed)));
            });
        const Binding<bool> on([m] { return TapFields::pointerOn(m->touches()); },
                               [m](const bool& v) { m->setPointerScale(v ? TapFields::kPointerOn : 0); },
                               [scale](std::function<void()> changed) { return scale.watch(std::move(changed)); });
        auto* section = new InspectorSection("Pointer", window_.model.settingsStore(),
                                             InspectorSection::Options().withId("Pointer").withSwitch(on), parent);
        section->setToolTip(
            "The Mac's pointer, drawn by Trevanta along the path it took while recording: smoothed, larger, and "
            "fading away when it's still");
        section->addRow(pageSlider("Size", scale, {0.5f, 3.0f}, SliderFormat::multiplier, TapFields::kPointerOn,
                                     section));
        return section;
    });
    const bool effects = TapFields::offersEffects(touches);
    const bool dots = TapFields::offersTouchDots(touches);
    effects_->show(!effects ? "" : dots ? "effects+dots" : "effects", [this, effects, dots](QWidget* parent) {
        return effects ? makeEffects(parent, dots) : nullptr;
    });
    if (effects_->current() && rippleColour_) {
        const bool custom = !model.style().rippleAutoColor;
        rippleColour_->show(custom ? "custom" : "auto",
                            [this, custom](QWidget* parent) { return makeRippleColour(parent, custom); });
    }
    for (InspectorSection* s : {pointer(), ripples(), autoZoom()})
        if (s) s->refresh();
    if (touchDots()) touchDots_->refresh();
}

}  // namespace nimbalo
