#include "OstrelKit/export/ExportStats.h"

#include "OstrelKit/platform/NumText.h"

namespace ostrel {

std::string ExportStats::description() const {
    const double fps = double(frames) / wallSeconds;
    const double speed = outputSeconds / wallSeconds;
    return std::to_string(frames) + " frames (" + NumText::fixed(outputSeconds, 2) + " s of video) in " +
           NumText::fixed(wallSeconds, 2) + " s wall = " + NumText::fixed(fps, 1) + " fps (" +
           NumText::fixed(speed, 2) + "x realtime)\n  decode " + NumText::fixed(decodeSeconds, 2) + " s, render " +
           NumText::fixed(renderSeconds, 2) + " s, encoder backpressure " + NumText::fixed(encodeWaitSeconds, 2) +
           " s, finish " + NumText::fixed(finishSeconds, 2) + " s";
}

}  // namespace ostrel
