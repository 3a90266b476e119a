#include "NimbaloApp/inspector/widgets/ItemPage.h"

#include <QVBoxLayout>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/inspector/widgets/AudioClipInspector.h"
#include "NimbaloApp/inspector/widgets/CensorInspector.h"
#include "NimbaloApp/inspector/widgets/MusicInspector.h"
#include "NimbaloApp/inspector/widgets/features/CardViews.h"
#include "NimbaloApp/inspector/widgets/features/CalloutInspector.h"
#include "NimbaloApp/inspector/widgets/features/CaptionCueInspector.h"
#include "NimbaloApp/inspector/widgets/features/PictureInspector.h"
#include "NimbaloApp/inspector/widgets/PagePlaceholder.h"
#include "NimbaloApp/inspector/widgets/ShotInspector.h"
#include "NimbaloApp/inspector/widgets/TapInspector.h"
#include "NimbaloApp/inspector/widgets/TitleInspector.h"
#include "NimbaloApp/inspector/widgets/multidevice/DeviceTrackInspector.h"
#include "NimbaloApp/inspector/widgets/multidevice/MarkerInspectors.h"
#include "NimbaloApp/editing/multidevice/DeviceRowOps.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/inspector/widgets/scene/VideoPage.h"
#include "OstrelKit/preview/PreviewFaces.h"

namespace nimbalo {

namespace {

QString lengthText(double s) { return QString::number(s, 'f', 2) + " s"; }

}  // namespace

ItemPage::ItemPage(Features& window, const PanelMakers& makers, const ostrel::PreviewQuery* preview, QWidget* parent)
    : QWidget(parent), window_(window), makers_(makers), preview_(preview), column_(new QVBoxLayout(this)) {
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
    refresh();
}

QString ItemPage::givenText(const ItemPageChoice& c) {
    const QString id = c.id ? QString::fromStdString(c.id->string()).left(8) : QString();
    switch (c.inspector) {
    case ItemInspector::video: return c.clip ? QString("Clip %1").arg(*c.clip) : QString("Whole recording");
    case ItemInspector::picture:
    case ItemInspector::title:
    case ItemInspector::shot:
    case ItemInspector::callout: return id + " \u00b7 video length " + lengthText(c.videoLength);
    case ItemInspector::rotation:
    case ItemInspector::fold:
    case ItemInspector::caption: return id + " \u00b7 recording length " + lengthText(c.recordingLength);
    case ItemInspector::tap: return "At " + lengthText(c.time);
    case ItemInspector::card: return c.card == ostrel::CardKind::intro ? "Intro card" : "Outro card";
    case ItemInspector::censor:
    case ItemInspector::audio:
    case ItemInspector::deviceTrack: return id;
    case ItemInspector::music:
    case ItemInspector::cover:
    case ItemInspector::nothing: return {};
    }
    return {};
}

QWidget* ItemPage::make() {
    const auto& id = choice_.id;
    switch (choice_.inspector) {
        case ItemInspector::title: {
            const auto title = id ? window_.inspection.binding(*id) : std::nullopt;
            return title ? new TitleInspector(window_, makers_, *title, choice_.videoLength, this) : nullptr;
        }
        case ItemInspector::picture: {
            const auto title = id ? window_.inspection.binding(*id) : std::nullopt;
            return title ? new PictureInspector(window_, makers_, *title, choice_.videoLength, this) : nullptr;
        }
        case ItemInspector::shot: {
            const auto shot = id ? window_.inspection.shotBinding(*id) : std::nullopt;
            return shot ? new ShotInspector(window_, makers_, *shot, choice_.videoLength, this) : nullptr;
        }
        case ItemInspector::censor: {
            const auto censor = id ? window_.inspection.censorBinding(*id) : std::nullopt;
            return censor ? new CensorInspector(window_, *censor, this) : nullptr;
        }
        case ItemInspector::tap: return new TapInspector(window_, choice_.time, this);
        case ItemInspector::audio: {
            if (!id) return nullptr;
            return new AudioClipInspector(
                window_, *id, [preview = preview_] { return preview && preview->hasRecordingAudio(); }, this);
        }
        case ItemInspector::music: return new MusicInspector(window_, this);
        case ItemInspector::video: return new VideoPage(window_, makers_, choice_.clip, preview_, nullptr, this);
        case ItemInspector::card: return new CardInspector(window_, choice_.card, this);
        case ItemInspector::caption: {
            const auto cue = id ? window_.captions.binding(*id) : std::nullopt;
            return cue ? new CaptionCueInspector(window_, *cue, choice_.recordingLength, this) : nullptr;
        }
        case ItemInspector::callout: {
            const auto callout = id ? window_.callouts.binding(*id) : std::nullopt;
            return callout ? new CalloutInspector(window_, *callout, choice_.videoLength, this) : nullptr;
        }
        case ItemInspector::rotation: {
            const auto marker = id ? rotationBinding(window_.model, *id) : std::nullopt;
            return marker ? new RotationInspector(window_, *marker, window_.model.query().duration(), this) : nullptr;
        }
        case ItemInspector::fold: {
            const auto marker = id ? foldBinding(window_.model, *id) : std::nullopt;
            return marker ? new FoldInspector(window_, *marker, window_.model.query().duration(), this) : nullptr;
        }
        case ItemInspector::cover: return new CoverInspector(window_, this);
        case ItemInspector::deviceTrack: {
            const auto track = id ? deviceTrackBinding(window_.model, *id) : std::nullopt;
            if (!track) return nullptr;
            // The preview names the track's media shape and knows its length once loaded.
            return new DeviceTrackInspector(
                window_, *track,
                [preview = preview_](const ostrel::Uuid& trackId) {
                    DeviceTrackMedia media;
                    if (!preview) return media;
                    if (auto name = preview->extraDeviceName(trackId)) media.shapeName = std::move(*name);
                    if (const auto length = preview->extraMediaDuration(trackId)) media.length = *length;
                    return media;
                },
                this);
        }
        default: break;
    }
    const QString name = QString::fromStdString(ItemPages::inspectorName(choice_.inspector)) +
                         (choice_.inspector == ItemInspector::video ? " Page" : " Inspector");
    return new PagePlaceholder(name, givenText(choice_), this);
}

void ItemPage::refresh() {
    const ItemPageChoice next = ItemPages::choose(window_);
    if (built_ && next == choice_) return;
    built_ = true;
    choice_ = next;
    if (inspector_) {
        inspector_->hide();
        inspector_->deleteLater();  // it may be the one that wrote
        inspector_ = nullptr;
    }
    if (choice_.inspector == ItemInspector::nothing) return;
    inspector_ = make();
    if (inspector_) column_->addWidget(inspector_);
}

}  // namespace nimbalo
