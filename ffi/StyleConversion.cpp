#include "ffi/StyleConversion.h"

#include <cmath>
#include <type_traits>
#include <utility>

#include "ffi/Fault.h"

namespace ffi {

namespace {

// The engine enums keep the interface's cases in the same order.
using ostrel::caseCount;
template <class E>
constexpr size_t caseIndex(E v) { return static_cast<size_t>(v); }
static_assert(caseIndex(engine::DeviceSize::monitorXdr) + 1 == caseCount<ostrel::DeviceSize>());
static_assert(caseIndex(engine::DeviceColor::white) + 1 == caseCount<ostrel::DeviceColor>());
static_assert(caseIndex(engine::duo::Foldcast::handheld) + 1 == caseCount<ostrel::Foldcast>());
static_assert(caseIndex(engine::Studio::halo) + 1 == caseCount<ostrel::Studio>());
static_assert(caseIndex(engine::Stage::midnight) + 1 == caseCount<ostrel::Stage>());
static_assert(caseIndex(engine::StageMood::night) + 1 == caseCount<ostrel::StageMood>());
static_assert(caseIndex(engine::BackgroundPattern::waves) + 1 ==
              caseCount<ostrel::BackgroundPattern>());
static_assert(caseIndex(engine::GradientKind::mesh) + 1 == caseCount<ostrel::GradientKind>());
static_assert(caseIndex(engine::BackgroundBlend::color) + 1 ==
              caseCount<ostrel::BackgroundBlend>());
static_assert(caseIndex(engine::BackgroundMotion::horizon) + 1 ==
              caseCount<ostrel::BackgroundMotion>());

// The engine keeps its own copy of the record (it cannot see the interface):
// it must hold exactly the list's engine fields, so a field added to one side
// only fails the build here.
struct AnyField {
    template <class T>
    operator T() const;
};
template <class T, size_t... I>
constexpr bool takes_fields(std::index_sequence<I...>) {
    return requires { T{(void(I), AnyField{})...}; };
}
#define FFI_STYLE_ENGINE_FIELD(...) +1
#define FFI_STYLE_CALLER_ONLY(...)
constexpr size_t kEngineStyleFields = 0 OSTREL_STYLE_FIELDS(FFI_STYLE_ENGINE_FIELD, FFI_STYLE_CALLER_ONLY);
#undef FFI_STYLE_ENGINE_FIELD
#undef FFI_STYLE_CALLER_ONLY
static_assert(takes_fields<engine::Style>(std::make_index_sequence<kEngineStyleFields>{}) &&
                  !takes_fields<engine::Style>(std::make_index_sequence<kEngineStyleFields + 1>{}),
              "engine::Style and the list in OstrelBindings/StyleFields.h hold different fields");

// One field into the engine: enums by case (a value that is not a case
// throws Fault naming `argument`), colours converted, numbers as they are.
template <class D, class S>
void to_engine_field(D& out, const S& value, std::string_view argument) {
    if constexpr (std::is_enum_v<S>) {
        out = to_engine_case<D>(value, argument);
    } else if constexpr (std::is_same_v<S, ostrel::Rgb>) {
        out = to_engine(value);
    } else {
        static_assert(std::is_same_v<D, S>, "a look field changes type on its way into the engine");
        out = value;
    }
}

float finite_or(float v, float replacement) { return std::isfinite(v) ? v : replacement; }

bool island_value_ok(float v) { return std::isfinite(v) && v > 0.0f && v < 0.6f; }

}  // namespace

engine::Rgb to_engine(const ostrel::Rgb& c) { return {c.r, c.g, c.b}; }

void apply_island_rule(float& width, float& height, float& y) {
    if (island_value_ok(width) && island_value_ok(height) && island_value_ok(y)) return;
    width = height = y = 0.0f;
}

engine::Style to_engine_style(const ostrel::Style& s) {
    engine::Style e;
#define FFI_STYLE_TO_ENGINE(type, name, engine_name, ...) to_engine_field(e.engine_name, s.name, "style." #name);
#define FFI_STYLE_CALLER_ONLY(...)
    OSTREL_STYLE_FIELDS(FFI_STYLE_TO_ENGINE, FFI_STYLE_CALLER_ONLY)
#undef FFI_STYLE_TO_ENGINE
#undef FFI_STYLE_CALLER_ONLY

    apply_island_rule(e.island_width, e.island_height, e.island_y);

    e.bg_gradient_angle_deg = finite_or(e.bg_gradient_angle_deg, 10.0f);
    e.glow = finite_or(e.glow, 0.0f);
    e.bg_image_blur = finite_or(e.bg_image_blur, 0.0f);
    e.bg_image_dim = finite_or(e.bg_image_dim, 0.0f);
    e.bg_blend_opacity = finite_or(e.bg_blend_opacity, 0.0f);
    e.bg_motion_speed = finite_or(e.bg_motion_speed, 1.0f);
    e.bg_loop = finite_or(e.bg_loop, 0.0f);
    e.bg_motion_amount = finite_or(e.bg_motion_amount, 1.0f);
    e.bg_grain = finite_or(e.bg_grain, 0.0f);
    e.vignette = finite_or(e.vignette, 0.0f);
    e.vignette_softness = finite_or(e.vignette_softness, 0.5f);
    e.bg_parallax = finite_or(e.bg_parallax, 0.0f);
    return e;
}

}  // namespace ffi
