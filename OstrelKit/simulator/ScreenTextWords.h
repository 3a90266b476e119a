#pragma once
// Words found on a screen picture by reading its text: the reader the editor
// and the agent server point callouts and shots with.
#include <optional>
#include <string>

#include "OstrelKit/analysis/WordsOnScreen.h"

namespace ostrel {

class ScreenTextWords final : public WordsOnScreen {
public:
    // Padded, across up to three stacked lines; reads the picture: blocks.
    std::optional<Rect> find(const std::string& words, const VideoFrame& picture) const override;
};

}  // namespace ostrel
