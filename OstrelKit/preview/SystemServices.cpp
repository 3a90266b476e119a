#include "OstrelKit/preview/SystemServices.h"

#include <QTimer>

#include <chrono>
#include <cmath>

#include "OstrelKit/preview/MediaPlayer.h"
#include "OstrelKit/timeline/AudioMixBuilder.h"

namespace ostrel {

SteadyClock::SteadyClock() : context_(std::make_unique<QObject>()) {}
SteadyClock::~SteadyClock() = default;

double SteadyClock::now() const {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

uint64_t SteadyClock::after(double seconds, std::function<void()> fn) {
    const uint64_t id = next_++;
    auto* timer = new QTimer(context_.get());
    timer->setSingleShot(true);
    timer->setTimerType(Qt::PreciseTimer);
    QObject::connect(timer, &QTimer::timeout, context_.get(), [this, id, timer, fn = std::move(fn)] {
        timers_.erase(id);
        timer->deleteLater();
        fn();
    });
    timers_[id] = timer;
    timer->start(int(std::lround(std::max(seconds, 0.0) * 1000)));
    return id;
}

void SteadyClock::cancel(uint64_t id) {
    const auto found = timers_.find(id);
    if (found == timers_.end()) return;
    found->second->stop();
    found->second->deleteLater();
    timers_.erase(found);
}

SystemPreviewServices::SystemPreviewServices(OutputMaker outputs, std::shared_ptr<PreviewClock> clock)
    : outputs_(std::move(outputs)), clock_(clock ? std::move(clock) : std::make_shared<SteadyClock>()) {}

std::unique_ptr<MoviePlayer> SystemPreviewServices::moviePlayer(const MediaInput& media) {
    return std::make_unique<MediaPlayer>(*clock_, media, recordingSound(media), media.duration, outputs_());
}

std::unique_ptr<MoviePlayer> SystemPreviewServices::mixPlayer(const AudioMix& mix) {
    return std::make_unique<MediaPlayer>(*clock_, std::nullopt, mix, mix.duration(), outputs_());
}

std::unique_ptr<FrameRendererProtocol> SystemPreviewServices::renderer(const RenderSettings& settings) {
    return std::make_unique<FrameRenderer>(settings);
}

Result<std::optional<AudioMix>, ExportError> SystemPreviewServices::buildMix(const MediaInput& media, double start,
                                                                             double seconds,
                                                                             const AudioSettings& settings,
                                                                             double lead, double tail) {
    AudioMixBuilder::Request request;
    request.recording = media.isStill() ? nullptr : media.asset.get();
    request.start = start;
    request.seconds = seconds;
    request.settings = settings;
    request.includeRecording = false;  // the recording's own sound stays with its player
    request.lead = lead;
    request.tail = tail;
    return AudioMixBuilder::build(request);
}

}  // namespace ostrel
