#pragma once
// The text lines on a picture, read by Tesseract with its English model:
// each line's text and the boxes of its characters, as fractions of the
// picture with the origin at the top left. Blocks; callable from any thread
// (started recognisers are kept for the next read, one read at a time each).
#include <array>
#include <cstddef>
#include <functional>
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

// One level of Tesseract: accurate reads the picture as given with the word
// lists on (language correction), fast reads a half-size copy without them.
// Fails with `reader` when the recogniser cannot start.
Result<std::vector<Line>, ExportError> recognize(const VideoFrame& picture, bool accurate);

// The process-wide way screens are read, behind one lock: the accurate level
// first while it is allowed and until it has failed once in this process
// (never tried again after), then the fast one. The lines of the first level
// that finds any; none when a level read the picture and found nothing; a
// failure only when every level tried failed. Each failure is logged on
// "com.quillane.kestrune.text".
Result<std::vector<Line>, ExportError> lines(const VideoFrame& picture);

// Whether `lines` may use the accurate level; on until switched off.
void allowAccurate(bool allowed);
bool accurateIsAllowed();

// One level as `lines` asks it; tests put a counting fake in its place.
using Recogniser = std::function<Result<std::vector<Line>, ExportError>(const VideoFrame&, bool accurate)>;
void setRecogniser(Recogniser recogniser);  // empty: Tesseract again
Result<std::vector<Line>, ExportError> level(const VideoFrame& picture, bool accurate);

// Forgets an accurate failure and allows the level again, for tests that
// need a fresh process.
void resetForTesting();

// The number of UTF-16 units of UTF-8 text.
size_t utf16Length(const std::string& text);

}  // namespace ostrel::TextRecognition
