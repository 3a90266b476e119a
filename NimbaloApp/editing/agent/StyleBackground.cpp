#include "NimbaloApp/editing/agent/StyleBackground.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/editing/agent/AgentArgs.h"
#include "NimbaloApp/editing/scene/SceneEdits.h"
#include "NimbaloApp/model/AppModel.h"
#include "OstrelKit/records/NamedEnumCodable.h"

namespace nimbalo::StyleBackground {

using ostrel::json::Value;
using StyleKeys::badRequest;
using StyleKeys::clamped;
using StyleKeys::editStyle;
using StyleKeys::kStyleTool;

namespace {

bool present(const Value& args, const char* key) { return args.contains(key); }

// A number held to the range its row declares.
std::optional<float> numberIn(const Value& args, const char* key) {
    const auto n = AgentArgs::held(args, kStyleTool, key);
    return n ? std::optional(float(*n)) : std::nullopt;
}

std::optional<float> angle(const Value& args, const char* key) {
    const auto n = AgentArgs::number(args, key);
    return n ? std::optional(wrappedDegrees(*n)) : std::nullopt;
}

// A colour key when it is a text; other types count as absent.
std::optional<ostrel::Rgb> colour(const Value& args, const char* key) {
    const auto text = AgentArgs::text(args, key);
    return text ? std::optional(AgentArgs::rgb(*text)) : std::nullopt;
}

ModelColor opaque(const ostrel::Rgb& c) { return ModelColor{c.r, c.g, c.b, 1}; }

template <class T>
void setIf(T& field, const std::optional<T>& value) {
    if (value) field = *value;
}

void readBackgroundMode(const Value& args, StyleChanges& out) {
    const auto text = AgentArgs::text(args, "background");
    if (!text) return;
    const auto mode = ostrel::fromRawValue<ostrel::BackgroundMode>(*text);
    // A picture or a movie needs a file, which this key cannot name.
    if (!mode || *mode == ostrel::BackgroundMode::image || *mode == ostrel::BackgroundMode::video)
        throw AgentArgs::unlisted(kStyleTool, "background");
    const auto first = colour(args, "color1");
    const auto second = colour(args, "color2");
    const ostrel::BackgroundMode chosen = *mode;
    out.push_back({"Background", [chosen, first, second](Features& f) {
                       if (first) SceneEdits::setGradientColour(f.model, false, opaque(*first));
                       if (second) SceneEdits::setGradientColour(f.model, true, opaque(*second));
                       SceneEdits::setBackgroundMode(f.model, chosen);
                   }});
}

// Turning the glow on without a colour takes the recording's accent; a
// colour alone turns a glow that is off on at 0.6.
void readGlow(const Value& args, StyleChanges& out) {
    if (!present(args, "glow") && !present(args, "glow_color")) return;
    const auto glow = numberIn(args, "glow");
    const auto tint = colour(args, "glow_color");
    out.push_back({"Glow", [glow, tint](Features& f) {
                       const float old = f.model.style().glow;
                       const std::optional<ostrel::Rgb> accent =
                           !tint && old == 0 ? f.styles.recordingAccent() : std::nullopt;
                       editStyle(f, [&](ostrel::Style& s) {
                           setIf(s.glow, glow);
                           if (tint) {
                               s.glowColor = *tint;
                               if (!glow && old == 0) s.glow = 0.6f;
                           } else if (accent) {
                               s.glowColor = *accent;
                           }
                       });
                   }});
}

void readCamera(const Value& args, StyleChanges& out) {
    const auto orbit = angle(args, "camera_orbit");
    const auto tilt = numberIn(args, "camera_tilt");
    const auto panX = numberIn(args, "camera_pan_x");
    const auto panY = numberIn(args, "camera_pan_y");
    const auto distance = numberIn(args, "camera_distance");
    const auto focal = numberIn(args, "camera_focal");
    if (!orbit && !tilt && !panX && !panY && !distance && !focal) return;
    // 50 mm is the lens of 1.
    const std::optional<float> lens = focal ? std::optional(*focal / 50.0f) : std::nullopt;
    out.push_back({"Camera", [orbit, tilt, panX, panY, distance, lens](Features& f) {
                       editStyle(f, [&](ostrel::Style& s) {
                           setIf(s.cameraYawDeg, orbit);
                           setIf(s.cameraPitchDeg, tilt);
                           setIf(s.cameraPanX, panX);
                           setIf(s.cameraPanY, panY);
                           setIf(s.cameraDistance, distance);
                           setIf(s.cameraLens, lens);
                       });
                   }});
}

void readStudioLight(const Value& args, StyleChanges& out) {
    const auto name = AgentArgs::text(args, "studio");
    const auto brightness = numberIn(args, "light_brightness");
    const auto contrast = numberIn(args, "light_contrast");
    const auto turn = angle(args, "light_turn");
    const auto tilt = numberIn(args, "light_tilt");
    const auto asBackground = AgentArgs::boolean(args, "light_as_background");
    if (!name && !brightness && !contrast && !turn && !tilt && !asBackground) return;
    std::optional<ostrel::Studio> studio;
    if (name) {
        studio = ostrel::named<ostrel::Studio>(*name);
        if (!studio) throw AgentArgs::unlisted(kStyleTool, "studio");
    }
    out.push_back({"Studio Light", [studio, brightness, contrast, turn, tilt, asBackground](Features& f) {
                       // A picture lighting the scene gives way to the studio light.
                       if (studio) SceneEdits::setLightingPicture(f.model, std::nullopt);
                       editStyle(f, [&](ostrel::Style& s) {
                           setIf(s.studio, studio);
                           setIf(s.envIntensity, brightness);
                           setIf(s.envContrast, contrast);
                           setIf(s.envYawDeg, turn);
                           setIf(s.envPitchDeg, tilt);
                           setIf(s.envBackground, asBackground);
                       });
                   }});
}

void readVignette(const Value& args, StyleChanges& out) {
    const auto amount = numberIn(args, "vignette");
    const auto softness = numberIn(args, "vignette_softness");
    if (!amount && !softness) return;
    out.push_back({"Vignette", [amount, softness](Features& f) {
                       editStyle(f, [&](ostrel::Style& s) {
                           setIf(s.vignette, amount);
                           setIf(s.vignetteSoftness, softness);
                       });
                   }});
}

// The focus point as fractions of the frame, y down; refuses anything but two
// numbers from 0 to 1.
std::pair<float, float> focusPoint(const Value& value) {
    const Refusal refused = badRequest("focus_on is [x, y], each 0-1 of the frame (y down)");
    if (!value.is_array() || value.size() != 2) throw refused;
    const auto x = AgentArgs::number(&value[0]);
    const auto y = AgentArgs::number(&value[1]);
    if (!x || !y || *x < 0 || *x > 1 || *y < 0 || *y > 1) throw refused;
    return {float(*x), float(*y)};
}

// Pointing the focus at a spot wins over "focus", and turns a blur that is
// off on at 0.3.
void readLensBlur(const Value& args, StyleChanges& out) {
    const auto blur = numberIn(args, "lens_blur");
    const auto focus = numberIn(args, "focus");
    const bool pointed = present(args, "focus_on");
    if (!blur && !focus && !pointed) return;
    const std::optional<std::pair<float, float>> point =
        pointed ? std::optional(focusPoint(args["focus_on"])) : std::nullopt;
    // A spot's focus is held to the range an agent's "focus" is.
    const auto focuses = ostrel::AgentVocabulary::rangeOf(ostrel::AgentVocabulary::property(kStyleTool, "focus"));
    out.push_back({"Lens Blur", [blur, focus, point, focuses](Features& f) {
                       editStyle(f, [&](ostrel::Style& s) {
                           setIf(s.lensBlur, blur);
                           setIf(s.focusOffset, focus);
                       });
                       CanvasPoints* canvas = f.items.ports.canvasPoints;
                       if (!point || !canvas) return;
                       const std::optional<float> at = canvas->focusAt(point->first, point->second);
                       if (!at || !std::isfinite(*at)) return;
                       editStyle(f, [&](ostrel::Style& s) {
                           s.focusOffset = clamped(*at, focuses.low, focuses.high);
                           if (s.lensBlur == 0 && !blur) s.lensBlur = 0.3f;
                       });
                   }});
}

// A stored name of `E` when `key` is a text; refuses any other text.
template <class E>
std::optional<E> effectName(const Value& args, const char* key) {
    return AgentArgs::choice(args, kStyleTool, key, [](const std::string& s) { return ostrel::named<E>(s); });
}

}  // namespace

float wrappedDegrees(double degrees) {
    const float value = static_cast<float>(degrees);
    if (!std::isfinite(value)) return 0;
    float rest = std::fmod(value + 180.0f, 360.0f);
    if (rest < 0) rest += 360.0f;
    return rest - 180.0f;
}

void read(const Value& args, StyleChanges& out) {
    if (!args.is_object()) return;
    readBackgroundMode(args, out);
    readGlow(args, out);
    readCamera(args, out);
    readStudioLight(args, out);
    readVignette(args, out);
    readLensBlur(args, out);
}

void readEffects(const Value& args, StyleChanges& out) {
    static constexpr const char* keys[] = {
        "background_motion", "background_speed",      "background_intensity", "parallax",
        "grain",             "grain_whole_frame",     "gradient_style",       "gradient_angle",
        "background_blur",   "background_dim",        "background_blend",     "background_blend_color",
        "background_blend_opacity"};
    if (!args.is_object() || std::none_of(std::begin(keys), std::end(keys), [&](const char* k) { return present(args, k); }))
        return;
    const auto motion = effectName<ostrel::BackgroundMotion>(args, "background_motion");
    const auto gradient = effectName<ostrel::GradientKind>(args, "gradient_style");
    const auto blend = effectName<ostrel::BackgroundBlend>(args, "background_blend");
    std::optional<ostrel::Rgb> blendColour;
    if (const auto text = AgentArgs::text(args, "background_blend_color")) {
        try {
            blendColour = AgentArgs::rgb(*text);
        } catch (const Refusal&) {
            throw badRequest("background_blend_color needs #RRGGBB");
        }
    }
    const auto speed = numberIn(args, "background_speed");
    const auto parallax = numberIn(args, "parallax");
    const auto intensity = numberIn(args, "background_intensity");
    const auto grain = numberIn(args, "grain");
    const auto wholeFrame = AgentArgs::boolean(args, "grain_whole_frame");
    const auto angleDeg = numberIn(args, "gradient_angle");
    const auto blur = numberIn(args, "background_blur");
    const auto dim = numberIn(args, "background_dim");
    const auto opacity = numberIn(args, "background_blend_opacity");
    out.push_back({"Background", [=](Features& f) {
                       editStyle(f, [&](ostrel::Style& s) {
                           setIf(s.bgMotion, motion);
                           setIf(s.bgMotionSpeed, speed);
                           setIf(s.bgParallax, parallax);
                           setIf(s.bgMotionAmount, intensity);
                           setIf(s.bgGrain, grain);
                           setIf(s.grainWholeFrame, wholeFrame);
                           setIf(s.bgGradient, gradient);
                           setIf(s.bgGradientAngleDeg, angleDeg);
                           setIf(s.bgImageBlur, blur);
                           setIf(s.bgVideoBlur, blur);
                           setIf(s.bgImageDim, dim);
                           setIf(s.bgVideoDim, dim);
                           setIf(s.bgBlend, blend);
                           setIf(s.bgBlendColor, blendColour);
                           setIf(s.bgBlendOpacity, opacity);
                       });
                   }});
}

}  // namespace nimbalo::StyleBackground
