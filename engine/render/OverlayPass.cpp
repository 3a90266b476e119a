// Overlay layers in the engine: kept when set, uploaded while a frame shows them, placed once per
// sub-frame, drawn as one quad per piece at their depth.
#include <bit>
#include <cmath>

#include "engine/render/Engine.h"
#include "engine/render/EngineSetup.h"
#include "engine/util/Num.h"

namespace engine {

using gpu::BindGroup;
using gpu::RenderPassEncoder;
using gpu::RenderPipeline;

namespace {

Mat4f to_mat4f(const Mat4& m) { return std::bit_cast<Mat4f>(m); }

Vec4f mul(const Mat4f& m, const Vec4f& v) {
    Vec4f out;
    for (int r = 0; r < 4; ++r) out[r] = m[r] * v[0] + m[4 + r] * v[1] + m[8 + r] * v[2] + m[12 + r] * v[3];
    return out;
}

// Where a recording point on the primary screen shows in the frame, or none
// behind the eye or while anchors are hidden.
std::optional<std::array<float, 2>> anchor_place(const AnchorFrame& f, float ax, float ay) {
    const float u = (ax - f.video[0]) / num::fmax(f.video[2], 0.001f);
    const float v = 1.0f - (ay - f.video[1]) / num::fmax(f.video[3], 0.001f);
    const Vec4f local{f.screen_half_w * (2.0f * u - 1.0f), f.screen_half_h * (2.0f * v - 1.0f), f.screen_z, 1.0f};
    const Vec4f clip = mul(f.view_proj, mul(f.model, local));
    if (!(clip[3] > 0.000001f) || !f.anchors_show) return std::nullopt;
    return std::array<float, 2>{(clip[0] / clip[3] + 1.0f) / 2.0f, (1.0f - clip[1] / clip[3]) / 2.0f};
}

Vec3 normalized_or_zero(Vec3 v) {
    const float len = mesh::length(v);
    return std::isnormal(len) ? v * (1.0f / len) : Vec3{};
}

}  // namespace

std::vector<std::optional<OverlayEntry>> overlay_entries(std::span<const GpuOverlay> overlays,
                                                         const OverlayFrame& f) {
    std::vector<std::optional<OverlayEntry>> entries(overlays.size());
    for (size_t i = 0; i < overlays.size(); ++i) {
        const overlay::OverlayLayer& l = overlays[i].layer;
        std::optional<overlay::LayerState> state = l.state_at(f.t);
        if (!state || l.line_to) continue;
        std::array<float, 2> at{0, 0};
        if (l.anchor) {
            state->opacity *= f.facing;
            if (!f.anchor) continue;
            const auto place = anchor_place(*f.anchor, (*l.anchor)[0], (*l.anchor)[1]);
            if (!place) continue;
            at = *place;
        }
        OverlayEntry e{*state, l.x + at[0] + state->shift_x, l.y + at[1] + state->shift_y, 0, 0};
        const float a = static_cast<float>(l.width) / static_cast<float>(l.height);
        e.half_w = a * l.size * 0.5f / f.aspect;
        e.half_h = l.size * 0.5f;
        if (l.keep_in_frame) {
            const float mx = 0.03f / f.aspect;
            e.x = e.half_w + mx > 1.0f - mx - e.half_w ? 0.5f : num::clamp(e.x, e.half_w + mx, 1.0f - mx - e.half_w);
            e.y = e.half_h + 0.03f > 0.97f - e.half_h ? 0.5f : num::clamp(e.y, e.half_h + 0.03f, 0.97f - e.half_h);
        }
        entries[i] = e;
    }
    return entries;
}

void Engine::set_overlays(std::vector<overlay::OverlayLayer> layers) {
    forget_drawn();
    // Nothing reaches the GPU until a frame shows it: a renderer handed layers
    // it never draws (a lighter one of a paused preview) holds none of them.
    setup_.overlays = kept_overlays(std::move(layers), device_.adapter_info().max_texture_dimension_2d);
    setup_.overlay_flags.assign(setup_.overlays.size(), false);
}

std::vector<bool> Engine::update_overlays(double t) {
    std::vector<GpuOverlay>& overlays = setup_.overlays;
    if (overlays.empty()) {
        setup_.overlay_flags.clear();
        return {};
    }
    const OverlayFrame frame = overlay_frame(t);
    const auto entries = overlay_entries(overlays, frame);
    const OverlayResources res{device_, layouts_.overlay, samplers_.video};
    setup_.overlay_flags = write_overlay_params(res, overlays, entries, frame);
    return setup_.overlay_flags;
}

std::vector<std::optional<std::vector<OverlayParams>>> Engine::overlay_params(double t) const {
    std::vector<std::optional<std::vector<OverlayParams>>> out;
    if (setup_.overlays.empty()) return out;
    const OverlayFrame frame = overlay_frame(t);
    const auto entries = overlay_entries(setup_.overlays, frame);
    for (size_t i = 0; i < setup_.overlays.size(); ++i) {
        const GpuOverlay& o = setup_.overlays[i];
        out.push_back(overlay_piece_params(o.layer, i, entries, frame, {o.texture_width, o.texture_height}));
    }
    return out;
}

OverlayFrame Engine::overlay_frame(double t) const {
    const std::vector<GpuOverlay>& overlays = setup_.overlays;
    const float aspect = scene_.aspect();
    const RestFraming rest = scene_.rest_framing_for(aspect);
    OverlayFrame frame{t, aspect, rest.distance * TAN15, rest.offset, 1.0f, std::nullopt};
    bool anchored = false;
    for (const GpuOverlay& o : overlays) anchored = anchored || o.layer.anchor.has_value();
    if (anchored) {
        const ScenePose p = scene_.pose_for(t, aspect);
        const Vec3 n = normalized_or_zero((p.model * Vec4{0, 0, 1, 0}).xyz());
        const Vec3 at = p.model.point({0, 0, scene_.dims.screen_z});
        const Vec3 v = normalized_or_zero(p.eye - at);
        frame.facing = num::clamp((mesh::dot(n, v) - 0.12f) / 0.23f, 0.0f, 1.0f);
        AnchorFrame a;
        a.video = {scene_.crop.x, scene_.crop.y, scene_.crop.w, scene_.crop.h};
        a.screen_half_w = scene_.dims.screen_half_w;
        a.screen_half_h = scene_.dims.screen_half_h;
        a.screen_z = scene_.dims.screen_z;
        a.model = to_mat4f(p.model);
        a.view_proj = to_mat4f(p.view_proj);
        a.anchors_show = scene_.primary_visible(t) && frame.facing > 0.0f;
        frame.anchor = a;
    }
    return frame;
}

float Engine::overlay_motion(double t0, double t1) const {
    const float w = static_cast<float>(width()), h = static_cast<float>(height());
    float most = 0;
    for (const GpuOverlay& o : setup_.overlays) {
        const auto a = o.layer.state_at(t0), b = o.layer.state_at(t1);
        if (!a || !b) continue;
        const float d = std::hypot((b->shift_x - a->shift_x) * w, (b->shift_y - a->shift_y) * h) +
                        std::fabs(b->scale - a->scale) * o.layer.size * h;
        most = num::fmax(most, d);
    }
    return most;
}

void Engine::draw_overlays(RenderPassEncoder& pass, overlay::LayerDepth depth, const RenderPipeline& pipeline,
                           const BindGroup& globals) {
    uint32_t drawn = 0;
    for (size_t i = 0; i < setup_.overlays.size(); ++i) {
        const GpuOverlay& o = setup_.overlays[i];
        if (o.layer.depth != depth || i >= setup_.overlay_flags.size() || !setup_.overlay_flags[i] || !o.draw) continue;
        if (drawn == 0) {
            pass.set_pipeline(pipeline);
            pass.set_bind_group(0, globals);
        }
        for (const gpu::BindGroup& group : o.draw->groups) {
            pass.set_bind_group(1, group);
            pass.draw(6);
            ++drawn;
        }
    }
    switch (depth) {
        case overlay::LayerDepth::Front: setup_.overlay_draws.front = drawn; break;
        case overlay::LayerDepth::Back: setup_.overlay_draws.back = drawn; break;
        case overlay::LayerDepth::Scene: setup_.overlay_draws.scene = drawn; break;
    }
}

bool Engine::overlays_due(overlay::LayerDepth depth) const {
    for (size_t i = 0; i < setup_.overlays.size() && i < setup_.overlay_flags.size(); ++i) {
        if (setup_.overlay_flags[i] && setup_.overlays[i].layer.depth == depth) return true;
    }
    return false;
}

}  // namespace engine
