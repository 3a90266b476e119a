#pragma once
// What a scenario reads back from the window's live preview: its rendered
// frames, where the device's screen lands in them, its size and its frame
// measures, through the model's preview. Over a test's fake preview, which
// draws no frames, only the points answer; the rest is empty. Interface
// thread only.
#include <QImage>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "OstrelKit/platform/Geometry.h"
#include "OstrelKit/platform/Tasks.h"

namespace ostrel {
struct PreviewFaces;
}  // namespace ostrel

namespace nimbalo::ShotScript {

class PreviewProbe {
public:
    explicit PreviewProbe(const ostrel::PreviewFaces& preview);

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
    // Whether the preview draws frames (frames, sizes, measures answer).
    bool rendering() const;
    uint64_t framesRendered() const;
    double renderMs() const;

private:
    const ostrel::PreviewFaces& preview_;
};

class ShotRun;

// A frame's bytes, RGBA with alpha premultiplied, rows from the top; none for a null image.
std::vector<uint8_t> rgbaBytes(const QImage& frame);

// The wait of every picture a scenario reads back or saves: until the frame
// out is of the model's state now, every change on its way to the preview
// delivered, applied there and drawn, however long a loaded machine takes.
// Only a preview that shows no sign of work (no frame drawn, nothing begun
// or ended) for the run's long-work bound is taken for hung: the run then
// fails with "timed out: " and ends (ShotRun::ended). Without frames drawn
// it returns at once.
ostrel::Task<> currentFrame(ShotRun& run);

// The snapshot `name` of the preview paused at `t`, once it shows a frame of that moment.
ostrel::Task<> pausedShot(ShotRun& run, std::string name, double t);

}  // namespace nimbalo::ShotScript
