#pragma once
// One camera or device move of the project changed in place, as one write of
// the moves: the timeline's key marks and key lanes drag, add and remove
// keys through it. No undo step is recorded here; the callers checkpoint.
#include <cstddef>
#include <functional>

#include "OstrelKit/platform/Uuid.h"
#include "OstrelKit/timeline/CameraShot.h"

namespace nimbalo {

class AppModel;

namespace ShotWrites {

// The edit answers whether it changed the move; only then is it written.
using Edit = std::function<bool(ostrel::CameraShot&)>;

// False when no move has this id, or the edit changed nothing.
bool change(AppModel& model, const ostrel::Uuid& shot, const Edit& edit);
bool changeAt(AppModel& model, size_t index, const Edit& edit);

}  // namespace ShotWrites

}  // namespace nimbalo
