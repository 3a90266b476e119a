#pragma once
// The colours of the device gizmo's axes. The posing overlays draw the
// gizmo in them and the inspector's axis fields repeat them on their letters.
#include <optional>
#include <string_view>

namespace nimbalo {

// An opaque sRGB colour, components 0...1.
struct KitRgb {
    double red = 0, green = 0, blue = 0;
    bool operator==(const KitRgb&) const = default;
};

namespace GizmoColor {
inline constexpr KitRgb x{0.95, 0.27, 0.27};
inline constexpr KitRgb y{0.30, 0.80, 0.36};
inline constexpr KitRgb z{0.16, 0.50, 1.00};
inline constexpr KitRgb centre{0.55, 0.75, 1.00};

// The colour of an axis letter, by the exact letter ("X", "Y", "Z"); none
// for any other, which is drawn in the primary colour.
inline std::optional<KitRgb> forLetter(std::string_view letter) {
    if (letter == "X") return x;
    if (letter == "Y") return y;
    if (letter == "Z") return z;
    return std::nullopt;
}
}  // namespace GizmoColor

}  // namespace nimbalo
