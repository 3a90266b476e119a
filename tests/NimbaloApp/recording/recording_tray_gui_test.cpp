// The tray item's picture and its menu as they open, with screenshots.
#include <gtest/gtest.h>

#include <algorithm>

#include <QAction>
#include <QMenu>
#include <QPainter>
#include <QPalette>

#include "../WidgetApp.h"
#include "../model/ModelTestKit.h"
#include "NimbaloApp/recording/widgets/RecordingTray.h"
#include "support/HeldAnswers.h"
#include "support/Shots.h"

namespace nimbalo {
namespace {

class TrayTake final : public ScreenRecording {
public:
    std::string name;
    bool duo = false;
    ostrel::Task<Stopped> stop(ostrel::CancelToken token) override { return fakes::answerNever<Stopped>(token); }
    std::string deviceName() const override { return name; }
    bool isDuo() const override { return duo; }
};

QImage onWindowColour(const QImage& picture) {
    QImage out(picture.size(), QImage::Format_ARGB32_Premultiplied);
    out.fill(QGuiApplication::palette().color(QPalette::Window));
    QPainter(&out).drawImage(0, 0, picture);
    return out;
}

TEST(RecordingTray, PictureIsARedDotThenTheTime) {
    ensureWidgetApplication();
    const QImage picture = RecordingTray::picture(" 1:15");
    ASSERT_GE(picture.height(), 9);
    const QColor dot = picture.pixelColor(1 + 4, picture.height() / 2);
    EXPECT_GT(dot.red(), 200);
    EXPECT_LT(dot.green(), 100);
    // A round dot 9 pixels across, on whole pixels.
    int left = picture.width(), right = -1, top = picture.height(), bottom = -1;
    for (int x = 0; x < 12; ++x)
        for (int y = 0; y < picture.height(); ++y) {
            const QColor c = picture.pixelColor(x, y);
            if (c.alpha() < 128 || c.red() < 200 || c.green() > 120) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    EXPECT_EQ(right - left, bottom - top);
    EXPECT_GE(right - left + 1, 7);
    EXPECT_LE(right - left + 1, 9);
    // The time is drawn to the right of the dot.
    int ink = 0;
    for (int x = 12; x < picture.width(); ++x)
        for (int y = 0; y < picture.height(); ++y) ink += picture.pixelColor(x, y).alpha() > 128;
    EXPECT_GT(ink, 20);
    EXPECT_GT(RecordingTray::picture(" 1:00:00").width(), picture.width());
    EXPECT_TRUE(onWindowColour(picture).save(QString::fromStdString((shotsFolder() / "recording-tray.png").string())));
}

TEST(RecordingTray, WithoutATrayHostTheItemStillKeepsItsText) {
    ensureWidgetApplication();
    RecordingControls controls;
    RecordingTray tray(controls);
    tray.show();
    tray.setTitle(" 1:15", "Recording, 1:15", "Recording Mail. Ctrl+Shift+2 stops it from any app.");
    EXPECT_TRUE(tray.isShown());
    EXPECT_EQ(tray.text(), " 1:15");
    EXPECT_EQ(tray.label(), "Recording, 1:15");
    tray.remove();
    EXPECT_FALSE(tray.isShown());
}

TEST(RecordingTray, MenuIsBuiltEachTimeItOpens) {
    ensureWidgetApplication();
    test::ModelRig duoWindow(false), mailWindow(false);
    RecordingControls controls({nullptr, nullptr, &duoWindow.clock, [] { return 1000.0; }, nullptr});
    RecordingTray tray(controls);
    auto duo = std::make_shared<TrayTake>();
    duo->name = "Test Duo";
    duo->duo = true;
    auto mail = std::make_shared<TrayTake>();
    mail->name = "Mail";
    duoWindow.f().recording.setRecordingStarted(900.0);
    duoWindow.f().recording.setScreenRecording(duo);
    controls.update(duoWindow.f().recording);
    mailWindow.f().recording.setRecordingStarted(990.0);
    mailWindow.f().recording.setScreenRecording(mail);
    controls.update(mailWindow.f().recording);

    QMenu& menu = tray.menu();
    menu.popup(QPoint(0, 0));
    menu.hide();
    menu.popup(QPoint(0, 0));  // a second opening replaces the first one's entries
    QStringList titles;
    for (QAction* a : menu.actions()) {
        const QString key = a->shortcut().isEmpty() ? "" : " [" + a->shortcut().toString() + "]";
        titles << (a->isSeparator() ? "---" : a->text() + key);
    }
    EXPECT_EQ(titles, (QStringList{"Recording Test Duo", "Record Foldcast", "Stop and Open [Ctrl+Shift+2]",
                                   "Cancel Recording", "---", "Recording Mail", "Stop and Open", "Cancel Recording"}));
    EXPECT_FALSE(menu.actions()[0]->isEnabled());
    QAction* poses = menu.actions()[1];
    ASSERT_TRUE(poses->menu());
    ASSERT_EQ(poses->menu()->actions().size(), 7);
    EXPECT_EQ(poses->menu()->actions().front()->text(), "Closed (0\u00B0)");
    EXPECT_EQ(poses->menu()->actions().back()->text(), "Tent (68\u00B0)");

    // The shot: the menu with its pose submenu open beside it.
    menu.setActiveAction(poses);
    QMenu* sub = poses->menu();
    sub->popup(QPoint(menu.width(), menu.actionGeometry(poses).top()));
    const QImage main = menu.grab().toImage();
    const QImage side = sub->grab().toImage();
    const int top = menu.actionGeometry(poses).top();
    QImage shot(main.width() + side.width(), std::max(main.height(), top + side.height()),
                QImage::Format_ARGB32_Premultiplied);
    shot.fill(Qt::white);
    QPainter p(&shot);
    p.drawImage(0, 0, main);
    p.drawImage(main.width(), top, side);
    p.end();
    EXPECT_TRUE(shot.save(QString::fromStdString((shotsFolder() / "recording-menu.png").string())));
    sub->hide();
    menu.hide();
    duoWindow.f().recording.setScreenRecording(nullptr);
    controls.update(duoWindow.f().recording);
    mailWindow.f().recording.setScreenRecording(nullptr);
    controls.update(mailWindow.f().recording);
}

}  // namespace
}  // namespace nimbalo
