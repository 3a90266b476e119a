#pragma once
// The one way screen pictures are read for their words: the accurate level
// first (while allowed and until it has failed once in this process), then
// the fast one. Blocks; callable from any thread, two reads may run at once.
// The state is the one the recording analyses read through as well.
#include <functional>
#include <memory>
#include <vector>

#include "OstrelKit/analysis/TextRecognition.h"
#include "OstrelKit/media/ExportError.h"
#include "OstrelKit/media/VideoFrame.h"
#include "OstrelKit/platform/Result.h"

class QImage;

namespace ostrel::ScreenText {

// A picture as the readers take it, in any of its formats; none when it is
// empty or memory runs out.
std::shared_ptr<VideoFrame> pictureOf(const QImage& image);

// Whether the accurate level may be used; true until switched off.
bool allowed();
void setAllowed(bool allowed);

// The lines read at the first level that finds any; none when no level
// does. A failing level is logged and never reaches the caller.
std::vector<TextRecognition::Line> read(const VideoFrame& picture);

// Draws a sample word and reads it at the accurate level: whether anything
// was recognised. Logs nothing and leaves `allowed` alone. Needs the Qt GUI
// application object (fonts).
bool warmUp();

// The recogniser reads go through; tests put a counting fake in its place.
using Recogniser = TextRecognition::Recogniser;
void setRecogniser(Recogniser recogniser);  // empty: Tesseract again

// Forgets an accurate failure, for tests that need a fresh process.
void resetForTesting();

}  // namespace ostrel::ScreenText
