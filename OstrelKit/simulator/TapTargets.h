#pragma once
// What a recorded tap hit, found from the words on a picture of the screen
// or from controls already known from the accessibility tree. Positions are
// fractions of the picture, origin top left. Nothing here throws; reading a
// picture blocks (call it off the interface thread).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "OstrelKit/media/VideoFrame.h"
#include "OstrelKit/platform/Geometry.h"
#include "OstrelKit/simulator/SimulatorTree.h"

namespace ostrel::TapTargets {

// One recognised line of text with its box.
struct TextLine {
    Rect rect;
    std::string text;
};

struct Located {
    Rect rect;
    std::optional<std::string> text;
    bool operator==(const Located&) const = default;
};

// The control under `point` with its words (a fast read of the picture);
// none when nothing is read there.
std::optional<Located> locate(const VideoFrame& picture, Point point);

// The geometric half of `locate`: `aspect` is the picture's width / height.
std::optional<Located> control(Point point, const std::vector<TextLine>& lines, double aspect);

// The known control played within 0.01 of `point` on both axes, the nearest.
std::optional<KnownControl> known(Point point, const std::vector<KnownControl>& among);

// A control's words cut to a callout's name: the first piece before a
// ",", ":" or ";", at most 26 characters and 4 words; never an identifier.
std::optional<std::string> calloutName(const std::optional<std::string>& text);

// Where `text` stands in the picture (across up to three stacked lines),
// padded; none when it is not found.
std::optional<Rect> find(std::string_view text, const VideoFrame& picture);
std::optional<Rect> find(std::string_view text, const std::vector<TextLine>& lines, double aspect);

// Text folded for comparing: no case, no accents, punctuation as blanks,
// single blanks between words.
std::string comparable(std::string_view text);

}  // namespace ostrel::TapTargets
