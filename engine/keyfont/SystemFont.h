#pragma once
// The system's interface font (the alias table's "system-ui"), set at a
// weight, for lettering laid out in one face.
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "engine/keyfont/Face.h"
#include "engine/keyfont/Font.h"
#include "engine/keyfont/Outline.h"

typedef struct _FcConfig FcConfig;

namespace engine::keyfont {

class SystemFont {
public:
    // None when the font does not parse or has no cap height above 0.
    static std::optional<SystemFont> open(const Font& font);

    // The text laid out in this font at scale 1 / cap height, the pen at its
    // width; none as soon as a character has no glyph. Safe from any thread.
    std::optional<Outline> set(std::string_view text) const;

    float cap_height() const { return cap_height_; }  // font units
    std::string family() const { return face_->family(); }

private:
    SystemFont(Face face, float cap_height);
    std::unique_ptr<std::mutex> lock_;  // the face's glyph slot is shared state
    std::unique_ptr<Face> face_;
    float cap_height_ = 0.0f;
};

namespace system {

// The interface font at a "wght" weight (applied when the face is variable,
// else fontconfig's nearest static weight).
std::optional<SystemFont> make(FcConfig* config, int32_t weight);
std::optional<SystemFont> make(int32_t weight);  // the process's configuration

// Built once on first use and shared: weight 440 and weight 720.
const std::optional<SystemFont>& font();
const std::optional<SystemFont>& bold();

}  // namespace system

}  // namespace engine::keyfont
