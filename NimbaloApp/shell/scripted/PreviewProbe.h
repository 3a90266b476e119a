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
class IPreview;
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
    // Whether the preview draws frames (frames, sizes, measures answer).
    bool rendering() const;
    uint64_t framesRendered() const;
    double renderMs() const;

    // The frames out before a change, whether one was being drawn then, and
    // whether the recording's picture for a paused playhead was still being read.
    struct Mark {
        uint64_t rendered = 0;
        bool drawing = false;
        bool fetching = false;
    };
    Mark mark() const;
    // Whether a frame begun after the mark is out (always, without frames drawn).
    bool freshSince(const Mark& mark) const;

private:
    ostrel::IPreview& preview_;
};

class ShotRun;

// A frame's bytes, RGBA with alpha premultiplied, rows from the top; none for a null image.
std::vector<uint8_t> rgbaBytes(const QImage& frame);

// Waits, beyond what the scenario waited, until the preview shows a frame
// begun after `mark` (`settled`: and has drawn none for the last 0.2 s),
// testing every 0.1 s for at most `bound` seconds: a slow renderer's last
// frame may still show the state before the change, or the recording's
// picture of the time before. Without frames drawn it returns at once.
ostrel::Task<> freshFrame(ShotRun& run, const PreviewProbe& probe, PreviewProbe::Mark mark, bool settled = false,
                          double bound = 5);

// The wait of every picture of a state a scenario made: a frame begun after
// `mark`, the recording's picture read and the preview quiet since, as long
// as a loaded machine takes to draw it (within a bound: a still state draws
// no new frame).
ostrel::Task<> shotFrame(ShotRun& run, const PreviewProbe& probe, PreviewProbe::Mark mark);

// The snapshot `name` of the preview paused at `t`, once it shows a frame of that moment.
ostrel::Task<> pausedShot(ShotRun& run, std::string name, double t);

}  // namespace nimbalo::ShotScript
