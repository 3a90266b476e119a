#pragma once
// What a scenario reads back from the window's live preview: its rendered
// frames, where the device's screen lands in them, its size and its frame
// measures. Through the window's preview controller when it has one; over a
// test's fake preview only the model's seam answers (points), the rest is
// empty. Interface thread only.
#include <QImage>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "OstrelKit/platform/Geometry.h"

namespace ostrel {
class IPreview;
class PreviewController;
}  // namespace ostrel

namespace nimbalo::ShotScript {

class PreviewProbe {
public:
    explicit PreviewProbe(ostrel::IPreview& preview);

    // The last rendered frame as RGBA8888, alpha premultiplied; a null image before the first.
    QImage lastFrame() const;
    // Writes the last rendered frame as PNG; false without a frame or when the file cannot be written.
    bool writeFrame(const std::filesystem::path& file) const;
    // A point of the device's screen (fractions, y down) in the frame at the
    // playhead, or at the timeline time `t`; none off the screen or unrendered.
    std::optional<ostrel::Point> framePoint(float x, float y) const;
    std::optional<ostrel::Point> framePointAt(double t, float x, float y) const;
    int width() const;
    int height() const;
    uint64_t framesRendered() const;
    double renderMs() const;

private:
    ostrel::IPreview& preview_;
    std::shared_ptr<ostrel::PreviewController> controller_;
};

}  // namespace nimbalo::ShotScript
