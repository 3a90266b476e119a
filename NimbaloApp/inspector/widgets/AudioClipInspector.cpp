#include "NimbaloApp/inspector/widgets/AudioClipInspector.h"

#include <QPointer>
#include <QVBoxLayout>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/inspector/SoundKnobs.h"
#include "NimbaloApp/inspector/widgets/InspectorButtons.h"
#include "NimbaloApp/inspector/widgets/InspectorRow.h"
#include "NimbaloApp/inspector/widgets/InspectorSection.h"
#include "NimbaloApp/inspector/widgets/InspectorToggle.h"
#include "NimbaloApp/inspector/widgets/InspectorValueRow.h"
#include "NimbaloApp/inspector/widgets/ValueSlider.h"
#include "NimbaloApp/model/AppModel.h"

namespace nimbalo {

namespace {

using ostrel::AudioClip;

std::string audioRangeKey(ValueRange a, ValueRange b) {
    return std::to_string(a.upper) + "|" + std::to_string(b.upper);
}

}  // namespace

AudioClipInspector::AudioClipInspector(Features& window, const ostrel::Uuid& id,
                                       std::function<bool()> recordingHasSound, QWidget* parent)
    : QWidget(parent), window_(window), id_(id), recordingHasSound_(std::move(recordingHasSound)) {
    content_ = rebuiltPage(this);
    QPointer<AudioClipInspector> self(this);
    const auto later = [self] {
        if (self) self->refresh();
    };
    AppModel& model = window.model;
    watches_.on(model.bindableAudio(), later);
    watches_.on(window.items.bindableAudioLengths(), later);
    watches_.on(model.bindableTouches(), later);
    watches_.on(model.bindableEdits(), later);
    watches_.on(model.bindableSelection(), later);
    watches_.on(model.bindableAlsoSelected(), later);
    refresh();
}

QWidget* AudioClipInspector::makeContent(QWidget* parent, bool sound, bool taps) {
    AppModel& model = window_.model;
    Features* w = &window_;
    const ostrel::Uuid id = id_;
    Defaults* defaults = model.settingsStore();
    using Options = InspectorSection::Options;
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* audio = new InspectorSection("Audio", defaults, Options().withId("audio"), box);
    file_ = new InspectorValueRow("File", QString(), audio);
    audio->addRow(file_);
    const auto watch = AudioFields::field<float>(model, id, &AudioClip::volume, 0.8f);
    // Mute and loop are steps of their own, through the model's operation.
    mute_ = new InspectorToggleRow(
        "Mute",
        Binding<bool>([watch] { return AudioFields::muted(watch.get()); },
                      [w, id](const bool& on) {
                          w->items.updateAudio(id, [on](AudioClip& c) { c.volume = AudioFields::volumeWritten(on); });
                      },
                      [watch](std::function<void()> changed) { return watch.watch(std::move(changed)); }),
        audio);
    audio->addRow(mute_);
    volume_ = pageSlider("Volume", watch, AudioFields::kVolumeRange, SliderFormat::percent,
                         AudioFields::kUnmutedVolume, audio);
    audio->addRow(volume_);
    speed_ = pageSlider("Speed", AudioFields::speed(model, id), AudioFields::kSpeedRange, SliderFormat::multiplier, 1.0f,
                        audio, "Faster or slower, at the same pitch");
    audio->addRow(speed_);
    const auto looping = AudioFields::field<bool>(model, id, &AudioClip::loop, false);
    loop_ = new InspectorToggleRow(
        "Loop to the End",
        Binding<bool>([looping] { return looping.get(); },
                      [w, id](const bool& on) { w->items.updateAudio(id, [on](AudioClip& c) { c.loop = on; }); },
                      [looping](std::function<void()> changed) { return looping.watch(std::move(changed)); }),
        audio);
    audio->addRow(loop_);
    duck_ = nullptr;
    if (sound) {
        duck_ = new InspectorToggleRow("Lower Under Recording Sound",
                                       AudioFields::field<bool>(model, id, &AudioClip::duck, false), audio);
        audio->addRow(duck_);
    }
    column->addWidget(audio);

    auto* timing = new InspectorSection("Timing", defaults, Options().withId("audio.timing"), box);
    timing_ = new RebuiltPart(timing);
    timing->addRow(timing_);
    column->addWidget(timing);

    auto* fade = new InspectorSection("Fade", defaults, Options().withId("audio.fade"), box);
    fadeIn_ = pageSlider("In", AudioFields::seconds(model, id, &AudioClip::fadeIn), AudioFields::kFadeInRange,
                         SliderFormat::seconds, std::nullopt, nullptr);
    fadeOut_ = pageSlider("Out", AudioFields::seconds(model, id, &AudioClip::fadeOut), AudioFields::kFadeOutRange,
                          SliderFormat::seconds, std::nullopt, nullptr);
    fade->addRow(new InspectorPair(fadeIn_, fadeOut_, fade));
    column->addWidget(fade);

    everyTap_ = nullptr;
    if (taps) {
        auto* holder = new QWidget(box);
        auto* line = new QVBoxLayout(holder);
        line->setContentsMargins(16, 12, 16, 0);
        everyTap_ = new InspectorPillButton("Put on Every Tap", Qt::AlignCenter, holder);
        everyTap_->setToolTip("A copy of this sound starting at each tap, on the Sound Effects lane");
        connect(everyTap_, &QAbstractButton::clicked, box, [w, id] { w->items.placeOnEveryTap(id); });
        line->addWidget(everyTap_);
        column->addWidget(holder);
    }
    delete_ = addDeleteRow(column, box, [w] { w->items.deleteAllSelected(); });
    return box;
}

QWidget* AudioClipInspector::makeTiming(QWidget* parent) {
    AppModel& model = window_.model;
    const ostrel::PreviewQuery& preview = model.query();
    const auto audio = model.audio();
    const AudioClip* clip = AudioFields::clip(audio, id_);
    std::optional<double> length;
    if (clip) {
        const auto lengths = window_.items.audioLengths();
        if (const auto it = lengths.find(clip->url); it != lengths.end()) length = it->second;
    }
    starts_ = pageSlider("Starts", AudioFields::seconds(model, id_, &AudioClip::start),
                         AudioFields::startsRange(preview.trimStart(), preview.trimEnd()), SliderFormat::seconds,
                         std::nullopt, nullptr);
    from_ = pageSlider("From", AudioFields::seconds(model, id_, &AudioClip::sourceIn), AudioFields::fromRange(length),
                       SliderFormat::seconds, 0.0f, nullptr, "Where in the file it starts playing (to skip an intro, say)");
    return new InspectorPair(starts_, from_, parent);
}

void AudioClipInspector::refresh() {
    AppModel& model = window_.model;
    const auto audio = model.audio();
    const AudioClip* clip = AudioFields::clip(audio, id_);
    const bool sound = recordingHasSound_ && recordingHasSound_();
    const bool taps = !model.editedTouches().tracks.empty();
    const std::string key = !clip ? "" : std::string(sound ? "sound" : "quiet") + (taps ? "+taps" : "");
    content_->show(key, [this, clip, sound, taps](QWidget* parent) -> QWidget* {
            if (!clip) {
                file_ = nullptr;
                mute_ = loop_ = duck_ = nullptr;
                volume_ = speed_ = starts_ = from_ = fadeIn_ = fadeOut_ = nullptr;
                everyTap_ = nullptr;
                delete_ = nullptr;
                timing_ = nullptr;
                return nullptr;
            }
            return makeContent(parent, sound, taps);
        });
    if (!clip) return;
    file_->setValue(QString::fromStdString(AudioFields::fileName(clip->url)));
    std::optional<double> length;
    const auto lengths = window_.items.audioLengths();
    if (const auto it = lengths.find(clip->url); it != lengths.end()) length = it->second;
    const ostrel::PreviewQuery& preview = model.query();
    timing_->show(audioRangeKey(AudioFields::startsRange(preview.trimStart(), preview.trimEnd()),
                           AudioFields::fromRange(length)),
                  [this](QWidget* parent) { return makeTiming(parent); });
    delete_->setText(QString::fromStdString(window_.selection.deleteLabel("Audio Clip", "Audio Clips")));
    delete_->updateGeometry();
}

}  // namespace nimbalo
