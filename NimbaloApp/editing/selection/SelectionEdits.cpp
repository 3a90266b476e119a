#include "NimbaloApp/editing/selection/SelectionEdits.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>

#include "NimbaloApp/editing/modes/Modes.h"
#include "NimbaloApp/editing/scans/Scans.h"
#include "NimbaloApp/editing/selection/TapSearch.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/model/ClipLock.h"
#include "OstrelKit/overlay/TitleRenderer.h"

namespace nimbalo {

using K = Selection::Kind;
using ostrel::TrackLane;

namespace {

// A new zoom starts this long before the moment it aims at.
constexpr double kZoomLead = 0.6;
// Played from this long before a new zoom.
constexpr double kPlayLead = 1.2;
// The limits lie 0.004 inside the tall bands (0.1 and 1 - 0.2), so a title
// that merely touches a band edge is not reported.
constexpr double kTopLimit = 0.096;
constexpr double kBottomLimit = 0.804;
constexpr double kClearOfBottom = 0.79;
constexpr double kClearOfTop = 0.11;

bool blank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

float clamp(double v, double lo, double hi) { return float(std::min(std::max(v, lo), hi)); }

// Kinds whose several items a Delete names by their plural noun.
bool countsByNoun(K kind) {
    switch (kind) {
        case K::title:
        case K::shot:
        case K::censor:
        case K::tap:
        case K::audio:
        case K::deviceTrack:
        case K::rotation:
        case K::caption:
        case K::music: return true;
        case K::fold:
        case K::card:
        case K::callout:
        case K::cover: return false;
    }
    return false;
}

const ostrel::TitleMeasure& rendererMeasure() {
    static const ostrel::RendererMeasure measure;
    return measure;
}

}  // namespace

SelectionEdits::SelectionEdits(AppModel& model, Scans& scans, Modes& modes)
    : model_(model), scans_(scans), modes_(modes) {}

// ---- typed accessors

SelectionEdits::OptionalUuid SelectionEdits::typed(K kind) const {
    const auto s = model_.selection();
    if (s && s->kind == kind) return s->id;
    return std::nullopt;
}

void SelectionEdits::setTyped(K kind, OptionalUuid id) {
    if (id)
        model_.select(Selection::of(kind, *id));
    else if (typed(kind))
        model_.select(std::nullopt);
}

SelectionEdits::OptionalUuid SelectionEdits::selectedTitle() const { return typed(K::title); }
SelectionEdits::OptionalUuid SelectionEdits::selectedShot() const { return typed(K::shot); }
SelectionEdits::OptionalUuid SelectionEdits::selectedCensor() const { return typed(K::censor); }
SelectionEdits::OptionalUuid SelectionEdits::selectedDeviceTrack() const { return typed(K::deviceTrack); }
void SelectionEdits::setSelectedTitle(OptionalUuid id) { setTyped(K::title, id); }
void SelectionEdits::setSelectedShot(OptionalUuid id) { setTyped(K::shot, id); }
void SelectionEdits::setSelectedCensor(OptionalUuid id) { setTyped(K::censor, id); }

// ---- the inspector

void SelectionEdits::showSelectionInInspector() {
    auto& window = model_.window();
    if (window.inspectorTab() != InspectorTab::item) window.setInspectorTab(InspectorTab::item);
    window.setShowInspector(true);
}

void SelectionEdits::inspectClip() {
    modes_.switchMode(AppMode::edit);
    auto& window = model_.window();
    std::optional<int64_t> clip;
    if (laneOpen(model_, TrackLane::video).ok()) {
        if (const auto& cut = model_.edits()) {
            if (const auto at = cut->segmentIndex(model_.query().time())) clip = *at;
        } else if (const auto& footage = model_.footage(); footage && !footage->clips.empty()) {
            clip = 0;  // an uncut recording is one clip
        }
    }
    model_.setSelectedClip(clip);
    window.setShowInspector(true);
}

std::string SelectionEdits::deleteLabel(const std::string& singular, const std::string& plural) const {
    const auto primary = model_.selection();
    const auto& also = model_.alsoSelected();
    if (!primary || also.empty()) return "Delete " + singular;
    const size_t count = 1 + also.size();
    const bool sameKind =
        std::all_of(also.begin(), also.end(), [&](const Selection& s) { return s.kind == primary->kind; });
    if (countsByNoun(primary->kind) && sameKind) return "Delete " + std::to_string(count) + " " + plural;
    return "Delete " + std::to_string(count) + " Items";
}

void SelectionEdits::removeCensors(const std::string& label) {
    std::set<ostrel::Uuid> removed;
    for (const auto& c : model_.censors())
        if (c.label == label) removed.insert(c.id);
    if (removed.empty()) return;
    model_.checkpoint();
    auto kept = model_.censors();
    std::erase_if(kept, [&](const ostrel::Censor& c) { return removed.contains(c.id); });
    model_.setCensors(kept);  // pushes the remaining regions
    auto gone = [&](const Selection& s) { return s.kind == K::censor && removed.contains(s.id); };
    if (const auto s = model_.selection(); s && gone(*s)) model_.select(std::nullopt);
    auto also = model_.alsoSelected();
    if (std::erase_if(also, gone) > 0) model_.setAlsoSelected(also);
}

// ---- zooms at taps

SelectionEdits::OptionalUuid SelectionEdits::addTapZoom(double t) {
    ostrel::PreviewQuery& preview = model_.query();
    auto shot = ostrel::CameraShot::make(ostrel::CameraMoveKind::zoomToArea,
                                         std::max(0.0, t - kZoomLead - preview.trimStart()), 3);
    const auto& touches = model_.touches();
    const auto tap = TapSearch::tap(touches, model_.edits(), t);
    if (tap && !touches.tracks[*tap].points.empty()) {
        const auto& first = touches.tracks[*tap].points.front();
        shot.duration = 2.2;
        shot.rect = {clamp(first.x - 0.25, 0, 0.5), clamp(first.y - 0.15, 0, 0.7), 0.5f, 0.3f};
    } else {
        const auto& activities = scans_.activities();
        const auto found = TapSearch::activity(activities, model_.edits(), t);
        if (!found) return std::nullopt;
        const auto& a = activities[*found];
        shot.duration = std::min(std::max(a.end - a.start + 1.6, 2.4), 3.6);
        shot.rect.assign(a.rect.begin(), a.rect.end());
    }
    auto shots = model_.shots();
    shots.push_back(shot);
    model_.setShots(shots);  // pushes the live shots
    return shot.id;
}

void SelectionEdits::zoomToTap(double t) {
    // A locked camera lane refuses before anything changes.
    if (noticed(model_, laneOpen(model_, TrackLane::camera))) return;
    model_.checkpoint();
    const auto id = addTapZoom(t);
    if (!id) return;
    model_.select(Selection::shot(*id));
    if (model_.query().reduceMotion()) return;
    model_.transport().seek(std::max(model_.query().trimStart(), t - kPlayLead));
    model_.transport().play();
}

// ---- titles under the platform's bands

double SelectionEdits::tallBoxHeight(const ostrel::Title& title) const {
    const auto frame = ostrel::size(ostrel::OutputAspect::portrait, ostrel::OutputPreset::hd1080);
    const auto& measure = measure_ ? *measure_ : rendererMeasure();
    return measure.box(title, ostrel::Size{double(frame.width), double(frame.height)}, std::nullopt).height;
}

std::optional<SelectionEdits::CoveredBand> SelectionEdits::coveredBand(const ostrel::Title& title) const {
    if (model_.aspect() != ostrel::OutputAspect::portrait) return std::nullopt;
    if (title.depth == ostrel::LayerDepth::scene) return std::nullopt;
    if (blank(title.text)) return std::nullopt;
    const double h = tallBoxHeight(title);
    if (double(title.y) - h / 2 < kTopLimit) return CoveredBand::top;
    if (double(title.y) + h / 2 > kBottomLimit) return CoveredBand::bottom;
    return std::nullopt;
}

void SelectionEdits::moveClear(const ostrel::Uuid& id) {
    auto titles = model_.titles();
    const auto it = std::find_if(titles.begin(), titles.end(), [&](const ostrel::Title& t) { return t.id == id; });
    if (it == titles.end()) return;
    const auto band = coveredBand(*it);
    if (!band) return;
    const double h = tallBoxHeight(*it);
    it->y = float(*band == CoveredBand::bottom ? kClearOfBottom - h / 2 : h / 2 + kClearOfTop);
    model_.setTitles(titles);  // pushes the titles
}

}  // namespace nimbalo
