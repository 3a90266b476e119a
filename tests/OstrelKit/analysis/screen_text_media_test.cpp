// Text recognition on drawn screens: private text found around its letters
// in a picture, a picture file and a short movie, and a screen's heading.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QFont>
#include <QImage>
#include <QPainter>

#include <cstdlib>
#include <cstring>
#include <future>

#include "OstrelKit/analysis/PrivacyScan.h"
#include "OstrelKit/analysis/RecordingAnalysis.h"
#include "OstrelKit/analysis/ScreenTitles.h"
#include "OstrelKit/analysis/TextRecognition.h"
#include "OstrelKit/platform/Tasks.h"
#include "support/GuiApp.h"
#include "support/MediaFixtures.h"

namespace ostrel {
namespace {

constexpr const char* kDrawnEmail = "anna.berg@example.com";
constexpr const char* kDrawnIban = "DE89 3704 0044 0532 0130 00";

// Black text on white: each line at its top-left point, in pixels.
QImage drawnScreen(int width, int height, const std::vector<std::tuple<QString, int, int, int>>& lines) {
    ensureGuiApplication();
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setPen(Qt::black);
    for (const auto& [text, x, y, px] : lines) {
        QFont font("DejaVu Sans");
        font.setPixelSize(px);
        p.setFont(font);
        p.drawText(QRect(x, y, width - x, px * 2), Qt::AlignLeft | Qt::AlignTop, text);
    }
    return image;
}

std::shared_ptr<VideoFrame> frameOfImage(const QImage& image) {
    auto frame = VideoFrame::make(image.width(), image.height());
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(frame->row(y), image.constScanLine(y), size_t(image.width()) * 4);  // ARGB32 is BGRA in memory
    return frame;
}

bool holdsPoint(const Rect4& outer, float x, float y) {
    return x > outer[0] && x < outer[0] + outer[2] && y > outer[1] && y < outer[1] + outer[3];
}

TEST(ScreenText, FindsAnEmailAndAnIbanAroundTheirText) {
    const QImage image =
        drawnScreen(1280, 720, {{"Contact", 100, 60, 40}, {kDrawnEmail, 100, 200, 28}, {kDrawnIban, 100, 400, 28}});
    auto lines = TextRecognition::lines(*frameOfImage(image));
    ASSERT_TRUE(lines.ok()) << lines.error().description();
    const auto hits = PrivacyScan::find(*lines);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].label, "Email");
    EXPECT_EQ(hits[1].label, "IBAN");
    // Each box holds the middle of its drawn line and stays near it.
    EXPECT_TRUE(holdsPoint(hits[0].rect, 200 / 1280.f, 216 / 720.f));
    EXPECT_TRUE(holdsPoint(hits[1].rect, 200 / 1280.f, 416 / 720.f));
    for (const auto& h : hits) {
        EXPECT_NEAR(h.rect[0], 100 / 1280.f, 0.02f) << h.label;
        EXPECT_LT(h.rect[3], 0.1f) << h.label;
    }
    const auto heading = RecordingAnalysis::heading(*frameOfImage(image));
    EXPECT_EQ(heading.title, "Contact");
}

TEST(ScreenText, APictureFileIsCensoredForTheWholeVideo) {
    fixtures::MediaFolder dir;
    const auto file = dir / "shot.png";
    ASSERT_TRUE(drawnScreen(1280, 720, {{kDrawnIban, 100, 400, 28}}).save(QString::fromStdString(file.string())));
    std::vector<double> progress;
    auto censors = PrivacyScan::scan(file, [&](double p) { progress.push_back(p); });
    ASSERT_TRUE(censors.ok()) << censors.error().description();
    ASSERT_EQ(censors->size(), 1u);
    EXPECT_EQ((*censors)[0].label, "IBAN");
    EXPECT_TRUE((*censors)[0].wholeVideo);
    EXPECT_EQ((*censors)[0].start, 0);
    EXPECT_EQ((*censors)[0].end, 0);
    EXPECT_TRUE(progress.empty());
}

TEST(ScreenText, AMovieShowingAnIbanForASecond) {
    ensureGuiApplication();
    const QImage shown = drawnScreen(960, 540, {{kDrawnIban, 80, 250, 28}}).convertToFormat(QImage::Format_RGB888);
    fixtures::MediaFolder dir;
    const auto movie = dir / "iban.mov";
    ASSERT_EQ(fixtures::writeMovie(movie, {.width = 960, .height = 540, .fps = 15, .frames = 45,
                                           .paint =
                                               [&](int i, uint8_t* rgb, int stride) {
                                                   const double t = i / 15.0;
                                                   const bool showing = t >= 0.9 && t < 1.9;
                                                   for (int y = 0; y < 540; ++y) {
                                                       if (showing)
                                                           std::memcpy(rgb + y * stride, shown.constScanLine(y), 960 * 3);
                                                       else
                                                           std::memset(rgb + y * stride, 255, 960 * 3);
                                                   }
                                               }}),
              "");
    auto censors = PrivacyScan::scan(movie);
    ASSERT_TRUE(censors.ok()) << censors.error().description();
    ASSERT_EQ(censors->size(), 1u);
    EXPECT_EQ((*censors)[0].label, "IBAN");
    EXPECT_NEAR((*censors)[0].start, 5.0 / 6, 1e-6);
    EXPECT_NEAR((*censors)[0].end, 2, 1e-6);
    EXPECT_FALSE((*censors)[0].wholeVideo);

    std::atomic<bool> cancel{true};
    auto stopped = PrivacyScan::scan(movie, {}, &cancel);
    ASSERT_FALSE(stopped.ok());
    EXPECT_EQ(stopped.error().kind, ExportError::Kind::cancelled);
}

