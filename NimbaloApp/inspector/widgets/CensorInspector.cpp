#include "NimbaloApp/inspector/widgets/CensorInspector.h"

#include <QPointer>
#include <QVBoxLayout>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/inspector/MaskRanges.h"
#include "NimbaloApp/inspector/widgets/InspectorButtons.h"
#include "NimbaloApp/inspector/widgets/InspectorSection.h"
#include "NimbaloApp/inspector/widgets/InspectorToggle.h"
#include "NimbaloApp/inspector/widgets/InspectorValueRow.h"
#include "NimbaloApp/inspector/widgets/ValueSlider.h"
#include "NimbaloApp/model/AppModel.h"

namespace nimbalo {

using ostrel::Censor;

CensorInspector::CensorInspector(Features& window, Binding<Censor> censor, QWidget* parent)
    : QWidget(parent), window_(window) {
    AppModel& model = window.model;
    AppModel* m = &model;
    censor_ = Binding<Censor>([censor] { return censor.get(); }, [censor](const Censor& c) { censor.set(c); },
                              [m](std::function<void()> changed) -> std::shared_ptr<void> {
                                  return std::make_shared<QPropertyNotifier>(
                                      m->bindableCensors().addNotifier(std::move(changed)));
                              });
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    section_ = new InspectorSection("Blur", model.settingsStore(), InspectorSection::Options().withId("censor"), this);
    hides_ = new InspectorValueRow("Hides", QString(), section_);
    whole_ = new RebuiltPart(section_);
    starts_ = new RebuiltPart(section_);
    lasts_ = new RebuiltPart(section_);
    for (QWidget* row : {static_cast<QWidget*>(hides_), static_cast<QWidget*>(whole_),
                         static_cast<QWidget*>(starts_), static_cast<QWidget*>(lasts_)})
        section_->addRow(row);
    column->addWidget(section_);
    Features* w = &window;
    delete_ = addDeleteRow(column, this, [w] { w->items.deleteAllSelected(); });
    column->addStretch(1);

    QPointer<CensorInspector> self(this);
    const auto later = [self] {
        if (self) self->refresh();
    };
    watches_.on(model.bindableCensors(), later);
    watches_.on(model.bindableSourceDuration(), later);
    watches_.on(model.bindableSelection(), later);
    watches_.on(model.bindableAlsoSelected(), later);
    refresh();
}

InspectorToggleRow* CensorInspector::wholeVideo() const {
    return dynamic_cast<InspectorToggleRow*>(whole_->current());
}

ValueSlider* CensorInspector::starts() const { return dynamic_cast<ValueSlider*>(starts_->current()); }

ValueSlider* CensorInspector::lasts() const { return dynamic_cast<ValueSlider*>(lasts_->current()); }

void CensorInspector::refresh() {
    const Censor now = censor_.get();
    hides_->setValue(QString::fromStdString(CensorFields::hides(now)));
    const bool still = window_.model.query().isStill();
    const double duration = window_.model.sourceDuration();
    whole_->show(still ? "still" : "moving", [this, still](QWidget* parent) -> QWidget* {
        if (still) return nullptr;
        return new InspectorToggleRow(
            "Whole Video",
            censor_.map<bool>([](const Censor& c) { return c.wholeVideo; },
                              [](Censor& c, const bool& on) { c.wholeVideo = on; }),
            parent);
    });
    const bool timed = !still && !now.wholeVideo;
    const std::string length = std::to_string(duration);
    starts_->show(timed ? "timed|" + length : "untimed", [this, timed, duration](QWidget* parent) -> QWidget* {
        if (!timed) return nullptr;
        ValueSlider::Setup start;
        start.title = "Starts";
        start.value = censor_.map<float>([](const Censor& c) { return float(c.start); },
                                         [duration](Censor& c, const float& v) {
                                             CensorFields::setStart(c, v, duration);
                                         });
        start.range = CensorFields::startRange(duration);
        start.format = SliderFormat::seconds;
        return new ValueSlider(std::move(start), KitSeams{}, parent);
    });
    // Its range follows the start: made anew when the start moves, never
    // while it is the one being dragged.
    const ValueRange lastsRange = CensorFields::lastsRange(now, duration);
    lasts_->show(timed ? "timed|" + length + "|" + std::to_string(lastsRange.upper) : "untimed",
                 [this, timed, duration, lastsRange](QWidget* parent) -> QWidget* {
                     if (!timed) return nullptr;
                     ValueSlider::Setup lasts;
                     lasts.title = "Lasts";
                     lasts.value = censor_.map<float>([](const Censor& c) { return CensorFields::lasts(c); },
                                                      [duration](Censor& c, const float& v) {
                                                          CensorFields::setLasts(c, v, duration);
                                                      });
                     lasts.range = lastsRange;
                     lasts.format = SliderFormat::seconds;
                     return new ValueSlider(std::move(lasts), KitSeams{}, parent);
                 });
    delete_->setText(QString::fromStdString(window_.selection.deleteLabel("Blur", "Blurs")));
    delete_->updateGeometry();
}

}  // namespace nimbalo
