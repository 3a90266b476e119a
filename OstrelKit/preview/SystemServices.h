#pragma once
// The preview's services in the application: the steady clock with Qt
// timers of the interface thread, players over the frame sources with sound
// to the system output, and engine renderers.
#include <functional>
#include <map>
#include <memory>

#include <QObject>

#include "OstrelKit/preview/AudioOutput.h"
#include "OstrelKit/preview/PreviewPorts.h"

class QTimer;

namespace ostrel {

// Timers need the thread's event loop to run.
class SteadyClock : public PreviewClock {
public:
    SteadyClock();
    ~SteadyClock() override;
    double now() const override;
    uint64_t after(double seconds, std::function<void()> fn) override;
    void cancel(uint64_t id) override;

private:
    std::unique_ptr<QObject> context_;
    std::map<uint64_t, QTimer*> timers_;  // owned by context_
    uint64_t next_ = 1;
};

class SystemPreviewServices : public PreviewServices {
public:
    using OutputMaker = std::function<std::unique_ptr<AudioOutput>()>;

    // `clock` null: a SteadyClock of its own.
    explicit SystemPreviewServices(OutputMaker outputs = makeSystemAudioOutput,
                                   std::shared_ptr<PreviewClock> clock = nullptr);

    PreviewClock& clock() override { return *clock_; }
    std::unique_ptr<MoviePlayer> moviePlayer(const MediaInput& media) override;
    std::unique_ptr<MoviePlayer> mixPlayer(const AudioMix& mix) override;
    std::unique_ptr<FrameRendererProtocol> renderer(const RenderSettings& settings) override;
    Result<std::optional<AudioMix>, ExportError> buildMix(const MediaInput& media, double start, double seconds,
                                                          const AudioSettings& settings, double lead,
                                                          double tail) override;

private:
    OutputMaker outputs_;
    std::shared_ptr<PreviewClock> clock_;
};

}  // namespace ostrel
