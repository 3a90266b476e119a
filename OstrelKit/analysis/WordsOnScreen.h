#pragma once
// Where given words stand on a picture of the recorded screen: what an agent
// points a callout at by the words it reads there. The editor and the agent
// server each wire a reader over screen text once it exists; tests wire
// fakes. Unset, no words are ever found.
#include <optional>
#include <string>

#include "OstrelKit/media/VideoFrame.h"
#include "OstrelKit/platform/Geometry.h"

namespace ostrel {

class WordsOnScreen {
public:
    virtual ~WordsOnScreen() = default;
    // The box of `words` on `picture` (fractions of it from its top left), or
    // none when they are not there. Blocks: called off the interface thread,
    // so it keeps no state a second call could race on.
    virtual std::optional<Rect> find(const std::string& words, const VideoFrame& picture) const = 0;
};

}  // namespace ostrel
