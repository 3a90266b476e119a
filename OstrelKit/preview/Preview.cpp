#include "OstrelKit/preview/Preview.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <exception>

#include "OstrelBindings/InterfaceError.h"
#include "OstrelBindings/RenderError.h"
#include "OstrelKit/records/MotionPresetInfo.h"
#include "OstrelKit/rendering/DeviceModels.h"
#include "OstrelKit/rendering/EnvironmentPicture.h"
#include "OstrelKit/rendering/SceneSetup.h"

namespace ostrel {

namespace {

// An output side at `scale` of `side`, halved away from zero to an even size.
int evenSide(double side, double scale) { return int(2 * std::round(scale * side / 2)); }

}  // namespace

PreviewController::PreviewController(int width, int height, std::shared_ptr<PreviewServices> services)
    : s_(width, height, std::move(services)),
      extras_(s_, {[this] { pushExtraDevices(); }, [this] { pushTrimDependents(); }}),
      frames_(s_, extras_,
              {[this] { return rendererSettings(); }, [this](const RenderSettings& s) { installed(s); },
               [this] { return look(); }, [this](const std::shared_ptr<Surface>& output) { present(output); }}),
      playback_(s_, extras_,
                {[this] { frames_.fetchPausedFrame(); }, [this] { frames_.drawNow(); }, [this] { frames_.stopped(); },
                 [this] { return bool(frameShown); }}),
      probes_(s_, extras_),
      style_(defaultStyle()) {
    s_.describe = [this](const PreviewFailure& failure) { return describeError(failure); };
    s_.redraw = [this] { frames_.renderCurrent(); };
}

PreviewController::~PreviewController() {
    frames_.cancelAsked();
    // While every member is still whole: each waiting task ends at its await.
    // A frame still drawing owns what it draws with and finishes alone.
    s_.scope.cancel();
}

// ---- construction

void PreviewController::setAspect(OutputAspect aspect) {
    const PixelSize size = ostrel::size(aspect, OutputPreset::hd1080);
    const double w = double(size.width), h = double(size.height);
    const double s = std::min(1280 / std::max(w, h), 1.0);
    const int newWidth = evenSide(w, s);
    const int newHeight = evenSide(h, s);
    if (newWidth == width() && newHeight == height()) return;
    s_.width = newWidth;
    s_.height = newHeight;
    frames_.makePool();
    // The old renderer stays, drawing the old size, until the new one is in
    // (or for good when it cannot be made).
    frames_.remake(false);
}

Style PreviewController::rendered(const Style& style) const {
    Style out = style;
    const CardTiming timing = cardTiming();
    out.motionDelay = s_.cards.motionDelay();
    out.bgLoop = float(timing.total());
    // The scene's plate brings its own optics.
    return scenePlayback_ ? SceneSetup::photographicStyle(out) : out;
}

std::optional<RenderSettings> PreviewController::rendererSettings() const {
    if (!s_.media) return std::nullopt;
    const float aspect = s_.media->displayAspect;
    RenderSettings settings = defaultRenderSettings(uint32_t(width()), uint32_t(height()), aspect);
    settings.inputQuarterTurns = s_.media->quarterTurns;
    const auto r = crop_.rect();
    settings.cropX = r[0];
    settings.cropY = r[1];
    settings.cropW = r[2];
    settings.cropH = r[3];
    settings.screenAspect = aspect * r[2] / r[3];
    settings.preset = motion_;
    if (background_) {
        settings.background = background_->kind;
        settings.bgTop = background_->top;
        settings.bgBottom = background_->bottom;
    }
    settings.style = rendered(style_);
    // A tall screenshot scrolls through the screen instead of being squeezed into it.
    const double length = s_.media->duration;
    if (settings.style.scrollScreen && s_.media->isStill() && length > 2) {
        const float m = aspect / 0.46f;
        if (m < 0.9f) {
            settings.cropX = 0;
            settings.cropY = 0;
            settings.cropW = 1;
            settings.cropH = m;
            settings.screenAspect = 0.46f;
            settings.style.scrollTravel = 1 - m;
            const double start = std::min(length * 0.15, 1.0);
            settings.style.scrollStart = float(start);
            settings.style.scrollDuration = float(std::max(length - 2 * start, 0.8));
        }
    }
    return settings;
}

PreviewTimeline PreviewController::timeline() const {
    return {duration(), trimStart(), trimEnd(), primaryDuration(), s_.cards};
}

double PreviewController::settledTime() const {
    for (const MotionPresetInfo& info : motionPresets())
        if (info.preset == motion_) return info.settledTime;
    return 2.5;
}

void PreviewController::showSettled() {
    pause();
    seek(std::min(trimStart() + settledTime(), trimEnd()));
}

std::pair<double, double> PreviewController::setTrim(std::optional<double> start, std::optional<double> end) {
    double s = start.value_or(trimStart());
    double e = end.value_or(trimEnd());
    s = std::max(std::min(s, duration()), 0.0);
    e = std::max(std::min(e, duration()), 0.0);
    if (e < s + 0.1) {
        if (!start)
            e = std::min(s + 0.1, duration());
        else
            s = std::max(e - 0.1, 0.0);
    }
    s_.trimStart = s;
    s_.trimEnd = e;
    pushTrimDependents();
    if (time() < s || time() > e)
        seek(s);
    else
        renderCurrent();
    return {s, e};
}

void PreviewController::installed(const RenderSettings& settings) {
    // The look or motion may have changed while the renderer was made.
    if (const auto now = rendererSettings(); now && !(now->style == settings.style))
        s_.renderer->setStyle(rendered(style_));
    if (settings.preset != motion_) s_.renderer->setPreset(motion_);
    pushTouches();
    pushOverlays();
    pushShots();
    pushTransitions();
    pushRotations();
    pushFolds();
    extras_.pushOuterScreenInfo();
    pushPrimaryVisibleEnd();
    s_.renderer->setPrimaryPlacement(primaryPlacement_.posX, primaryPlacement_.posY, primaryPlacement_.posZ,
                                     primaryPlacement_.scale);
    pushExtraDevices();
    s_.renderer->setCensors(censors_);
    applyEnvironment();
}

PreviewFrames::Look PreviewController::look() const { return {scenePlayback_, scene_.value(), crop_, backgroundVideo_}; }

void PreviewController::present(const std::shared_ptr<Surface>& output) {
    playback_.frameDrawn();
    if (frameShown) frameShown(output);
    playback_.frameHanded();
}

}  // namespace ostrel
