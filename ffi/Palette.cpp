#include "ffi/Palette.h"

#include "engine/palette/Palette.h"

namespace ffi {

std::vector<ostrel::Rgb> auto_background_colors(std::span<const uint8_t> rgba) {
    const engine::palette::Gradient g = engine::palette::auto_gradient(rgba);
    return {{g.light.r, g.light.g, g.light.b}, {g.dark.r, g.dark.g, g.dark.b}};
}

}  // namespace ffi
