#pragma once
// While an export runs, a playing preview stops: the export's frames come
// first, and on software rendering the two would share the same cores.
#include "OstrelKit/preview/IPreview.h"

namespace nimbalo {

inline void pauseForExport(ostrel::IPreview& preview) {
    if (preview.isPlaying()) preview.pause();
}

}  // namespace nimbalo
