#pragma once
// While an export runs, a playing preview stops: the export's frames come
// first, and on software rendering the two would share the same cores.
// Stopped before its motion has brought the device in (a new motion plays
// from the start, as Auto-Create's template does just before its export),
// the stage would show the background alone for the whole export: it shows
// the device where it settles instead, as a preview that plays no motions does.
#include "OstrelKit/preview/PreviewFaces.h"
#include "OstrelKit/records/MotionPresetInfo.h"

namespace nimbalo {

inline void pauseForExport(const ostrel::PreviewQuery& query, ostrel::PreviewTransport& transport,
                           ostrel::MotionPreset motion) {
    if (!query.isPlaying()) return;
    transport.pause();
    if (query.outputTime(query.time()) < ostrel::motionPresetInfo(motion).settledTime) transport.showSettled();
}

}  // namespace nimbalo
