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
      extras_(s_, {[this] { pushes_.pushExtraDevices(); }, [this] { pushes_.pushTrimDependents(); }}),
      frames_(s_, extras_,
              {[this] { return pushes_.rendererSettings(); }, [this](const RenderSettings& s) { pushes_.installed(s); },
               [this] { return pushes_.look(); }, [this](const std::shared_ptr<Surface>& output) { present(output); },
               [this](double t) { pushes_.showing(t); }, [this](double t) { return pushes_.picturesFor(t); }}),
      playback_(s_, extras_,
                {[this] { frames_.fetchPausedFrame(); }, [this] { frames_.drawNow(); }, [this] { frames_.stopped(); },
                 [this] { return bool(frameShown); }}),
      pushes_(s_, extras_, frames_, playback_),
      probes_(s_, extras_) {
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
    const double s = std::min(kPreviewLongestSide / std::max(w, h), 1.0);
    const int newWidth = evenSide(w, s);
    const int newHeight = evenSide(h, s);
    if (newWidth == s_.width.value() && newHeight == s_.height.value()) return;
    s_.width = newWidth;
    s_.height = newHeight;
    frames_.makePool();
    // The old renderer stays, drawing the old size, until the new one is in
    // (or for good when it cannot be made).
    frames_.remake(false);
}

void PreviewController::showSettled() {
    playback_.pause();
    playback_.seek(std::min(trimStart() + pushes_.settledTime(), trimEnd()));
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
    pushes_.pushTrimDependents();
    if (time() < s || time() > e)
        playback_.seek(s);
    else
        frames_.renderCurrent();
    return {s, e};
}

void PreviewController::present(const std::shared_ptr<Surface>& output) {
    playback_.frameDrawn();
    if (frameShown) frameShown(output);
    playback_.frameHanded();
}

}  // namespace ostrel
