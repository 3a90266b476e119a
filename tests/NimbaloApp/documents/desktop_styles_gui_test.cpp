// What the desktop root lends the editor's styles: the title page's
// animation picker, which rests under reduced motion, and the system
// clipboard for copied styles.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <utility>

#include "../WidgetApp.h"
#include "NimbaloApp/documents/DesktopRoot.h"
#include "NimbaloApp/shell/widgets/WindowPanels.h"
#include "NimbaloApp/styles/SystemStyleClipboard.h"
#include "NimbaloApp/styles/widgets/TextAnimField.h"
#include "NimbaloApp/styles/widgets/TextAnimGlyph.h"
#include "support/FakeReduceMotion.h"
#include "support/PreviewFakes.h"

namespace nimbalo {
namespace {

TEST(DesktopStyles, TheTitlePagesPickerIsTheStylesFieldAtRestUnderReducedMotion) {
    ensureWidgetApplication();
    fakes::FakeReduceMotion desktop(true);
    const auto panels = desktopPanels(&desktop);
    const auto& maker = panels->inspector.titleAnimField;
    ASSERT_TRUE(maker);

    ostrel::TextAnim anim = ostrel::TextAnim::rise;
    std::optional<ostrel::TextAnim> hovered;
    std::unique_ptr<QWidget> made(maker("Out", Binding<ostrel::TextAnim>::variable(anim),
                                        [&](std::optional<ostrel::TextAnim> a) { hovered = a; }, nullptr));
    auto* field = dynamic_cast<TextAnimField*>(made.get());
    ASSERT_TRUE(field);
    EXPECT_EQ(field->toolTip(), "Choose how the text leaves");
    field->setOpen(true);
    EXPECT_TRUE(field->glyph()->playing());
    EXPECT_DOUBLE_EQ(field->glyph()->progress(), 1);
    field->setOpen(false);
    EXPECT_EQ(hovered, std::nullopt);
}

TEST(DesktopStyles, ACopiedStyleReplacesEverythingOnTheClipboard) {
    ensureWidgetApplication();
    QGuiApplication::clipboard()->setText("words");
    SystemStyleClipboard& clipboard = SystemStyleClipboard::shared();
    EXPECT_FALSE(clipboard.data(StyleTypes::look));
    clipboard.replace(StyleTypes::look, "{\"a\":1}");
    EXPECT_EQ(clipboard.data(StyleTypes::look), "{\"a\":1}");
    EXPECT_FALSE(clipboard.data(StyleTypes::titleStyle));
    EXPECT_FALSE(QGuiApplication::clipboard()->mimeData()->hasText());
}

}  // namespace
}  // namespace nimbalo
