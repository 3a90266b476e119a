#include "NimbaloApp/views/PreviewSight.h"

namespace nimbalo {

void PreviewSight::changed(bool seen) {
    if (seen == seen_) return;
    seen_ = seen;
    if (!seen) {
        preview_.setSeen(false);  // first, so the pause draws nothing
        if (preview_.isPlaying()) {
            playsWhenSeen_ = true;
            preview_.pause();
        }
        return;
    }
    if (playsWhenSeen_) {
        playsWhenSeen_ = false;
        preview_.play();
    }
    preview_.setSeen(true);
}

}  // namespace nimbalo
