#include "NimbaloApp/views/PreviewSight.h"

namespace nimbalo {

void PreviewSight::changed(bool seen) {
    if (seen == seen_) return;
    seen_ = seen;
    if (!seen) {
        transport_.setSeen(false);  // first, so the pause draws nothing
        if (query_.isPlaying()) {
            playsWhenSeen_ = true;
            transport_.pause();
        }
        return;
    }
    if (playsWhenSeen_) {
        playsWhenSeen_ = false;
        transport_.play();
    }
    transport_.setSeen(true);
}

}  // namespace nimbalo
