#pragma once
// A renderer that draws nothing and answers every query with "none", for
// tests that override only the calls they watch.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "OstrelBindings/FrameRenderer.h"

namespace fakes {

class IdleRenderer : public ostrel::FrameRendererProtocol {
public:
    ostrel::CameraMove bakeMotion(double) override { return {}; }
    std::vector<float> deviceOutlines(const std::vector<double>&, float) override { return {}; }
    std::optional<std::vector<float>> extraFramePoint(uint32_t, double, float, float) override { return {}; }
    std::optional<std::vector<float>> extraScreenPoint(uint32_t, double, float, float) override { return {}; }
    std::optional<float> focusAt(double, float, float) override { return {}; }
    std::optional<std::vector<float>> framePoint(double, float, float) override { return {}; }
    void renderFrame(double, uint64_t, uint64_t) override {}
    void renderFrameBlurred(double, double, uint32_t, uint64_t, uint64_t) override {}
    void renderFrameMulti(double, double, uint32_t, uint64_t, const std::vector<uint64_t>&, uint64_t,
                          uint64_t) override {}
    void renderFrameMultiDuo(double, double, uint32_t, uint64_t, uint64_t, const std::vector<uint64_t>&, uint64_t,
                             uint64_t) override {}
    void renderFrameScene(double, uint64_t, uint64_t, uint64_t, const std::vector<ostrel::SceneScreen>&, float,
                          const std::vector<float>&, uint64_t) override {}
    void renderFrameWithBackground(double, double, uint32_t, uint64_t, uint64_t, uint64_t) override {}
    std::optional<std::vector<float>> screenPoint(double, float, float) override { return {}; }
    void setCameraMoves(const std::vector<ostrel::CameraMove>&) override {}
    void setCensors(const std::vector<ostrel::CensorRegion>&) override {}
    void setDeviceMoves(const std::vector<ostrel::CameraMove>&) override {}
    void setEnvironmentHdr(const std::string&) override {}
    void setEnvironmentImage(uint32_t, uint32_t, const std::vector<uint8_t>&) override {}
    void setExtraDevices(const std::vector<ostrel::DeviceLayerConfig>&) override {}
    void setFoldMarkers(const std::vector<ostrel::FoldMarker>&) override {}
    void setHighlights(const std::vector<ostrel::ScreenHighlight>&) override {}
    void setOuterScreenInfo(float, uint32_t) override {}
    void setOverlays(const std::vector<ostrel::OverlayLayer>&) override {}
    void setPointer(const std::optional<ostrel::TouchTrack>&, float) override {}
    void setPreset(ostrel::MotionPreset) override {}
    void setPrimaryPlacement(float, float, float, float) override {}
    void setPrimaryVisibleEnd(std::optional<double>) override {}
    void setPrimaryVisibleStart(std::optional<double>) override {}
    void setRotationMarkers(const std::vector<ostrel::RotationMarker>&) override {}
    void setStyle(const ostrel::Style&) override {}
    void setBackground(const ostrel::BackgroundKind&, const ostrel::Rgb&, const ostrel::Rgb&) override {}
    void setTouches(const std::vector<ostrel::TouchTrack>&, double, float) override {}
    void setTransitions(const std::vector<ostrel::Transition>&) override {}
};

}  // namespace fakes
