#pragma once
// What a window's preview does as the window goes out of sight and back:
// out of sight it plays and draws for nobody, so a playing preview pauses
// and draws no full frame for it; back in sight it plays on if it was
// paused for that, and the frame of the state now is begun at once rather
// than on a later refresh.
#include "OstrelKit/preview/IPreview.h"

namespace nimbalo {

class PreviewSight {
public:
    explicit PreviewSight(ostrel::IPreview& preview) : preview_(preview) {}
    // Told each time the window's sight may have changed; a repeat does nothing.
    void changed(bool seen);
    bool seen() const { return seen_; }

private:
    ostrel::IPreview& preview_;
    bool seen_ = true;
    bool playsWhenSeen_ = false;  // paused as it went out of sight
};

}  // namespace nimbalo
