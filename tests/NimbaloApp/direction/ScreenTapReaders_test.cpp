// The director's tap outcomes read from decoded frames: rows padded past the
// picture's width must not shift the cells found.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "NimbaloApp/direction/ScreenTapReaders.h"
#include "OstrelKit/simulator/TapOutcomes.h"

using namespace nimbalo;

namespace screen_tap_readers_test {

constexpr int kCell = 3;

std::shared_ptr<ostrel::VideoFrame> greyFrame() {
    auto frame = ostrel::VideoFrame::make(ostrel::TapOutcomes::columns * kCell, ostrel::TapOutcomes::rows * kCell);
    for (int y = 0; y < frame->height(); ++y) std::memset(frame->row(y), 128, size_t(frame->bytesPerRow()));
    return frame;
}

void whiten(ostrel::VideoFrame& frame, int column, int row, int columns, int rows) {
    for (int y = row * kCell; y < (row + rows) * kCell; ++y)
        std::memset(frame.row(y) + column * kCell * 4, 255, size_t(columns * kCell * 4));
}

}  // namespace screen_tap_readers_test

using namespace screen_tap_readers_test;

TEST(ScreenTapReaders, OutcomesFindTheChangedBlockInFrames) {
    const auto before = greyFrame();
    ASSERT_GT(before->bytesPerRow(), before->width() * 4) << "the frame's rows should be padded here";
    auto after = greyFrame();
    whiten(*after, 10, 20, 5, 4);
    const auto& outcomes = PictureTapOutcomes::shared();
    const auto found = outcomes.changed(*before, {nullptr, after});
    ASSERT_TRUE(found);
    EXPECT_NEAR(found->rect.x, 10.0 / 36, 1e-9);
    EXPECT_NEAR(found->rect.y, 20.0 / 54, 1e-9);
    EXPECT_NEAR(found->rect.width, 5.0 / 36, 1e-9);
    EXPECT_NEAR(found->rect.height, 4.0 / 54, 1e-9);
    EXPECT_NEAR(found->share, 20.0 / 1944, 1e-9);
    EXPECT_FALSE(outcomes.changed(*before, {greyFrame()}));
}
