#pragma once
// The preview's services in the application: the interface thread's Qt
// scheduler, the application's workers, players over the frame sources with
// sound to the system output, and engine renderers.
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "OstrelKit/platform/HeapTrim.h"
#include "OstrelKit/platform/Scheduler.h"
#include "OstrelKit/platform/Tasks.h"
#include "OstrelKit/preview/AudioOutput.h"
#include "OstrelKit/preview/PreviewPorts.h"

namespace ostrel {

class SystemPreviewServices : public PreviewServices {
public:
    using OutputMaker = std::function<std::unique_ptr<AudioOutput>()>;

    // `scheduler` null: QtScheduler::shared(); `workers` null: Workers::shared();
    // `renderThread` null: the frames are drawn on `workers`; `pushWorkers`
    // null: the work of pushed changes runs there too. `trim` (none if null)
    // hands freed heap back once a preview stands still, and now and then
    // while it plays.
    explicit SystemPreviewServices(OutputMaker outputs = makeSystemAudioOutput,
                                   std::shared_ptr<Scheduler> scheduler = nullptr,
                                   std::shared_ptr<Workers> workers = nullptr,
                                   std::shared_ptr<Workers> renderThread = nullptr,
                                   std::shared_ptr<Workers> pushWorkers = nullptr, HeapTrim* trim = nullptr);

    // Opens the device the previews share on `workers`, threads at the
    // interface's priority: its drawing threads keep the priority of the
    // thread that opens it, and the frames a user watches are drawn there.
    static void openSharedDeviceOn(Workers& workers);

    Scheduler& scheduler() override { return *scheduler_; }
    Workers& workers() override { return *workers_; }
    Workers& renderThread() override { return renderThread_ ? *renderThread_ : *workers_; }
    Workers& pushWorkers() override { return pushWorkers_ ? *pushWorkers_ : *workers_; }
    PlayerStart startPlayer(const MediaInput& media, double at) override;
    std::unique_ptr<MoviePlayer> moviePlayer(const MediaInput& media, PlayerStart start) override;
    std::unique_ptr<MoviePlayer> mixPlayer(const AudioMix& mix) override;
    std::unique_ptr<FrameRendererProtocol> renderer(const RenderSettings& settings) override;
    std::unique_ptr<FrameRendererProtocol> lighterRenderer(const RenderSettings& settings) override;
    Result<std::optional<AudioMix>, ExportError> buildMix(const MediaInput& media, double start, double seconds,
                                                          const AudioSettings& settings, double lead,
                                                          double tail) override;
    void settled() override;
    void played() override;
    void primeCloseUps(const RenderSettings& settings, const std::function<void(FrameRendererProtocol&)>& setUp,
                       const std::shared_ptr<Surface>& input, uint32_t maxSamples) override;
    // Off by default: the editor's previews prime (a software GPU caches what
    // it compiled between runs), tests' draw only what they ask for. Each
    // output size, sample count and set of passes is primed once whatever
    // the window: the look, crop and background choose no other shaders.
    void setPrimesCloseUps(bool on) { primesCloseUps_ = on; }

    // The close-up primeCloseUps draws: the camera easing into a zoom with
    // lens blur, at kPrimingTime mid-move.
    static CameraMove primingMove();
    static constexpr double kPrimingTime = 1.3;

private:
    OutputMaker outputs_;
    std::shared_ptr<Scheduler> scheduler_;
    std::shared_ptr<Workers> workers_;
    std::shared_ptr<Workers> renderThread_;
    std::shared_ptr<Workers> pushWorkers_;
    HeapTrim* trim_;
    bool primesCloseUps_ = false;
    std::mutex primedLock_;
    std::vector<RenderSettings> primed_;  // by what their shaders depend on
};

}  // namespace ostrel
