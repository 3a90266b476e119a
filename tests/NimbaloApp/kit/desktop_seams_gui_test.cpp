// The desktop's cursor stack: Qt's override cursors, never popped beyond
// this stack's own pushes, and whatever it holds popped when it goes.
#include <gtest/gtest.h>

#include "../WidgetApp.h"

#include <QCursor>
#include <QGuiApplication>

#include "NimbaloApp/kit/DesktopSeams.h"

namespace nimbalo {
namespace {

TEST(DesktopSeams, TheCursorStackPopsOnlyItsOwnPushesAndWhatItHoldsGoesWithIt) {
    ensureWidgetApplication();
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));  // someone else's
    {
        DesktopCursorStack stack;
        stack.push(Qt::SizeHorCursor);
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::SizeHorCursor);
        stack.pop();
        stack.pop();  // not its own: left alone
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        stack.push(Qt::CrossCursor);
        stack.push(Qt::OpenHandCursor);
        EXPECT_EQ(stack.depth(), 2);
    }
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    QGuiApplication::restoreOverrideCursor();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

}  // namespace
}  // namespace nimbalo
