// Still stretches from analysed frames, loud sound taken out, blank frames
// and stretches, and the island at the top of a portrait screen.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "OstrelKit/analysis/BlankDetection.h"
#include "OstrelKit/analysis/IdleDetection.h"
#include "OstrelKit/analysis/RecordedIsland.h"
#include "OstrelKit/media/ScaledFrames.h"

using namespace ostrel;

namespace {

using IdleDetection::Sample;
using Pauses = std::vector<Pause>;

void expectPauses(const Pauses& got, const Pauses& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].start, want[i].start, 1e-9) << i;
        EXPECT_NEAR(got[i].end, want[i].end, 1e-9) << i;
    }
}

TEST(IdleDetection, StillFramesMakeAStretchToTheEnd) {
    std::vector<Sample> still{{0, true}};
    for (int i = 1; i < 30; ++i) still.push_back({i / 15.0, false});
    expectPauses(IdleDetection::stillStretches(still, 3), {{1 / 15.0, 3}});
    // The second frame comes more than 0.5 s later: the stillness starts at the first.
    expectPauses(IdleDetection::stillStretches({{0, true}, {0.8, false}}, 3), {{0, 3}});
    EXPECT_TRUE(IdleDetection::stillStretches({}, 3).empty());
}

TEST(IdleDetection, AGapBetweenChangedFramesIsStillOnlyPastHalfASecond) {
    expectPauses(IdleDetection::stillStretches({{0, true}, {2, true}}, 2.2), {{0, 2}});
    EXPECT_TRUE(IdleDetection::stillStretches({{0, true}, {0.4, true}}, 0.6).empty());
    // A change in the last frame: a tail only with more than 0.5 s left.
    expectPauses(IdleDetection::stillStretches({{0, true}, {0.1, true}}, 0.7), {{0.1, 0.7}});
    EXPECT_TRUE(IdleDetection::stillStretches({{0, true}, {0.1, true}}, 0.6).empty());
    // Still, changed, still: the stretch closes at the change and a new one opens.
    expectPauses(IdleDetection::stillStretches({{0, true}, {0.1, false}, {0.2, false}, {0.3, true}, {0.4, false}}, 1),
                 {{0.1, 0.3}, {0.4, 1}});
}

TEST(IdleDetection, BreaksSplitStretchesWithAQuarterSecondEachSide) {
    expectPauses(IdleDetection::split({{1, 5}, {6, 7}}, {3, 6.5, 9}), {{1, 2.75}, {3.25, 5}, {6, 6.25}, {6.75, 7}});
    // A break just after the start leaves a piece of negative length, for the length filter.
    expectPauses(IdleDetection::split({{1, 5}}, {1.1}), {{1, 0.85}, {1.35, 5}});
    // A break at an end does not split.
    expectPauses(IdleDetection::split({{1, 5}}, {1, 5}), {{1, 5}});
}

TEST(IdleDetection, LoudSoundTakesItsSpanOutOfPauses) {
    std::vector<bool> sound(30, false);
    sound[10] = sound[11] = true;  // 1.0 to 1.2 s, widened to 0.75 to 1.45
    sound[20] = true;              // 2.0 to 2.1, widened to 1.75 to 2.35
    expectPauses(IdleDetection::removing(sound, 0.1, {{0, 3}}), {{0, 0.75}, {1.45, 1.75}, {2.35, 3}});
    // A pause inside a loud span goes; one away from it stays.
    expectPauses(IdleDetection::removing(sound, 0.1, {{0.9, 1.3}, {2.5, 2.9}}), {{2.5, 2.9}});
    // Spans that touch merge into one.
    std::vector<bool> adjacent(10, false);
    adjacent[2] = adjacent[7] = true;  // 0.2-0.3 and 0.7-0.8, widened, overlap: one span -0.05 to 1.05
    expectPauses(IdleDetection::removing(adjacent, 0.1, {{0.5, 0.6}, {0, 2}}), {{1.05, 2}});
    expectPauses(IdleDetection::removing({}, 0.1, {{0, 2}}), {{0, 2}});
}

