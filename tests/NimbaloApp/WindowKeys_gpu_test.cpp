// The keys of a real project window, as the application puts it together, on
// the live preview of a tiny recording made here: each key press goes where
// the window system sends it (the focused widget) and the preview, the trim,
// the titles and the canvas modes answer.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <cmath>

#include "EditorWholeRig.h"
#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/shell/widgets/ProjectContent.h"
#include "support/Shots.h"

namespace nimbalo {
namespace window_keys_gpu_test {

using test::EditorWholeRig;

constexpr double kFrame = 1.0 / 30;

std::string tinyClip(const std::filesystem::path& file) {
    fixtures::MovieSpec spec;
    spec.width = 160;
    spec.height = 120;
    spec.fps = 30;
    spec.frames = 120;  // 4 s
    spec.bFrames = 0;
    return fixtures::writeMovie(file, spec);
}

struct RealWindow : EditorWholeRig {
    RealWindow() : EditorWholeRig(tinyClip) {}
    AppModel& m() { return document->model(); }
    ostrel::PreviewQuery& query() { return m().query(); }
    ostrel::PreviewTransport& transport() { return m().transport(); }
    QWidget* focused() const {
        QWidget* f = QApplication::focusWidget();
        return f ? f : window;
    }
    void press(int key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = {}) {
        QKeyEvent down(QEvent::KeyPress, key, mods, text);
        QApplication::sendEvent(focused(), &down);
        QKeyEvent up(QEvent::KeyRelease, key, mods, text);
        QApplication::sendEvent(focused(), &up);
    }
    // Where keys go now, for a failure's message.
    std::string where() const {
        QWidget* f = QApplication::focusWidget();
        QWidget* active = QApplication::activeWindow();
        return std::string("focus ") + (f ? f->metaObject()->className() : "none") + " " +
               (f ? f->objectName().toStdString() : "") + ", active window " +
               (active ? active->metaObject()->className() : "none") + (active == window ? " (ours)" : "");
    }
    void at(double t) {
        pause();
        transport().seek(t);
    }
};

TEST(WindowKeys, ARealWindowPlaysStepsTrimsAndEditsByKey) {
    RealWindow rig;
    ASSERT_TRUE(rig.open()) << rig.error;
    ASSERT_NEAR(rig.m().sourceDuration(), 4.0, 0.05);
    QApplication::setActiveWindow(rig.window);
    rig.features().modes.switchMode(AppMode::edit);
    rig.settle();
    rig.pause();
    SCOPED_TRACE(rig.where());

    rig.press(Qt::Key_Space, Qt::NoModifier, " ");
    EXPECT_TRUE(rig.query().isPlaying());
    rig.press(Qt::Key_Space, Qt::NoModifier, " ");
    EXPECT_FALSE(rig.query().isPlaying());

    struct Step {
        int key;
        Qt::KeyboardModifiers mods;
        double from, to;
    };
    const Step steps[] = {
        {Qt::Key_Right, Qt::NoModifier, 2.0, 2.0 + kFrame},
        {Qt::Key_Left, Qt::NoModifier, 2.0, 2.0 - kFrame},
        {Qt::Key_Right, Qt::ShiftModifier, 2.0, 3.0},
        {Qt::Key_Left, Qt::ShiftModifier, 2.0, 1.0},
        {Qt::Key_J, Qt::NoModifier, 2.5, 1.5},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(std::to_string(s.key) + " from " + std::to_string(s.from));
        rig.at(s.from);
        rig.press(s.key, s.mods);
        EXPECT_NEAR(rig.query().time(), s.to, 1e-6);
        EXPECT_FALSE(rig.query().isPlaying());
    }

    rig.press(Qt::Key_L, Qt::NoModifier, "l");
    EXPECT_TRUE(rig.query().isPlaying());
    rig.press(Qt::Key_L, Qt::NoModifier, "l");  // plays on
    EXPECT_TRUE(rig.query().isPlaying());
    rig.press(Qt::Key_K, Qt::NoModifier, "k");
    EXPECT_FALSE(rig.query().isPlaying());

    rig.at(1.0);
    rig.press(Qt::Key_I, Qt::NoModifier, "i");
    rig.at(3.0);
    rig.press(Qt::Key_O, Qt::NoModifier, "o");
    EXPECT_NEAR(rig.query().trimStart(), 1.0, 1e-6);
    EXPECT_NEAR(rig.query().trimEnd(), 3.0, 1e-6);

    rig.at(2.0);
    rig.features().items.addTitle();
    rig.settle();
    ASSERT_EQ(rig.m().titles().size(), 1u);
    ASSERT_TRUE(rig.m().selection());
    // The new title's text field has the keys; a click on the stage takes them back.
    rig.window->content()->setFocus(Qt::MouseFocusReason);
    rig.press(Qt::Key_Delete);
    rig.settle();
    EXPECT_TRUE(rig.m().titles().empty());
    rig.m().undo();  // one step brings it back
    EXPECT_EQ(rig.m().titles().size(), 1u);

    rig.m().select(std::nullopt);
    rig.m().window().setDrawingCensor(true);
    rig.press(Qt::Key_Escape);
    EXPECT_FALSE(rig.m().window().drawingCensor());
    EXPECT_FALSE(saveShot(*rig.window, "window-keys-real-window.png").empty());
}

TEST(WindowKeys, InARealWindowsTextFieldSpaceTypesAndThePreviewStaysPaused) {
    RealWindow rig;
    ASSERT_TRUE(rig.open()) << rig.error;
    QApplication::setActiveWindow(rig.window);
    rig.pause();
    auto* field = new QLineEdit("a", rig.window);
    field->show();
    field->setFocus();
    field->end(false);
    ASSERT_EQ(QApplication::focusWidget(), field);
    rig.press(Qt::Key_Space, Qt::NoModifier, " ");
    rig.press(Qt::Key_L, Qt::NoModifier, "l");
    EXPECT_EQ(field->text(), "a l");
    EXPECT_FALSE(rig.query().isPlaying());
}

}  // namespace window_keys_gpu_test
}  // namespace nimbalo
