#include "engine/overlay/OverlayAnim.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/motion/Spring.h"
#include "engine/util/Num.h"

namespace engine::overlay {
namespace {

// Quantities one animation step works with.
struct Step {
    double p;      // progress 0..1
    float pf;      // progress, 32-bit
    float q;       // ease-out cubic of p
    float u;       // 1 - q
    float v;       // +1 entering, -1 leaving
    double e;      // elapsed seconds (springs)
    uint32_t k;    // group index
    float o;       // offset from the picture's centre, frame heights

    float spring(double f, double zeta) const {
        return static_cast<float>(motion::spring_hz(f, zeta, e));
    }
    float ramp(float rate) const { return std::fmin(rate * pf, 1.0f); }
};

void fade(LayerState& s, const Step& a) { s.opacity *= a.q; }

void rise(LayerState& s, const Step& a) {
    s.opacity *= a.q;
    s.shift_y += 0.035f * a.u * a.v;
}

void descend(LayerState& s, const Step& a) {
    s.opacity *= a.q;
    s.shift_y -= 0.035f * a.u * a.v;
}

void pop(LayerState& s, const Step& a, bool entering) {
    if (entering) {
        s.scale *= 0.6f + 0.4f * a.spring(2.4, 0.5);
        s.opacity *= a.ramp(3.0f);
    } else {
        s.scale *= 0.85f + 0.15f * a.q;
        s.opacity *= a.q;
    }
}

void slide(LayerState& s, const Step& a) {
    s.opacity *= a.q;
    s.shift_x -= 0.08f * a.u * a.v;
}

void focus(LayerState& s, const Step& a) {
    s.opacity *= a.q;
    s.blur += 14.0f * a.u;
    s.scale *= 1.0f + 0.04f * a.u;
}

// Animations that spring in and fall away differently on the way out.
void springy(LayerState& s, uint8_t an, const Step& a, bool entering) {
    switch (an) {
        case anim::Wave:
            if (entering) {
                s.shift_y += 0.045f * (1.0f - a.spring(2.2, 0.45));
                s.opacity *= a.ramp(4.0f);
            } else {
                s.opacity *= a.q;
                s.shift_y -= 0.03f * a.u;
            }
            break;
        case anim::Bounce:
            if (entering) {
                s.shift_y -= 0.12f * (1.0f - a.spring(1.8, 0.32));
                s.opacity *= a.ramp(4.0f);
            } else {
                s.opacity *= a.q;
                s.shift_y += 0.04f * a.u;
            }
            break;
        case anim::Punch:
            if (entering) {
                s.scale *= 1.0f + 0.9f * (1.0f - a.spring(3.2, 0.42));
                s.opacity *= a.ramp(5.0f);
            } else {
                s.scale *= 1.0f + 0.3f * a.u;
                s.opacity *= a.q;
            }
            break;
        case anim::Rain:
            if (entering) {
                s.shift_y -= 0.2f * (1.0f - a.spring(2.0, 0.55));
                s.opacity *= a.ramp(3.0f);
            } else {
                s.opacity *= a.q;
                s.shift_y += 0.1f * a.u;
            }
            break;
        default: break;
    }
}

// Animations of letters that take their direction from the piece hash.
void hashed(LayerState& s, uint8_t an, const Step& a) {
    s.opacity *= a.q;
    const float h = piece_hash(a.k);
    if (an == anim::Shuffle) {
        s.shift_x += 0.5f * a.u * (h - 0.5f);
        return;
    }
    const float angle = 2.0f * std::numbers::pi_v<float> * h;
    s.shift_x += 0.25f * a.u * std::cos(angle);
    s.shift_y += 0.25f * a.u * std::sin(angle);
    s.turn += 2.0f * a.u * (piece_hash(a.k + 97u) - 0.5f);
}

void layer_moves(LayerState& s, uint8_t an, const Step& a, bool entering) {
    const float u = a.u, v = a.v;
    switch (an) {
        case anim::Zoom: s.opacity *= a.q; s.scale *= 1.0f + 0.25f * u; break;
        case anim::Settle: s.opacity *= a.q; s.scale *= 1.0f - 0.15f * u; break;
        case anim::Squeeze: s.opacity *= a.q; s.stretch_x *= 1.0f + 0.6f * u; break;
        case anim::Drift: s.opacity *= a.q; s.shift_x -= 0.05f * (1.0f - a.pf) * v; break;
        case anim::Swing:
            s.opacity *= a.q;
            s.turn += 0.18f * u * v;
            s.shift_y += 0.015f * u * v;
            break;
        case anim::Streak:
            s.opacity *= a.ramp(2.5f);
            s.shift_x -= 0.18f * u * v;
            s.blur += 24.0f * u;
            s.stretch_x *= 1.0f + 0.3f * u;
            break;
        case anim::Reveal:
            if (entering)
                s.reveal = std::fmin(s.reveal, 1.08f * a.q);
            else
                s.opacity *= a.q;
            break;
        case anim::SlideRight: s.opacity *= a.q; s.shift_x += 0.08f * u * v; break;
        case anim::Pulse:
        case anim::Wobble: s.opacity *= a.q; break;
        case anim::Orbit:
            s.opacity *= a.q;
            s.shift_x -= 0.12f * v * std::sin(1.6f * u);
            s.shift_y += 0.08f * (1.0f - std::cos(1.6f * u));
            s.scale *= 1.0f - 0.35f * u;
            s.turn -= 0.35f * u * v;
            break;
        case anim::Swoop:
            s.opacity *= a.ramp(2.5f);
            s.shift_x += 0.3f * u * v;
            s.shift_y += 0.18f * u * u;
            s.scale *= 1.0f + 0.2f * u;
            s.turn += 0.3f * u * v;
            break;
        default: springy(s, an, a, entering); break;
    }
}

void letter_moves(LayerState& s, uint8_t an, const Step& a, bool entering) {
    const float u = a.u, v = a.v;
    switch (an) {
        case anim::Typewriter:
            if (entering ? a.p <= 0.0 : a.p <= 0.02) s.opacity = 0.0f;
            break;
        case anim::Ascend: s.opacity *= a.q; s.shift_y += 0.05f * u * v; break;
        case anim::Tracking: s.opacity *= a.q; s.shift_x -= 0.85f * u * a.o; break;
        case anim::Gather: s.opacity *= a.q; s.shift_x += 1.2f * u * a.o; break;
        case anim::Flip:
            s.opacity *= a.ramp(3.0f);
            s.stretch_y *= std::fmax(std::sin(a.q * std::numbers::pi_v<float> / 2.0f), 0.02f);
            s.shift_y -= 0.01f * u * v;
            break;
        case anim::Tumble:
            s.opacity *= a.q;
            s.turn += 1.4f * u * v;
            s.shift_y -= 0.05f * u * v;
            break;
        case anim::Twirl:
            s.opacity *= a.q;
            s.turn -= 3.0f * u * v;
            s.scale *= 0.2f + 0.8f * a.q;
            break;
        case anim::Shuffle:
        case anim::Scatter: hashed(s, an, a); break;
        case anim::Weave: s.opacity *= a.q; s.shift_x += (a.k % 2 == 0 ? -0.1f : 0.1f) * u; break;
        default: springy(s, an, a, entering); break;
    }
}

}  // namespace

float piece_hash(uint32_t n) {
    uint32_t a = n * 0x9E3779B9u;
    a ^= 0x85EBCA6Bu;
    a ^= a >> 15;
    a *= 0x2C1B3C6Du;
    a ^= a >> 12;
    return static_cast<float>(a & 0xFFFFu) / 65535.0f;
}

PieceKind piece_kind(uint8_t a) {
    if (a >= 21 && a <= 33) return PieceKind::Letter;
    if (a == anim::Words || a == anim::PopWords) return PieceKind::Word;
    if (a >= 36 && a <= 40) return PieceKind::Line;
    return PieceKind::None;
}

double base_stagger(uint8_t a) {
    switch (a) {
        case anim::Typewriter: return 0.045;
        case anim::Rain: return 0.05;
        case anim::Tracking:
        case anim::Gather:
        case anim::Shuffle:
        case anim::Scatter: return 0.0;
        case anim::Words:
        case anim::PopWords: return 0.08;
        default: break;
    }
    if (piece_kind(a) == PieceKind::Letter) return 0.03;
    if (piece_kind(a) == PieceKind::Line) return 0.14;
    return 0.0;
}

uint32_t group_index(const Piece& p, uint8_t a) {
    switch (piece_kind(a)) {
        case PieceKind::Letter: return p.letter;
        case PieceKind::Word: return p.word;
        case PieceKind::Line: return p.line;
        case PieceKind::None: break;
    }
    return 0;
}

uint8_t anim_from_text_anim(uint32_t i) {
    if (i <= 13) return static_cast<uint8_t>(i);
    if (i <= 20) return static_cast<uint8_t>(i + 7);   // letters
    if (i <= 27) return static_cast<uint8_t>(i + 13);  // words and lines
    if (i <= 32) return static_cast<uint8_t>(i - 14);  // slideRight .. wobble
    if (i <= 38) return static_cast<uint8_t>(i - 5);   // flip .. rain
    if (i == 39) return anim::Orbit;
    if (i == 40) return anim::Swoop;
    return anim::None;
}

void apply(LayerState& state, uint8_t an, bool entering, uint32_t index, double progress,
           double elapsed, float offset) {
    const double p = num::clamp(progress, 0.0, 1.0);
    const double w = 1.0 - p;
    Step a{};
    a.p = p;
    a.pf = static_cast<float>(p);
    a.q = static_cast<float>(1.0 - w * w * w);
    a.u = 1.0f - a.q;
    a.v = entering ? 1.0f : -1.0f;
    a.e = elapsed;
    a.k = index;
    a.o = offset;
    switch (an) {
        case anim::None: break;
        case anim::Fade:
        case anim::Cascade:
        case anim::FadeLines: fade(state, a); break;
        case anim::Rise:
        case anim::Words:
        case anim::Stack: rise(state, a); break;
        case anim::Descend:
        case anim::DropLines: descend(state, a); break;
        case anim::Pop:
        case anim::PopWords: pop(state, a, entering); break;
        case anim::Slide:
        case anim::SlideLines: slide(state, a); break;
        case anim::Focus:
        case anim::Dissolve: focus(state, a); break;
        default:
            if (is_layer_anim(an))
                layer_moves(state, an, a, entering);
            else if (is_piece_anim(an))
                letter_moves(state, an, a, entering);
            break;
    }
}

std::vector<Piece> pieces_of(const OverlayLayer& layer) {
    if (layer.pieces.empty()) return {Piece{}};
    return layer.pieces;
}

}  // namespace engine::overlay
