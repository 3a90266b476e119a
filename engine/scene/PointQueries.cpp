// Questions about a frame answered without drawing it. Each recomputes the
// pose for its time, so the answers agree with the frame rendered then.
#include <cfloat>
#include <cmath>

#include "engine/scene/PointQueries.h"
#include "engine/scene/SceneStore.h"
#include "engine/util/Num.h"

namespace engine {
namespace {

constexpr float kMinW = 0.000001f;

struct Ray {
    Vec3 near;
    Vec3 far;
};

// The line of sight through frame point (x, y): its points on the near and
// far planes, in world space.
Ray frame_ray(const Mat4& view_proj, float x, float y) {
    const Mat4 inv = inverse(view_proj);
    const float nx = 2.0f * x - 1.0f, ny = 1.0f - 2.0f * y;
    const Vec4 n = inv * Vec4{nx, ny, 0, 1};
    const Vec4 f = inv * Vec4{nx, ny, 1, 1};
    return {n.xyz() * (1.0f / n.w), f.xyz() * (1.0f / f.w)};
}

// Clip-space position of a model-space point.
Vec4 clip_of(const ScenePose& p, Vec3 local) { return p.view_proj * (p.model * Vec4::of(local, 1)); }

std::optional<Point2> to_frame(Vec4 c) {
    if (!(c.w > kMinW)) return std::nullopt;
    return Point2{(c.x / c.w + 1.0f) / 2.0f, (1.0f - c.y / c.w) / 2.0f};
}

}  // namespace

std::optional<float> focus_ray_hit(const FocusBody& body, Vec3 near, Vec3 far, Vec3 eye) {
    const Mat4 inv = inverse(body.model);
    const Vec3 o = inv.point(near);
    const Vec3 d = inv.point(far) - o;
    const mesh::PhoneDims& dm = body.dims;
    const float lo[3] = {-dm.half_w, dm.centre_y - dm.half_h, -dm.half_depth};
    const float hi[3] = {dm.half_w, dm.centre_y + dm.half_h, dm.half_depth};
    const float org[3] = {o.x, o.y, o.z};
    const float dir[3] = {d.x, d.y, d.z};
    float enter = 0, exit = FLT_MAX;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(dir[i]) < 0.000000001f) {
            if (org[i] < lo[i] || org[i] > hi[i]) return std::nullopt;
            continue;
        }
        const float t1 = (lo[i] - org[i]) / dir[i], t2 = (hi[i] - org[i]) / dir[i];
        enter = num::fmax(enter, std::fmin(t1, t2));
        exit = num::fmin(exit, std::fmax(t1, t2));
    }
    if (!(enter <= exit)) return std::nullopt;
    return mesh::length(body.model.point(o + d * enter) - eye);
}

std::optional<Point2> frame_point_on(const ScreenView& view, float x, float y) {
    const ScreenCrop& c = view.crop;
    const mesh::PhoneDims& d = view.dims;
    const float u = (x - c.x) / num::fmax(c.w, 0.001f), v = (y - c.y) / num::fmax(c.h, 0.001f);
    const Vec3 local{d.screen_half_w * (2.0f * u - 1.0f), d.screen_half_h * (1.0f - 2.0f * v), d.screen_z};
    return to_frame(view.view_proj * (view.model * Vec4::of(local, 1)));
}

std::optional<Point2> screen_point_on(const ScreenView& view, float x, float y) {
    const mesh::PhoneDims& dm = view.dims;
    const Ray ray = frame_ray(view.view_proj, x, y);
    const Mat4 inv_model = inverse(view.model);
    const Vec3 n = inv_model.point(ray.near);
    const Vec3 d = inv_model.point(ray.far) - n;
    if (!(std::fabs(d.z) >= kMinW)) return std::nullopt;
    // The screen faces +z: a line of sight running towards +z meets its back,
    // which shows the device's body, not the recording.
    if (!(d.z < 0.0f)) return std::nullopt;
    const float k = (dm.screen_z - n.z) / d.z;
    const Vec3 hit = n + d * k;
    // The screen's plane also continues behind the eye; a point there is not
    // what this frame point shows.
    if (!((view.view_proj * (view.model * Vec4::of(hit, 1))).w > kMinW)) return std::nullopt;
    const float u = (dm.screen_half_w + hit.x) / (2.0f * dm.screen_half_w);
    if (!(u >= 0.0f && u <= 1.0f)) return std::nullopt;
    const float v = 1.0f - (dm.screen_half_h + hit.y) / (2.0f * dm.screen_half_h);
    if (!(v >= 0.0f && v <= 1.0f)) return std::nullopt;
    return Point2{view.crop.x + view.crop.w * u, view.crop.y + view.crop.h * v};
}

std::optional<Point2> SceneStore::frame_point(double t, float x, float y) const {
    const ScenePose p = pose_for(t, aspect());
    return frame_point_on({p.view_proj, p.model, dims, crop}, x, y);
}

std::optional<Point2> SceneStore::screen_point(double t, float x, float y) const {
    const ScenePose p = pose_for(t, aspect());
    return screen_point_on({p.view_proj, p.model, dims, crop}, x, y);
}

std::optional<std::array<Point2, 8>> SceneStore::device_outline(double t, float aspect) const {
    if (!(aspect > 0.0f) || !std::isfinite(aspect) || !primary_visible(t)) return std::nullopt;
    const ScenePose p = pose_for(t, aspect);
    const mesh::PhoneDims& d = dims;
    const float z = d.screen_z;
    const float sw = d.screen_half_w, sh = d.screen_half_h;
    const float bw = num::fmax(d.half_w, sw), bh = num::fmax(d.half_h, sh), cy = d.centre_y;
    std::array<Vec3, 8> corners = {
        Vec3{-sw, sh, z},       Vec3{sw, sh, z},       Vec3{sw, -sh, z},       Vec3{-sw, -sh, z},
        Vec3{-bw, cy + bh, z},  Vec3{bw, cy + bh, z},  Vec3{bw, cy - bh, z},   Vec3{-bw, cy - bh, z},
    };
    if (d.laptop) {
        // The body reaches down to the front edge of the base.
        const mesh::LaptopBase& b = *d.laptop;
        const float sl = std::sin(b.lean), cl = std::cos(b.lean);
        const float fy = b.hinge_y - b.depth * sl - b.thickness * cl;
        const float fz = b.hinge_z + b.depth * cl - b.thickness * sl;
        corners[6] = {bw, fy, fz};
        corners[7] = {-bw, fy, fz};
    }
    std::array<Point2, 8> out;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const auto pt = to_frame(clip_of(p, corners[i]));
        if (!pt) return std::nullopt;
        out[i] = *pt;
    }
    return out;
}

std::optional<float> SceneStore::focus_at(double t, float x, float y, std::span<const FocusBody> extras) const {
    const ScenePose p = pose_for(t, aspect());
    const Ray ray = frame_ray(p.view_proj, x, y);
    std::optional<float> nearest;
    auto consider = [&](const FocusBody& body) {
        const auto hit = focus_ray_hit(body, ray.near, ray.far, p.eye);
        if (hit && (!nearest || *hit < *nearest)) nearest = hit;
    };
    if (primary_visible(t)) consider(FocusBody{p.model, dims});
    for (const FocusBody& body : extras) consider(body);
    if (!nearest) return std::nullopt;
    return (*nearest - mesh::length(p.eye - p.look_at)) / (2.0f * dims.half_h) - p.cam.focus;
}

}  // namespace engine
