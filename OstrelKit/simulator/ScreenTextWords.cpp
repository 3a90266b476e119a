#include "OstrelKit/simulator/ScreenTextWords.h"

#include "OstrelKit/simulator/TapTargets.h"

namespace ostrel {

std::optional<Rect> ScreenTextWords::find(const std::string& words, const VideoFrame& picture) const {
    return TapTargets::find(words, picture);
}

}  // namespace ostrel
