// The card views as a person meets them: the canvas page's section and the
// card inspector, which rows come and go with the switches and the style,
// where the focus goes, and the two screenshots.
#include <gtest/gtest.h>

#include "../WidgetApp.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>

#include "../model/ModelTestKit.h"
#include "NimbaloApp/editing/cards/CardEdits.h"
#include "NimbaloApp/inspector/widgets/InspectorButtons.h"
#include "NimbaloApp/inspector/widgets/InspectorColorRow.h"
#include "NimbaloApp/inspector/widgets/InspectorGroupHeader.h"
#include "NimbaloApp/inspector/widgets/InspectorPicker.h"
#include "NimbaloApp/inspector/widgets/InspectorSection.h"
#include "NimbaloApp/inspector/widgets/InspectorSegmented.h"
#include "NimbaloApp/inspector/widgets/InspectorToggle.h"
#include "NimbaloApp/inspector/widgets/ValueSlider.h"
#include "NimbaloApp/inspector/widgets/features/CardFields.h"
#include "NimbaloApp/inspector/widgets/features/CardLook.h"
#include "NimbaloApp/inspector/widgets/features/CardViews.h"
#include "support/Shots.h"

namespace nimbalo::cards_gui_test {

using ostrel::CardKind;
using test::ModelRig;

QStringList entries(QComboBox* menu) {
    QStringList out;
    for (int i = 0; i < menu->count(); ++i) out << menu->itemText(i);
    return out;
}

// Types `text` into the widget as key presses.
void typeInto(QWidget* w, const QString& text) {
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
    }
}

void showAt340(QWidget& w) {
    w.resize(340, w.sizeHint().height());
    w.show();
    w.activateWindow();
    QApplication::processEvents();
    w.resize(340, w.sizeHint().height());
    QApplication::processEvents();
}

class CardsGui : public ::testing::Test {
protected:
    void SetUp() override { ensureWidgetApplication(); }
};

TEST_F(CardsGui, TheSectionWithTheIntroJustSwitchedOn) {
    ModelRig r;
    setCard(r.m(), CardKind::intro, true);
    CardsSection s(r.f(), nullptr);
    showAt340(s);
    EXPECT_TRUE(s.description()->isVisible());
    EXPECT_TRUE(s.cardSwitch(CardKind::intro)->toggle()->isChecked());
    EXPECT_FALSE(s.cardSwitch(CardKind::outro)->toggle()->isChecked());
    CardWords* intro = s.words(CardKind::intro);
    EXPECT_TRUE(intro->nameField()->hasFocus());
    EXPECT_FALSE(r.m().window().cardToFocus());  // taken
    EXPECT_EQ(intro->nameField()->placeholderText(), "App name");
    EXPECT_TRUE(intro->hintRow()->isVisible());
    EXPECT_EQ(intro->hint()->text(), "Type a name or choose a logo to show the intro.");
    EXPECT_EQ(intro->length()->kitValue(), "2.5 s");
    EXPECT_FALSE(s.words(CardKind::outro)->isVisible());
    CardLook* look = s.look();
    ASSERT_TRUE(look->isVisible());
    EXPECT_EQ(entries(look->background()->menu()), (QStringList{"Video\u2019s Colours", "Custom"}));
    EXPECT_FALSE(look->top()->isVisible());
    EXPECT_EQ(look->logoArrives()->menu()->currentText(), "Pop");
    EXPECT_FALSE(saveShot(s, "cards-section.png").empty());

    // Typing the name hides the hint; the outro switched on in the section
    // shows its words and takes the focus to its call to action.
    typeInto(intro->nameField(), "Launch");
    EXPECT_EQ(r.m().cards().name, "Launch");
    EXPECT_FALSE(intro->hintRow()->isVisible());
    s.cardSwitch(CardKind::outro)->toggle()->click();
    QApplication::processEvents();
    EXPECT_TRUE(r.m().cards().outro);
    EXPECT_TRUE(s.words(CardKind::outro)->isVisible());
    EXPECT_EQ(s.words(CardKind::outro)->nameField()->placeholderText(), "Launch");
    EXPECT_TRUE(s.words(CardKind::outro)->lineField()->hasFocus());
}

