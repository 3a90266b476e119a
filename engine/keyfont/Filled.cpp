#include "engine/keyfont/Filled.h"

#include "engine/keyfont/Utf8.h"

namespace engine::keyfont {

std::optional<Filled> filled(std::string_view text) {
    const std::optional<SystemFont>& interface_font = system::font();
    return filled(text, interface_font ? &*interface_font : nullptr, fonts());
}

std::optional<Filled> filled(std::string_view text, const SystemFont* system, std::span<const Font> list) {
    if (system) {
        if (std::optional<Outline> outline = system->set(text)) return tessellate(*outline);
    }
    // Faces are parsed per call from the cached bytes, so calls on several
    // threads never share one.
    std::vector<Face> parsed = faces(list);
    if (parsed.empty()) return std::nullopt;
    // Every face is scaled to the first face's em and cap height.
    const float u0 = parsed.front().units_per_em();
    float h0 = parsed.front().os2_cap_height().value_or(0.0f);
    if (h0 < 1.0f) h0 = 0.7f * u0;

    Outline out;
    for (char32_t c : decode_utf8(text)) {
        const Face* face = nullptr;
        uint32_t g = 0;
        for (const Face& f : parsed) {
            if ((g = f.glyph(c)) != 0) {
                face = &f;
                break;
            }
        }
        if (!face) return std::nullopt;
        out.scale = (u0 / face->units_per_em()) / h0;
        face->outline(g, out);
        out.close();
        out.pen += face->advance(g) * out.scale;
    }
    return tessellate(out);
}

}  // namespace engine::keyfont
