#pragma once
// The post chain: lens blur from the scene depth, bloom over a chain of
// half-size targets, and the final pass into the caller's output, with the
// targets and pipelines it owns (each made the first time a frame needs it),
// and the full-screen passes the frame's other steps run through it.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/gpu/BindGroup.h"
#include "engine/gpu/CommandEncoder.h"
#include "engine/gpu/Device.h"
#include "engine/gpu/Timestamps.h"
#include "engine/render/PostEffects.h"
#include "engine/render/Resources.h"
#include "engine/render/Variants.h"
#include "engine/scene/Globals.h"

namespace engine::render {

class PostChain {
public:
    using View = gpu::TextureView;

    // The frame's look at the chain's end.
    struct Look {
        bool lens_blur = false;  // blur by the scene depth first
        float bloom = 0;         // the style's bloom and its spread
        float bloom_spread = 0;
    };
    // What a chain ran.
    struct Ran {
        bool lens_blur = false;
        bool bloom = false;
        bool blur_finished = false;  // the half-size blur brought back in the final pass
        bool quick_blur = false;     // quick_blur's two passes
    };

    PostChain() = default;
    // For width x height frames drawn at `msaa` into `depth`, with `black`
    // standing for an input a pass does not have; `general_final` is the
    // final pass that reads the whole look per pixel. `front_sum` (the
    // frame's size, Rgba16Float) holds the front layers' motion blur sum: a
    // frame that sums its sub-frames uses that target for nothing else.
    // `scratch` (none, or the multisampled colour) is done with once the
    // scene is resolved, before the chain runs, and drawn over by the next
    // scene only after the chain is done: the lens blur's and bloom's
    // targets lie in its memory, side by side, as far as it holds them,
    // from `scratch_from` on. From `depth_from` (up to `scratch_from`) it
    // holds `depth`, free once the circles of confusion are drawn.
    PostChain(const gpu::Device& device, const Layouts& layouts, const Samplers& samplers, uint32_t width,
              uint32_t height, uint32_t msaa, gpu::TextureFormat output_format, View depth, View black,
              gpu::RenderPipeline general_final, View front_sum, View scratch = {}, uint64_t scratch_from = 0,
              std::optional<uint64_t> depth_from = std::nullopt);

    // One full-screen triangle of `pipeline` into `target`, its three inputs
    // a, b, c in the "video" group, `globals` as group 0.
    void fullscreen(gpu::CommandEncoder& encoder, const gpu::RenderPipeline& pipeline, const View& a, const View& b,
                    const View& c, const View& target, PostLoad load, const gpu::BindGroup* group2, double constant,
                    const gpu::BindGroup& globals) const;

    // The sub-frames' sums for motion blur.
    const MotionBlur& motion_blur();

    // `scene` (and `front`, the front titles, if any) through the chain into
    // `output`. The final pass leaves out what the look does not have,
    // unless `general`: then it reads the whole look per pixel. A half-size
    // blur with neither bloom nor front titles is brought back in the final
    // pass itself. Each step's end is marked in `marks` (when timing).
    Ran encode(gpu::CommandEncoder& encoder, const View& scene, const View* front, const View& output, const Look& look,
               const Globals& values, const gpu::BindGroup& globals, bool general, const gpu::Timestamps& marks);

    // The targets made so far, each drawn over before a pass of its frame reads it.
    std::vector<View> frame_targets() const;

    // For tests: lens blur draws every tap of its disc, where it would leave
    // out those no blur nearby reaches; pictures must not differ.
    void blur_whole_discs(bool on) { whole_disc_ = on; }
    // For tests: the exact blur finds its 64 taps in a loop and reads each
    // tap's colour and circle of confusion apart, as the cheaper blurs do,
    // where it would draw them from its table and read one packed texel a
    // tap; pictures must not differ. Takes effect from the next frame.
    void blur_in_a_loop(bool on) {
        if (on != looped_disc_) dof_.reset();
        looped_disc_ = on;
    }
    // Lens blur drawn at half the frame's size and scaled back: about a
    // quarter of its cost, a softer picture (frames that must be cheap).
    void blur_at_half_size(bool on) { half_blur_ = on; }
    // Lens blur in two passes for frames drawn at one sample: its disc at
    // half size, each tap's circle of confusion worked out from the depth
    // where it lands, brought back (and the frame finished) in one pass. No
    // targets of circles of confusion, so three passes fewer than the
    // half-size blur; about as soft. Wins over blur_at_half_size.
    void quick_blur(bool on) { quick_blur_ = on; }
    // For tests, before the first frame: every target in memory of its own.
    void keep_targets_apart(bool on) { apart_ = on; }
    // The bytes of `scratch` the chain's targets lie in so far.
    uint64_t scratch_bytes_used() const { return scratch_end_; }

private:
    const Dof& dof();
    const Bloom& bloom();
    // Bytes of the scratch memory, from `from` up to `to`.
    struct Span {
        uint64_t from = 0;
        uint64_t to = 0;
    };
    View target(const char* label, uint32_t width, uint32_t height, gpu::TextureFormat format) const;
    // A target only one run of the chain draws and reads: in the scratch
    // memory where it fits, first in `within` if it fits there (its start
    // then moved past it), over what is done with by the time it is drawn.
    View passing_target(const char* label, uint32_t width, uint32_t height, gpu::TextureFormat format,
                        Span* within = nullptr);

    std::optional<gpu::Device> device_;  // set by the real constructor
    Layouts layouts_;
    gpu::Sampler video_sampler_;
    uint32_t width_ = 0, height_ = 0, msaa_ = 1;
    View depth_, black_, front_sum_, scratch_;
    uint64_t scratch_from_ = 0;             // where the targets in it begin
    uint64_t scratch_end_ = 0;              // where the targets in it end
    uint64_t depth_free_from_ = 0;          // free once the circles of confusion are drawn
    std::optional<Span> packed_;            // the exact blur's input, when in the scratch memory
    std::vector<gpu::Texture> in_scratch_;  // taken over as each run starts
    gpu::TextureFormat output_format_ = gpu::TextureFormat::Bgra8UnormSrgb;
    gpu::RenderPipeline general_final_;
    Variants finals_;
    // The half-size blur brought back and the frame finished in one pass
    // (its constants: the disc's, then the final pass's), made with the blur.
    Variants blur_up_finishes_;
    std::optional<Dof> dof_;
    std::optional<Bloom> bloom_;
    std::optional<MotionBlur> motion_blur_;
    bool whole_disc_ = false;
    bool looped_disc_ = false;
    bool half_blur_ = false;
    bool quick_blur_ = false;
    bool apart_ = false;
};

}  // namespace engine::render
