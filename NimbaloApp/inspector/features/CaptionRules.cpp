#include "NimbaloApp/inspector/features/CaptionRules.h"

#include <QProperty>
#include <cmath>

#include "NimbaloApp/editing/captions/Captions.h"
#include "NimbaloApp/model/AppModel.h"

namespace nimbalo::captionrules {

using ostrel::CaptionCue;
using ostrel::CaptionStyle;

namespace {

constexpr double kCueFloor = 0.1;
constexpr double kLastsFloor = 0.15;

}  // namespace

double lead(const ostrel::CardTiming& timing) { return timing.intro >= 0.5 ? timing.intro - 0.5 : 0.0; }

ValueRange startsRange(double lead, double maxDuration) {
    return {float(lead), float(lead + std::fmax(maxDuration, 0.2))};
}

ValueRange lastsRange(double maxDuration) {
    return {float(kLastsFloor), float(maxDuration < 12 ? std::fmax(maxDuration, 0.5) : 12.0)};
}

void setStarts(const Binding<CaptionCue>& cue, double v, double lead, double maxDuration) {
    CaptionCue c = cue.get();
    const double oldStart = c.start, oldEnd = c.end;
    const double start = std::fmin(std::fmax(maxDuration - kCueFloor, 0.0), std::fmax(v - lead, 0.0));
    c.start = start;
    cue.set(c);
    c = cue.get();
    c.end = std::fmin(start + std::fmax(oldEnd - oldStart, kCueFloor), maxDuration);
    cue.set(c);
}

void setLasts(const Binding<CaptionCue>& cue, double v, double maxDuration) {
    CaptionCue c = cue.get();
    // A cue already at the recording's end keeps the shortest length rather
    // than ending before it starts.
    c.end = std::fmax(std::fmin(c.start + std::fmax(v, kLastsFloor), maxDuration), c.start + kCueFloor);
    cue.set(c);
}

Binding<float> starts(Binding<CaptionCue> cue, double lead, double maxDuration) {
    return Binding<float>([cue, lead] { return float(lead + cue.get().start); },
                          [cue, lead, maxDuration](const float& v) { setStarts(cue, double(v), lead, maxDuration); },
                          [cue](std::function<void()> changed) { return cue.watch(std::move(changed)); });
}

Binding<float> lasts(Binding<CaptionCue> cue, double maxDuration) {
    return Binding<float>([cue] { return float(std::fmax(cue.get().end - cue.get().start, kCueFloor)); },
                          [cue, maxDuration](const float& v) { setLasts(cue, double(v), maxDuration); },
                          [cue](std::function<void()> changed) { return cue.watch(std::move(changed)); });
}

Binding<std::string> text(Binding<CaptionCue> cue) {
    return cue.map<std::string>([](const CaptionCue& c) { return c.text; },
                                [](CaptionCue& c, const std::string& v) { c.text = v; });
}

namespace {

Binding<ostrel::CaptionTrack> track(AppModel& model) { return captionTrackBinding(model); }

}  // namespace

Binding<ostrel::CaptionPreset> preset(AppModel& model) {
    AppModel* m = &model;
    return Binding<ostrel::CaptionPreset>(
        [m] { return m->captions().style.preset; },
        [m](const ostrel::CaptionPreset& p) { applyCaptionPreset(*m, p); },
        [m](std::function<void()> changed) -> std::shared_ptr<void> {
            return std::make_shared<QPropertyNotifier>(m->bindableCaptions().addNotifier(std::move(changed)));
        });
}

template <class T>
Binding<T> styleField(AppModel& model, T CaptionStyle::*field) {
    return track(model).map<T>([field](const ostrel::CaptionTrack& t) { return t.style.*field; },
                               [field](ostrel::CaptionTrack& t, const T& v) { t.style.*field = v; });
}

template Binding<bool> styleField(AppModel&, bool CaptionStyle::*);
template Binding<float> styleField(AppModel&, float CaptionStyle::*);
template Binding<ostrel::Rgb> styleField(AppModel&, ostrel::Rgb CaptionStyle::*);
template Binding<ostrel::CaptionPosition> styleField(AppModel&, ostrel::CaptionPosition CaptionStyle::*);

Binding<bool> enabled(AppModel& model) {
    return track(model).map<bool>([](const ostrel::CaptionTrack& t) { return t.enabled; },
                                  [](ostrel::CaptionTrack& t, const bool& v) { t.enabled = v; });
}

std::vector<PickerItem<ostrel::CaptionPreset>> presets() {
    using P = ostrel::CaptionPreset;
    std::vector<PickerItem<P>> out;
    for (P p : {P::boldPop, P::cleanPill, P::editorial, P::outline, P::minimal})
        out.push_back({p, std::string(ostrel::title(p))});
    return out;
}

std::vector<PickerItem<ostrel::CaptionPosition>> positions() {
    using P = ostrel::CaptionPosition;
    std::vector<PickerItem<P>> out;
    for (P p : {P::bottom, P::lowerThird, P::middle, P::top}) out.push_back({p, std::string(ostrel::title(p))});
    return out;
}

std::optional<std::string> statusLine(const std::string& status, bool hasCues) {
    if (!status.empty()) return status;
    if (!hasCues) return std::string(Captions::kLocalNote);
    return std::nullopt;
}

std::string generateTitle(bool transcribing) { return transcribing ? "Transcribing\u2026" : "Auto-Generate"; }

}  // namespace nimbalo::captionrules
