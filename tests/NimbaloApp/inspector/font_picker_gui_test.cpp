// The font menu as the user opens it: the title fonts, "All Fonts", the
// bound family heading the menu when it is none of them, and each entry in
// its own font.
#include <gtest/gtest.h>

#include "../WidgetApp.h"

#include <QAction>
#include <QMenu>

#include <string>
#include <vector>

#include "NimbaloApp/inspector/widgets/FontPicker.h"
#include "OstrelKit/overlay/TitleRenderer.h"

namespace nimbalo {
namespace {

class FontPickerWidget : public ::testing::Test {
protected:
    void SetUp() override { ensureWidgetApplication(); }

    static std::vector<std::string> titles(const QMenu* menu) {
        std::vector<std::string> out;
        for (const QAction* a : menu->actions()) out.push_back(a->isSeparator() ? "---" : a->text().toStdString());
        return out;
    }
    static std::vector<std::string> expected(std::vector<std::string> head) {
        for (const auto& name : ostrel::TitleRenderer::fontChoices()) head.push_back(name);
        head.push_back("---");
        head.push_back("All Fonts");
        return head;
    }
};

TEST_F(FontPickerWidget, AShortListFamilyGivesTheTenNamesASeparatorAndAllFonts) {
    std::string family = "Georgia";
    FontPicker picker(Binding<std::string>::variable(family));
    EXPECT_EQ(titles(picker.popup()), expected({}));
    EXPECT_EQ(picker.selectedIndex(), 8);
    EXPECT_TRUE(picker.popup()->actions()[8]->isChecked());
    EXPECT_EQ(picker.text(), "Georgia");
    EXPECT_EQ(picker.accessibleName(), "Font");

    QMenu* all = picker.popup()->actions().back()->menu();
    ASSERT_NE(all, nullptr);
    EXPECT_FALSE(all->actions().isEmpty());
    for (const QAction* a : all->actions()) EXPECT_FALSE(a->text().startsWith('.'));
}

TEST_F(FontPickerWidget, EachEntryIsDrawnInTheFontItsNameResolvesTo) {
    std::string family = "SF Pro";
    FontPicker picker(Binding<std::string>::variable(family));
    const QAction* mono = picker.popup()->actions()[3];
    ASSERT_EQ(mono->text(), "SF Mono");
    EXPECT_EQ(mono->font().family(), ostrel::TitleRenderer::font("SF Mono", 13, ostrel::TitleWeight::regular).family());
    EXPECT_EQ(mono->data().toString(), "SF Mono");
}

TEST_F(FontPickerWidget, AFamilyPickedFromAllFontsHeadsTheMenuAndIsSelected) {
    std::string family = "SF Pro";
    FontPicker picker(Binding<std::string>::variable(family));
    QAction* lato = nullptr;
    for (QAction* a : picker.popup()->actions().back()->menu()->actions())
        if (a->text() == "Lato") lato = a;
    ASSERT_NE(lato, nullptr) << "the setup script installs Lato";
    lato->trigger();
    EXPECT_EQ(family, "Lato");
    EXPECT_EQ(titles(picker.popup()), expected({"Lato"}));
    EXPECT_EQ(picker.selectedIndex(), 0);
    EXPECT_TRUE(picker.popup()->actions()[0]->isChecked());
}

TEST_F(FontPickerWidget, ANameInOtherLetterCaseIsInsertedAtTheFront) {
    std::string family = "sf pro";
    FontPicker picker(Binding<std::string>::variable(family));
    EXPECT_EQ(titles(picker.popup()), expected({"sf pro"}));
    EXPECT_EQ(picker.selectedIndex(), 0);
}

TEST_F(FontPickerWidget, UpdatesThatKeepTheFamilyDoNotRebuildTheMenu) {
    std::string family = "Futura";
    FontPicker picker(Binding<std::string>::variable(family));
    QMenu* first = picker.popup();
    picker.refresh();
    picker.refresh();
    EXPECT_EQ(picker.builds(), 1);
    EXPECT_EQ(picker.popup(), first);
    family = "Didot";  // changed behind the picker's back, as an undo does
    picker.refresh();
    EXPECT_EQ(picker.builds(), 2);
    EXPECT_EQ(picker.selectedIndex(), 9);
}

}  // namespace
}  // namespace nimbalo
