#pragma once
// The footage's clips joined into one source with one clock.
#include "OstrelKit/media/JoinedAsset.h"
#include "OstrelKit/platform/Result.h"
#include "OstrelKit/media/ExportError.h"
#include "OstrelKit/media/Footage.h"

namespace ostrel {

// The joined recording of a footage. One movie played from its start is the
// file itself; otherwise each clip plays `duration` seconds of its file from
// `sourceIn` (the rest of the file when `duration` is 0, at most the rest,
// never less than 0.01 s), pictures held as stills, and the sound of clips
// without sound is silence. Reads every clip's file; fails at the first that
// cannot be read: `reader` "no recording" for no clip, `noVideoTrack` for a
// movie without video, and the readers' own errors. Blocks; call it off the
// interface thread.
Result<JoinedAsset, ExportError> asset(const Footage& footage);

// Whether two footages join into the same recording: the same clips, or one
// movie played whole in each, whatever length either gives it (a window
// opens a file before it knows the length, then keeps its clip with it).
bool joinsTheSame(const Footage& a, const Footage& b);

}  // namespace ostrel
