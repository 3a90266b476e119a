// Reading a phone screen's words: each tap of a take is named by one fast
// read, and a screen is read at both levels when the accurate one works.
#include <benchmark/benchmark.h>

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdlib>
#include <cstring>

#include "OstrelKit/simulator/ScreenText.h"
#include "OstrelKit/simulator/TapTargets.h"

using namespace ostrel;

namespace {

void ensureGuiApplication() {
    static int argc = 1;
    static char name[] = "screen_text_bench";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = [] {
        if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
        return new QGuiApplication(argc, argv);
    }();
    (void)app;
}

// A settings-like screen of a large phone: a title, rows and a tab bar.
std::shared_ptr<VideoFrame> phoneScreen() {
    ensureGuiApplication();
    QImage image(1179, 2556, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setPen(Qt::black);
    QFont font("Helvetica");
    font.setPixelSize(96);
    p.setFont(font);
    p.drawText(60, 300, "Settings");
    font.setPixelSize(52);
    p.setFont(font);
    const char* rows[] = {"Wi-Fi", "Bluetooth", "Notifications", "Sounds and Haptics", "Focus", "Screen Time",
                          "General", "Display and Brightness"};
    for (int i = 0; i < 8; ++i) p.drawText(60, 480 + i * 170, rows[i]);
    font.setPixelSize(36);
    p.setFont(font);
    const char* tabs[] = {"Home", "Search", "Library", "Profile"};
    for (int i = 0; i < 4; ++i) p.drawText(80 + i * 290, 2440, tabs[i]);
    p.end();
    auto frame = VideoFrame::make(image.width(), image.height());
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(frame->row(y), image.constScanLine(y), size_t(image.width()) * 4);
    return frame;
}

void BM_ReadAccurateThenFast(benchmark::State& state) {
    const auto screen = phoneScreen();
    ScreenText::setAllowed(true);
    for (auto _ : state) benchmark::DoNotOptimize(ScreenText::read(*screen));
}

void BM_ReadFast(benchmark::State& state) {
    const auto screen = phoneScreen();
    ScreenText::setAllowed(false);
    for (auto _ : state) benchmark::DoNotOptimize(ScreenText::read(*screen));
    ScreenText::setAllowed(true);
}

void BM_LocateTenTaps(benchmark::State& state) {
    const auto screen = phoneScreen();
    for (auto _ : state)
        for (int i = 0; i < 10; ++i) benchmark::DoNotOptimize(TapTargets::locate(*screen, {0.2 + 0.06 * i, 0.18 + 0.08 * i}));
}

}  // namespace

BENCHMARK(BM_ReadAccurateThenFast)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadFast)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LocateTenTaps)->Unit(benchmark::kMillisecond);
