#pragma once
// The lock of the Video lane over the cut: every edit of a clip of the video
// track (trims, moves, speed, freezes, splits, deletes, cuts, transitions,
// the length of a still) asks first, whichever way it was asked for.

namespace nimbalo {

class AppModel;

// True, after the lane's notice and the alert sound, while the Video lane is
// locked; the edit then stops before it records a step.
bool refuseClipEdit(AppModel& model);

}  // namespace nimbalo
