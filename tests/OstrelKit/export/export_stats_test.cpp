#include <gtest/gtest.h>

#include "OstrelKit/export/ExportStats.h"

using namespace ostrel;

TEST(ExportStats, Description) {
    ExportStats s;
    s.frames = 120;
    s.outputSeconds = 2;
    s.wallSeconds = 4;
    s.decodeSeconds = 0.5;
    s.renderSeconds = 2.125;
    s.encodeWaitSeconds = 0.004;
    s.finishSeconds = 1.3;
    EXPECT_EQ(s.description(),
              "120 frames (2.00 s of video) in 4.00 s wall = 30.0 fps (0.50x realtime)\n"
              "  decode 0.50 s, render 2.12 s, encoder backpressure 0.00 s, finish 1.30 s");
}

TEST(ExportStats, ZeroWallTimeStillDescribes) {
    ExportStats s;
    s.frames = 120;
    s.outputSeconds = 2;
    EXPECT_EQ(s.description(),
              "120 frames (2.00 s of video) in 0.00 s wall = inf fps (infx realtime)\n"
              "  decode 0.00 s, render 0.00 s, encoder backpressure 0.00 s, finish 0.00 s");
    EXPECT_EQ(ExportStats{}, ExportStats{});
    EXPECT_NE(ExportStats{}.description().find("nan fps"), std::string::npos);
}

TEST(ExportError, Descriptions) {
    struct Case {
        ExportError error;
        const char* text;
    };
    const Case cases[] = {
        {ExportError::reader("sample without image buffer"), "reader: sample without image buffer"},
        {ExportError::writer("cannot create GIF"), "writer: cannot create GIF"},
        {ExportError::pixelBuffer("not IOSurface-backed"), "pixel buffer: not IOSurface-backed"},
        {ExportError::deviceTrack("The second device's recording can't be read."),
         "The second device's recording can't be read."},
        {ExportError::noVideoTrack(), "input has no video track"},
        {ExportError::cancelled(), "cancelled"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.error.description(), c.text);
}
