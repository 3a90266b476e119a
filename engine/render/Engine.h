#pragma once
// The render engine behind one renderer: its own GPU device and queue, the
// pipelines of the scene shaders, the output-size targets, the stored scene
// and the encoding of every frame. Used by one thread at a time.
#include <atomic>
#include <cstdint>
#include <future>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/envmap/EnvMap.h"
#include "engine/extra/GpuExtraDevice.h"
#include "engine/gpu/Device.h"
#include "engine/gpu/Instance.h"
#include "engine/gpu/Timestamps.h"
#include "engine/render/EngineConfig.h"
#include "engine/plate/Plate.h"
#include "engine/render/BackgroundPass.h"
#include "engine/render/BodyPass.h"
#include "engine/render/DeviceLayers.h"
#include "engine/render/EngineSetup.h"
#include "engine/render/ExtraDevicesPass.h"
#include "engine/render/FoldablePass.h"
#include "engine/render/KeptDevices.h"
#include "engine/render/OcclusionPass.h"
#include "engine/render/PlatePass.h"
#include "engine/render/PostChain.h"
#include "engine/render/Resources.h"
#include "engine/render/SceneTwin.h"
#include "engine/render/ScreenPass.h"
#include "engine/render/ShadowPass.h"
#include "engine/render/StagePass.h"
#include "engine/render/Variants.h"
#include "engine/render/VisibleChunks.h"
#include "engine/scene/SceneStore.h"
#include "engine/util/Result.h"

namespace engine {

// What the last frame did, for tests and diagnostics.
struct FrameReport {
    uint32_t sub_frames = 0;      // 1 for a single sample
    uint32_t drawn_sub_frames = 0;  // of those, drawn: a run of equal ones is drawn once
    bool lens_blur = false;
    bool bloom = false;
    bool occlusion = false;       // the three occlusion passes ran (else "no occlusion")
    bool downsample = false;
    bool front = false;           // "front titles" received anything
    bool device_drawn = false;    // the primary device was visible
    bool occlusion_kept = false;  // the occlusion light an earlier frame drew was used again
    bool shadow_map_kept = false;  // the desk stage's shadow map an earlier frame drew was used again
    uint32_t unseen_chunks = 0;    // the primary body's chunks left out as no sample showed them (all sub-frames)
    uint32_t outside_view_chunks = 0;  // the primary body's chunks the scene pass left out as out of view (all sub-frames)
    bool device_box_only = false;  // the multisampled scene pass drew only the device's box, the rest one sample
    bool backdrop_behind = false;  // no stage, and the backdrop and shadow drawn after the devices
    bool blur_finished = false;    // the half-size lens blur brought back in the final pass
    bool quick_blur = false;       // the lens blur drawn quick: no circles of confusion drawn apart
    uint64_t screen_only_pixels = 0;  // the occlusion light left unfound where only the screen is seen
};

class Engine {
public:
    using View = gpu::TextureView;

