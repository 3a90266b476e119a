// The device shot under an outro card over the app itself: the device eases
// low and grows a little, then holds the last screen under the card's words.
// Built on the fly by the preview and the exporter, never stored.
#include <cmath>
#include <limits>

#include "OstrelKit/timeline/CardSettings.h"

namespace ostrel {

namespace {

constexpr float kProductZoom = 1.08f;

CameraKeyframe productKey(double at, float zoom, float panY) {
    CameraKeyframe k = CameraKeyframe::make(at);
    k.zoom = zoom;
    k.panY = panY;
    return k;
}

CameraShot productShot(const CardTiming& timing, float drop) {
    CameraShot s;
    s.kind = CameraMoveKind::keyframes;
    s.target = ShotTarget::device;
    s.start = timing.outroStart() - timing.lead();
    s.duration = std::fmax(timing.total() - timing.outroStart(), 0.5);
    s.keys = {productKey(0, 1, 0), productKey(std::fmin(0.9 / s.duration, 1.0), kProductZoom, drop),
              productKey(1, kProductZoom, drop)};
    return s;
}

// The shot with every key after the first panned to `panY`.
CameraShot panned(CameraShot s, float panY) {
    for (size_t i = 1; i < s.keys.size(); ++i) s.keys[i].panY = panY;
    return s;
}

}  // namespace

float CardSettings::endLineDrop(const TitleMeasure& measure) const {
    if (outroStyle != CardStyle::endCard) return 0;
    const Title line = endLine(CardKind::outro, Size{1080, 1920}, measure);
    if (line.text.empty()) return 0;
    return line.text.find('\n') != std::string::npos ? 0.11f : 0.03f;
}

bool CardSettings::productGate(const CardTiming& timing, bool tall, float deviceSide) const {
    // In a wide frame only a centred device can sink under the words.
    return background == CardBackground::product && shows(CardKind::outro) && timing.outro > 0 &&
           (tall || std::fabs(deviceSide) < 0.05f);
}

float CardSettings::baseDrop(bool tall, const TitleMeasure& measure) const {
    return tall ? productDrop.tall + endLineDrop(measure) : productDrop.wide;
}

std::optional<BodyExtent> CardSettings::productStanding(const CardTiming& timing, bool tall, float deviceSide,
                                                        const TopMeasure& top, const TitleMeasure& measure) const {
    if (!productGate(timing, tall, deviceSide)) return std::nullopt;
    const CameraShot shot = productShot(timing, baseDrop(tall, measure));
    const auto y = top(panned(shot, 0));
    const auto z = top(panned(shot, 0.5f));
    if (!y || !z || !(*z - *y > 0.005f)) return std::nullopt;
    const float height = 2 * (*z - *y);
    return BodyExtent{*y + height * (kProductZoom - 1) * 0.5f, height};
}

std::optional<CameraShot> CardSettings::productEnding(const CardTiming& timing, bool tall, float deviceSide,
                                                      std::optional<BodyExtent> device, std::optional<Size> frame,
                                                      const TitleMeasure& measure) const {
    if (!productGate(timing, tall, deviceSide)) return std::nullopt;
    const float drop = baseDrop(tall, measure);
    CameraShot shot = productShot(timing, drop);
    if (device && device->height > 0.01f && frame) {
        // Colours do not change the layout; any pair will do.
        const auto layers = measure.card(*this, CardKind::outro, CardColors{}, *frame, timing.outroStart(),
                                         timing.total(), true, deviceSide);
        if (!layers.empty()) {
            float bottom = -std::numeric_limits<float>::infinity();
            for (const auto& l : layers) bottom = std::fmax(bottom, l.y + l.size * 0.5f);
            // A pan unit a few steps above 0.04 keeps the top just clear of the words.
            const float need = std::fmin((bottom + 0.04f - device->top) / device->height + 0.04000002f, 0.75f);
            shot.keys[1].panY = std::fmax(drop, need);
            shot.keys[2].panY = shot.keys[1].panY;
        }
    }
    return shot;
}

}  // namespace ostrel
