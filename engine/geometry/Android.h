#pragma once
// The hardware of the Android phone sizes (android, pixelXl, galaxy): the
// back's glass panel, the camera bar or lens column with its flash, the
// optional brand mark, side buttons, bottom openings, earpiece slot and the
// front camera hole.
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/geometry/FrameDetails.h"
#include "engine/geometry/PhoneDims.h"
#include "engine/keyfont/Font.h"
#include "engine/keyfont/Outline.h"
#include "engine/keyfont/SystemFont.h"

namespace engine::hardware {

// What the detailed body hands over. x and y below are in units of L, z in
// device units; the builder's placement is the family frame.
struct AndroidInputs {
    float half_depth = 0;
    const mesh::PhoneDims* dims = nullptr;
    float L = 1;             // long half extent of the body
    float short_ratio = 1;   // S / L
    float corner = 0;        // corner_r / L
    Finish frame, button, back;  // palette entries 0, 1 and 3
    bool galaxy = false;
    float mm = 0;            // one millimetre in units of L
    bool logo = false;
    float side_height = 0;   // half_depth - edge_r
    float long_end = 1;      // where the straight part of the long side ends
    float short_end = 1;     // the same for the short side
};

void android_hardware(Builder& b, const AndroidInputs& in);

// The side buttons (at, half width) along the +x side, kept 0.02 from the
// end of its straight part.
std::vector<Cut> android_side_cuts(const AndroidInputs& in);

// The printed wordmark: one filled glyph per drawable character, in
// cap-height units, and the text they were drawn from.
struct Wordmark {
    std::string text;
    std::vector<keyfont::Filled> glyphs;
};

// The word drawn with the bold interface font, else the filled lettering of
// `regular` and `fonts`, else the stroke font; the variant with the Greek
// letter only when every one of its characters can be drawn.
Wordmark make_wordmark(const keyfont::SystemFont* bold, const keyfont::SystemFont* regular,
                       std::span<const keyfont::Font> fonts);

// The process's wordmark, made once from the system's fonts.
const Wordmark& wordmark();

// Lays the glyphs out centred under the back's middle, 23.8 mm wide when they
// fit, and draws the four shadow copies and the print.
void draw_wordmark(Builder& b, const Wordmark& word, float mm, const Finish& back);

}  // namespace engine::hardware
