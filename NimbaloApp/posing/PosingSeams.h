#pragma once
// What the posing overlays use beside the model: the logical modifier keys,
// read once at a gesture's first change, the haptic tick, and the undo
// checkpoint taken at an edit's start.
#include <functional>

#include "NimbaloApp/editing/Haptics.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/model/ClipLock.h"
#include "NimbaloApp/model/Modifiers.h"

namespace nimbalo {

struct PosingSeams {
    Modifiers* modifiers = nullptr;    // none: no key held
    Haptics* haptics = nullptr;        // none: no ticks
    std::function<void()> checkpoint;  // none: the model's own

    bool option() const { return modifiers && modifiers->current().option; }
    bool shift() const { return modifiers && modifiers->current().shift; }
    void tick() const {
        if (haptics) haptics->alignmentTick();
    }
    void record(AppModel& model) const {
        if (checkpoint) {
            checkpoint();
        } else {
            model.checkpoint();
        }
    }
};

// A lock on the video lane also locks posing on the canvas.
inline bool posingLocked(const AppModel& model) { return !laneOpen(model, ostrel::TrackLane::video).ok(); }

inline void setCanvasDragging(AppModel& model, bool on) {
    if (model.window().canvasDragging() != on) model.window().setCanvasDragging(on);
}

}  // namespace nimbalo
