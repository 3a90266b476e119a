#pragma once
// The 41 text animations in the engine's numbering: 0 none, 1..20 move the
// whole layer, 21..33 each letter, 34..35 each word, 36..40 each line.
#include <cstdint>
#include <vector>

#include "engine/overlay/LayerState.h"
#include "engine/overlay/OverlayLayer.h"

namespace engine::overlay {

namespace anim {
inline constexpr uint8_t None = 0, Fade = 1, Rise = 2, Descend = 3, Pop = 4, Slide = 5, Focus = 6,
                         Zoom = 7, Settle = 8, Squeeze = 9, Drift = 10, Swing = 11, Streak = 12,
                         Reveal = 13, SlideRight = 14, Bounce = 15, Punch = 16, Pulse = 17,
                         Wobble = 18, Orbit = 19, Swoop = 20;
inline constexpr uint8_t Typewriter = 21, Cascade = 22, Dissolve = 23, Ascend = 24, Wave = 25,
                         Tracking = 26, Gather = 27, Flip = 28, Tumble = 29, Twirl = 30,
                         Shuffle = 31, Scatter = 32, Rain = 33;
inline constexpr uint8_t Words = 34, PopWords = 35;
inline constexpr uint8_t Stack = 36, FadeLines = 37, SlideLines = 38, DropLines = 39, Weave = 40;
inline constexpr uint8_t Count = 41;
}  // namespace anim

enum class PieceKind : uint8_t { None, Letter, Word, Line };

inline bool is_layer_anim(uint8_t a) { return a >= 1 && a <= 20; }
inline bool is_piece_anim(uint8_t a) { return a >= 21 && a <= 40; }
PieceKind piece_kind(uint8_t a);
// Base stagger of a piece animation in seconds (0 for the others).
double base_stagger(uint8_t a);
// The piece's group index for the animation's kind (0 for layer animations).
uint32_t group_index(const Piece& p, uint8_t a);

// Engine number of the interface `TextAnim` case at position `text_anim`
// (unknown positions give none).
uint8_t anim_from_text_anim(uint32_t text_anim);

// Applies one animation to `state` in place. `index` is the piece's group
// index, `offset` its horizontal distance from the picture's centre in
// frame heights (both 0 for a whole layer).
void apply(LayerState& state, uint8_t anim, bool entering, uint32_t index, double progress,
           double elapsed, float offset);

// The layer's pieces, or one piece covering the whole picture.
std::vector<Piece> pieces_of(const OverlayLayer& layer);

// The piece hash H(n) in 0..1.
float piece_hash(uint32_t n);

}  // namespace engine::overlay
