#include "NimbaloApp/inspector/widgets/scene/ScenePage.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/inspector/widgets/InspectorGroupHeader.h"
#include "NimbaloApp/inspector/widgets/InspectorSection.h"
#include "NimbaloApp/inspector/widgets/InspectorToggle.h"
#include "NimbaloApp/inspector/widgets/ItemPageKit.h"
#include "NimbaloApp/inspector/widgets/ValueSlider.h"
#include "NimbaloApp/inspector/widgets/multidevice/MultiDeviceSection.h"
#include "NimbaloApp/inspector/widgets/scene/SceneCameraSection.h"
#include "NimbaloApp/inspector/widgets/scene/ScenePageKit.h"
#include "NimbaloApp/inspector/widgets/scene/StageSection.h"
#include "NimbaloApp/inspector/widgets/scene/StudioLightSection.h"

namespace nimbalo {

namespace {

using ostrel::Style;
using ScenePageRules::Effect;
using ScenePageRules::RowKind;

// An empty row the composition may fill later.
QWidget* emptySlot(const QString& name, const std::function<QWidget*(QWidget*)>& make, QWidget* parent) {
    auto* holder = new QWidget(parent);
    holder->setObjectName(name);
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    if (make)
        if (QWidget* made = make(holder)) column->addWidget(made);
    return holder;
}

}  // namespace

ScenePage::ScenePage(Features& window, Parts parts, ReduceMotion* reduceMotion, QWidget* parent,
                     Scheduler& scheduler)
    : QWidget(parent), window_(window) {
    setObjectName("ScenePage");
    AppModel& model = window.model;
    const Style resting = model.restingStyle();  // one copy for this build of the page
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    if (!parts.multiDeviceSection)
        parts.multiDeviceSection = [w = &window](QWidget* parent) { return new MultiDeviceSection(*w, parent); };
    if (!parts.camera.keyedAtPlayhead) parts.camera = SceneCameraRules::sourceOf(window.posing);
    Features* w = &window;
    stageRefresh_ = std::make_unique<PictureRefresh>(
        scheduler, [w] { return ScenePageRules::stageKey(*w); }, [w] { w->pictures.refreshStageImages(); });
    lightingRefresh_ = std::make_unique<PictureRefresh>(
        scheduler, [w] { return ScenePageRules::lightingKey(*w); }, [w] { w->pictures.refreshStudioImages(); });

    for (const auto& row : ScenePageRules::rows()) {
        QWidget* made = nullptr;
        switch (row.kind) {
        case RowKind::multiDevice: made = emptySlot("multiDeviceSlot", parts.multiDeviceSection, this); break;
        case RowKind::renderedScene: made = emptySlot("renderedSceneSlot", parts.renderedSceneSection, this); break;
        case RowKind::heading: made = new InspectorGroupHeader(QString::fromStdString(row.title), this); break;
        case RowKind::stage: made = stage_ = new StageSection(window, parts.stage, reduceMotion, this, scheduler); break;
        case RowKind::camera: made = camera_ = new SceneCameraSection(model, parts.camera, reduceMotion, this); break;
        case RowKind::effect: {
            const auto& e = ScenePageRules::effects().at(effects_.size());
            effects_.push_back(effectSection(e, resting, reduceMotion));
            made = effects_.back();
            break;
        }
        case RowKind::studioLight:
            studio_ = new InspectorSection("Studio Light", model.settingsStore(),
                                           InspectorSection::Options().withMotion(reduceMotion), this);
            studioContent_ = new StudioLightContent(window, resting, studio_, scheduler);
            studio_->addRow(studioContent_);
            made = studio_;
            break;
        case RowKind::resetButton: {
            auto* holder = new QWidget(this);
            auto* line = new QHBoxLayout(holder);
            line->setContentsMargins(16, 16, 16, 0);
            auto* reset =
                new ScenePageKit::TextButton("Reset All Styling", ScenePageKit::TextButton::Ink::destructive, 13, holder);
            reset->setToolTip("Puts the device, background and light back as the look had them");
            AppModel* m = &model;
            QObject::connect(reset, &QAbstractButton::clicked, reset, [m] { ScenePageRules::resetAllStyling(*m); });
            reset_ = reset;
            line->addWidget(reset);
            line->addStretch(1);
            made = holder;
            break;
        }
        }
        rows_.push_back(made);
        column->addWidget(made);
    }

    QPointer<ScenePage> self(this);
    const auto keys = [self] {
        if (!self) return;
        self->stageRefresh_->keyMayHaveChanged();
        self->lightingRefresh_->keyMayHaveChanged();
    };
    watches_.on(model.bindableStyle(), keys);
    // The keys also hold the preview's poster, which has no notice of its own:
    // a load settles by starting the history afresh, once the poster is in.
    watches_.on(model.bindableHistory(), keys);
    watches_.on(model.window().bindablePickingFocus(), [self] {
        if (self && self->focus_) self->focus_->setText(QString::fromStdString(ScenePageRules::focusLabel(self->window_.model)));
        if (self && self->focus_) self->focus_->update();
    });
}

ScenePage::~ScenePage() = default;

InspectorSection* ScenePage::effect(Effect e) const { return effects_.at(size_t(e)); }

void ScenePage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    stageRefresh_->setVisible(true);
    lightingRefresh_->setVisible(true);
}

