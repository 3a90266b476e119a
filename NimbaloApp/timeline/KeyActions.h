#pragma once
// The four keyframe operations a keyframed move's bar is handed, bound to
// one move: select a key (and go to it), move a key, add a key, delete a
// key. Places are fractions of the move, clamped to 0...1 (NaN to 0).
// `add` and `remove` record what was pending as its own step first; `move`
// records nothing, so a drag of a key is one debounced step.
#include <functional>
#include <optional>

#include "NimbaloApp/timeline/EventRows.h"
#include "OstrelKit/platform/Uuid.h"

namespace nimbalo {

class AppModel;

struct KeyActions {
    std::function<void(const ostrel::Uuid& key)> select;
    std::function<void(const ostrel::Uuid& key, double at)> move;
    std::function<void(double at)> add;
    std::function<void(const ostrel::Uuid& key)> remove;

    // A move's actions: only for a camera or device bar that shows key marks.
    static std::optional<KeyActions> forEvent(AppModel& model, const TimelineEvent& event);
    // The actions of the move `shot` in `model`, whatever its bar shows.
    static KeyActions of(AppModel& model, const ostrel::Uuid& shot);

    // The refusal of a delete that would leave fewer than two keys.
    static constexpr const char* kTooFewKeys = "A move needs at least 2 keyframes. Delete the whole move instead.";
};

// A place kept within 0...1; NaN gives 0.
double clampedPlace(double at);
// Moves the playhead to the key of the move (trim start + start + at x
// duration); nothing when either is gone.
void seekToKey(AppModel& model, const ostrel::Uuid& shot, const ostrel::Uuid& key);

}  // namespace nimbalo
