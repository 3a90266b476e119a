#pragma once
// Chosen moments of a project rendered to pictures without writing a movie:
// output frames at any times and size, where the device's screen and body
// stand, which recording point lies under a frame point, raw recording
// frames, and a contact sheet with a time label under each frame. Loads the
// export job once and keeps one renderer per output size. Requests from
// several threads take turns; text labels need a QGuiApplication.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <QImage>

#include "OstrelKit/analysis/ReviewInput.h"
#include "OstrelKit/export/ExportJob.h"
#include "OstrelKit/platform/Geometry.h"

namespace ostrel {

class FrameStills {
public:
    // Fails with what loading the export fails with.
    static Result<std::unique_ptr<FrameStills>, ExportError> make(const Footage& footage, const ExportOptions& options);

    const CardTiming& timing() const { return job_.scene.timing; }
    bool isStill() const { return job_.scene.media.isStill(); }
    double length() const { return job_.scene.media.duration; }
    double displayAspect() const { return job_.scene.media.displayAspect; }

    // One rendered output frame per time, in the order given; times are held
    // to [0, total - 1/60]. The engine's failures come back as `writer` errors.
    Result<std::vector<QImage>, ExportError> images(const std::vector<double>& times, int width, int height);

    // The device's screen and body outlines at content times, on a renderer
    // of the requested shape; times with any non-finite point are left out.
    Result<std::vector<DeviceSample>, ExportError> deviceSamples(const std::vector<double>& times,
                                                                 OutputAspect aspect);

    // The recording point under frame point (x, y) at content time t; none
    // off the screen.
    Result<std::optional<Point>, ExportError> screenPoint(double t, float x, float y, OutputAspect aspect);

    // Frames of the recording itself, upright, within maxSize on a side;
    // none where no frame came.
    std::vector<std::optional<QImage>> recordingFrames(const std::vector<double>& times, int maxSize);

    // A grid of rendered frames, each with label(time) under it.
    Result<QImage, ExportError> contactSheet(const std::vector<double>& times, OutputAspect aspect, int columns,
                                             int cellWidth, const std::function<std::string(double)>& label);

    // Renderers made so far (one per size asked for).
    size_t rendererCount() const;

private:
    explicit FrameStills(ExportJob job) : job_(std::move(job)) {}
    FrameRenderer& renderer(int width, int height);  // under lock_; throws RenderError

    ExportJob job_;
    mutable std::mutex lock_;
    std::map<std::string, std::unique_ptr<FrameRenderer>> renderers_;
};

// The cell size of a contact sheet: width 32 at least, else even; height
// from the shape's 1080p size, even, at least 32.
// A sheet that would pass 16384 pixels a side has width and height 0.
struct SheetLayout {
    int cellWidth = 0, cellHeight = 0;
    int columns = 1, rows = 0;
    int label = 18;  // band under each picture
    int gap = 6;
    int width = 0, height = 0;
    double fontSize = 0;
    bool operator==(const SheetLayout&) const = default;
};
SheetLayout sheetLayout(size_t pictures, OutputAspect aspect, int columns, int cellWidth);

// The picture as PNG bytes; none when it cannot be encoded.
std::optional<std::vector<uint8_t>> pngData(const QImage& image);

}  // namespace ostrel