    // Opens a GPU (KESTRUNE_GPU may force the software renderer) and builds
    // every long-lived resource. `use`: a device of its own, to draw beside
    // other engines, the shared one, whose pipelines other engines made, or
    // the pictures' one (render/KeptDevices.h).
    static Result<std::unique_ptr<Engine>, EngineError> create(EngineConfig config,
                                                               render::DeviceUse use = render::DeviceUse::own);
    // The same on a device already open. Fails only for a sample count the
    // device cannot draw.
    static Result<std::unique_ptr<Engine>, EngineError> with_device(gpu::Device device, EngineConfig config);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    const EngineConfig& config() const { return config_; }
    const gpu::Device& device() const { return device_; }
    uint32_t width() const { return config_.width; }
    uint32_t height() const { return config_.height; }
    gpu::TextureFormat output_format() const { return config_.output_format; }
    // The scene the set-up operations change; read by every frame.
    SceneStore& scene() { return scene_; }
    const SceneStore& scene() const { return scene_; }
    // Validation messages of the engine's own GPU instance (empty unless
    // validation is on).
    std::shared_ptr<gpu::ValidationLog> validation_log() const;
    const render::Pipelines& pipelines() const { return pipelines_; }
    const FrameReport& last_frame() const { return last_frame_; }
    // Diagnostics: while on, each frame records the GPU time of its passes,
    // read after the frame's wait (sub-frames added up per pass).
    void set_pass_timing(bool on);
    // For tests: draw with the general pipelines, which read the whole look
    // per pixel, instead of those specialised to it; pictures must not differ.
    void use_general_pipelines(bool on) {
        general_ = on;
        forget_drawn();
    }
    // For tests: draw every motion-blur sub-frame, also those equal to the
    // one before; pictures must not differ.
    void reuse_equal_sub_frames(bool on) { reuse_ = on; }
    // For tests and benchmarks: shade the primary body's chunks no sample
    // shows too (on a software device at msaa 4 they are left out unless
    // turned off); pictures must not differ.
    void leave_out_unseen_chunks(bool on) { unseen_left_out_ = on; }
    // For tests: read the ids of the chunks seen back in bands of at most
    // this many bytes (VisibleChunks::kBandBytes unless told); pictures must
    // not differ.
    void read_ids_in_bands_of(uint64_t bytes) { visible_chunks_.band_bytes(bytes); }
    // For tests: draw the whole scene pass multisampled, where a software
    // device at msaa 2 or more would draw only the device's box so and the
    // background and shadow around it at one sample; pictures stay within a
    // level.
    void multisample_whole_scene(bool on) { whole_scene_multisampled_ = on; }
    // Rows of each band the multisampled scene is drawn in; 0: whole.
    uint32_t scene_band_rows() const { return band_rows_; }
    // For tests: PostChain::blur_whole_discs.
    void blur_whole_discs(bool on) { post_.blur_whole_discs(on); }
    // For tests, before the first frame: the post chain's targets each in
    // memory of its own, not in the multisampled colour's.
    void keep_post_targets_apart(bool on) { post_.keep_targets_apart(on); }
    // The bytes of the multisampled colour's memory the post chain's targets lie in.
    uint64_t post_bytes_in_scene_memory() const { return post_.scratch_bytes_used(); }
    // For tests: PostChain::blur_in_a_loop.
    void blur_in_a_loop(bool on) { post_.blur_in_a_loop(on); }
    // For tests: the pixels where the occlusion light is left unfound as only
    // the screen is seen there grown by `grow` each side; none to find it
    // everywhere.
    void grow_screen_only_pixels(std::optional<int> grow) { screen_only_grow_ = grow; }
    // For benchmarks: whether engines made from now on keep what a frame drew
    // for the next frames that would draw it again (on unless turned off).
    static void reuse_across_frames(bool on);
    // Opens the process' shared device if none is open; false if no GPU opens.
    // The software renderer's drawing threads take the priority of the thread
    // that opens it, for good: a program whose other work runs below its
    // interface opens it from a thread at the interface's.
    static bool open_shared_device();
    std::vector<gpu::TimedSpan> pass_times() const { return timestamps_.read(); }

    // Gives back the pages of what only a frame draws with (the multisampled
    // colour, the depth, the occlusion points, the linear scene, the front
    // titles, the post chain's targets) once the work submitted is done: an
    // engine that is not drawing (a playing level of a paused preview, the
    // thumbnails' between pictures) holds none of them. The next frame makes
    // them again as it draws them; its picture is the same. Answers the bytes
    // handed back: none where texture memory is not the host's.
    uint64_t release_frame_targets();
    // The same without waiting, for an engine whose frames are done but whose
    // queue may still run work (its writes behind other engines' frames on a
    // shared device): none while work submitted still runs, and what is left
    // waits for a later call.
    std::optional<uint64_t> release_idle_frame_targets();
    // Once `*stop` is set, a frame being drawn stops before its next
    // sub-frame (Stopped) and its output is left as it is: a cancelled export
    // does not draw out the frames in flight. None: frames always finish.
    void stop_when(const std::atomic<bool>* stop) { stop_ = stop; }

