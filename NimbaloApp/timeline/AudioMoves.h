#pragma once
// The three drags of an audio clip's bar as arithmetic: the move, snapped to
// the taps, the video's start and the playhead and kept inside the trimmed
// video; the front trim, which never leaves less than 0.1 s nor reaches
// before the file's or the video's start; and the end trim, which stops at
// the end of a file that does not loop. The bar keeps the result as its drag
// state while the drag runs and writes it to the model once at the end.
#include <optional>
#include <vector>

#include "NimbaloApp/timeline/TimelineScale.h"
#include "OstrelKit/timeline/AudioSettings.h"

namespace nimbalo {

class Defaults;

namespace audiomove {

// What a move snaps to and stays within, read when the drag changes.
struct MoveContext {
    double trimStart = 0;  // the preview's, T0
    double trimEnd = 0;
    double playhead = 0;            // the preview's time
    std::vector<double> tapTimes;   // on the scale's time line
    const Defaults* settings = nullptr;  // "timelineSnapping"; none: on
};

// The shift to add to the clip's start for a drag of `dx` points.
double snappedMove(const TimelineScale& s, const MoveContext& c, double start, double dx);

// The longest length the end may be pulled out to; infinity without a limit
// (a looping clip, a file of no known length).
double maxTrimLength(const ostrel::AudioClip& clip, std::optional<double> fileLength);

// The front edge's shift for a drag of `dt` seconds on a clip `length` long.
double leadShift(const ostrel::AudioClip& clip, double length, double dt);
// The length's change for a drag of the end by `dt` seconds.
double tailShift(double length, double dt, double maxLength);

// The trims as the model's change applies them to its copy of the clip;
// either leaves an explicit duration.
void trimFront(ostrel::AudioClip& clip, double length, double dt);
void trimEnd(ostrel::AudioClip& clip, double length, double dt, double maxLength);

}  // namespace audiomove

}  // namespace nimbalo
