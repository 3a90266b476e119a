#pragma once
// Captions as overlay pictures: one per cue, or one per word when the spoken
// word is highlighted, placed, timed and animated for the engine.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "OstrelKit/overlay/TextPicture.h"
#include "OstrelKit/timeline/CaptionTrack.h"

class QFont;

namespace ostrel::CaptionRenderer {

// The layers of an enabled track for a frame of `frameWidth` x `frameHeight`
// pixels, in cue order and within a cue in word order, on the content clock
// (cue times less `trimStart`). The pictures do not depend on `palette`.
// Frames with sizes that are not finite give no layers; sizes below one
// pixel count as one.
std::vector<OverlayLayer> layers(const CaptionTrack& track, double frameWidth, double frameHeight,
                                 double trimStart,
                                 const std::optional<std::pair<Rgb, Rgb>>& palette = std::nullopt);

// The layers moved `trimStart` earlier: layers that end by 0 are dropped,
// starts held at 0.
std::vector<OverlayLayer> retimed(std::vector<OverlayLayer> layers, double trimStart);

// The font of a caption at `size` pixels.
QFont captionFont(const std::string& name, double size, TitleWeight weight);

// What one caption picture is drawn from: the words joined by spaces, the
// word at `highlightIndex` in the highlight colour.
TextPicture::Spec pictureSpec(const std::vector<std::string>& words, std::optional<size_t> highlightIndex,
                              const CaptionStyle& style, double shortSide, double maxWidth);

// One caption picture; none when it cannot be made.
std::optional<Picture> renderPicture(const std::vector<std::string>& words, std::optional<size_t> highlightIndex,
                                     const CaptionStyle& style, double shortSide, double maxWidth);

}  // namespace ostrel::CaptionRenderer
