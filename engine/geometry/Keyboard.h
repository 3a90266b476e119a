#pragma once
// The laptop's keyboard: six rows of key caps standing in the base's well,
// with their lettering, homing bumps, the round sensor key and the arrows.
#include <string>
#include <vector>

#include "engine/geometry/KeyLettering.h"
#include "engine/geometry/RoundedShell.h"

namespace engine::laptop {

// Laptop lengths: the lid's half height is 106 mm.
constexpr float mm(float n) { return n / 106.0f; }

// The base of an open laptop: across x, forward f (from the hinge towards
// the front edge) and up u (out of the deck's top face), from the hinge line.
struct BaseFrame {
    Vec3 hinge;
    Vec3 f{0, 0, 1};
    Vec3 u{0, 1, 0};

    // The point `d` in front of the hinge and `h` above the deck's top plane.
    Vec3 at(float x, float d, float h) const { return Vec3{x, hinge.y, hinge.z} + f * d + u * h; }
    // Lying flat there: local x across, local y back towards the hinge, local z up.
    Affine flat(float x, float d, float h) const { return {{1, 0, 0}, -f, u, at(x, d, h)}; }
};

// What is printed on a key.
struct KeyLegend {
    enum class Kind { Blank, Letter, Pair, Word, WordRight, Sensor, Function, Modifier, ModifierRight, CapsLock, Fn,
                      Arrows };
    Kind kind = Kind::Blank;
    // Letter: the character. Pair: upper, lower. Word, WordRight: the text.
    // Function: icon, label. Modifier, ModifierRight: symbol, word.
    std::string first;
    std::string second;
    friend bool operator==(const KeyLegend&, const KeyLegend&) = default;
};

struct KeySpec {
    float width = 1;  // in key units
    KeyLegend legend;
    friend bool operator==(const KeySpec&, const KeySpec&) = default;
};

// The six rows, from the hinge towards the front, each left to right.
const std::vector<std::vector<KeySpec>>& key_table();

namespace keys {
inline constexpr Surface KEY{3, {0.007f, 0.007f, 0.008f}, {0, 0.46f}};
inline constexpr Surface LEGEND{3, {0.97f, 0.97f, 0.98f}, {0, 0.65f}};
inline constexpr Surface BUMP{3, {0.1f, 0.1f, 0.105f}, {0, 0.5f}};
inline constexpr Surface SENSOR_DISC{3, {0.0075f, 0.0075f, 0.0085f}, {0, 0.36f}};
inline constexpr Surface SENSOR_RING{3, {0.03f, 0.03f, 0.032f}, {0, 0.4f}};
inline constexpr float FIRST_ROW = mm(16.5f);  // the first row's distance from the hinge
inline constexpr float LEGEND_HEIGHT = -0.0013867924f;
}  // namespace keys

// Lays keys into a mesh in a base frame, with the key unit `unit` (K).
class Keyboard {
public:
    Keyboard(mesh::Mesh& mesh, const BaseFrame& frame, float unit, Lettering& lettering);

    // All six rows of the key table.
    void build();
    // One key cap with its legend, centred `x` across and `distance` from the hinge.
    void key(float x, float distance, float width, float depth, const KeyLegend& legend);

private:
    void arrows(float x0, float row);
    void legend(const KeyLegend& legend, const Affine& frame, float hw, float hh);
    // The size that fits a word between the key's margins, at most 0.15 K.
    float fitted(const std::string& word, float hw);

    mesh::Mesh& mesh_;
    BaseFrame frame_;
    float k_;
    Lettering& lettering_;
};

}  // namespace engine::laptop
