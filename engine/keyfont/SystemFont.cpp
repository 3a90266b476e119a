#include "engine/keyfont/SystemFont.h"

#include "engine/keyfont/FontConfig.h"
#include "engine/keyfont/Utf8.h"

namespace engine::keyfont {

SystemFont::SystemFont(Face face, float cap_height)
    : lock_(std::make_unique<std::mutex>()),
      face_(std::make_unique<Face>(std::move(face))),
      cap_height_(cap_height) {}

std::optional<SystemFont> SystemFont::open(const Font& font) {
    std::optional<Face> face = font.face();
    if (!face) return std::nullopt;
    // Fonts without a usable OS/2 capital height: the top of "H".
    std::optional<float> cap = face->os2_cap_height();
    if (!cap) {
        if (uint32_t h = face->glyph(U'H')) cap = face->top(h);
    }
    if (!cap || !(*cap > 0.0f)) return std::nullopt;
    return SystemFont(std::move(*face), *cap);
}

std::optional<Outline> SystemFont::set(std::string_view text) const {
    const std::u32string chars = decode_utf8(text);
    std::lock_guard guard(*lock_);
    Outline out;
    out.scale = 1.0f / cap_height_;
    for (char32_t c : chars) {
        const uint32_t g = face_->glyph(c);
        if (g == 0) return std::nullopt;
        // A glyph without a path (a space) still advances the pen.
        face_->outline(g, out);
        out.close();
        out.pen += face_->advance(g) / cap_height_;
    }
    return out;
}

namespace system {

std::optional<SystemFont> make(FcConfig* config, int32_t weight) {
    std::optional<Font> font = find_font(config, "system-ui", weight, true);
    if (!font) return std::nullopt;
    return SystemFont::open(*font);
}

std::optional<SystemFont> make(int32_t weight) {
    FontConfigRef config = current_font_config();
    if (!config) return std::nullopt;
    return make(config.get(), weight);
}

const std::optional<SystemFont>& font() {
    static const std::optional<SystemFont> font = make(440);
    return font;
}

const std::optional<SystemFont>& bold() {
    static const std::optional<SystemFont> font = make(720);
    return font;
}

}  // namespace system

}  // namespace engine::keyfont
