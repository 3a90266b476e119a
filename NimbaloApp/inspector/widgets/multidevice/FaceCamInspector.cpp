#include "NimbaloApp/inspector/widgets/multidevice/FaceCamInspector.h"

#include <QVBoxLayout>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/inspector/SwatchColors.h"
#include "NimbaloApp/inspector/multidevice/MarkerPageRules.h"
#include "NimbaloApp/inspector/widgets/InspectorButtons.h"
#include "NimbaloApp/inspector/widgets/InspectorColorRow.h"
#include "NimbaloApp/inspector/widgets/InspectorPicker.h"
#include "NimbaloApp/inspector/widgets/InspectorSection.h"
#include "NimbaloApp/inspector/widgets/InspectorSegmented.h"
#include "NimbaloApp/inspector/widgets/ItemPageKit.h"
#include "NimbaloApp/inspector/widgets/ValueSlider.h"
#include "NimbaloApp/model/AppModel.h"

namespace nimbalo {

namespace F = FaceCamRules;
using ostrel::DeviceTrack;
using ostrel::FaceCam;

FaceCamInspector::FaceCamInspector(Features& window, Binding<DeviceTrack> track, QWidget* parent) : QWidget(parent) {
    AppModel& model = window.model;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    section_ = new InspectorSection("Face Cam", model.settingsStore(), InspectorSection::Options().withId("faceCam"),
                                    this);
    section_->setToolTip(F::kHelp);
    // Every edit stores the whole record, so the track keeps one.
    const Binding<FaceCam> face([track] { return F::face(track.get()); },
                                [track](const FaceCam& f) { F::writeFace(track, f); },
                                [track](std::function<void()> changed) { return track.watch(std::move(changed)); });
    std::vector<PickerItem<FaceCam::Corner>> corners;
    for (const auto& [corner, name] : F::corners()) corners.push_back({corner, name});
    corner_ = InspectorPicker::make<FaceCam::Corner>(
        "Corner",
        face.map<FaceCam::Corner>([](const FaceCam& f) { return f.corner; },
                                  [](FaceCam& f, const FaceCam::Corner& c) { f.corner = c; }),
        corners, section_);
    section_->addRow(corner_);
    section_->addRow(pageSlider("Size",
                                face.map<float>([](const FaceCam& f) { return f.size; },
                                                [](FaceCam& f, const float& v) { f.size = v; }),
                                {FaceCam::kMinSize, FaceCam::kMaxSize}, SliderFormat::percent, 0.28f, section_));
    shape_ = InspectorSegmented::make<bool>(
        QString("Shape"),
        face.map<bool>([](const FaceCam& f) { return f.rounded; }, [](FaceCam& f, const bool& v) { f.rounded = v; }),
        {{false, "Circle", {}}, {true, "Rounded", {}}}, section_);
    section_->addRow(shape_);
    section_->addRow(new InspectorColorRow(
        "Ring", QString(),
        face.map<QColor>([](const FaceCam& f) { return SwatchColors::color(f.ring); },
                         [](FaceCam& f, const QColor& c) { f.ring = SwatchColors::rgb(c); }),
        nullptr, section_));

    const ostrel::PreviewQuery* preview = &model.query();
    const double trimStart = preview->trimStart();
    starts_ = pageSlider("Starts",
                         Binding<float>([track, preview] { return float(F::startShown(track.get(), preview->trimStart())); },
                                        [track, preview](const float& v) { F::writeStart(track, v, preview->trimStart()); },
                                        [track](std::function<void()> c) { return track.watch(std::move(c)); }),
                         {0, float(F::startUpTo(trimStart, preview->trimEnd()))}, SliderFormat::seconds,
                         std::nullopt, section_);
    section_->addRow(starts_);
    length_ = pageSlider("Length",
                         Binding<float>([track] { return float(track.get().duration); },
                                        [track](const float& v) { F::writeLength(track, v); },
                                        [track](std::function<void()> c) { return track.watch(std::move(c)); }),
                         {float(F::kShortest), float(F::lengthUpTo(preview->duration()))}, SliderFormat::seconds,
                         std::nullopt, section_);
    section_->addRow(length_);
    column->addWidget(section_);
    AppModel* m = &model;
    delete_ = addDeleteRow(column, this, [m, track] { F::remove(*m, track.get().id); });
    delete_->setText("Remove Face Cam");
    column->addStretch(1);
}

}  // namespace nimbalo
