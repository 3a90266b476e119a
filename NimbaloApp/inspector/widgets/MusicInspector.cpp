#include "NimbaloApp/inspector/widgets/MusicInspector.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/editing/inspection/MusicTrack.h"
#include "NimbaloApp/inspector/SoundKnobs.h"
#include "NimbaloApp/inspector/widgets/InspectorButtons.h"
#include "NimbaloApp/inspector/widgets/InspectorSection.h"
#include "NimbaloApp/inspector/widgets/InspectorValueRow.h"
#include "NimbaloApp/inspector/widgets/ValueSlider.h"
#include "NimbaloApp/model/AppModel.h"

namespace nimbalo {

namespace {

}  // namespace

MusicInspector::MusicInspector(Features& window, QWidget* parent) : QWidget(parent), window_(window) {
    content_ = rebuiltPage(this);
    QPointer<MusicInspector> self(this);
    watches_.on(window.model.bindableAudio(), [self] {
        if (self) self->refresh();
    });
    refresh();
}

QWidget* MusicInspector::makeContent(QWidget* parent) {
    AppModel& model = window_.model;
    Features* w = &window_;
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* section =
        new InspectorSection("Music", model.settingsStore(), InspectorSection::Options().withId("music"), box);
    file_ = new InspectorValueRow("File", QString(), section);
    section->addRow(file_);
    volume_ = pageSlider("Volume", AudioFields::musicVolume(model), AudioFields::kMusicVolumeRange,
                          SliderFormat::percent, std::nullopt, section);
    section->addRow(volume_);
    fadeIn_ = pageSlider("Fade in", AudioFields::musicFade(model, &ostrel::AudioSettings::musicFadeIn),
                          AudioFields::kMusicFadeRange, SliderFormat::seconds, std::nullopt, nullptr);
    fadeOut_ = pageSlider("Fade out", AudioFields::musicFade(model, &ostrel::AudioSettings::musicFadeOut),
                           AudioFields::kMusicFadeRange, SliderFormat::seconds, std::nullopt, nullptr);
    auto* fades = new QWidget(section);
    auto* pair = new QHBoxLayout(fades);
    pair->setContentsMargins(0, 0, 0, 0);
    pair->setSpacing(16);
    pair->addWidget(fadeIn_, 1, Qt::AlignTop);
    pair->addWidget(fadeOut_, 1, Qt::AlignTop);
    section->addRow(fades);
    replace_ = new InspectorPillButton(QString::fromUtf8("Replace\u2026"), Qt::AlignCenter, section);
    connect(replace_, &QAbstractButton::clicked, box, [w] { MusicTrack::replace(w->model, w->items); });
    section->addRow(replace_);
    column->addWidget(section);
    delete_ = addDeleteRow(column, box, [w] { w->items.deleteSelection(); });
    delete_->setText("Delete Music");
    return box;
}

void MusicInspector::refresh() {
    const auto music = window_.model.audio().music;
    content_->show(music ? "music" : "", [this, has = music.has_value()](QWidget* parent) -> QWidget* {
        if (has) return makeContent(parent);
        file_ = nullptr;
        volume_ = fadeIn_ = fadeOut_ = nullptr;
        replace_ = nullptr;
        delete_ = nullptr;
        return nullptr;
    });
    if (music) file_->setValue(QString::fromStdString(AudioFields::fileName(*music)));
}

}  // namespace nimbalo
