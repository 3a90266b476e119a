#pragma once
// The locks of the timeline's lanes, decided in one place: `laneOpen`. A
// form answers with its refusal, a gesture shows it as the timeline's
// notice (`noticed`), a view reads whether it is open.
#include <cstdint>

#include "NimbaloApp/model/EditStatus.h"
#include "NimbaloApp/model/Selection.h"
#include "OstrelKit/timeline/TrackLane.h"

namespace nimbalo {

class AppModel;

// What a lane is asked to take: an edit (the user's, an agent's), or an
// automatic change (a polish, a fit), which also passes by a lane switched off.
enum class LaneUse : uint8_t { edit, automatic };

// Refused while the user has locked `lane` on the timeline, with the
// window's notice of the lock; for an automatic change also while the lane is off.
EditStatus laneOpen(const AppModel& model, ostrel::TrackLane lane, LaneUse use = LaneUse::edit);
// The same for an item: its lane's lock, or for a device row the device's own.
EditStatus laneOpen(const AppModel& model, const Selection& item);

// A gesture's answer: a refusal's sentence as the timeline's notice, with no
// alert sound. Whether it was refused.
bool noticed(AppModel& model, const EditStatus& status);

}  // namespace nimbalo