    // A width x height render target (each side at least 1), sampled too.
    View target(const std::string& label, uint32_t width, uint32_t height, gpu::TextureFormat format) const;
    // Blocks until the GPU has finished everything submitted; DeviceLost
    // when the device failed.
    gpu::Status wait() const;

    // One frame into `output`, one sample.
    gpu::Status render(double t, const View& input, const View& output);
    gpu::Status render_blurred(uint32_t max_samples, const View& input, const View& output, double t,
                               double frame_duration);
    // Every device frame goes through here: motion-blur sub-frames when the
    // motion needs them, then the post chain into `output`. Submits its work;
    // the caller waits.
    gpu::Status render_multi_duo(uint32_t max_samples, const View& input, const std::optional<View>& outer,
                                 std::span<const std::optional<View>> extras, const std::optional<View>& background,
                                 const View& output, double t, double frame_duration);
    // A photographic scene frame into `output`. Submits its work; the caller waits.
    gpu::Status render_plate(const plate::PlateScene& scene, const View& output, double t);

    // Extra devices (ExtraDevices.cpp): one per configuration, in list order.
    void set_extra_devices(std::vector<ExtraDeviceConfig> devices);
    const std::vector<GpuExtraDevice>& extra_devices() const { return extras_.devices(); }
    // An extra device's uniform block at t, from the frame's block and state at t.
    Globals extra_globals_at(const GpuExtraDevice& device, const Globals& frame, const SceneState& state,
                             double t) const;
    // Where point (x, y) of extra device `index`'s recording shows in the frame
    // at t, and the recording point under frame point (x, y); none for a device
    // not shown at t or shown as a face cam.
    std::optional<Point2> extra_frame_point(size_t index, double t, float x, float y) const;
    std::optional<Point2> extra_screen_point(size_t index, double t, float x, float y) const;

    // Replaces the studio light with another map.
    void bind_env(const envmap::EnvMap& map);

    // Scene set-up (EngineSetup.cpp, OverlayPass.cpp). Each replaces its item
    // whole and rebuilds GPU state only where the change needs it; nothing
    // is drawn until the next frame.
    void set_camera_moves(std::vector<camera::CameraMove> moves);
    void set_device_moves(std::vector<camera::CameraMove> moves);
    void set_censors(std::vector<CensorRegion> regions);
    void set_highlights(std::vector<ScreenHighlight> highlights);
    void set_transitions(std::vector<transition::DeviceTransition> transitions);
    void set_rotation_markers(std::vector<RotationMarker> markers);
    void set_fold_markers(std::vector<duo::FoldMarker> markers);
    void set_touches(std::vector<touch::TouchTrack> tracks, double offset, float indicator_radius);
    void set_pointer(std::optional<touch::TouchTrack> path, float height);
    void set_preset(motion::Preset preset);
    void set_outer_screen_info(float screen_aspect, uint32_t quarter_turns);
    void set_primary_placement(float x, float y, float z, float scale);
    void set_primary_visible_start(double start, bool present);
    void set_primary_visible_end(std::optional<double> end);
    void set_device_model(std::shared_ptr<const model::DeviceModel> model);
    void set_style(const Style& style);
    // The background as the config gives it (a picture of the wrong size
    // shows none), set on the engine there is: the frames after it draw as
    // an engine built with it would.
    void set_background(BackgroundMode mode, std::optional<BackgroundImage> image, Rgb top, Rgb bottom);
    void set_environment_hdr(std::shared_ptr<const envmap::EnvMap> map);
    void set_overlays(std::vector<overlay::OverlayLayer> layers);
    // Rebuilds the stage mesh when its arrangement changed.
    void sync_stage_mesh();
    // Places every overlay at t and writes its pieces' parameters; one flag
    // per overlay, true where it is drawn.
    std::vector<bool> update_overlays(double t);
    // The focus offset that makes the nearest device under frame point
    // (x, y) sharp at t, the extra devices in the scene counted too.
    std::optional<float> focus_at(double t, float x, float y) const;
    const SetupState& setup() const { return setup_; }
    // The scene as it stands, to answer the questions above while this engine draws.
    SceneTwin twin() const;
    // The primary device's meshes and the stage's, as last uploaded.
    const render::GpuMesh& body_mesh() const { return body_mesh_; }
    const render::GpuMesh& stage_mesh() const { return stage_pass_.mesh(); }

private:
    // One sub-frame's uniform data: its own buffer and the group-0 bind
    // groups over it, so sub-frames in flight never share a buffer.
    struct UniformSlot {
        Globals values;  // as last uploaded
        gpu::Buffer globals;
        gpu::BindGroup main;   // with the "occlusion" view
        gpu::BindGroup plain;  // with the "unoccluded" view, for the occlusion passes
    };
    struct Frame;  // what one call of render_multi_duo works with
    using DeviceDrawing = render::DeviceDrawing;

