#pragma once
// The heading, the other words and the most prominent text of a screen
// picture, chosen from its recognised text lines by their size and place;
// no pixel is looked at beyond the recognition itself.
#include <optional>
#include <string>
#include <vector>

#include "OstrelKit/analysis/ActivityDetection.h"
#include "OstrelKit/media/VideoFrame.h"

namespace ostrel::RecordingAnalysis {

// A recognised line: its rectangle (fractions, origin top left) and text.
struct TextLine {
    Rect4 rect{};
    std::string text;
    bool operator==(const TextLine&) const = default;
};

struct Heading {
    std::optional<std::string> title;
    std::vector<std::string> words;  // at most six, top to bottom
    bool operator==(const Heading&) const = default;
};

struct Block {
    Rect4 rect{};
    std::string text;
    std::vector<std::string> parts;
};

// From lines as recognised (texts not yet trimmed), in recognition order, of
// a portrait (narrower than tall) picture or not.
Heading heading(const std::vector<TextLine>& lines, bool portrait);
std::optional<std::string> prominent(const std::vector<TextLine>& lines, bool portrait);
// The same, reading the picture's text; a picture whose text cannot be read
// has none.
Heading heading(const VideoFrame& picture);
std::optional<std::string> prominent(const VideoFrame& picture);

// The block of same-sized lines grown around `seed`.
Block joined(const TextLine& seed, const std::vector<TextLine>& lines);
// Text size: the box height, less for text with descenders.
double size(const TextLine& line);
// More than half of the non-space characters are letters.
bool wordy(const std::string& text);
// User-perceived characters.
size_t characters(const std::string& text);

}  // namespace ostrel::RecordingAnalysis
