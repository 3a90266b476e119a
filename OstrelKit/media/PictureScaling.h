#pragma once
// Resizing decoded pictures (posters, colour samples, title pictures).
#include <memory>

#include "OstrelKit/media/VideoFrame.h"

namespace ostrel {

// The picture resized to exactly width x height (each at least 1), smoothly:
// averaging when shrinking, bicubic when growing. Null when out of memory.
std::shared_ptr<const VideoFrame> scaled(const VideoFrame& frame, int width, int height);

// The picture shrunk to fit within maxWidth x maxHeight, keeping its shape
// (sides rounded, at least 1); never enlarged, so a small picture comes back
// as it is.
std::shared_ptr<const VideoFrame> scaledToFit(std::shared_ptr<const VideoFrame> frame, int maxWidth,
                                              int maxHeight);

}  // namespace ostrel
