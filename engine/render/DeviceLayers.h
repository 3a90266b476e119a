#pragma once
// What the frame encoder draws besides the primary device's own meshes: the
// extra devices and, for the foldable, its folding meshes and cover screen.
#include <array>
#include <cstdint>
#include <mutex>
#include <optional>
#include <vector>

#include "engine/Style.h"
#include "engine/geometry/FoldState.h"
#include "engine/gpu/BindGroup.h"
#include "engine/render/Resources.h"
#include "engine/render/Variants.h"
#include "engine/scene/Globals.h"
#include "engine/scene/SceneStore.h"

namespace engine {
struct GpuPicture;  // a device model's frame picture on the GPU
}  // namespace engine

namespace engine::render {

// The fold state and body settings the foldable's meshes were built for,
// quantised so that tiny changes rebuild nothing.
struct DuoKey {
    std::array<int32_t, 4> turn{};  // orientation quaternion x 1000
    int32_t fold = 0;               // fold degrees x 20
    int32_t turned = 0;             // turned share x 10000
    int32_t tent = 0;               // tent value x 10000
    DeviceColor color = DeviceColor::silver;
    bool logo = false;
    bool flat = false;

    bool operator==(const DuoKey&) const = default;
};

DuoKey duo_key(const duo::FoldState& state, const Style& style);

struct DuoMeshes {
    DuoKey key;
    GpuMesh body;   // "duo body"
    GpuMesh inner;  // "duo inner screen"
    GpuMesh outer;  // "duo outer screen"
};

// The foldable's meshes, rebuilt only when the key changes. Its own lock is
// held while they are compared, rebuilt and drawn.
struct DuoCache {
    std::mutex mutex;
    std::optional<DuoMeshes> meshes;
};

// The recording on the cover screen when the caller hands one over.
struct CoverSource {
    float aspect = 0.6824687f;
    uint32_t quarter_turns = 0;
};

// The cover screen's uniform block at t: the frame's block showing the cover
// recording (or, without one, the primary recording as the inner screen
// crops it) cover-fitted to the cover screen's shape.
Globals cover_globals(const SceneStore& scene, const Globals& frame, double t, const std::optional<CoverSource>& cover);

// How one frame draws the devices beyond the primary's own meshes.
struct DeviceDraws {
    // Per extra device: its "video" group when it is drawn in the scene passes.
    std::vector<std::optional<gpu::BindGroup>> extra_video;
    // The foldable's meshes while in use (the cache stays locked meanwhile).
    std::unique_lock<std::mutex> duo_lock;
    const DuoMeshes* duo = nullptr;
    std::optional<gpu::BindGroup> inner_video;  // the inner screen's soft group, while a screen wakes or sleeps
    gpu::BindGroup cover_video;                 // the cover screen's recording
};

// How one pass draws a device: its pipelines and groups (no video group
// in the depth passes), and which part of a device picture it adds.
struct ShownTriangles;

struct DeviceDrawing {
    const gpu::RenderPipeline* body = nullptr;
    const gpu::RenderPipeline* screen = nullptr;
    const gpu::BindGroup* globals = nullptr;
    const gpu::BindGroup* video = nullptr;
    gpu::BindGroup GpuPicture::*picture = nullptr;
    const gpu::RenderPipeline* picture_pipeline = nullptr;
    // The body one shading class at a time, when the pass shades it.
    Variants* bodies = nullptr;
    int32_t clay = -1;  // the look's clay and dark switches for the primary, else -1
    int32_t dark = -1;
    // The primary's screen with the layers its uniforms leave out skipped.
    Variants* screens = nullptr;
    const Constants* screen_choices = nullptr;
    // The primary body's chunks its screen hides, left out (none: all drawn).
    const std::vector<bool>* hidden = nullptr;
    // The primary body's triangles a sample of the frame shows, drawn alone
    // in place of the chunks (none: the chunks less `hidden`).
    const ShownTriangles* shown = nullptr;
};

}  // namespace engine::render
