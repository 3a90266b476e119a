#include "NimbaloApp/editing/agent/StyleBackground.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/editing/agent/ParsedArgs.h"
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

using AgentArgs::field;
using AgentArgs::namedField;

std::optional<float> single(const std::optional<double>& n) {
    return n ? std::optional(float(*n)) : std::nullopt;
}

std::optional<float> angle(const std::optional<double>& n) {
    return n ? std::optional(wrappedDegrees(*n)) : std::nullopt;
}

// A stored name of `E`, for a field that takes one.
template <class E>
std::optional<E> storedName(const std::string& s) {
    return ostrel::named<E>(s);
}

struct Mode {
    static constexpr ostrel::AgentToolId tool = kStyleTool;
    std::optional<ostrel::BackgroundMode> mode;
    static const AgentArgs::Fields<Mode>& fields() {
        static const AgentArgs::Fields<Mode> all = {
            // A picture or a movie needs a file, which this key cannot name.
            namedField("background", &Mode::mode, [](const std::string& s) {
                const auto mode = ostrel::fromRawValue<ostrel::BackgroundMode>(s);
                const bool file = mode == ostrel::BackgroundMode::image || mode == ostrel::BackgroundMode::video;
                return file ? std::nullopt : mode;
            }),
        };
        return all;
    }
};

// Read only with a background mode.
struct Colours {
    static constexpr ostrel::AgentToolId tool = kStyleTool;
    std::optional<ostrel::Rgb> first;
    std::optional<ostrel::Rgb> second;
    static const AgentArgs::Fields<Colours>& fields() {
        static const AgentArgs::Fields<Colours> all = {field("color1", &Colours::first),
                                                       field("color2", &Colours::second)};
        return all;
    }
};

struct Glow {
    static constexpr ostrel::AgentToolId tool = kStyleTool;
    std::optional<double> amount;
    std::optional<ostrel::Rgb> tint;
    static const AgentArgs::Fields<Glow>& fields() {
        static const AgentArgs::Fields<Glow> all = {field("glow", &Glow::amount), field("glow_color", &Glow::tint)};
        return all;
    }
};

struct Camera {
    static constexpr ostrel::AgentToolId tool = kStyleTool;
    std::optional<double> orbit, tilt, panX, panY, distance, focal;
    static const AgentArgs::Fields<Camera>& fields() {
        static const AgentArgs::Fields<Camera> all = {
            field("camera_orbit", &Camera::orbit),     field("camera_tilt", &Camera::tilt),
            field("camera_pan_x", &Camera::panX),      field("camera_pan_y", &Camera::panY),
            field("camera_distance", &Camera::distance), field("camera_focal", &Camera::focal),
        };
        return all;
    }
};

struct StudioLight {
    static constexpr ostrel::AgentToolId tool = kStyleTool;
    std::optional<ostrel::Studio> studio;
    std::optional<double> brightness, contrast, turn, tilt;
    std::optional<bool> asBackground;
    static const AgentArgs::Fields<StudioLight>& fields() {
        static const AgentArgs::Fields<StudioLight> all = {
            namedField("studio", &StudioLight::studio, storedName<ostrel::Studio>),
            field("light_brightness", &StudioLight::brightness),
            field("light_contrast", &StudioLight::contrast),
            field("light_turn", &StudioLight::turn),
            field("light_tilt", &StudioLight::tilt),
            field("light_as_background", &StudioLight::asBackground),
        };
        return all;
    }
};

struct Vignette {
    static constexpr ostrel::AgentToolId tool = kStyleTool;
    std::optional<double> amount, softness;
    static const AgentArgs::Fields<Vignette>& fields() {
        static const AgentArgs::Fields<Vignette> all = {field("vignette", &Vignette::amount),
                                                        field("vignette_softness", &Vignette::softness)};
        return all;
    }
};

struct LensBlur {
    static constexpr ostrel::AgentToolId tool = kStyleTool;
    std::optional<double> blur, focus;
    AgentArgs::Given<std::vector<std::optional<double>>> focusOn;
    static const AgentArgs::Fields<LensBlur>& fields() {
        static const AgentArgs::Fields<LensBlur> all = {field("lens_blur", &LensBlur::blur),
                                                        field("focus", &LensBlur::focus),
                                                        field("focus_on", &LensBlur::focusOn)};
        return all;
    }
};

