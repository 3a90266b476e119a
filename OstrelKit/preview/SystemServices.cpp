#include "OstrelKit/preview/SystemServices.h"

#include <algorithm>

#include "OstrelBindings/InterfaceError.h"
#include "OstrelBindings/RenderError.h"
#include "OstrelBindings/Surface.h"
#include "OstrelKit/media/AudioMixBuilder.h"
#include "OstrelKit/preview/MediaPlayer.h"

namespace ostrel {

namespace {

// Shares an object the process keeps, without owning it.
template <class T>
std::shared_ptr<T> borrowedService(T& object) {
    return std::shared_ptr<T>(std::shared_ptr<void>(), &object);
}

// A renderer's first frame builds what the engine left to it (the pipelines
// of the scene as first drawn, the output's textures): a few hundred
// milliseconds on a software GPU. Drawn once here, on the worker that made
// the renderer, the preview's first frame costs no more than the next. A
// failure is left to that first real frame, which shows it.
void drawThrowawayFrame(FrameRenderer& renderer, const RenderSettings& settings) {
    const auto input = Surface::make(16, 16);
    const auto output = Surface::make(settings.width, settings.height, settings.tenBit ? Surface::RGhA : Surface::BGRA);
    if (!input || !output) return;
    try {
        // As the preview draws: a sixtieth of a second, up to six sub-frames.
        renderer.renderFrameWithBackground(0, 1.0 / 60, 6, input->handle(), 0, output->handle());
    } catch (const RenderError&) {
    } catch (const InterfaceError&) {
    }
}

}  // namespace

SystemPreviewServices::SystemPreviewServices(OutputMaker outputs, std::shared_ptr<Scheduler> scheduler,
                                             std::shared_ptr<Workers> workers, std::shared_ptr<Workers> renderThread,
                                             std::shared_ptr<Workers> pushWorkers, HeapTrim* trim)
    : outputs_(std::move(outputs)),
      scheduler_(scheduler ? std::move(scheduler) : borrowedService<Scheduler>(QtScheduler::shared())),
      workers_(workers ? std::move(workers) : borrowedService(Workers::shared())),
      renderThread_(std::move(renderThread)),
      pushWorkers_(std::move(pushWorkers)),
      trim_(trim) {}

void SystemPreviewServices::openSharedDeviceOn(Workers& workers) {
    workers.post([] { (void)openSharedDevice(); });  // no GPU: the first renderer says why
}

void SystemPreviewServices::settled() {
    if (trim_) trim_->soon();
}

void SystemPreviewServices::played() {
    if (trim_) trim_->played();
}

PlayerStart SystemPreviewServices::startPlayer(const MediaInput& media, double at) {
    return MediaPlayer::openPictures(media, at);
}

std::unique_ptr<MoviePlayer> SystemPreviewServices::moviePlayer(const MediaInput& media, PlayerStart start) {
    return std::make_unique<MediaPlayer>(*scheduler_, media, recordingSound(media), media.duration, outputs_(),
                                         std::move(start));
}

std::unique_ptr<MoviePlayer> SystemPreviewServices::mixPlayer(const AudioMix& mix) {
    return std::make_unique<MediaPlayer>(*scheduler_, std::nullopt, mix, mix.duration(), outputs_());
}

std::unique_ptr<FrameRendererProtocol> SystemPreviewServices::renderer(const RenderSettings& settings) {
    // A preview's renderers draw one at a time on the render thread: on one
    // device they compile their pipelines once for every window.
    RenderSettings shared = settings;
    shared.sharesDevice = true;
    auto renderer = std::make_unique<FrameRenderer>(shared);
    drawThrowawayFrame(*renderer, settings);
    return renderer;
}

std::unique_ptr<FrameRendererProtocol> SystemPreviewServices::lighterRenderer(const RenderSettings& settings) {
    return SystemPreviewServices::renderer(settings);  // this one's, never an override's
}

CameraMove SystemPreviewServices::primingMove() {
    const auto key = [](double t, float yaw, float zoom, float blur) {
        CameraKey k{.t = t, .yawDeg = yaw, .pitchDeg = 2, .zoom = zoom, .blur = blur};
        k.mask = CameraKeyMask::all;
        k.ease = CameraEase::easeInOut;
        return k;
    };
    CameraMove m;
    m.kind = CameraMoveKind::keyframes;
    m.start = 0;
    m.end = 3;
    // Fast enough for every sub-frame even in a small preview.
    m.keys = {key(1.2, 30, 1, 0), key(1.4, -30, 1.55f, 0.35f)};
    return m;
}

void SystemPreviewServices::primeCloseUps(const RenderSettings& settings,
                                          const std::function<void(FrameRendererProtocol&)>& setUp,
                                          const std::shared_ptr<Surface>& input, uint32_t maxSamples) {
    if (!primesCloseUps_ || !input) return;
    RenderSettings key;
    key.width = settings.width;
    key.height = settings.height;
    key.msaa = settings.msaa;
    key.tenBit = settings.tenBit;
    key.occlusion = settings.occlusion;
    key.lensBlurTaps = settings.lensBlurTaps;
    key.lensBlurHalfSize = settings.lensBlurHalfSize;
    key.quickLensBlur = settings.quickLensBlur;
    key.coarseScreen = settings.coarseScreen;
    key.backdropBehindDevices = settings.backdropBehindDevices;
    {
        std::lock_guard lock(primedLock_);
        if (std::find(primed_.begin(), primed_.end(), key) != primed_.end()) return;
        primed_.push_back(key);
    }
    // The pictures' device compiles beside the preview's instead of before
    // its frames; the driver's cache carries what it compiled across. At half
    // the size the frame compiles the same shaders and holds a quarter of
    // the memory (the window's first seconds, as it starts playing).
    RenderSettings apart = settings;
    apart.picturesDevice = true;
    apart.width = std::max(2u, settings.width / 4 * 2);
    apart.height = std::max(2u, settings.height / 4 * 2);
    const auto output = Surface::make(apart.width, apart.height, settings.tenBit ? Surface::RGhA : Surface::BGRA);
    if (!output) return;
    try {
        FrameRenderer renderer(apart);
        setUp(renderer);
        renderer.setCameraMoves({primingMove()});
        renderer.renderFrameWithBackground(kPrimingTime, 1.0 / 60, maxSamples, input->handle(), 0, output->handle());
    } catch (const RenderError&) {  // the preview's own first close-up shows any failure
    } catch (const InterfaceError&) {
    }
    closeIdlePicturesDevice();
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
