#include "NimbaloApp/model/WindowState.h"

#include <QVariant>

#include <cmath>

#include "NimbaloApp/model/Defaults.h"
#include "NimbaloApp/model/TimelineZoom.h"

namespace nimbalo {

WindowState::WindowState(std::function<Defaults*()> settings) : settings_(std::move(settings)) {}

void WindowState::readPreferences(const Defaults* defaults) {
    if (!defaults) return;
    // Read, not written back: the setters store their key.
    snapping_.setValue(defaults->boolOrTrue("timelineSnapping"));
    showKeyLanes_.setValue(defaults->boolOrTrue("timeline.keyLanes"));
    effectsFollowClips_.setValue(defaults->boolOrTrue("effectsFollowClips"));
}

void WindowState::zoomTimeline(double factor) {
    const double product = timelineZoom() * factor;
    const double zoom = std::isnan(product) ? 1.0 : std::fmin(std::fmax(product, timelinezoom::kLeast), timelinezoom::kMost);
    if (zoom != timelineZoom()) setTimelineZoom(zoom);
}

void WindowState::store(const std::string& key, bool value) {
    if (Defaults* d = settings_ ? settings_() : nullptr) d->set(key, QVariant(value));
}

void WindowState::snappingWritten() { store("timelineSnapping", snapping()); }
void WindowState::showKeyLanesWritten() { store("timeline.keyLanes", showKeyLanes()); }
void WindowState::effectsFollowClipsWritten() { store("effectsFollowClips", effectsFollowClips()); }

}  // namespace nimbalo
