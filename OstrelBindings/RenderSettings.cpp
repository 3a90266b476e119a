#include "OstrelBindings/RenderSettings.h"

#include "OstrelBindings/InterfaceCall.h"
#include "ffi/Palette.h"
#include "ffi/Settings.h"

namespace ostrel {

RenderSettings defaultRenderSettings(uint32_t width, uint32_t height, float screenAspect) {
    return detail::callEngine(
        [&] { return ffi::default_render_settings(width, height, screenAspect); });
}

std::vector<Rgb> autoBackgroundColors(std::span<const uint8_t> rgba) {
    return detail::callEngine([&] { return ffi::auto_background_colors(rgba); });
}

}  // namespace ostrel

size_t std::hash<ostrel::BackgroundKind>::operator()(
    const ostrel::BackgroundKind& b) const noexcept {
    return ostrel::hashFields(b.kind, b.rgba, b.width, b.height);
}

size_t std::hash<ostrel::RenderSettings>::operator()(
    const ostrel::RenderSettings& s) const noexcept {
    return ostrel::hashFields(s.width, s.height, s.screenAspect, s.msaa, s.preset, s.background,
                              s.style, s.cropX, s.cropY, s.cropW, s.cropH, s.tenBit, s.bgTop,
                              s.bgBottom, s.inputQuarterTurns, s.occlusion, s.lensBlurTaps, s.lensBlurHalfSize,
                              s.quickLensBlur, s.coarseScreen, s.backdropBehindDevices, s.sharesDevice,
                              s.picturesDevice);
}