struct Effects {
    static constexpr ostrel::AgentToolId tool = kStyleTool;
    std::optional<ostrel::BackgroundMotion> motion;
    std::optional<ostrel::GradientKind> gradient;
    std::optional<ostrel::BackgroundBlend> blend;
    std::optional<std::string> blendColour;
    std::optional<double> speed, parallax, intensity, grain;
    std::optional<bool> wholeFrame;
    std::optional<double> angle, blur, dim, opacity;
    static const AgentArgs::Fields<Effects>& fields() {
        static const AgentArgs::Fields<Effects> all = {
            namedField("background_motion", &Effects::motion, storedName<ostrel::BackgroundMotion>),
            namedField("gradient_style", &Effects::gradient, storedName<ostrel::GradientKind>),
            namedField("background_blend", &Effects::blend, storedName<ostrel::BackgroundBlend>),
            field("background_blend_color", &Effects::blendColour),
            field("background_speed", &Effects::speed),
            field("parallax", &Effects::parallax),
            field("background_intensity", &Effects::intensity),
            field("grain", &Effects::grain),
            field("grain_whole_frame", &Effects::wholeFrame),
            field("gradient_angle", &Effects::angle),
            field("background_blur", &Effects::blur),
            field("background_dim", &Effects::dim),
            field("background_blend_opacity", &Effects::opacity),
        };
        return all;
    }
};

ModelColor opaque(const ostrel::Rgb& c) { return ModelColor{c.r, c.g, c.b, 1}; }

template <class T>
void setIf(T& field, const std::optional<T>& value) {
    if (value) field = *value;
}

void readBackgroundMode(const Value& args, StyleChanges& out) {
    const auto mode = AgentArgs::parse<Mode>(args).mode;
    if (!mode) return;
    const Colours colours = AgentArgs::parse<Colours>(args);
    const auto first = colours.first;
    const auto second = colours.second;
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
    if (!AgentArgs::sentAny<Glow>(args)) return;
    const Glow asked = AgentArgs::parse<Glow>(args);
    const auto glow = single(asked.amount);
    const auto tint = asked.tint;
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
    const Camera asked = AgentArgs::parse<Camera>(args);
    const auto orbit = angle(asked.orbit);
    const auto tilt = single(asked.tilt);
    const auto panX = single(asked.panX);
    const auto panY = single(asked.panY);
    const auto distance = single(asked.distance);
    const auto focal = single(asked.focal);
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
    const StudioLight asked = AgentArgs::parse<StudioLight>(args);
    const auto studio = asked.studio;
    const auto brightness = single(asked.brightness);
    const auto contrast = single(asked.contrast);
    const auto turn = angle(asked.turn);
    const auto tilt = single(asked.tilt);
    const auto asBackground = asked.asBackground;
    if (!studio && !brightness && !contrast && !turn && !tilt && !asBackground) return;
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
    const Vignette asked = AgentArgs::parse<Vignette>(args);
    const auto amount = single(asked.amount);
    const auto softness = single(asked.softness);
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
std::pair<float, float> focusPoint(const std::optional<std::vector<std::optional<double>>>& list) {
    const Refusal refused = badRequest("focus_on is [x, y], each 0-1 of the frame (y down)");
    if (!list || list->size() != 2) throw refused;
    const auto x = (*list)[0];
    const auto y = (*list)[1];
    if (!x || !y || *x < 0 || *x > 1 || *y < 0 || *y > 1) throw refused;
    return {float(*x), float(*y)};
}

// Pointing the focus at a spot wins over "focus", and turns a blur that is
// off on at 0.3.
void readLensBlur(const Value& args, StyleChanges& out) {
    const LensBlur asked = AgentArgs::parse<LensBlur>(args);
    const auto blur = single(asked.blur);
    const auto focus = single(asked.focus);
    const bool pointed = asked.focusOn.sent;
    if (!blur && !focus && !pointed) return;
    const std::optional<std::pair<float, float>> point =
        pointed ? std::optional(focusPoint(asked.focusOn.value)) : std::nullopt;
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

std::vector<std::string_view> fieldKeys() {
    return AgentArgs::fieldKeys<Mode, Colours, Glow, Camera, StudioLight, Vignette, LensBlur, Effects>();
}

void readEffects(const Value& args, StyleChanges& out) {
    if (!AgentArgs::sentAny<Effects>(args)) return;
    const Effects asked = AgentArgs::parse<Effects>(args);
    const auto motion = asked.motion;
    const auto gradient = asked.gradient;
    const auto blend = asked.blend;
    std::optional<ostrel::Rgb> blendColour;
    if (const auto& text = asked.blendColour) {
        try {
            blendColour = AgentArgs::rgb(*text);
        } catch (const Refusal&) {
            throw badRequest("background_blend_color needs #RRGGBB");
        }
    }
    const auto speed = single(asked.speed);
    const auto parallax = single(asked.parallax);
    const auto intensity = single(asked.intensity);
    const auto grain = single(asked.grain);
    const auto wholeFrame = asked.wholeFrame;
    const auto angleDeg = single(asked.angle);
    const auto blur = single(asked.blur);
    const auto dim = single(asked.dim);
    const auto opacity = single(asked.opacity);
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