TEST(IdleDetection, AFrameChangesWithMoreThanAHundredthOfItAllOrAFortiethOfOneTile) {
    const GridSize grid{88, 192};  // a phone screen's analysis size; tiles of 11 x 24 cells
    struct Case {
        const char* what;
        int x, y, w, h;  // the changed block, in cells
        int by;          // how much brighter it got
        int perTile;     // and this many cells at the corner of every tile
        bool changed;
    };
    for (const Case& c : {
             Case{"nothing", 0, 0, 0, 0, 0, 0, false},
             Case{"a counter inside one tile", 12, 26, 6, 9, 40, 0, true},
             Case{"the same by 10, noise", 12, 26, 6, 9, 10, 0, false},
             Case{"10 cells of one tile (3.8%)", 0, 0, 10, 1, 40, 0, false},
             Case{"11 cells of one tile (4.2%)", 0, 0, 11, 1, 40, 0, true},
             Case{"one cell in each tile (0.38% of the frame)", 0, 0, 0, 0, 40, 1, false},
             Case{"two in each tile (0.76% of the frame)", 0, 0, 0, 0, 40, 2, true},
         }) {
        std::vector<uint8_t> before(size_t(grid.width) * grid.height, 100), after = before;
        for (int ty = 0; ty < 8; ++ty)
            for (int tx = 0; tx < 8; ++tx)
                for (int k = 0; k < c.perTile; ++k) after[size_t(ty * 24) * grid.width + tx * 11 + k] += c.by;
        for (int y = c.y; y < c.y + c.h; ++y)
            for (int x = c.x; x < c.x + c.w; ++x) after[size_t(y) * grid.width + x] += c.by;
        EXPECT_EQ(IdleDetection::changed(after, before, grid), c.changed) << c.what;
    }
}

TEST(BlankDetection, OddCountsPixelsFarFromTheDominantLevel) {
    EXPECT_DOUBLE_EQ(BlankDetection::odd(std::vector<uint8_t>(100, 17)), 0);
    std::vector<uint8_t> quarter(100, 20);
    std::fill(quarter.begin(), quarter.begin() + 25, 200);
    EXPECT_DOUBLE_EQ(BlankDetection::odd(quarter), 0.25);
    // Within 24 levels of the band's centre (20) is not odd; 45 is.
    std::vector<uint8_t> near(100, 20);
    near[0] = 44, near[1] = 45;
    EXPECT_DOUBLE_EQ(BlankDetection::odd(near), 0.01);
    // Equal bands: the lower wins, so the upper half is odd.
    std::vector<uint8_t> halves(10, 0);
    std::fill(halves.begin() + 5, halves.end(), 250);
    EXPECT_DOUBLE_EQ(BlankDetection::odd(halves), 0.5);
    EXPECT_DOUBLE_EQ(BlankDetection::odd({}), 1);
}

TEST(BlankDetection, StretchesOfBlankSamples) {
    using S = BlankDetection::Sample;
    const std::vector<S> samples{{0, false}, {0.5, true}, {1, true}, {1.5, false}, {2, true}, {2.04, false}, {3, true}};
    expectPauses(BlankDetection::stretches(samples, 4, 0.08), {{0.5, 1.5}, {3, 4}});
    expectPauses(BlankDetection::stretches(samples, 4, 0.04), {{0.5, 1.5}, {2, 2.04}, {3, 4}});
    expectPauses(BlankDetection::stretches(samples, 3.05, 0.08), {{0.5, 1.5}});
    EXPECT_TRUE(BlankDetection::stretches({}, 4, 0).empty());
}

TEST(ScaledFrames, AnalysisSizeKeepsTheLongerSideAt192) {
    const struct {
        double w, h;
        GridSize size;
    } cases[] = {{100, 50, {100, 50}}, {2000, 1000, {192, 96}}, {10, 4, {10, 8}}, {1170, 2532, {88, 192}},
                 {101, 51, {102, 52}}};
    for (const auto& c : cases) EXPECT_EQ(analysisSize(c.w, c.h), c.size) << c.w << "x" << c.h;
}

// A phone screen of 390 x 844 with a dark pill at the top of the given size.
QImage phone(int w, int h, QRectF pill, QColor background = Qt::white) {
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(background);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
    return image;
}

TEST(RecordedIsland, FindsThePillOnAPortraitScreen) {
    const QRectF pill(195 - 63, 11, 126, 37);  // width 0.32, height 0.044, middle 0.035 down
    const auto island = RecordedIsland::find(phone(390, 844, pill));
    ASSERT_TRUE(island);
    EXPECT_NEAR(island->width, 126.0 / 390, 0.02);
    EXPECT_NEAR(island->height, 37.0 / 844, 0.01);
    EXPECT_NEAR(island->y, (11 + 18.5) / 844, 0.005);
}

TEST(RecordedIsland, NoneWhereThereIsNoIsland) {
    const QRectF pill(195 - 63, 11, 126, 37);
    EXPECT_FALSE(RecordedIsland::find(phone(844, 390, QRectF(422 - 63, 5, 126, 12))));  // landscape
    EXPECT_FALSE(RecordedIsland::find(phone(390, 844, {})));                           // bright at the probe
    EXPECT_FALSE(RecordedIsland::find(phone(390, 844, pill, Qt::black)));             // all dark: too wide
    EXPECT_FALSE(RecordedIsland::find(phone(390, 844, QRectF(195 - 30, 11, 60, 37))));  // too narrow
    EXPECT_FALSE(RecordedIsland::find(phone(390, 844, QRectF(150, 11, 126, 37))));     // off centre
    EXPECT_FALSE(RecordedIsland::find(QImage()));
}

}  // namespace