void ScenePage::hideEvent(QHideEvent* event) {
    stageRefresh_->setVisible(false);
    lightingRefresh_->setVisible(false);
    QWidget::hideEvent(event);
}

InspectorSection* ScenePage::effectSection(const ScenePageRules::EffectRow& row, const Style& resting,
                                           ReduceMotion* reduceMotion) {
    AppModel& model = window_.model;
    AppModel* m = &model;
    const Effect e = row.effect;
    auto* s = new InspectorSection(
        row.title, model.settingsStore(),
        InspectorSection::Options()
            .withSwitch(Binding<bool>([m, e] { return ScenePageRules::isOn(m->style(), e); },
                                      [m, e](const bool& on) { ScenePageRules::setOn(*m, e, on); },
                                      ScenePageKit::styleWatch(model)))
            .withMotion(reduceMotion),
        this);
    if (*row.help) s->setToolTip(row.help);
    const auto field = [&model](float Style::*member) { return ScenePageKit::styleField(model, member); };
    switch (e) {
    case Effect::motionBlur:
        s->addRow(pageSlider("Amount", field(&Style::motionBlur), {0.05f, 1}, SliderFormat::percent,
                             resting.motionBlur, s));
        break;
    case Effect::lensBlur: {
        s->addRow(new InspectorPair(
            pageSlider("Amount", field(&Style::lensBlur), {0.05f, 1}, SliderFormat::percent, 0.3f, s),
            pageSlider("Focus", field(&Style::focusOffset), {-2, 2}, SliderFormat::multiplier, 0.0f, s), s));
        auto* pill = new ScenePageKit::SymbolPill("scope", QString::fromStdString(ScenePageRules::focusLabel(model)), s);
        pill->setToolTip("Then click the canvas: what you click comes into focus");
        QObject::connect(pill, &QAbstractButton::clicked, pill, [m] { ScenePageRules::pressFocus(*m); });
        focus_ = pill;
        s->addRow(pill);
        break;
    }
    case Effect::bloom:
        s->addRow(pageSlider("Amount", field(&Style::bloom), {0.05f, 1}, SliderFormat::percent, 0.4f, s));
        s->addRow(new InspectorPair(pageSlider("Threshold", field(&Style::bloomThreshold), {0.5f, 1.5f},
                                               SliderFormat::multiplier, resting.bloomThreshold, s),
                                    pageSlider("Spread", field(&Style::bloomSpread), {0, 1}, SliderFormat::percent,
                                               resting.bloomSpread, s),
                                    s));
        break;
    case Effect::grain: {
        s->addRow(pageSlider("Amount", field(&Style::bgGrain), {0.02f, 1}, SliderFormat::percent, 0.25f, s));
        auto* whole = new InspectorToggleRow("Over the Device and Titles",
                                             ScenePageKit::styleField(model, &Style::grainWholeFrame), s);
        whole->setToolTip(
            "Grain over the whole picture, as film has. Off, it's only on the background, where it also smooths "
            "banding in soft gradients.");
        s->addRow(whole);
        break;
    }
    case Effect::vignette:
        s->addRow(new InspectorPair(
            pageSlider("Amount", field(&Style::vignette), {0.05f, 1}, SliderFormat::percent, 0.4f, s),
            pageSlider("Softness", field(&Style::vignetteSoftness), {0, 1}, SliderFormat::percent, 0.5f, s), s));
        break;
    case Effect::reflection:
        s->addRow(pageSlider("Strength", field(&Style::reflection), {0.05f, 1}, SliderFormat::percent, 0.6f, s));
        break;
    }
    return s;
}

}  // namespace nimbalo
