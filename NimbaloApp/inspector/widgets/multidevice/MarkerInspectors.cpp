#include "NimbaloApp/inspector/widgets/multidevice/MarkerInspectors.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/editing/multidevice/DeviceMarkerOps.h"
#include "NimbaloApp/inspector/multidevice/MarkerPageRules.h"
#include "NimbaloApp/inspector/widgets/InspectorButtons.h"
#include "NimbaloApp/inspector/widgets/InspectorSection.h"
#include "NimbaloApp/inspector/widgets/InspectorSegmented.h"
#include "NimbaloApp/inspector/widgets/InspectorToggle.h"
#include "NimbaloApp/inspector/widgets/ItemPageKit.h"
#include "NimbaloApp/inspector/widgets/ValueSlider.h"
#include "NimbaloApp/kit/widgets/KitLook.h"
#include "NimbaloApp/model/AppModel.h"

namespace nimbalo {

namespace M = MarkerPageRules;

namespace {

QVBoxLayout* markerPageColumn(QWidget* page) {
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    return column;
}

// A marker's seconds field as the slider's float.
template <class Marker>
Binding<float> markerSeconds(const Binding<Marker>& marker, double Marker::* field) {
    return marker.template map<float>([field](const Marker& m) { return float(m.*field); },
                                      [field](Marker& m, const float& v) { m.*field = double(v); });
}

}  // namespace

RotationInspector::RotationInspector(Features& window, Binding<ostrel::DeviceRotation> marker, double maxDuration,
                                     QWidget* parent)
    : QWidget(parent) {
    using ostrel::DeviceRotation;
    auto* column = markerPageColumn(this);
    section_ = new InspectorSection("Mid-Clip Rotation", window.model.settingsStore(),
                                    InspectorSection::Options().withId("rotation"), this);
    std::vector<SegmentItem<float>> angles;
    for (const auto& [title, deg] : M::rotationAngles()) angles.push_back({deg, title, {}});
    section_->addRow(InspectorSegmented::make<float>(
        QString("Orientation"),
        marker.map<float>([](const DeviceRotation& m) { return m.angleDeg; },
                          [](DeviceRotation& m, const float& v) { m.angleDeg = v; }),
        angles, section_));
    section_->addRow(pageSlider("At", markerSeconds(marker, &DeviceRotation::at), {0, float(M::atUpTo(maxDuration))},
                                SliderFormat::seconds, std::nullopt, section_));
    section_->addRow(pageSlider("Turn speed", markerSeconds(marker, &DeviceRotation::duration), {0.15f, 2.0f},
                                SliderFormat::seconds, std::nullopt, section_));
    auto* content = new InspectorToggleRow(
        "Rotate Video Content",
        marker.map<bool>([](const DeviceRotation& m) { return m.rotateContent; },
                         [](DeviceRotation& m, const bool& on) { m.rotateContent = on; }),
        section_);
    content->setToolTip(M::kRotateContentHelp);
    section_->addRow(content);
    column->addWidget(section_);
    AppModel* m = &window.model;
    delete_ = addDeleteRow(column, this, [m, marker] { removeRotationMarker(*m, marker.get().id); });
    delete_->setText("Delete Rotation Marker");
    column->addStretch(1);
}

FoldInspector::FoldInspector(Features& window, Binding<ostrel::DeviceFold> marker, double maxDuration,
                             QWidget* parent)
    : QWidget(parent) {
    using ostrel::DeviceFold;
    auto* column = markerPageColumn(this);
    section_ = new InspectorSection("iPhone Duo Fold", window.model.settingsStore(),
                                    InspectorSection::Options().withId("fold"), this);
    std::vector<SegmentItem<ostrel::Foldcast>> poses;
    for (const auto& [pose, title] : M::poses()) poses.push_back({pose, title, {}});
    // A pose writes itself and then its hinge angle.
    section_->addRow(InspectorSegmented::make<ostrel::Foldcast>(
        QString("Ruvi"),
        Binding<ostrel::Foldcast>([marker] { return marker.get().ruvi; },
                                  [marker](const ostrel::Foldcast& p) { M::choosePose(marker, p); },
                                  [marker](std::function<void()> changed) { return marker.watch(std::move(changed)); }),
        poses, section_));
    auto* angle = new RebuiltPart(section_);
    section_->addRow(angle);
    const auto showAngle = [angle, marker] {
        const float reset = M::foldAngleDefault(marker.get());
        angle->show(std::to_string(reset), [marker, reset](QWidget* parent) -> QWidget* {
            return pageSlider("Fold angle",
                              marker.map<float>([](const DeviceFold& f) { return f.foldDeg; },
                                                [](DeviceFold& f, const float& v) { f.foldDeg = v; }),
                              {0, 180}, SliderFormat::degrees, reset, parent, M::kFoldAngleHelp);
        });
    };
    showAngle();
    angleWatch_ = marker.watch(showAngle);
    section_->addRow(pageSlider("At", markerSeconds(marker, &DeviceFold::at), {0, float(M::atUpTo(maxDuration))},
                                SliderFormat::seconds, std::nullopt, section_));
    section_->addRow(pageSlider("Fold speed", markerSeconds(marker, &DeviceFold::duration), {0.2f, 2.5f},
                                SliderFormat::seconds, std::nullopt, section_));
    column->addWidget(section_);
    AppModel* m = &window.model;
    delete_ = addDeleteRow(column, this, [m, marker] { removeFoldMarker(*m, marker.get().id); });
    delete_->setText("Delete Fold Keyframe");
    column->addStretch(1);
}

CoverInspector::CoverInspector(Features& window, QWidget* parent) : QWidget(parent) {
    AppModel& model = window.model;
    AppModel* m = &model;
    Features* w = &window;
    auto* column = markerPageColumn(this);
    section_ = new InspectorSection("Cover Screen", model.settingsStore(), InspectorSection::Options().withId("cover"),
                                    this);
    auto* recording = new QWidget(section_);
    auto* row = new QHBoxLayout(recording);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    row->addWidget(new QLabel("Recording", recording));
    row->addStretch(1);
    file_ = new QLabel(recording);
    file_->setFont(KitLook::font(file_, 11));
    QPalette pal = file_->palette();
    pal.setColor(QPalette::WindowText, KitLook::secondary(file_));
    file_->setPalette(pal);
    row->addWidget(file_);
    auto* replace = symbolPill("arrow.triangle.2.circlepath", QString(), recording);
    replace->setToolTip("Replace the cover screen's recording");
    replace->setAccessibleName("Replace Cover Recording");
    QObject::connect(replace, &QAbstractButton::clicked, replace, [w] { w->multiDevice.chooseOuterVideo(); });
    row->addWidget(replace);
    section_->addRow(recording);
    section_->addRow(pageSlider("Sync",
                                Binding<float>([m] { return float(m->outerVideoOffset()); },
                                               [m](const float& v) { M::setCoverSync(*m, double(v)); }),
                                {-10, 10}, SliderFormat::seconds, 0.0f, section_, M::kSyncHelp));
    auto* note = new QLabel("It plays in step with the video's clips, and shows where the phone is shut.", section_);
    note->setWordWrap(true);
    note->setFont(KitLook::font(note, 11));
    note->setPalette(pal);
    section_->addRow(note);
    column->addWidget(section_);
    delete_ = addDeleteRow(column, this, [w] { w->multiDevice.clearOuterVideo(); });
    delete_->setText("Remove Cover Recording");
    column->addStretch(1);

    QPointer<CoverInspector> self(this);
    const auto show = [self, m] {
        if (!self) return;
        const QString name = QString::fromStdString(M::coverFileName(m->outerVideo()));
        self->file_->setText(self->file_->fontMetrics().elidedText(name, Qt::ElideMiddle, 140));
        self->file_->setToolTip(name);
    };
    watches_.on(model.bindableOuterVideo(), show);
    show();
}

}  // namespace nimbalo
