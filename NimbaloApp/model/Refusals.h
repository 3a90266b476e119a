#pragma once
// A refused gesture or command, seen as well as heard: the alert sound where
// the desktop has one, and always the notice of what was refused and why.
#include <string>

#include "OstrelKit/timeline/TrackLane.h"

namespace nimbalo {

class AppModel;

// The one way a refusal is answered: the window's alert sound, and `why`
// (a whole sentence) as the model's notice.
void refuse(AppModel& model, const std::string& why);

// "<Lane> is locked. Unlock it …": what the window says of a locked lane.
std::string lockedNotice(ostrel::TrackLane lane);

// Why directing the camera changed nothing.
inline constexpr const char* kNothingToFollow =
    "The camera found nothing to follow: the video has no taps or changes on screen, and at 3 s or less it is too "
    "short for a tour of the screen.";

}  // namespace nimbalo
