#pragma once
// The text lines on a picture, read by Tesseract with its English model:
// each line's text and the boxes of its characters, as fractions of the
// picture with the origin at the top left. Blocks; callable from any thread
// (each thread keeps its own recogniser).
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "OstrelKit/media/ExportError.h"
#include "OstrelKit/media/VideoFrame.h"
#include "OstrelKit/platform/Result.h"

namespace ostrel::TextRecognition {

using Box = std::array<float, 4>;  // x, y, width, height; fractions, origin top left

// One recognised character: its UTF-16 range in the line's text and its box.
struct Symbol {
    size_t from = 0;
    size_t length = 0;
    Box box{};
};

struct Line {
    std::string text;  // UTF-8, words joined by single spaces
    Box box{};         // the whole line
    std::vector<Symbol> symbols;

    // The union of the boxes of the characters that meet a UTF-16 range of
    // the text; none when no character does.
    std::optional<Box> boxOf(size_t from, size_t length) const;
};

// Accurate reads the picture as given; fast reads a half-size copy. Fails
// with `reader` when the recogniser cannot start.
Result<std::vector<Line>, ExportError> recognize(const VideoFrame& picture, bool accurate);

// Whether `lines` may use the accurate level, for a process that must first
// learn that it works there; on until switched off.
void allowAccurate(bool allowed);
bool accurateIsAllowed();

// Accurate recognition while allowed, or fast from the first time accurate
// fails in this process (noted once on standard error). Errors of fast
// recognition pass on.
Result<std::vector<Line>, ExportError> lines(const VideoFrame& picture);

// The number of UTF-16 units of UTF-8 text.
size_t utf16Length(const std::string& text);

}  // namespace ostrel::TextRecognition
