#include "engine/keyfont/StrokeFont.h"

#include <cmath>
#include <numbers>
#include <unordered_map>

#include "engine/keyfont/Utf8.h"

namespace engine::keyfont {

namespace {

using Line = std::vector<Point>;
using Strokes = std::vector<Line>;

constexpr float kPi = std::numbers::pi_v<float>;

// n straight pieces from angle a0 to a1 (degrees, counter-clockwise when a1 > a0).
Line arc(float cx, float cy, float r, float a0, float a1, int n) {
    Line line;
    for (int i = 0; i <= n; ++i) {
        const float a = (a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(n)) * kPi / 180.0f;
        line.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return line;
}

// A closed circle of n pieces starting at angle 0.
Line circle(float cx, float cy, float r, int n) {
    Line line = arc(cx, cy, r, 0.0f, 360.0f, n);
    line.back() = line.front();
    return line;
}

Line rect(float x0, float y0, float x1, float y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}}; }

// Eight rays about (cx, cy) from radius r0 to r1.
Strokes rays(float cx, float cy, float r0, float r1) {
    Strokes s;
    for (int k = 0; k < 8; ++k) {
        const float a = static_cast<float>(k) * kPi / 4.0f;
        s.push_back({{cx + r0 * std::cos(a), cy + r0 * std::sin(a)}, {cx + r1 * std::cos(a), cy + r1 * std::sin(a)}});
    }
    return s;
}

Strokes join(Strokes a, const Strokes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Mirrors a glyph left to right within its advance.
Strokes mirror(const Strokes& s, float advance) {
    Strokes out = s;
    for (Line& l : out)
        for (Point& p : l) p[0] = advance - p[0];
    return out;
}

// The digit zero and the capital O.
const Line kRoundBox = {{1, 0}, {0, 1}, {0, 5}, {1, 6}, {3, 6}, {4, 5}, {4, 1}, {3, 0}, {1, 0}};
// The bowl of a, d, g and q, open on the right at x = 3.
const Line kBowlLeft = {{3, 3}, {2, 4}, {1, 4}, {0, 3}, {0, 1}, {1, 0}, {2, 0}, {3, 1}};
// The bowl of b and p, open on the left at x = 0.
const Line kBowlRight = {{0, 3}, {1, 4}, {2, 4}, {3, 3}, {3, 1}, {2, 0}, {1, 0}, {0, 1}};
const Line kArch = {{0, 3}, {1, 4}, {2, 4}, {3, 3}, {3, 0}};  // n, h, m-like shoulders
const Line kSpeaker = {{0.2f, 2.4f}, {0.2f, 3.6f}, {0.9f, 3.6f}, {1.9f, 4.6f}, {1.9f, 1.4f}, {0.9f, 2.4f}, {0.2f, 2.4f}};

Strokes letters_upper(char c) {
    switch (c) {
    case 'A': return {{{0, 0}, {2, 6}, {4, 0}}, {{1, 3}, {3, 3}}};
    case 'B': return {{{0, 3}, {3, 3}, {4, 4}, {4, 5}, {3, 6}, {0, 6}, {0, 0}, {3, 0}, {4, 1}, {4, 2}, {3, 3}}};
    case 'C': return {{{4, 5}, {3, 6}, {1, 6}, {0, 5}, {0, 1}, {1, 0}, {3, 0}, {4, 1}}};
    case 'D': return {{{0, 0}, {0, 6}, {2.5f, 6}, {4, 4.5f}, {4, 1.5f}, {2.5f, 0}, {0, 0}}};
    case 'E': return {{{4, 6}, {0, 6}, {0, 0}, {4, 0}}, {{0, 3}, {3, 3}}};
    case 'F': return {{{4, 6}, {0, 6}, {0, 0}}, {{0, 3}, {3, 3}}};
    case 'G': return {{{4, 5}, {3, 6}, {1, 6}, {0, 5}, {0, 1}, {1, 0}, {3, 0}, {4, 1}, {4, 3}, {2, 3}}};
    case 'H': return {{{0, 0}, {0, 6}}, {{4, 0}, {4, 6}}, {{0, 3}, {4, 3}}};
    case 'I': return {{{1, 6}, {3, 6}}, {{2, 6}, {2, 0}}, {{1, 0}, {3, 0}}};
    case 'J': return {{{4, 6}, {4, 1}, {3, 0}, {1, 0}, {0, 1}}};
    case 'K': return {{{0, 0}, {0, 6}}, {{4, 6}, {0, 2}}, {{1.2f, 3.2f}, {4, 0}}};
    case 'L': return {{{0, 6}, {0, 0}, {4, 0}}};
    case 'M': return {{{0, 0}, {0, 6}, {2, 3}, {4, 6}, {4, 0}}};
    case 'N': return {{{0, 0}, {0, 6}, {4, 0}, {4, 6}}};
    case 'O': return {kRoundBox};
    case 'P': return {{{0, 0}, {0, 6}, {3, 6}, {4, 5}, {4, 4}, {3, 3}, {0, 3}}};
    case 'Q': return {kRoundBox, {{2.5f, 1.5f}, {4, -0.5f}}};
    case 'R': return {{{0, 0}, {0, 6}, {3, 6}, {4, 5}, {4, 4}, {3, 3}, {0, 3}}, {{2, 3}, {4, 0}}};
    case 'S':
        return {{{4, 5}, {3, 6}, {1, 6}, {0, 5}, {0, 4}, {1, 3}, {3, 3}, {4, 2}, {4, 1}, {3, 0}, {1, 0}, {0, 1}}};
    case 'T': return {{{0, 6}, {4, 6}}, {{2, 6}, {2, 0}}};
    case 'U': return {{{0, 6}, {0, 1}, {1, 0}, {3, 0}, {4, 1}, {4, 6}}};
    case 'V': return {{{0, 6}, {2, 0}, {4, 6}}};
    case 'W': return {{{0, 6}, {1, 0}, {2, 4}, {3, 0}, {4, 6}}};
    case 'X': return {{{0, 0}, {4, 6}}, {{0, 6}, {4, 0}}};
    case 'Y': return {{{0, 6}, {2, 3}, {4, 6}}, {{2, 3}, {2, 0}}};
    case 'Z': return {{{0, 6}, {4, 6}, {0, 0}, {4, 0}}};
    default: return {};
    }
}

Strokes digits(char c) {
    switch (c) {
    case '0': return {kRoundBox};
    case '1': return {{{1, 5}, {2, 6}, {2, 0}}, {{1, 0}, {3, 0}}};
    case '2': return {{{0, 5}, {1, 6}, {3, 6}, {4, 5}, {4, 4}, {0, 0}, {4, 0}}};
    case '3':
        return {{{0, 5}, {1, 6}, {3, 6}, {4, 5}, {4, 4}, {3, 3}, {1.5f, 3}},
                {{3, 3}, {4, 2}, {4, 1}, {3, 0}, {1, 0}, {0, 1}}};
    case '4': return {{{3, 0}, {3, 6}, {0, 2}, {4, 2}}};
    case '5': return {{{4, 6}, {0, 6}, {0, 3.5f}, {3, 3.5f}, {4, 2.5f}, {4, 1}, {3, 0}, {1, 0}, {0, 1}}};
    case '6':
        return {{{4, 5}, {3, 6}, {1, 6}, {0, 5}, {0, 1}, {1, 0}, {3, 0}, {4, 1}, {4, 2.5f}, {3, 3.5f}, {1, 3.5f}, {0, 2.5f}}};
    case '7': return {{{0, 6}, {4, 6}, {1.5f, 0}}};
    case '8':
        return {{{1, 3}, {0, 4}, {0, 5}, {1, 6}, {3, 6}, {4, 5}, {4, 4}, {3, 3}, {1, 3},
                 {0, 2}, {0, 1}, {1, 0}, {3, 0}, {4, 1}, {4, 2}, {3, 3}}};
    case '9':
        return {{{0, 1}, {1, 0}, {3, 0}, {4, 1}, {4, 5}, {3, 6}, {1, 6}, {0, 5}, {0, 3.5f}, {1, 2.5f}, {3, 2.5f}, {4, 3.5f}}};
    default: return {};
    }
}

Strokes letters_lower(char c) {
    switch (c) {
    case 'a': return {{{3, 4}, {3, 0}}, kBowlLeft};
    case 'b': return {{{0, 6}, {0, 0}}, kBowlRight};
    case 'c': return {kBowlLeft};
    case 'd': return {{{3, 6}, {3, 0}}, kBowlLeft};
    case 'e': return {{{0, 2}, {3, 2}, {3, 3}, {2, 4}, {1, 4}, {0, 3}, {0, 1}, {1, 0}, {2.5f, 0}}};
    case 'f': return {{{2.5f, 5.5f}, {2, 6}, {1.5f, 6}, {0.8f, 5.3f}, {0.8f, 0}}, {{0, 4}, {2, 4}}};
    case 'g': return {{{3, 4}, {3, -1}, {2, -2}, {1, -2}, {0, -1.3f}}, kBowlLeft};
    case 'h': return {{{0, 6}, {0, 0}}, kArch};
    case 'i': return {{{0.5f, 4}, {0.5f, 0}}, {{0.5f, 5.5f}, {0.5f, 5.7f}}};
    case 'j': return {{{1.2f, 4}, {1.2f, -1.3f}, {0.5f, -2}, {0, -2}}, {{1.2f, 5.5f}, {1.2f, 5.7f}}};
    case 'k': return {{{0, 6}, {0, 0}}, {{3, 4}, {0, 1.5f}}, {{1.2f, 2.5f}, {3, 0}}};
    case 'l': return {{{0.5f, 6}, {0.5f, 0}}};
    case 'm':
        return {{{0, 4}, {0, 0}}, {{0, 3}, {0.5f, 4}, {1, 4}, {1.5f, 3}, {1.5f, 0}},
                {{1.5f, 3}, {2, 4}, {2.5f, 4}, {3, 3}, {3, 0}}};
    case 'n': return {{{0, 4}, {0, 0}}, kArch};
    case 'o': return {{{1, 0}, {0, 1}, {0, 3}, {1, 4}, {2, 4}, {3, 3}, {3, 1}, {2, 0}, {1, 0}}};
    case 'p': return {{{0, 4}, {0, -2}}, kBowlRight};
    case 'q': return {{{3, 4}, {3, -2}}, kBowlLeft};
    case 'r': return {{{0, 4}, {0, 0}}, {{0, 2.5f}, {1.2f, 4}, {2.4f, 4}}};
    case 's':
        return {{{3, 3.5f}, {2.5f, 4}, {0.5f, 4}, {0, 3.5f}, {0, 2.5f}, {0.5f, 2}, {2.5f, 2}, {3, 1.5f},
                 {3, 0.5f}, {2.5f, 0}, {0.5f, 0}, {0, 0.5f}}};
    case 't': return {{{1, 5.5f}, {1, 0.8f}, {1.8f, 0}, {2.5f, 0}}, {{0, 4}, {2.3f, 4}}};
    case 'u': return {{{0, 4}, {0, 1}, {1, 0}, {2, 0}, {3, 1}}, {{3, 4}, {3, 0}}};
    case 'v': return {{{0, 4}, {1.5f, 0}, {3, 4}}};
    case 'w': return {{{0, 4}, {0.75f, 0}, {1.5f, 3}, {2.25f, 0}, {3, 4}}};
    case 'x': return {{{0, 4}, {3, 0}}, {{0, 0}, {3, 4}}};
    case 'y': return {{{0, 4}, {1.5f, 0}}, {{3, 4}, {0.75f, -2}, {0, -2}}};
    case 'z': return {{{0, 4}, {3, 4}, {0, 0}, {3, 0}}};
    default: return {};
    }
}

Strokes punctuation(char c) {
    const Line brace = {{2, 6.6f}, {1.3f, 6.6f}, {0.9f, 6.2f}, {0.9f, 3.6f}, {0.3f, 3},
                        {0.9f, 2.4f}, {0.9f, -0.2f}, {1.3f, -0.6f}, {2, -0.6f}};
    const Line paren = {{1.2f, 6.6f}, {0.3f, 5.2f}, {0, 3}, {0.3f, 0.8f}, {1.2f, -0.6f}};
    const Line comma = {{0.6f, 0.4f}, {0.6f, 0}, {0.1f, -1}};
    switch (c) {
    case '!': return {{{0.5f, 6}, {0.5f, 1.8f}}, {{0.5f, 0.2f}, {0.5f, 0}}};
    case '\'': return {{{0.5f, 6}, {0.5f, 4.5f}}};
    case ',': return {comma};
    case '.': return {{{0.5f, 0.2f}, {0.5f, 0}}};
    case ':': return {{{0.5f, 3.2f}, {0.5f, 3}}, {{0.5f, 0.2f}, {0.5f, 0}}};
    case ';': return {{{0.5f, 3.2f}, {0.5f, 3}}, comma};
    case '`': return {{{0.2f, 6}, {0.8f, 5}}};
    case '|': return {{{0.5f, 6.6f}, {0.5f, -0.6f}}};
    case '"': return {{{0.2f, 6}, {0.2f, 4.5f}}, {{1, 6}, {1, 4.5f}}};
    case '(': return {paren};
    case ')': return mirror({paren}, 1.2f);
    case '[': return {{{1.4f, 6.6f}, {0.2f, 6.6f}, {0.2f, -0.6f}, {1.4f, -0.6f}}};
    case ']': return {{{0.2f, 6.6f}, {1.4f, 6.6f}, {1.4f, -0.6f}, {0.2f, -0.6f}}};
    case '{': return {brace};
    case '}': return mirror({brace}, 2.0f);
    case '^': return {{{0, 4}, {1.2f, 6}, {2.4f, 4}}};
    case '-': return {{{0.2f, 3}, {2.3f, 3}}};
    case '~': return {{{0, 2.6f}, {0.6f, 3.3f}, {1.2f, 3.1f}, {1.3f, 2.9f}, {1.9f, 2.7f}, {2.5f, 3.4f}}};
    case '*': return {{{1.5f, 5.5f}, {1.5f, 2.5f}}, {{0.2f, 4.75f}, {2.8f, 3.25f}}, {{0.2f, 3.25f}, {2.8f, 4.75f}}};
    case '+': return {{{1.5f, 4.5f}, {1.5f, 1.5f}}, {{0, 3}, {3, 3}}};
    case '/': return {{{0, -0.6f}, {3, 6.6f}}};
    case '\\': return {{{0, 6.6f}, {3, -0.6f}}};
    case '<': return {{{3, 5}, {0, 3}, {3, 1}}};
    case '=': return {{{0, 4}, {3, 4}}, {{0, 2}, {3, 2}}};
    case '>': return {{{0, 5}, {3, 3}, {0, 1}}};
    case '?':
        return {{{0, 5}, {1, 6}, {2.4f, 6}, {3.4f, 5}, {3.4f, 4}, {1.7f, 2.8f}, {1.7f, 1.8f}}, {{1.7f, 0.2f}, {1.7f, 0}}};
    case '_': return {{{0, -1}, {3.5f, -1}}};
    case '#': return {{{1.3f, 6}, {0.7f, 0}}, {{3.3f, 6}, {2.7f, 0}}, {{0, 4}, {4, 4}}, {{0, 2}, {4, 2}}};
    case '$':
        return {{{4, 4.5f}, {3, 5.5f}, {1, 5.5f}, {0, 4.5f}, {0, 4}, {1, 3}, {3, 3}, {4, 2}, {4, 1.5f},
                 {3, 0.5f}, {1, 0.5f}, {0, 1.5f}},
                {{2, 6.5f}, {2, -0.5f}}};
    case '%': return {{{0, 0}, {4, 6}}, circle(0.9f, 5, 0.8f, 8), circle(3.1f, 1, 0.8f, 8)};
    case '&':
        return {{{4, 0}, {1, 4.5f}, {1, 5.3f}, {1.7f, 6}, {2.3f, 6}, {3, 5.3f}, {3, 4.5f}, {0, 2}, {0, 1},
                 {1, 0}, {2.5f, 0}, {4, 2}}};
    case '@':
        return {{{2.8f, 4}, {2.8f, 2.2f}, {3.4f, 2}, {4, 2.8f}, {4, 4.5f}, {3, 6}, {1, 6}, {0, 5}, {0, 1}, {1, 0}, {3.5f, 0}},
                {{2.8f, 3.4f}, {2.2f, 4}, {1.6f, 4}, {1.2f, 3.4f}, {1.2f, 2.6f}, {1.6f, 2.2f}, {2.2f, 2.2f}, {2.8f, 2.8f}}};
    default: return {};
    }
}

// The crescent: the outer arc and, back to its ends, a flatter inner arc.
Line crescent() {
    const float cx = 2.0f, cy = 3.0f, r = 1.7f;
    Line line = arc(cx, cy, r, 60.0f, 300.0f, 12);
    const Point top = line.front(), bottom = line.back();
    const float ix = 3.4f;  // inner circle centre, right of the outer one
    const float ir = std::hypot(top[0] - ix, top[1] - cy);
    const float a0 = std::atan2(bottom[1] - cy, bottom[0] - ix) * 180.0f / kPi + 360.0f;
    const float a1 = std::atan2(top[1] - cy, top[0] - ix) * 180.0f / kPi;
    Line inner = arc(ix, cy, ir, a0, a1, 8);  // clockwise through the left
    inner.front() = bottom;
    inner.back() = top;
    line.insert(line.end(), inner.begin() + 1, inner.end());
    return line;
}

Strokes symbol(char32_t c) {
    switch (c) {
    case U'\u25B2': return {{{1.5f, 4}, {0, 1.5f}, {3, 1.5f}, {1.5f, 4}}};
    case U'\u25BC': return {{{1.5f, 1.5f}, {0, 4}, {3, 4}, {1.5f, 1.5f}}};
    case U'\u25B6': return {{{0, 4.25f}, {2.5f, 2.75f}, {0, 1.25f}, {0, 4.25f}}};
    case U'\u25C0': return {{{2.5f, 4.25f}, {0, 2.75f}, {2.5f, 1.25f}, {2.5f, 4.25f}}};
    case U'\u25CB': return {circle(2, 4, 2, 10)};
    // Function-key icons.
    case U'\uE001': return join({circle(2, 3, 0.8f, 12)}, rays(2, 3, 1.3f, 1.8f));  // dimmer
    case U'\uE002': return join({circle(2, 3, 1.0f, 12)}, rays(2, 3, 1.5f, 2.0f));  // brighter
    case U'\uE003': return {rect(0.3f, 3.4f, 1.8f, 5), rect(2.2f, 3.4f, 3.7f, 5), rect(0.3f, 1, 3.7f, 3)};
    case U'\uE004': return {circle(1.7f, 3.7f, 1.4f, 12), {{2.7f, 2.7f}, {3.8f, 1.6f}}};  // search
    case U'\uE005':  // dictation
        return {{{1.4f, 3.2f}, {1.4f, 5}, {2, 5.6f}, {2.6f, 5}, {2.6f, 3.2f}, {2, 2.6f}, {1.4f, 3.2f}},
                {{0.8f, 3.6f}, {0.8f, 3}, {1.4f, 2.2f}, {2.6f, 2.2f}, {3.2f, 3}, {3.2f, 3.6f}},
                {{2, 2.2f}, {2, 1.2f}},
                {{1.2f, 1.2f}, {2.8f, 1.2f}}};
    case U'\uE006': return {crescent()};  // do not disturb
    case U'\uE007': return {{{2, 4.2f}, {0.2f, 3}, {2, 1.8f}, {2, 4.2f}}, {{3.8f, 4.2f}, {2, 3}, {3.8f, 1.8f}, {3.8f, 4.2f}}};
    case U'\uE008': return {{{0.2f, 4.2f}, {1.8f, 3}, {0.2f, 1.8f}, {0.2f, 4.2f}}, {{2.6f, 4.2f}, {2.6f, 1.8f}}, {{3.4f, 4.2f}, {3.4f, 1.8f}}};
    case U'\uE009': return {{{0.2f, 4.2f}, {2, 3}, {0.2f, 1.8f}, {0.2f, 4.2f}}, {{2, 4.2f}, {3.8f, 3}, {2, 1.8f}, {2, 4.2f}}};
    case U'\uE00A': return {kSpeaker, {{2.6f, 3.7f}, {3.8f, 2.3f}}, {{2.6f, 2.3f}, {3.8f, 3.7f}}};  // mute
    case U'\uE00B': return {kSpeaker, arc(1.9f, 3, 0.9f, -50, 50, 6)};
    case U'\uE00C': return {kSpeaker, arc(1.9f, 3, 0.9f, -50, 50, 6), arc(1.9f, 3, 1.7f, -50, 50, 8)};
    case U'\uE00D': {  // globe
        Line meridian;
        for (int i = 0; i <= 16; ++i) {
            const float a = static_cast<float>(i) * 2.0f * kPi / 16.0f;
            meridian.push_back({2.0f + 0.9f * std::cos(a), 3.0f + 2.0f * std::sin(a)});
        }
        meridian.back() = meridian.front();
        return {circle(2, 3, 2, 16), {{0, 3}, {4, 3}}, {{2, 5}, {2, 1}}, meridian};
    }
    // The caps lock light: a dot, drawn as a stroke of no length.
    case U'\uE00E': return {{{0.5f, 5.3f}, {0.5f, 5.3f}}};
    default: return {};
    }
}

float advance_of(char32_t c) {
    if (c >= U'0' && c <= U'9') return 4.0f;
    if (c >= U'A' && c <= U'Z') return 4.0f;
    switch (c) {
    case U'!': case U'\'': case U',': case U'.': case U':': case U';': case U'`': case U'i': case U'l':
    case U'|': case U'\uE00E':
        return 1.0f;
    case U'"': case U'(': case U')': return 1.2f;
    case U'j': return 1.5f;
    case U'[': case U']': return 1.6f;
    case U'{': case U'}': return 2.0f;
    case U' ': return 2.2f;
    case U'^': case U'r': return 2.4f;
    case U'-': case U'~': case U'f': case U't': case U'\u25B6': case U'\u25C0': return 2.5f;
    case U'\uE00B': return 3.2f;
    case U'?': return 3.4f;
    case U'_': return 3.5f;
    case U'\uE008': return 3.6f;
    case U'#': case U'$': case U'%': case U'&': case U'@': case U'\u25CB': case U'\uE001': case U'\uE002':
    case U'\uE003': case U'\uE004': case U'\uE005': case U'\uE006': case U'\uE007': case U'\uE009':
    case U'\uE00A': case U'\uE00C': case U'\uE00D':
        return 4.0f;
    default: return 3.0f;  // the other lower-case letters, * + / < = > \ and the triangles up and down
    }
}

std::unordered_map<char32_t, StrokeGlyph> build_table() {
    std::unordered_map<char32_t, StrokeGlyph> table;
    for (char32_t c = 0x20; c <= 0x7E; ++c) {
        const char a = static_cast<char>(c);
        Strokes s;
        if (a >= 'A' && a <= 'Z') s = letters_upper(a);
        else if (a >= 'a' && a <= 'z') s = letters_lower(a);
        else if (a >= '0' && a <= '9') s = digits(a);
        else s = punctuation(a);
        table[c] = StrokeGlyph{advance_of(c), std::move(s)};
    }
    for (char32_t c : {U'\u25B2', U'\u25B6', U'\u25BC', U'\u25C0', U'\u25CB'})
        table[c] = StrokeGlyph{advance_of(c), symbol(c)};
    for (char32_t c = 0xE001; c <= 0xE00E; ++c) table[c] = StrokeGlyph{advance_of(c), symbol(c)};
    return table;
}

}  // namespace

const StrokeGlyph* stroke_glyph(char32_t c) {
    static const std::unordered_map<char32_t, StrokeGlyph> table = build_table();
    auto it = table.find(c);
    return it == table.end() ? nullptr : &it->second;
}

Lines line(std::string_view text) {
    Lines out;
    float end = 0.0f;
    bool first = true;
    for (char32_t c : decode_utf8(text)) {
        const float pen = first ? 0.0f : end + kStrokeSpacing;
        first = false;
        const StrokeGlyph* glyph = stroke_glyph(c);
        if (glyph) {
            for (const Line& stroke : glyph->strokes) {
                Line moved = stroke;
                for (Point& p : moved) p[0] += pen;
                out.polylines.push_back(std::move(moved));
            }
        }
        end = pen + (glyph ? glyph->advance : 0.0f);
    }
    out.width = end;
    return out;
}

}  // namespace engine::keyfont
