// The record button in a window: its face follows the model, the sources
// are listed when it shows and on activation (never during a recording),
// Ctrl+. stops, and the timer counts from the take's start.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

#include "../WidgetApp.h"
#include "NimbaloApp/canvas/widgets/RecordScreenButton.h"
#include "RecordRig.h"
#include "support/Shots.h"

// Qt's own way of offering a key to the shortcuts first, as a key from the
// window system would be.
bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k, Qt::KeyboardModifiers mods,
                                  const QString& text, bool autorep, ushort count);

namespace nimbalo {
namespace {

struct ButtonRig : test::RecordRig {
    std::unique_ptr<QWidget> window;
    RecordScreenButton* button = nullptr;
    std::vector<std::string> trustAsked;

    explicit ButtonRig(bool compact = false, bool show = true) {
        ensureWidgetApplication();
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        RecordScreenButton::Options options;
        options.compact = compact;
        options.trust = RecordingSourceItems::Trust{[this] {
                                                        trustAsked.push_back("trusted?");
                                                        return false;
                                                    },
                                                    [this] { trustAsked.push_back("request"); }};
        button = new RecordScreenButton(f(), options, window.get());
        layout->addWidget(button);
        if (show) {
            window->show();
            QApplication::setActiveWindow(window.get());
            rig.clock.turn();
        }
    }
    ~ButtonRig() { window.reset(); }
    std::string text() const { return button->button()->text().toStdString(); }
};

TEST(RecordScreenButtonGui, ListsTheSourcesWhenItShowsAndRecordsTheOnlyOneWithAClick) {
    ButtonRig b(false, false);
    b.recorders.sims = {{"A1", "iPhone 16"}};
    EXPECT_EQ(b.recorders.listings, 0);
    EXPECT_FALSE(b.button->button()->isEnabled());  // nothing listed yet
    b.window->show();
    b.rig.clock.turn();
    EXPECT_EQ(b.recorders.listings, 1);
    EXPECT_EQ(b.text(), "Record Simulator");
    EXPECT_EQ(b.button->button()->toolTip().toStdString(), "Record the screen of iPhone 16");
    EXPECT_TRUE(b.button->button()->isEnabled());
    EXPECT_EQ(b.button->button()->menu(), nullptr);

    b.button->button()->click();
    EXPECT_EQ(b.text(), "Starting\u2026");
    EXPECT_FALSE(b.button->button()->isEnabled());
    b.rig.clock.turn();
    EXPECT_EQ(b.recorders.started, std::vector<std::string>{"iPhone 16"});
    EXPECT_EQ(b.text(), "0:00  Stop and Open");
    EXPECT_EQ(b.button->button()->toolTip().toStdString(),
              "Stop recording iPhone 16 and open the video (Ctrl+., or Ctrl+Shift+2 from any app)");
}

TEST(RecordScreenButtonGui, TheTimerCountsFromTheStartAndCtrlPeriodStops) {
    ButtonRig b(true);
    b.recorders.sims = {{"A1", "iPhone 16"}};
    b.list();
    EXPECT_EQ(b.text(), "Record");  // compact
    b.rig.clock.advance(100);
    b.button->button()->click();
    b.rig.clock.turn();
    ASSERT_TRUE(b.f().recording.screenRecording());
    EXPECT_EQ(b.text(), "0:00  Stop");
    b.rig.clock.advance(65);
    EXPECT_EQ(b.button->timerText(), "1:05");
    EXPECT_EQ(b.text(), "1:05  Stop");
    for (int i = 0; i < 4; ++i) QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    saveShot(*b.window, "record-button-recording.png");

    if (!qt_sendShortcutOverrideEvent(b.button->button(), 0, Qt::Key_Period, Qt::ControlModifier, ".", false, 1)) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Period, Qt::ControlModifier, ".");
        QApplication::sendEvent(b.button->button(), &press);
    }
    EXPECT_EQ(b.recorders.stops, 1);
    EXPECT_FALSE(b.f().recording.screenRecording());
    EXPECT_EQ(b.text(), "Record");
}

TEST(RecordScreenButtonGui, ActivationListsAgainButNotDuringARecording) {
    ButtonRig b;
    b.recorders.sims = {{"A1", "iPhone 16"}};
    const int shown = b.recorders.listings;
    b.button->activated();
    b.rig.clock.turn();
    EXPECT_EQ(b.recorders.listings, shown + 1);
    b.button->button()->click();
    b.rig.clock.turn();
    ASSERT_TRUE(b.f().recording.screenRecording());
    b.button->activated();
    b.rig.clock.turn();
    EXPECT_EQ(b.recorders.listings, shown + 1);
}

TEST(RecordScreenButtonGui, TheMenuShowsEverySourceAndItsSwitch) {
    ButtonRig b;
    b.recorders.sims = {{"A1", "iPhone 16"}, {"B2", "iPad Air"}};
    b.list();
    EXPECT_EQ(b.text(), "Record");
    EXPECT_EQ(b.button->button()->toolTip().toStdString(),
              "Record a running Simulator, an iPhone or iPad on a cable, or a window on this Mac");
    QMenu* menu = b.button->menu();
    ASSERT_EQ(b.button->button()->menu(), menu);
    std::vector<std::string> titles;
    for (QAction* a : menu->actions())
        titles.push_back(a->isSeparator() ? "---" : a->text().toStdString() + (a->isEnabled() ? "" : " (off)"));
    EXPECT_EQ(titles, (std::vector<std::string>{"Simulators (off)", "iPhone 16", "iPad Air", "---", "This Mac (off)",
                                                "No Windows Open (off)", "Show Keyboard Shortcuts"}));
    QAction* keys = menu->findChild<QAction*>("file.record.keys");
    ASSERT_NE(keys, nullptr);
    EXPECT_TRUE(keys->isCheckable());
    EXPECT_FALSE(keys->isChecked());
    keys->trigger();
    EXPECT_TRUE(RecordingSourceItems::shortcutsOn(&b.defaults()));
    EXPECT_EQ(b.trustAsked, (std::vector<std::string>{"trusted?", "request"}));
    EXPECT_TRUE(b.button->menu()->findChild<QAction*>("file.record.keys")->isChecked());

    menu = b.button->menu();
    menu->findChild<QAction*>("file.record.sim-B2")->trigger();
    b.rig.clock.turn();
    EXPECT_EQ(b.recorders.started, std::vector<std::string>{"iPad Air"});
}

}  // namespace
}  // namespace nimbalo