    // The look's studio map, when create() started drawing it early.
    using StudioMap = std::shared_future<std::shared_ptr<const envmap::EnvMap>>;

    Engine(gpu::Device device, EngineConfig config);
    // A device for `use`, kept or opened afresh, into `open`; what failed otherwise.
    static std::optional<EngineError> open_device(const std::string& settings, render::DeviceUse use,
                                                  std::optional<render::OpenDevice>& open);
    static Result<std::unique_ptr<Engine>, EngineError> with_device(gpu::Device device, EngineConfig config,
                                                                    StudioMap studio);
    void build(StudioMap studio);
    void build_targets();
    // The background picture's texture (a white texel without one) and its aspect.
    void make_still_input();
    void touch_targets();
    // What only a frame draws with (release_frame_targets).
    std::vector<View> frame_targets() const;
    // What only the desk stage, or only the floor reflection, draws with:
    // built by the first frame that needs it.
    void ensure_stage();
    void ensure_reflection();
    View env_texture(const envmap::EnvMap& map) const;
    gpu::BindGroup group0(const gpu::Buffer& buffer, const View& occlusion) const;
    void rebuild_group0();
    UniformSlot& slot(size_t i);
    // The uniforms the config sets rather than the scene (the cheaper frames' choices).
    void with_config(Globals& g) const;
    SceneState upload_uniforms(UniformSlot& slot, double t);

    // Frame encoding.
    void encode_scene(gpu::CommandEncoder& encoder, const Frame& frame, const UniformSlot& slot, double t);
    // The device's box when only it needs the scene's samples: the frame
    // holds nothing else but the background and the device's shadow, whose
    // pixels are each one colour at every sample, and the depth is not kept.
    std::optional<render::PixelBox> device_only_box(const render::DeviceDraws& draws, const UniformSlot& slot,
                                                    bool visible, bool stage_on, bool keep_depth) const;
    // The background and the shadow at one sample straight into the linear
    // scene, for the pixels outside the device's box.
    void encode_outside_box(gpu::CommandEncoder& encoder, const Frame& frame, const UniformSlot& slot,
                            const render::PixelBox& box);
    // The pixels where the light need not be found, as the primary screen
    // alone is seen there and nothing else reads it.
    std::optional<render::PixelBox> screen_only_box(const render::DeviceDraws& draws, const UniformSlot& s, bool visible,
                                                    bool shadow_map_ran) const;
    // The pixels the occlusion passes can change (where the devices' depth
    // lands), when that is cheap to bound: x, y, width, height.
    std::optional<render::PixelBox> occlusion_box(const render::DeviceDraws& draws, const UniformSlot& slot,
                                                        bool visible, bool shadow_map_ran) const;
    void encode_occlusion(gpu::CommandEncoder& encoder, const render::DeviceDraws& draws, const UniformSlot& slot,
                          bool visible, bool shadow_map_ran);
    // Whether what the depth passes draw (the shadow map, the occlusion
    // light) is placed by the uniforms alone: only the primary device's own
    // meshes and the stage's in them.
    bool depth_keepable(const render::DeviceDraws& draws) const;
    // The front layers and face cams into `target`, cleared first; false
    // (nothing recorded) when the frame has none.
    bool encode_front(gpu::CommandEncoder& encoder, const Frame& frame, const UniformSlot& slot, double t,
                      const View& target);
    // The primary body with `how`'s body pipeline, or run by run with the
    // pipeline of each run's shading class and the look's switches in `how`.
    void draw_body(gpu::RenderPassEncoder& pass, const render::GpuMesh& mesh, const DeviceDrawing& how) const;
    // Marks in hidden_ the primary body's chunks no sample of this frame
    // shows (VisibleChunks), submitting what `encoder` holds and going on in
    // a new one.
    void mark_unseen_chunks(gpu::CommandEncoder& encoder, const UniformSlot& s);
    // Folds the multisampled colour and depth into bands where the frame is
    // large enough to pay (SceneBands.cpp): sets band_rows_ and the scene memory.
    void fold_scene_targets();
    uint64_t scene_memory_offset() const { return scene_memory_from_; }
    // The multisampled targets the band at `area` draws into.
    const View& band_colour(const render::PixelBox& area) const;
    const View& band_depth(const render::PixelBox& area) const;
    // The bands of `area` the scene is drawn in, top to bottom: `area` alone
    // when it is drawn whole.
    std::vector<render::PixelBox> scene_bands(const render::PixelBox& area) const;
    // The nearest of each pixel's depth samples in `area`, for the lens blur.
    void encode_nearest_depth(gpu::CommandEncoder& encoder, const render::PixelBox& area);
    gpu::Status submit(gpu::CommandEncoder& encoder);
    // On the shared device, a frame that gives way (render::gives_way) is
    // handed over in parts: a watched frame then waits for one part at most.
    // Submits what `encoder` holds and goes on in a new one.
    void hand_over_part(gpu::CommandEncoder& encoder);
    void mark(gpu::CommandEncoder& encoder, const char* label) const { timestamps_.mark(encoder, label); }
    void mark(gpu::RenderPassEncoder& pass, const char* label) const { timestamps_.mark(pass, label); }

