#pragma once
// A preview on the engine whose frames take 600 ms of a clock the test
// steps: playing steps down the ladder as on a slow machine, every frame
// drawn for real.
#include <QCoreApplication>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "OstrelBindings/FrameRenderer.h"
#include "OstrelKit/preview/Preview.h"
#include "OstrelKit/preview/SystemServices.h"
#include "support/PreviewFakes.h"

namespace fakes {

using ostrel::FrameRenderer;
using ostrel::FrameRendererProtocol;
using ostrel::InlineWorkers;
using ostrel::NullAudioOutput;
using ostrel::PreviewController;
using ostrel::RenderSettings;
using ostrel::SystemPreviewServices;
using ostrel::Workers;

// The engine's renderer, noting each frame's sub-frame limit.
class SampleNotingRenderer final : public FrameRenderer {
public:
    explicit SampleNotingRenderer(const RenderSettings& s) : FrameRenderer(s), settings(s) {}
    void renderFrameWithBackground(double t, double frameDuration, uint32_t maxSamples, uint64_t input,
                                   uint64_t background, uint64_t output) override {
        limits.push_back(maxSamples);
        FrameRenderer::renderFrameWithBackground(t, frameDuration, maxSamples, input, background, output);
    }
    std::vector<uint32_t> limits;
    RenderSettings settings;  // as made
};

// A render thread whose frames take 600 ms of the stepped clock: a frame
// posted is drawn once that much time has passed.
class SlowDraws final : public Workers {
public:
    explicit SlowDraws(VirtualScheduler& clock) : clock_(clock) {}
    void post(std::function<void()> job) override { jobs_.push_back({clock_.now(), std::move(job)}); }
    void finishDue() {
        if (jobs_.empty() || clock_.now() + 1e-9 < jobs_.front().first + 0.6) return;
        auto job = std::move(jobs_.front().second);
        jobs_.erase(jobs_.begin());
        job();
        QCoreApplication::processEvents();
    }
    bool idle() const { return jobs_.empty(); }

private:
    VirtualScheduler& clock_;
    std::vector<std::pair<double, std::function<void()>>> jobs_;
};

class SlowSystemServices final : public SystemPreviewServices {
public:
    explicit SlowSystemServices(std::shared_ptr<VirtualScheduler> clock, std::shared_ptr<Workers> draws)
        : SystemPreviewServices([] { return std::make_unique<NullAudioOutput>(); }, clock,
                                std::make_shared<InlineWorkers>(), std::move(draws)) {}
    std::unique_ptr<FrameRendererProtocol> renderer(const RenderSettings& settings) override {
        auto r = std::make_unique<SampleNotingRenderer>(settings);
        current = r.get();
        return r;
    }
    std::unique_ptr<FrameRendererProtocol> lighterRenderer(const RenderSettings& settings) override {
        if (!offersLighter) return nullptr;
        auto r = std::make_unique<SampleNotingRenderer>(settings);
        lighters.push_back(r.get());
        return r;
    }
    void primeCloseUps(const RenderSettings& settings, const std::function<void(FrameRendererProtocol&)>&,
                       const std::shared_ptr<ostrel::Surface>& input, uint32_t maxSamples) override {
        primed.push_back({settings, maxSamples, input != nullptr, lighters.size()});
    }
    struct Primed {
        RenderSettings settings;
        uint32_t maxSamples = 0;
        bool withInput = false;
        size_t lightersMade = 0;  // by then
    };
    std::vector<Primed> primed;  // primeCloseUps' calls, none drawn
    bool offersLighter = true;  // none: playing steps down on the full renderer alone
    SampleNotingRenderer* current = nullptr;
    std::vector<SampleNotingRenderer*> lighters;  // owned by the preview
};

// A preview on the engine whose frames take 600 ms of the stepped clock.
struct SlowPreview {
    std::shared_ptr<VirtualScheduler> clock = std::make_shared<VirtualScheduler>(1000);
    std::shared_ptr<SlowDraws> draws = std::make_shared<SlowDraws>(*clock);
    std::shared_ptr<SlowSystemServices> services = std::make_shared<SlowSystemServices>(clock, draws);
    PreviewController preview;

    SlowPreview(int width, int height) : preview(width, height, services) {}
    // Plays refresh by refresh until `reached`, for at most `refreshes`.
    void playUntil(const std::function<bool()>& reached, int refreshes) {
        preview.playback().play();
        for (int i = 0; i < refreshes && !reached(); ++i) {
            clock->advance(1.0 / 60);
            preview.playback().tick();
            clock->turn();
            draws->finishDue();
        }
    }
    // Pauses at `t` and lets every frame asked for be drawn.
    void pauseAt(double t) {
        preview.playback().pause();
        preview.playback().seek(t);
        for (int i = 0; i < 600 && !(draws->idle() && clock->pending() == 0); ++i) {
            clock->advance(1.0 / 60);
            clock->turn();
            draws->finishDue();
        }
    }
};

}  // namespace fakes
