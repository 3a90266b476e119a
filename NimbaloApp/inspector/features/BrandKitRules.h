#pragma once
// What the brand kit section says and allows, apart from its widgets.
#include <QColor>
#include <string>

#include "OstrelKit/project/BrandKit.h"

namespace nimbalo::brandrules {

inline constexpr const char* note =
    "Saved for every project. Apply puts this video in it: words in your font, cards and background in your "
    "colours, callouts and taps in your accent.";
inline constexpr const char* primaryHelp = "The background and the cards: this colour, falling to a deep shade of it";
inline constexpr const char* accentHelp =
    "What points things out: callouts, taps, highlighted caption words, a face cam's ring";
inline constexpr const char* cornerHelp = "Your logo small in the top right for the whole video";

// The logo's file name; empty without a logo.
std::string logoName(const ostrel::BrandKit& kit);
// Applying an empty kit would change nothing.
inline bool canApply(const ostrel::BrandKit& kit) { return !kit.isEmpty(); }
// The corner switch keeps its value without a logo, but cannot be flipped.
inline bool cornerEnabled(const ostrel::BrandKit& kit) { return kit.logo.has_value(); }

// A kit colour as shown (opaque sRGB), and a picked colour as stored.
QColor shown(const ostrel::Rgb& colour);
ostrel::Rgb stored(const QColor& colour);
// What a pick over `held` stores: `held` itself when the pick is the colour
// shown for it, so picking the same colour writes nothing new (a colour
// well's round trip would shift the last digits).
ostrel::Rgb picked(const ostrel::Rgb& held, const QColor& colour);

}  // namespace nimbalo::brandrules