    // Devices beyond the primary's own meshes (ExtraDevices.cpp, DuoPass.cpp).
    bool foldable_in_use() const;
    void upload_cover(const Globals& frame, double t, bool cover_view);
    void upload_devices(const SceneState& state, double t, bool cover_view);
    render::DeviceDraws prepare_devices(gpu::CommandEncoder& encoder, const Frame& frame, const UniformSlot& slot,
                                        double t);
    void prepare_foldable(gpu::CommandEncoder& encoder, const UniformSlot& slot, const Frame& frame, double t,
                          render::DeviceDraws& draws);
    void draw_primary(gpu::RenderPassEncoder& pass, const render::DeviceDraws& draws, const DeviceDrawing& how) const;
    std::vector<std::pair<size_t, gpu::BindGroup>> face_cams_due(const Frame& frame, double t) const;
    std::optional<Globals> extra_globals_for_query(size_t index, double t) const;
    ExtraDeviceResources extra_resources() const;
    VideoBinding extra_video_binding() const;
    void rebind_extras();
    const plate::Plate& plate_objects();

    // Post effects (PostEffects.cpp, the chain itself in PostChain).
    // The style's lens blur plus what the camera moves add at t.
    float lens_blur_at(double t) const;
    // `front`: the front titles to lay over, if any.
    void encode_post_lens(gpu::CommandEncoder& encoder, const View& scene, const View* front, const View& output,
                          bool allow_lens_blur, double t, const UniformSlot& slot);

    // Scene set-up: construction's share, and what the frame encoder calls.
    void init_setup();
    void rebuild_device_meshes();
    // The extra devices as candidates for the stage's companion stand.
    std::vector<StageCompanion> stage_companions() const;
    // The extra devices a line of sight can meet at t.
    std::vector<FocusBody> extra_focus_bodies(double t) const;
    float overlay_motion(double t0, double t1) const;
    // Where update_overlays(t) places the overlays, and every overlay's
    // parameter blocks at t (none where it is not drawn).
    OverlayFrame overlay_frame(double t) const;
    std::vector<std::optional<std::vector<OverlayParams>>> overlay_params(double t) const;
    // Whether sub-frames at times a and b draw the same picture: the same
    // time, or the same uniforms and overlays where nothing else has a state
    // of its own (extra devices, face cams, the foldable's cover).
    bool same_sub_frame(double a, double b, bool cover) const;
    // Drops what frames keep for the next: after any change of set-up.
    void forget_drawn() {
        occlusion_drawn_.reset();
        shadow_map_drawn_.reset();
    }
    void draw_overlays(gpu::RenderPassEncoder& pass, overlay::LayerDepth depth, const gpu::RenderPipeline& pipeline,
                       const gpu::BindGroup& globals);
    // Whether any overlay at `depth` shows in this sub-frame.
    bool overlays_due(overlay::LayerDepth depth) const;
    // The device picture (or its reflection or shadow) as one quad, when there is one.
    bool draw_picture(gpu::RenderPassEncoder& pass, const gpu::RenderPipeline& pipeline,
                      gpu::BindGroup GpuPicture::*group, const gpu::BindGroup& globals) const;

