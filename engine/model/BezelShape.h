#pragma once
// The slab and screen of a flat model, in units of half the hole's height.
namespace engine::model {

struct BezelShape {
    float aspect = 1;  // half width: the hole's width over height, at least 0.05
    float corner = 0;  // 95 % of the hole's corner, at most half its shorter side, at least 0.002
    friend constexpr bool operator==(BezelShape, BezelShape) = default;
};

// Hole width and height in pixels, corner radius in pixels.
BezelShape bezel_shape(float w, float h, float corner);

}  // namespace engine::model
