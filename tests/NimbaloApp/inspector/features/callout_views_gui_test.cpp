// The callout views as a person meets them: the labelling button's words
// and state, a row per callout, "Remove All Callouts" from two on, what an
// outline leaves editable, the row click, the inspector's sliders, and the
// section's screenshot.
#include <gtest/gtest.h>

#include "../../WidgetApp.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>

#include "../../model/ModelTestKit.h"
#include "NimbaloApp/inspector/widgets/InspectorButtons.h"
#include "NimbaloApp/inspector/widgets/InspectorSection.h"
#include "NimbaloApp/inspector/widgets/ValueSlider.h"
#include "NimbaloApp/inspector/widgets/features/CalloutInspector.h"
#include "NimbaloApp/inspector/widgets/features/CalloutRow.h"
#include "NimbaloApp/inspector/widgets/features/CalloutsSection.h"
#include "support/Shots.h"

namespace nimbalo::callout_views_gui_test {

using ostrel::Callout;
using test::ModelRig;

void showAt340(QWidget& w) {
    w.resize(340, w.sizeHint().height());
    w.show();
    QApplication::processEvents();
    w.resize(340, w.sizeHint().height());
    QApplication::processEvents();
}

Callout callout(double start, double duration, const std::string& text) {
    return Callout::make(text, {0.3, 0.4, 0.2, 0.05}, start, duration, ostrel::CalloutStyle::label);
}

void withTaps(ModelRig& r, int n) {
    ostrel::TouchSet set;
    for (int i = 0; i < n; ++i) set.tracks.push_back(ostrel::TouchSet::tap(1.0 + i, 0.5f, 0.5f));
    r.m().setTouches(set);
}

class CalloutViewsGui : public ::testing::Test {
protected:
    void SetUp() override { ensureWidgetApplication(); }
};

TEST_F(CalloutViewsGui, TheLabellingButtonAndTheRemoveAllButton) {
    ModelRig r;
    CalloutsSection s(r.f());
    showAt340(s);
    EXPECT_EQ(s.section()->title(), "Callouts");
    EXPECT_FALSE(s.labelAll()->isEnabled());  // no taps
    EXPECT_EQ(s.labelAll()->accessibleName(), "Label Every Tap");
    withTaps(r, 2);
    EXPECT_TRUE(s.labelAll()->isEnabled());
    EXPECT_FALSE(s.busy()->isVisible());
    EXPECT_FALSE(s.removeAll()->isVisible());

    r.m().setCallouts({callout(1, 2, "Save")});
    EXPECT_EQ(s.labelAll()->accessibleName(), "Label Every Tap Again");
    EXPECT_EQ(s.rows().size(), 1u);
    EXPECT_FALSE(s.removeAll()->isVisible());
    r.m().setCallouts({callout(1, 2, "Save"), callout(4, 2, "Share")});
    EXPECT_EQ(s.rows().size(), 2u);
    EXPECT_TRUE(s.removeAll()->isVisible());

    r.m().setLocked(ostrel::TrackLane::titles, true);
    s.removeAll()->click();
    EXPECT_EQ(r.m().callouts().size(), 2u);
    EXPECT_EQ(r.m().window().timelineNotice(),
              "Titles is locked. Unlock it beside its name on the timeline to change it.");
    r.m().setLocked(ostrel::TrackLane::titles, false);
    s.removeAll()->click();
    EXPECT_TRUE(r.m().callouts().empty());
    EXPECT_FALSE(s.removeAll()->isVisible());
}

TEST_F(CalloutViewsGui, ARowEditsItsCalloutAndSeeksOnAClick) {
    ModelRig r;
    r.preview->trimStartValue = 2;
    r.m().setCallouts({callout(4, 3, "Save")});
    const auto id = r.m().callouts()[0].id;
    CalloutRow row(r.f(), *r.f().callouts.binding(id));
    showAt340(row);
    EXPECT_EQ(row.time()->text(), "0:04.00");
    EXPECT_EQ(row.deleteButton()->accessibleName(), "Delete callout Save");
    row.label()->setText("Send");
    emit row.label()->textEdited("Send");
    EXPECT_EQ(r.m().callouts()[0].text, "Send");
    EXPECT_EQ(row.deleteButton()->accessibleName(), "Delete callout Send");

    emit row.style()->activated(1);  // Outline
    EXPECT_EQ(r.m().callouts()[0].style, ostrel::CalloutStyle::outline);
    EXPECT_FALSE(row.label()->isEnabled());
    EXPECT_FALSE(row.side()->isEnabled());
    emit row.style()->activated(0);
    EXPECT_TRUE(row.label()->isEnabled());
    EXPECT_TRUE(row.side()->isEnabled());

    QMouseEvent press(QEvent::MouseButtonPress, QPointF(row.width() - 4, row.height() - 4), row.mapToGlobal(QPointF(0, 0)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&row, &press);
    EXPECT_DOUBLE_EQ(r.preview->timeValue, 7);  // 2 + 4 + 1

    row.deleteButton()->click();
    EXPECT_TRUE(r.m().callouts().empty());
}

TEST_F(CalloutViewsGui, TheInspectorsSlidersCountTheOpeningCard) {
    ModelRig r;
    r.preview->cardTimingValue = ostrel::CardTiming(10, 2.0);
    r.m().setCallouts({callout(0, 2, "Save")});
    const auto id = r.m().callouts()[0].id;
    CalloutInspector page(r.f(), *r.f().callouts.binding(id), 10);
    showAt340(page);
    EXPECT_EQ(page.section()->title(), "Callout");
    EXPECT_EQ(page.starts()->kitValue(), "1.5 s");
    page.starts()->kitAdjust(20);
    EXPECT_NEAR(r.m().callouts()[0].start, 9.7, 1e-6);
    const auto length = page.length()->kitAdjustable();
    ASSERT_TRUE(length);
    EXPECT_FLOAT_EQ(float(length->lower), 0.3f);
    EXPECT_FLOAT_EQ(float(length->upper), 10.0f);
    EXPECT_EQ(page.deleteButton()->text(), "Delete Callout");
    page.deleteButton()->click();
    EXPECT_TRUE(r.m().callouts().empty());
}

TEST_F(CalloutViewsGui, SectionScreenshot) {
    ModelRig r;
    withTaps(r, 2);
    Callout spot = callout(3.2, 2, "Share");
    spot.style = ostrel::CalloutStyle::spotlight;
    spot.side = ostrel::CalloutSide::right;
    spot.color = {0.95f, 0.4f, 0.2f};
    r.m().setCallouts({callout(1.5, 2, "Save"), spot});
    CalloutsSection s(r.f());
    showAt340(s);
    ASSERT_EQ(s.rows().size(), 2u);
    EXPECT_EQ(s.rows()[0]->time()->text(), "0:01.50");
    EXPECT_TRUE(s.removeAll()->isVisible());
    EXPECT_FALSE(saveShot(s, "callouts-section.png").empty());
}

}  // namespace nimbalo::callout_views_gui_test