TEST_F(CardsGui, BothOffShowsTheDescriptionAndSwitchesOnly) {
    ModelRig r;
    CardsSection s(r.f(), nullptr);
    showAt340(s);
    EXPECT_FALSE(s.words(CardKind::intro)->isVisible());
    EXPECT_FALSE(s.words(CardKind::outro)->isVisible());
    EXPECT_FALSE(s.look()->isVisible());
}

TEST_F(CardsGui, CustomColoursBringTheirRowsAndBehindHidesThem) {
    ModelRig r;
    setCard(r.m(), CardKind::intro, true);
    CardsSection s(r.f(), nullptr);
    showAt340(s);
    CardLook* look = s.look();
    look->background()->menu()->activated(1);
    QApplication::processEvents();
    EXPECT_TRUE(r.m().cards().colors);
    EXPECT_TRUE(look->top()->isVisible());
    look->behind()->segment(1)->click();  // "Scene": the colours stay stored, their rows go
    EXPECT_EQ(r.m().cards().background, ostrel::CardBackground::scene);
    EXPECT_FALSE(look->background()->isVisible());
    EXPECT_FALSE(look->top()->isVisible());
    EXPECT_TRUE(r.m().cards().colors);
}

TEST_F(CardsGui, TheOutroInspectorOfAnEndCard) {
    ModelRig r;
    auto cards = r.m().cards();
    cards.outro = true;
    cards.name = "Launch";
    cards.outroTagline = "Download on the App Store";
    cards.outroStyle = ostrel::CardStyle::endCard;
    cards.outroDuration = 4;
    r.m().setCards(cards);
    r.m().select(Selection::cardOf(CardKind::outro));
    CardInspector page(r.f(), CardKind::outro);
    showAt340(page);
    EXPECT_EQ(page.section()->title(), "Outro Card");
    EXPECT_EQ(page.style()->menu()->currentText(), "End Card");
    EXPECT_EQ(entries(page.style()->menu()), (QStringList{"Title", "Feature List", "Stat", "End Card"}));
    EXPECT_TRUE(page.words()->nameField()->isVisible());
    const auto fields = page.content()->fields();
    ASSERT_EQ(fields.size(), 2u);  // "Line" and "Web address"
    EXPECT_EQ(fields[0]->accessibleName(), "Line");
    EXPECT_EQ(fields[1]->accessibleName(), "Web address");
    EXPECT_EQ(page.lookSection()->title(), "Look");
    EXPECT_EQ(page.removeButton()->text(), "Remove Outro Card");
    EXPECT_FALSE(saveShot(page, "card-inspector-outro.png").empty());

    // Removing switches the outro off and drops the selection; its words stay.
    page.removeButton()->click();
    EXPECT_FALSE(r.m().cards().outro);
    EXPECT_FALSE(r.m().selection());
    EXPECT_EQ(r.m().cards().outroTagline, "Download on the App Store");
    EXPECT_EQ(r.m().cards().outroStyle, ostrel::CardStyle::endCard);
}

TEST_F(CardsGui, StatHidesTheWordsAndAnIntroEndCardAsksOnlyForTheAddress) {
    ModelRig r;
    auto cards = r.m().cards();
    cards.intro = true;
    cards.name = "Launch";
    r.m().setCards(cards);
    CardInspector page(r.f(), CardKind::intro);
    showAt340(page);
    r.preview->playing = false;
    r.preview->timeValue = 4;
    page.style()->menu()->activated(2);  // "Stat" with no number: nothing to show
    QApplication::processEvents();
    EXPECT_EQ(r.m().cards().introStyle, ostrel::CardStyle::stat);
    EXPECT_TRUE(r.preview->seeks.empty());
    EXPECT_FALSE(page.words()->nameField()->isVisible());
    EXPECT_EQ(page.words()->hint()->text(), "Type a number to show the intro.");
    EXPECT_EQ(page.content()->fields().size(), 2u);  // "Number" and "What it counts"
    page.style()->menu()->activated(3);
    QApplication::processEvents();
    const auto fields = page.content()->fields();
    ASSERT_EQ(fields.size(), 1u);
    EXPECT_EQ(fields[0]->accessibleName(), "Web address");
}

}  // namespace nimbalo::cards_gui_test