    // First, so it goes last: the device is kept only once all the engine made is gone.
    render::DeviceLease lease_;
    EngineConfig config_;
    std::optional<gpu::Instance> instance_;  // kept open for the device when the engine opened it
    gpu::Device device_;
    SceneStore scene_;

    render::Layouts layouts_;
    render::Samplers samplers_;
    render::Pipelines pipelines_;

    render::ExtraDevicesPass extras_;
    render::FoldablePass foldable_;
    std::optional<plate::Plate> plate_;
    render::OcclusionPass occlusion_pass_;
    render::VisibleChunks visible_chunks_;
    View environment_;
    render::GpuMesh body_mesh_, screen_mesh_;
    View msaa_color_, depth_;
    // Rgba32Float at the frame's size, read only inside one step of a
    // sub-frame: the occlusion's points, then the visibility pass's ids.
    View points_;
    View still_input_;
    float still_aspect_ = 1;
    View blurred_video_, linear_scene_, front_titles_, black_;

    std::vector<std::unique_ptr<UniformSlot>> slots_;
    render::PostChain post_;
    FrameReport last_frame_;
    SetupState setup_;
    gpu::Timestamps timestamps_;  // empty unless pass timing is on
    const std::atomic<bool>* stop_ = nullptr;  // stop_when
    bool general_ = false;
    bool unseen_left_out_ = true;
    // A large frame's multisampled scene, drawn a band of rows at a time
    // (SceneBands.cpp): the colour's and depth's bands all use the pages of
    // one band in scene_memory_, which also holds the nearest depth (or the
    // occlusion depth) and the occlusion points or the post chain's targets.
    uint32_t band_rows_ = 0;
    std::vector<View> band_colour_, band_depth_;  // each band's targets
    View scene_memory_, nearest_depth_;
    uint64_t scene_memory_from_ = 0;  // where the points and the post chain's targets begin
    gpu::RenderPipeline nearest_depth_pipeline_;
    gpu::BindGroupLayout nearest_depth_layout_;
    std::vector<gpu::BindGroup> nearest_depth_groups_;  // each band's depth
    bool whole_scene_multisampled_ = false;
    bool reuse_ = true;
    render::BackgroundPass background_pass_;
    render::ShadowPass shadow_pass_;
    // The one-sample passes around the device's box (device_only_box).
    struct OutsideBox {
        render::BackgroundPass background;
        render::ShadowPass shadow;
    };
    std::optional<OutsideBox> outside_box_;
    void hand_back_box_pages();
    mutable render::BodyPass body_pass_;
    mutable render::ScreenPass screen_pass_;
    render::StagePass stage_pass_;
    std::vector<bool> hidden_;  // this sub-frame's, for the primary body
    bool shown_known_ = false;  // visible_chunks_ holds this sub-frame's shown triangles
    // The uniforms (their time left out) the occlusion light and the stage's
    // shadow map were last drawn from, when they can be kept: the same again
    // draws the same.
    struct DepthInputs {
        Globals values;
        bool visible = false;

        DepthInputs(const Globals& g, bool shown);
        bool operator==(const DepthInputs& other) const;
    };
    std::optional<DepthInputs> occlusion_drawn_, shadow_map_drawn_;
    bool reuse_frames_ = true;
    std::optional<int> screen_only_grow_ = 0;
};

}  // namespace engine
