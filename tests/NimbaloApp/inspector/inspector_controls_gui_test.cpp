// Rows, pickers, segmented controls and the inspector's own buttons: what
// they mark, what a click writes, and how the pill is drawn.
#include <gtest/gtest.h>

#include "../WidgetApp.h"

#include <QComboBox>
#include <QImage>
#include <QPalette>

#include <string>
#include <vector>

#include "BlocksEvents.h"
#include "NimbaloApp/inspector/widgets/InspectorButtons.h"
#include "NimbaloApp/inspector/widgets/InspectorPicker.h"
#include "NimbaloApp/inspector/widgets/InspectorRow.h"
#include "NimbaloApp/inspector/widgets/InspectorSegmented.h"
#include "NimbaloApp/inspector/widgets/InspectorToggle.h"
#include "NimbaloApp/inspector/widgets/InspectorValueRow.h"

namespace nimbalo {
namespace {

class ControlWidgets : public ::testing::Test {
protected:
    void SetUp() override { ensureWidgetApplication(); }
};

// A binding that counts its writes.
struct CountedText {
    std::string value;
    int writes = 0;
    Binding<std::string> binding() {
        return Binding<std::string>([this] { return value; },
                                    [this](const std::string& v) {
                                        value = v;
                                        ++writes;
                                    });
    }
};

const std::vector<SegmentItem<std::string>> kPlacementSegments{
    {"top", "Top", "align.vertical.top", 0},
    {"middle", "Middle", "align.vertical.center", 0},
    {"bottom", "Bottom", "align.vertical.bottom", 90},
};

TEST_F(ControlWidgets, ABoundValueMatchingNoSegmentMarksNoneAndAClickRepairsIt) {
    CountedText c{"left", 0};
    std::unique_ptr<InspectorSegmented> seg(
        InspectorSegmented::make<std::string>(std::nullopt, c.binding(), kPlacementSegments));
    seg->resize(300, seg->sizeHint().height());
    EXPECT_EQ(seg->marked(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(seg->caption(), nullptr);
    EXPECT_EQ(seg->strip()->accessibleName(), "");

    seg->segment(1)->click();
    EXPECT_EQ(c.value, "middle");
    EXPECT_EQ(seg->marked(), (std::vector<bool>{false, true, false}));
    seg->segment(1)->click();
    EXPECT_EQ(c.writes, 2) << "a click on the marked segment writes again";
    EXPECT_EQ(seg->segment(2)->toolTip(), "Bottom");
    EXPECT_EQ(seg->segment(2)->accessibleName(), "Bottom");
}

TEST_F(ControlWidgets, SegmentsShareTheStripAndLongTitlesShrinkToEightyPercentFirst) {
    CountedText c{"a", 0};
    const std::vector<SegmentItem<std::string>> words{{"a", "Fit", "", 0},
                                                      {"b", "Fill the whole frame edge to edge", "", 0}};
    std::unique_ptr<InspectorSegmented> seg(
        InspectorSegmented::make<std::string>(QStringLiteral("Scale"), c.binding(), words));
    seg->resize(200, seg->sizeHint().height());
    seg->show();
    EXPECT_EQ(seg->caption()->text(), "Scale");
    EXPECT_EQ(seg->strip()->accessibleName(), "Scale");
    EXPECT_NEAR(seg->segment(0)->width(), seg->segment(1)->width(), 1);
    EXPECT_EQ(seg->segment(0)->titleSize(), 12);
    EXPECT_DOUBLE_EQ(seg->segment(1)->titleSize(), 12 * 0.8);
}

TEST_F(ControlWidgets, APickerWritesTheChosenEntryAndShowsNoneForAnUnknownValue) {
    CountedText c{"gone", 0};
    const std::vector<PickerItem<std::string>> items{{"png", "PNG"}, {"jpeg", "JPEG"}};
    std::unique_ptr<InspectorPicker> picker(
        InspectorPicker::make<std::string>(QStringLiteral("Format"), c.binding(), items));
    EXPECT_EQ(picker->menu()->currentIndex(), -1);
    EXPECT_LE(picker->menu()->maximumWidth(), 150);
    emit picker->menu()->activated(1);
    EXPECT_EQ(c.value, "jpeg");
    EXPECT_EQ(picker->menu()->currentIndex(), 1);
    EXPECT_EQ(picker->menu()->accessibleName(), "Format");
}

TEST_F(ControlWidgets, ARowTitleStaysOnOneLineAndIsCutWhenNarrow) {
    InspectorRow row(QStringLiteral("A rather long title for a narrow inspector row"), new InspectorPillButton("x"));
    row.resize(160, 30);
    row.show();
    EXPECT_GE(row.height(), 22);
    EXPECT_TRUE(row.label()->shownText().endsWith(QChar(0x2026)));
    EXPECT_LT(row.label()->x() + row.label()->width() + 8, row.control()->x() + 1);
}

TEST_F(ControlWidgets, AToggleRowIsALabelAndASmallSwitchWritingItsBinding) {
    bool on = false;
    InspectorToggleRow row(QStringLiteral("Loop"), Binding<bool>::variable(on));
    row.resize(300, 30);
    row.show();
    EXPECT_GT(row.toggle()->x(), row.label()->x());
    row.toggle()->click();
    EXPECT_TRUE(on);
    EXPECT_TRUE(row.toggle()->isChecked());
    EXPECT_EQ(row.toggle()->accessibleName(), "Loop");
}

TEST_F(ControlWidgets, ALabelledValueSitsAtTheRightInTheSecondaryColour) {
    InspectorValueRow row(QStringLiteral("Length"), QStringLiteral("0:12.40"));
    row.resize(300, 30);
    row.show();
    EXPECT_EQ(row.value()->x() + row.value()->width(), row.width());
    const QColor primary = row.palette().color(QPalette::WindowText);
    EXPECT_EQ(row.value()->color().rgb(), primary.rgb());
    EXPECT_LT(row.value()->color().alphaF(), primary.alphaF()) << "the secondary colour";
    EXPECT_FALSE(row.label()->color().isValid()) << "the label in the primary colour";
    row.setValue(QStringLiteral("0:13.00"));
    EXPECT_EQ(row.value()->text(), "0:13.00");
}

// The grey level of the pill's fill at the top middle, away from its label.
int pillFill(InspectorPillButton& pill) {
    const QImage shot = pill.grab().toImage();
    return qGray(shot.pixel(shot.width() / 2, 3));
}

TEST_F(ControlWidgets, APillIsDrawnAtFortyFivePercentWhenDisabledAndDarkerWhilePressed) {
    int clicks = 0;
    InspectorPillButton pill(QStringLiteral("Put on Every Tap"));
    QObject::connect(&pill, &QAbstractButton::clicked, [&] { ++clicks; });
    pill.resize(300, 30);
    pill.show();
    const double window = qGray(pill.palette().color(QPalette::Window).rgb());
    const double ink = qGray(pill.palette().color(QPalette::WindowText).rgb());
    const auto over = [&](double a) { return window + (ink - window) * a; };

    EXPECT_NEAR(pillFill(pill), over(0.08), 2.0);
    pill.setDown(true);
    EXPECT_NEAR(pillFill(pill), over(0.16), 2.0);
    pill.setDown(false);
    pill.setEnabled(false);
    EXPECT_NEAR(pillFill(pill), over(0.08 * 0.45), 2.0);
    blocks::clickMiddle(&pill);
    pill.click();
    EXPECT_EQ(clicks, 0);
}

TEST_F(ControlWidgets, ALeadingPillKeepsItsLabelInsideTheLeftInsetHoweverWide) {
    for (int width : {200, 600}) {
        InspectorPillButton pill(QStringLiteral("Looks"), Qt::AlignLeft | Qt::AlignVCenter);
        pill.resize(width, 30);
        EXPECT_DOUBLE_EQ(pill.labelRect().left(), 12);
    }
    InspectorPillButton centred(QStringLiteral("Looks"));
    centred.resize(600, 30);
    EXPECT_NEAR(centred.labelRect().center().x(), 300, 0.5);
}

TEST_F(ControlWidgets, TheDeleteButtonRunsItsActionAndIsDrawnInRed) {
    int deleted = 0;
    InspectorDeleteButton button(QStringLiteral("Delete Title"));
    QObject::connect(&button, &QAbstractButton::clicked, [&] { ++deleted; });
    button.resize(300, button.sizeHint().height());
    button.show();
    blocks::clickMiddle(&button);
    EXPECT_EQ(deleted, 1);
    const QImage shot = button.grab().toImage();
    int red = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            if (c.red() > 200 && c.green() < 120 && c.blue() < 120) ++red;
        }
    EXPECT_GT(red, 20);
}

}  // namespace
}  // namespace nimbalo
