// The device motion preset, the look, the environment picture and the
// photographic scene as they reach the preview's renderer.
#include <algorithm>

#include "OstrelKit/rendering/EnvironmentPicture.h"
#include "OstrelKit/preview/Preview.h"

namespace ostrel {

std::optional<CameraShot> PreviewController::bakeMotion(double length) {
    if (!s_.renderer) return std::nullopt;
    // The preset's own motion, not delayed behind an intro card.
    Style plain = style_;
    plain.motionDelay = 0;
    s_.renderer->setStyle(plain);
    const CameraMove move = s_.renderer->bakeMotion(length);
    s_.renderer->setStyle(rendered(style_));
    if (move.keys.empty()) return std::nullopt;
    const double first = move.keys.front().t, last = move.keys.back().t;
    const double span = std::max(last - first, 0.1);
    CameraShot shot;
    shot.kind = CameraMoveKind::keyframes;
    shot.target = ShotTarget::device;
    shot.deviceTrack = std::nullopt;
    shot.start = first;
    shot.duration = span;
    shot.amount = 0.5f;
    shot.rect = {0.25f, 0.3f, 0.5f, 0.3f};
    shot.hold = true;
    shot.blend = 0;
    shot.blendOut = std::nullopt;
    for (const CameraKey& key : move.keys) {
        CameraKeyframe k = CameraKeyframe::make((key.t - first) / span);
        k.yaw = key.yawDeg;
        k.pitch = key.pitchDeg;
        k.roll = key.rollDeg;
        k.zoom = key.zoom;
        k.panX = key.panX;
        k.panY = key.panY;
        k.lens = key.lensMm;
        k.focus = 0;
        k.blur = 0;
        k.keyed = CameraChannels::all;
        if (key.ease == CameraEase::custom) {
            k.easing = CameraEasing::custom;
            k.curve = {key.x1, key.y1, key.x2, key.y2};
        } else {
            k.easing = CameraEasing::smooth;
            k.curve = {0.42f, 0, 0.58f, 1};
        }
        shot.keys.push_back(std::move(k));
    }
    return shot;
}

void PreviewController::setMotion(MotionPreset preset) {
    motion_ = preset;
    if (s_.renderer) s_.renderer->setPreset(preset);
    renderCurrent();
}

void PreviewController::setStyle(const Style& style) {
    const Style& old = style_;
    const bool rippleChanged = old.rippleSize != style.rippleSize || !(old.rippleColor == style.rippleColor) ||
                               old.rippleAutoColor != style.rippleAutoColor ||
                               old.hideIndicators != style.hideIndicators;
    const bool sideMoved = old.deviceX != style.deviceX;
    style_ = style;
    if (s_.renderer) s_.renderer->setStyle(rendered(style_));
    if (rippleChanged && !extras_.tracks().empty()) pushExtraDevices();
    // Overlays follow every look change (captions and cards read it); the
    // product ending moves with the device's side.
    pushOverlays();
    if (sideMoved && s_.cards.background == CardBackground::product && s_.cards.outro) pushShots();
    renderCurrent();
}

void PreviewController::setEnvironment(const std::optional<std::filesystem::path>& file) {
    if (file == environment_.value()) return;
    environment_ = file;
    environmentPicture_.reset();
    environmentDecoding_ = false;
    environments_.cancel();
    if (!file) {
        if (s_.renderer) EnvironmentPicture::apply(std::nullopt, *s_.renderer);
    } else if (s_.renderer || !EnvironmentPicture::isRadiance(*file)) {
        // A radiance file waits for a renderer: the engine reads it, and only
        // when that fails is it decoded as a picture.
        applyEnvironment();
    }
    renderCurrent();
}

void PreviewController::applyEnvironment() {
    const auto file = environment_.value();
    if (!file) return;
    if (s_.renderer && EnvironmentPicture::isRadiance(*file) && EnvironmentPicture::applyRadiance(*file, *s_.renderer))
        return;
    if (environmentPicture_) {
        if (s_.renderer) EnvironmentPicture::applyPicture(*environmentPicture_, *s_.renderer);
    } else if (!environmentDecoding_) {
        s_.scope.keep(decodeEnvironment(environments_.begin(), *file));
    }
}

Task<> PreviewController::decodeEnvironment(LatestWork::Ticket ticket, std::filesystem::path file) {
    environmentDecoding_ = true;
    auto decode = [file] { return EnvironmentPicture::decode(file); };
    auto decoded = co_await onWorker(workers(), ticket.token, decode);
    if (!environments_.isCurrent(ticket)) co_return;
    environmentDecoding_ = false;
    // A picture that cannot be decoded leaves the environment as it was.
    if (!decoded) co_return;
    environmentPicture_ = std::move(decoded);
    if (!s_.renderer) co_return;
    EnvironmentPicture::applyPicture(*environmentPicture_, *s_.renderer);
    renderCurrent();
}

void PreviewController::setScene(const std::optional<SceneOptions>& options) {
    const auto old = scene_.value();
    if (options == old) return;
    const bool packChanged = !old || !options || old->pack != options->pack;
    if (packChanged) {
        // A later scene outdates an open still running.
        scenePlayback_.reset();
        const LatestWork::Ticket ticket = scenes_.begin();
        if (options) s_.scope.keep(openScene(ticket, options->pack));
    }
    // With the same pack the open playback stays; renders read the new
    // brightness and main screen from the stored options.
    scene_ = options;
    if (s_.renderer) s_.renderer->setStyle(rendered(style_));
    renderCurrent();
}

Task<> PreviewController::openScene(LatestWork::Ticket ticket, std::filesystem::path pack) {
    co_await sleep(clock(), ticket.token, 0);
    auto open = [pack]() -> Result<std::shared_ptr<ScenePlayback>, ExportError> {
        auto loaded = ScenePack::load(pack);
        if (!loaded) return fail(loaded.error());
        return ScenePlayback::open(*loaded);
    };
    auto opened = co_await onWorker(workers(), ticket.token, open);
    if (!scenes_.isCurrent(ticket)) co_return;
    if (!opened) {
        s_.showFailure(PreviewFailure::Source::media, opened.error().description());
        co_return;
    }
    scenePlayback_ = *opened;
    if (s_.renderer) s_.renderer->setStyle(rendered(style_));
    renderCurrent();
}

}  // namespace ostrel
