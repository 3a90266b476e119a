#include <gtest/gtest.h>

#include "OstrelBindings/Surface.h"
#include "OstrelKit/export/MovieWriter.h"
#include "support/MediaFixtures.h"

using namespace ostrel;

// Dropping an unfinished file abandons its encoder while the encoder thread
// may be in the middle of a frame; the queue it empties must stay sound.
TEST(MovieFileTest, AbandoningDuringEncodingIsSafe) {
    fixtures::MediaFolder dir;
    MovieSettings m;
    m.size = {320, 240};
    m.codec = OutputCodec::h264;
    m.fps = 30;
    m.bitRate = 1'000'000;
    m.frameCount = 60;
    for (int round = 0; round < 40; ++round) {
        auto file = MovieFile::create(dir / "abandoned.mp4", m, nullptr);
        ASSERT_TRUE(file.ok()) << file.error().description();
        for (int64_t i = 0; i < 3; ++i) {
            std::shared_ptr<Surface> frame = Surface::make(320, 240);
            ASSERT_TRUE(frame);
            ASSERT_TRUE((*file)->append(frame, i).ok());
        }
        file->reset();
    }
}