// A pool that lives as long as the process (the application's shared one)
// is made before the first screen is read, so its threads, and the readers
// they keep, end after Tesseract's own word lists have gone. Those readers
// are let go first: Tesseract warns of words still held when its lists go
// (and the readers would then hand them back to freed lists).
TEST(ScreenTextDeathTest, ReadersOfAPoolThatEndsWithTheProcessGoBeforeTheWordLists) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process: nothing read before the pool
    const auto readAtExit = [] {
        static WorkerPool pool(2);
        const auto frame = frameOfImage(drawnScreen(640, 360, {{kDrawnEmail, 40, 100, 28}}));
        std::promise<bool> read;
        pool.post([&] {
            TextRecognition::allowAccurate(true);
            const bool accurate = TextRecognition::recognize(*frame, true).ok();
            read.set_value(accurate && TextRecognition::recognize(*frame, false).ok());
        });
        if (!read.get_future().get()) std::_Exit(2);
        std::exit(0);
    };
    EXPECT_EXIT(readAtExit(), ::testing::ExitedWithCode(0), ::testing::Not(::testing::HasSubstr("LEAK")));
}

TEST(RecordingMap, MapsAMovieWithOneScreenChange) {
    fixtures::MediaFolder dir;
    const auto movie = dir / "two-screens.mov";
    // Stripes for 1.5 s, then a plain grey screen that stays.
    ASSERT_EQ(fixtures::writeMovie(movie, {.width = 64, .height = 128, .fps = 15, .frames = 60,
                                           .paint =
                                               [](int i, uint8_t* rgb, int stride) {
                                                   for (int y = 0; y < 128; ++y)
                                                       for (int x = 0; x < 64; ++x)
                                                           std::memset(rgb + y * stride + x * 3,
                                                                       i < 23 ? ((x / 8) % 2 ? 200 : 60) : 128, 3);
                                               }}),
              "");
    auto map = RecordingAnalysis::map(Footage{{FootageClip{movie, 0, 0}}}, TouchSet{});
    ASSERT_TRUE(map.ok()) << map.error().description();
    EXPECT_NEAR(map->duration, 4, 0.01);
    ASSERT_EQ(map->screens.size(), 2u);
    EXPECT_NEAR(map->screens[1].start, 23 / 15.0, 0.1);
    ASSERT_FALSE(map->still.empty());
    EXPECT_NEAR(map->still.back().end, 4, 0.01);
    ASSERT_EQ(map->moments.size(), 1u);
    EXPECT_EQ(map->moments[0].why, "A new screen comes up");
    // Cancelled: both detections stop and nothing is returned.
    std::atomic<bool> cancel{true};
    auto cancelled = RecordingAnalysis::map(Footage{{FootageClip{movie, 0, 0}}}, TouchSet{}, &cancel);
    ASSERT_FALSE(cancelled.ok());
    EXPECT_EQ(cancelled.error().kind, ExportError::Kind::cancelled);

    // A picture answers every time with itself.
    const auto file = dir / "shot.png";
    ASSERT_TRUE(drawnScreen(320, 200, {{"Hello", 10, 10, 20}}).save(QString::fromStdString(file.string())));
    auto still = MediaInput::load(file, 6);
    ASSERT_TRUE(still.ok());
    const auto pictures = RecordingAnalysis::frames(*still, {0, 3, 100});
    ASSERT_EQ(pictures.size(), 3u);
    for (const auto& p : pictures) EXPECT_EQ(p, still->picture);
    // A movie's frames come upright, and a time past the end gives the last.
    auto input = MediaInput::load(movie, 6);
    ASSERT_TRUE(input.ok());
    const auto grabbed = RecordingAnalysis::frames(*input, {0.5, 0.5, 10});
    ASSERT_TRUE(grabbed[0] && grabbed[2]);
    EXPECT_EQ(grabbed[0], grabbed[1]);  // the same millisecond shares one picture
    EXPECT_EQ(grabbed[0]->width(), 64);
    EXPECT_EQ(grabbed[0]->height(), 128);
}

}  // namespace
}  // namespace ostrel
