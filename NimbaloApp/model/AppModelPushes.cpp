// The change hooks of the project fields: what a write sends to the live
// preview and which other fields follow it. Editing code only writes fields;
// the hooks keep the preview in step, also while a snapshot is restored.
#include <cmath>

#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/model/FileAccess.h"
#include "NimbaloApp/model/Look.h"
#include "OstrelKit/records/MotionPresetInfo.h"
#include "OstrelKit/scenes/SceneLibrary.h"

namespace nimbalo {

namespace {

float aspectDeviceScale(ostrel::OutputAspect aspect) {
    return aspect == ostrel::OutputAspect::landscape ? 0.9f : ostrel::defaultStyle().deviceScale;
}

template <class T>
const T& previous(const void* before) {
    return *static_cast<const T*>(before);
}

}  // namespace

// ---- derived values

ostrel::BackgroundChoice AppModel::background() const {
    using B = ostrel::BackgroundChoice;
    switch (backgroundMode()) {
    case ostrel::BackgroundMode::auto_: return B::Auto{};
    case ostrel::BackgroundMode::gradient: return B::Gradient{rgb(color1()), rgb(color2())};
    case ostrel::BackgroundMode::solid: return B::Solid{rgb(color1())};
    case ostrel::BackgroundMode::image:
        if (const auto image = backgroundImage()) return B::Image{*image};
        return B::Auto{};
    case ostrel::BackgroundMode::video:
        if (const auto video = backgroundVideo()) return B::Video{*video};
        return B::Auto{};
    case ostrel::BackgroundMode::blur: return B::BlurredVideo{};
    case ostrel::BackgroundMode::transparent: return B::Transparent{};
    }
    return B::Auto{};
}

ostrel::TouchSet AppModel::editedTouches() const {
    const auto cut = edits();
    return cut ? cut->remap(touches()) : touches();
}

ostrel::Style AppModel::restingStyle() const {
    ostrel::Style s = ostrel::defaultStyle();
    s.deviceScale = aspectDeviceScale(aspect());
    s.deviceLogo = !FileAccess::sandboxed();
    s.bgParallax = 0.6f;
    return s;
}

std::map<AppModel::Path, ostrel::TouchSet>& AppModel::recordedTouches() {
    static std::map<Path, ostrel::TouchSet> table;
    return table;
}

std::set<AppModel::Path>& AppModel::recordedWindows() {
    static std::set<Path> table;
    return table;
}

std::map<AppModel::Path, AppModel::Path>& AppModel::recordedDuoOuter() {
    static std::map<Path, Path> table;
    return table;
}

std::map<AppModel::Path, std::vector<ostrel::DeviceFold>>& AppModel::recordedDuoFolds() {
    static std::map<Path, std::vector<ostrel::DeviceFold>> table;
    return table;
}

// ---- pushes

void AppModel::pushTitles() {
    const bool off = offLanes().contains(ostrel::TrackLane::titles);
    faces_.push->setTitles(off ? std::vector<ostrel::Title>{} : titles(), cards());
}

void AppModel::pushBackground(const ostrel::BackgroundChoice& choice) {
    const ostrel::Generation::Ticket sequence = backgroundPushes_.next();
    ++pushesOnTheWay_;
    const TaskHandle push = later(0, [this, choice, sequence] {
        --pushesOnTheWay_;
        faces_.push->setBackground(choice, sequence);
    });
    if (push.isCancelled()) --pushesOnTheWay_;  // the window is going: nothing is on its way
}

void AppModel::pushScene(const std::optional<ostrel::SceneOptions>& options) {
    const ostrel::Generation::Ticket sequence = scenePushes_.next();
    ++pushesOnTheWay_;
    const TaskHandle push = later(0, [this, options, sequence] {
        --pushesOnTheWay_;
        faces_.push->setScene(options, sequence);
    });
    if (push.isCancelled()) --pushesOnTheWay_;  // the window is going: nothing is on its way
}

// ---- the hook table

// Each project field's push is written here by hand.
static_assert(kProjectFieldCount == 31, "give the new project field its push here");

void AppModel::runHook(ModelField field, const void* before) {
    using ostrel::TrackLane;
    switch (field) {
    case ModelField::motion:
        faces_.push->setMotion(motion());
        replayMotion(previous<ostrel::MotionPreset>(before));
        break;
    case ModelField::aspect:
        faces_.push->setAspect(aspect());
        aspectWritten(previous<ostrel::OutputAspect>(before));
        break;
    case ModelField::backgroundMode:
    case ModelField::color1:
    case ModelField::color2:
    case ModelField::backgroundImage:
    case ModelField::backgroundVideo: pushBackground(background()); break;
    case ModelField::environmentImage: faces_.push->setEnvironment(environmentImage()); break;
    case ModelField::scene: {
        const auto chosen = scene();
        if (previous<OptionalScene>(before) == chosen) break;
        std::optional<ostrel::SceneOptions> options;
        if (chosen)
            options = ostrel::SceneOptions{ostrel::SceneLibrary::folderFor(chosen->id), chosen->brightness,
                                           chosen->mainScreen};
        pushScene(options);
        break;
    }
    case ModelField::style: {
        const ostrel::Style& old = previous<ostrel::Style>(before);
        const ostrel::Style now = style();
        faces_.push->setStyle(now);
        if (old.deviceSize != now.deviceSize || old.screenOnly != now.screenOnly) updateSummary();
        break;
    }
    case ModelField::audio: faces_.push->setAudio(liveAudio()); break;
    case ModelField::titles:
    case ModelField::cards: pushTitles(); break;
    case ModelField::callouts:
        if (previous<std::vector<ostrel::Callout>>(before) == callouts()) break;
        faces_.push->setCallouts(offLanes().contains(TrackLane::titles) ? std::vector<ostrel::Callout>{} : callouts());
        break;
    case ModelField::captions: faces_.push->setCaptions(captions()); break;
    case ModelField::shots: faces_.push->setCameraShots(liveShots()); break;
    case ModelField::crop: faces_.push->setCrop(crop()); break;
    case ModelField::extraTracks:
        syncExtraRows(previous<std::vector<ostrel::DeviceTrack>>(before));
        faces_.push->setExtraTracks(extraTracks());
        updateSummary();
        break;
    case ModelField::primaryPlacement: faces_.push->setPrimaryPlacement(primaryPlacement()); break;
    case ModelField::primaryVisibleEnd: faces_.push->setPrimaryVisibleEnd(primaryVisibleEnd()); break;
    case ModelField::rotationMarkers:
        faces_.push->setPrimaryRotations(offLanes().contains(TrackLane::rotation) ? std::vector<ostrel::DeviceRotation>{}
                                                                                : rotationMarkers());
        break;
    case ModelField::foldMarkers:
        faces_.push->setPrimaryFolds(offLanes().contains(TrackLane::rotation) ? std::vector<ostrel::DeviceFold>{}
                                                                            : foldMarkers());
        break;
    case ModelField::outerVideo:
    case ModelField::outerVideoOffset:
        faces_.push->setOuterVideo(offLanes().contains(TrackLane::cover) ? std::nullopt : outerVideo(),
                                outerVideoOffset());
        break;
    case ModelField::offLanes:
        if (previous<Lanes>(before) != offLanes()) pushLanes();
        break;
    case ModelField::censors: faces_.push->setCensors(ostrel::censorRegions(censors(), edits())); break;
    case ModelField::touches: faces_.push->setTouches(editedTouches()); break;
    case ModelField::selectedClip: clipSelected(); break;
    // The operations that install footage or a cut push what depends on it.
    case ModelField::footage:
    case ModelField::edits: break;
    }
}

void AppModel::replayMotion(ostrel::MotionPreset before) {
    if (restoring_) return;
    const auto shown = footage();
    if (!shown || !shown->first()) return;
    if (before == motion()) return;
    if (faces_.query->reduceMotion()) {
        faces_.transport->showSettled();
    } else {
        faces_.transport->seek(faces_.query->trimStart());
        faces_.transport->play();
    }
}

void AppModel::aspectWritten(ostrel::OutputAspect before) {
    const auto now = aspect();
    if (!restoring_) {
        // Only a scale still at the old shape's default follows the shape.
        if (std::fabs(style().deviceScale - aspectDeviceScale(before)) < 0.001f)
            updateStyle([&](ostrel::Style& s) { s.deviceScale = aspectDeviceScale(now); });
    }
}

void AppModel::syncExtraRows(const std::vector<ostrel::DeviceTrack>& before) {
    auto synced = ostrel::DeviceTrack::syncRows(extraTracks(), before);
    if (synced != extraTracks()) setExtraTracks(synced);
}

void AppModel::clipSelected() {
    if (!selectedClip()) return;
    // A clip and a timeline item are never selected together.
    if (selection()) selection_.setValue(std::nullopt);
    window().setInspectorTab(InspectorTab::item);
    if (window().mode() == AppMode::edit) window().setShowInspector(true);
}

}  // namespace nimbalo
