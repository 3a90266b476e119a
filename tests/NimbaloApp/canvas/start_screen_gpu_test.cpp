// The start screen of an empty 1440 x 900 window with the device rendered by
// the engine behind its card, the drop overlay and the recording tips; the
// screenshots are written to be looked at.
#include <gtest/gtest.h>

#include <QApplication>
#include <QVBoxLayout>

#include <set>

#include "../WidgetApp.h"
#include "NimbaloApp/canvas/widgets/CanvasLook.h"
#include "NimbaloApp/canvas/widgets/EmptyCanvas.h"
#include "NimbaloApp/canvas/widgets/EmptyStage.h"
#include "OstrelBindings/FontSetup.h"
#include "RecordRig.h"
#include "support/Shots.h"

namespace nimbalo {
namespace {

size_t stageColours(const QImage& image) {
    std::set<int> seen;
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3) {
            const QColor p(image.pixel(x, y));
            seen.insert((p.red() >> 3) << 10 | (p.green() >> 3) << 5 | (p.blue() >> 3));
        }
    return seen.size();
}

// Lays out what changed: each pass may ask the parents to lay out again.
void settleStartLayouts() {
    for (int i = 0; i < 4; ++i) QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

TEST(StartScreenGpu, TheDeviceIsRenderedBehindTheCard) {
    if (!QCoreApplication::instance()) ostrel::setUpFonts();
    ensureWidgetApplication();
    test::RecordRig rig;
    rig.recorders.sims = {{"A1", "iPhone 16"}};
    test::ScriptedZeroTouch run;
    run.now.choices = {{"com.apple.notes", "Notes", "SIM-1", "iPhone 16"}};

    auto window = std::make_unique<QWidget>();
    window->setAutoFillBackground(true);
    QPalette dark = window->palette();
    dark.setColor(QPalette::Window, CanvasLook::surface());
    window->setPalette(dark);
    auto* layout = new QVBoxLayout(window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    StartScreenParts parts;
    parts.run = &run;
    parts.sandboxed = false;
    parts.sample = [] { return std::optional<std::filesystem::path>("/app/Sample.mp4"); };
    parts.record.trust = RecordingSourceItems::Trust{};
    parts.makeRenderer = [](int w, int h) { return std::make_unique<ostrel::ThumbnailRenderer>(w, h); };
    auto* screen = new EmptyCanvas(rig.f(), parts, window.get());
    layout->addWidget(screen);
    window->resize(1440, 900);
    window->show();
    rig.rig.clock.turn();
    EXPECT_FALSE(screen->stage()->image().has_value());  // nothing before the wait
    rig.rig.clock.advance(0.12);
    rig.rig.clock.advance(0.5);  // the render (inline here) and its fade
    ASSERT_TRUE(screen->stage()->image().has_value());
    EXPECT_EQ(screen->stage()->image()->size(), QSize(900, 506));
    EXPECT_GT(stageColours(*screen->stage()->image()), 200u);  // a lit device on its gradient, not a flat fill
    const QRectF drawn = screen->stage()->pictureRect();
    EXPECT_NEAR(drawn.width() / drawn.height(), 900.0 / 506, 0.01);
    EXPECT_EQ(screen->card()->width(), 560);
    EXPECT_EQ(screen->recordButton()->face().title, "Record Simulator");
    EXPECT_TRUE(screen->banner()->isVisible());
    settleStartLayouts();
    EXPECT_FALSE(saveShot(*window, "start-screen.png").empty());

    screen->setTargeted(true);
    rig.rig.clock.advance(0.5);
    EXPECT_FALSE(saveShot(*window, "start-screen-drop.png").empty());
    screen->setTargeted(false);
    rig.rig.clock.advance(0.5);

    screen->setShowsTips(true);
    settleStartLayouts();
    screen->setShowsTips(true);
    EXPECT_FALSE(saveShot(*window, "start-screen-tips.png").empty());
}

}  // namespace
}  // namespace nimbalo
