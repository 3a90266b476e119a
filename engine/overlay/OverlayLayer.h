#pragma once
// One overlay picture (title, card part, caption, callout, leader line) as
// the engine animates it: place, time window, entering and leaving
// animation, and the letter/word/line boxes that piece animations move.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "base/SharedBytes.h"
#include "engine/overlay/LayerState.h"

namespace engine::overlay {

enum class LayerDepth : uint8_t { Front = 0, Back, Scene };

// One box of the picture, as fractions of its width and height (y down).
struct Piece {
    float x = 0.0f;
    float y = 0.0f;
    float w = 1.0f;
    float h = 1.0f;
    uint32_t letter = 0;
    uint32_t word = 0;
    uint32_t line = 0;

    bool operator==(const Piece&) const = default;
};

struct OverlayLayer {
    std::optional<uint32_t> line_to;  // drawn as a leader line to that layer
    base::SharedBytes rgba;           // premultiplied, row by row, shared by copies; let go once uploaded
    std::vector<Piece> pieces;        // may be empty: the whole picture is one piece
    double start = 0.0;               // shows while start <= t < end
    double end = 0.0;
    double dur_in = 0.0;  // 0 or less: no entering animation
    double dur_out = 0.0;
    std::optional<std::array<float, 2>> anchor;  // displayed-video point the layer follows
    uint32_t width = 0;   // pixels
    uint32_t height = 0;
    float x = 0.0f;       // centre, frame fractions (offset from the anchor when set)
    float y = 0.0f;
    float size = 0.0f;    // height in frame heights
    float rotation_deg = 0.0f;
    bool keep_in_frame = false;
    LayerDepth depth = LayerDepth::Front;
    uint8_t anim_in = 0;  // engine animation numbers (OverlayAnim.h)
    uint8_t anim_out = 0;

    // The layer's state at output time t, or nothing while it is not shown.
    std::optional<LayerState> state_at(double t) const;
    // One piece's state at t; only piece animations change it.
    LayerState piece_state(const Piece& piece, double t) const;
    // Seconds between consecutive piece groups under animation `anim`.
    double stagger(uint8_t anim) const;

    bool operator==(const OverlayLayer&) const = default;
};

}  // namespace engine::overlay
