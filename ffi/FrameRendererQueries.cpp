#include "ffi/FrameRendererQueries.h"

#include <limits>

#include "ffi/CameraConversion.h"
#include "OstrelBindings/RenderSettings.h"
#include "ffi/FrameRendererCore.h"

namespace ffi {

namespace {

template <class F>
auto with_engine(uint64_t handle, F&& f) {
    HandleRef<RendererObject> object(handle);
    PoisonMutex::Guard guard(object->lock);
    if (object->twin) return f(*object->twin);
    return f(*object->engine);
}

std::optional<std::vector<float>> pair(const std::optional<engine::Point2>& p) {
    if (!p) return std::nullopt;
    return std::vector<float>{(*p)[0], (*p)[1]};
}

}  // namespace

std::optional<std::vector<float>> frame_renderer_frame_point(uint64_t handle, double t, float x, float y) {
    return pair(with_engine(handle, [&](auto& e) { return e.scene().frame_point(t, x, y); }));
}

std::optional<std::vector<float>> frame_renderer_screen_point(uint64_t handle, double t, float x, float y) {
    return pair(with_engine(handle, [&](auto& e) { return e.scene().screen_point(t, x, y); }));
}

std::optional<std::vector<float>> frame_renderer_extra_frame_point(uint64_t handle, uint32_t device, double t,
                                                                   float x, float y) {
    return pair(with_engine(handle, [&](auto& e) { return e.extra_frame_point(device, t, x, y); }));
}

std::optional<std::vector<float>> frame_renderer_extra_screen_point(uint64_t handle, uint32_t device, double t,
                                                                    float x, float y) {
    return pair(with_engine(handle, [&](auto& e) { return e.extra_screen_point(device, t, x, y); }));
}

std::vector<float> frame_renderer_device_outlines(uint64_t handle, std::span<const double> times, float aspect) {
    std::vector<float> out;
    out.reserve(times.size() * 16);
    with_engine(handle, [&](auto& e) {
        for (double t : times) {
            const auto outline = e.scene().device_outline(t, aspect);
            for (int i = 0; i < 8; ++i) {
                out.push_back(outline ? (*outline)[i][0] : std::numeric_limits<float>::quiet_NaN());
                out.push_back(outline ? (*outline)[i][1] : std::numeric_limits<float>::quiet_NaN());
            }
        }
    });
    return out;
}

std::optional<float> frame_renderer_focus_at(uint64_t handle, double t, float x, float y) {
    return with_engine(handle, [&](auto& e) { return e.focus_at(t, x, y); });
}

ostrel::CameraMove frame_renderer_bake_motion(uint64_t handle, double length) {
    const engine::camera::CameraMove move =
        with_engine(handle, [&](auto& e) { return e.scene().bake_motion(length); });
    return from_engine_move(move);
}

}  // namespace ffi
