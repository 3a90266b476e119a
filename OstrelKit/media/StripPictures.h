#pragma once
// Small pictures along a recording, for a filmstrip. Each is made straight
// from the decoder at the size it is shown: the decoder's own reduced
// decoding where its codec has one, the colour conversion scaling the rest.
// A picture whose stretch of the recording holds a key frame shows that key
// frame, decoded alone; any other shows the frame at its stretch's middle,
// read forward from the key frame before it, or on from the picture before
// when that read already reached the stretch. No picture of the recording's
// own size is made. Blocks: call it off the interface thread.
#include <memory>
#include <vector>

#include "OstrelKit/media/MediaInput.h"
#include "OstrelKit/media/VideoFrame.h"

namespace ostrel {

// What making a strip took, for tests and benchmarks.
struct StripStats {
    int framesDecoded = 0;  // frames the decoders handed out
    int largestWidth = 0;   // of the pictures converted out of a decoder
    int largestHeight = 0;
};

// `count` upright pictures of `media`, each within maxWidth x maxHeight
// with its shape kept; the i-th stands for the stretch [i, i + 1) *
// duration / count of the (edited) recording. A picture that cannot be read
// is left out. For a picture rather than a movie, that picture shrunk stands
// for every stretch.
std::vector<std::shared_ptr<const VideoFrame>> stripPictures(const MediaInput& media, int count, int maxWidth,
                                                             int maxHeight, StripStats* stats = nullptr);

}  // namespace ostrel
