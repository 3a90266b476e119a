#pragma once
// The fixed tables of the background block: its four kinds, the named solid
// colours, the ready-made gradients, and the titles, symbols and words of
// the patterns, background motions and blend modes, each in tile order.
#include <cstdint>
#include <string>
#include <vector>

#include "OstrelBindings/Rgb.h"
#include "OstrelBindings/StyleEnums.h"

namespace nimbalo {

// What lies behind the device, as the block's segments name it (not the
// engine's enum of a similar name).
enum class BackgroundKind : uint8_t { media, colour, gradient, clear };

namespace SceneTables {

struct KindRow {
    BackgroundKind kind;
    const char* title;
};
const std::vector<KindRow>& kinds();

struct NamedColour {
    const char* name;
    ostrel::Rgb rgb;
};
// The colour panel's fourteen swatches.
const std::vector<NamedColour>& solids();

struct GradientPreset {
    const char* name;
    ostrel::Rgb top;
    ostrel::Rgb bottom;
};
// The eleven ready-made gradients.
const std::vector<GradientPreset>& gradients();

// Every pattern but none, with its tile title.
struct PatternRow {
    ostrel::BackgroundPattern pattern;
    const char* title;
};
const std::vector<PatternRow>& patterns();
std::string title(ostrel::BackgroundPattern pattern);

struct MotionRow {
    ostrel::BackgroundMotion motion;
    const char* title;
    const char* symbol;
    const char* description;
};
// A row for every kind but none (none: empty texts).
const MotionRow& motion(ostrel::BackgroundMotion kind);
// The motion tiles' order.
const std::vector<ostrel::BackgroundMotion>& choices();
// The kinds that also suit a picture or a video behind the device.
bool goesOverPictures(ostrel::BackgroundMotion kind);

struct BlendRow {
    ostrel::BackgroundBlend blend;
    const char* title;
    const char* help;
};
// The mode tiles, in order.
const std::vector<BlendRow>& blends();
std::string title(ostrel::BackgroundBlend blend);

// Colours within 0.03, summed over red, green and blue, count as the same.
bool close(const ostrel::Rgb& a, const ostrel::Rgb& b);

}  // namespace SceneTables

}  // namespace nimbalo
