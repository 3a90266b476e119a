// The direct-manipulation controls: the XY pad, the rotation ball and the
// angle dial under the pointer, their cursors and spoken values, the
// position and rotation controls built from them, and their pictures.
#include <gtest/gtest.h>

#include "../WidgetApp.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <memory>

#include "../shell/KitEvents.h"
#include "NimbaloApp/inspector/widgets/AngleDial.h"
#include "NimbaloApp/inspector/widgets/PositionControl.h"
#include "support/FakeCursorStack.h"
#include "support/FakeModifiers.h"
#include "support/Shots.h"

namespace nimbalo {
namespace {

using namespace kitevents;

class Pads : public ::testing::Test {
protected:
    void SetUp() override { ensureWidgetApplication(); }
    fakes::FakeCursorStack cursors;
    fakes::FakeModifiers keys;
    KitSeams seams() { return {&cursors, &keys}; }
};

// ---------------------------------------------------------------- pad

struct PadRig {
    float x = 0.5f, y = 0.5f;
    std::unique_ptr<XYPad> pad;
    PadRig(KitSeams seams, ValueRange xRange = {0, 1}, ValueRange yRange = {0, 1},
           std::optional<std::pair<float, float>> centre = std::nullopt) {
        pad = std::make_unique<XYPad>(XYPad::Setup{"Position", Binding<float>::variable(x), Binding<float>::variable(y),
                                                   xRange, yRange, 3.0 / 2, centre},
                                      seams);
        pad->resize(170, 100);
        pad->show();
    }
    // A point given in the pad's own coordinates, in the widget's.
    QPointF at(double px, double py) const { return pad->padRect().topLeft() + QPointF(px, py); }
};

TEST_F(Pads, APressOnTheEdgesGivesTheBoundsAndADragBeyondKeepsThem) {
    PadRig r(seams(), {-2, 2}, {10, 20});
    const QRectF pad = r.pad->padRect();
    EXPECT_EQ(pad.size(), QSizeF(150, 100));
    press(r.pad.get(), r.at(0, 30));
    EXPECT_EQ(r.x, -2.0f);
    release(r.pad.get(), r.at(0, 30));
    press(r.pad.get(), r.at(30, pad.height()));
    EXPECT_EQ(r.y, 20.0f);
    drag(r.pad.get(), r.at(-80, 300));
    EXPECT_EQ(r.x, -2.0f);
    EXPECT_EQ(r.y, 20.0f);
    drag(r.pad.get(), r.at(900, -50));
    EXPECT_EQ(r.x, 2.0f);
    EXPECT_EQ(r.y, 10.0f);
    release(r.pad.get(), r.at(900, -50));
    // A press outside the pad's rounded field does nothing.
    press(r.pad.get(), {2, 2});
    EXPECT_EQ(r.x, 2.0f);
}

TEST_F(Pads, TheDotSnapsToEachCentreLineOnItsOwn) {
    PadRig r(seams(), {0, 1}, {0, 1}, std::make_pair(0.5f, 0.13f));
    press(r.pad.get(), r.at(75 + 4.9, 60));
    EXPECT_FLOAT_EQ(r.x, 0.5f);
    EXPECT_FLOAT_EQ(r.y, 0.6f);
    drag(r.pad.get(), r.at(75 + 5, 13 + 2));
    EXPECT_FLOAT_EQ(r.x, 80.0f / 150);
    EXPECT_FLOAT_EQ(r.y, 0.13f);
    release(r.pad.get(), r.at(80, 15));

    PadRig around(seams(), {-1, 1}, {-1, 1});
    press(around.pad.get(), around.at(77, 48));
    EXPECT_EQ(around.x, 0.0f);
    EXPECT_EQ(around.y, 0.0f);
}

TEST_F(Pads, ThePadIsOneElementSpeakingTheDotsPlace) {
    PadRig r(seams());
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(r.pad.get());
    EXPECT_EQ(a->text(QAccessible::Name), "Position");
    EXPECT_EQ(a->text(QAccessible::Value), "50% across, 50% down");
    EXPECT_EQ(a->childCount(), 0);
    r.x = 0;
    r.y = 0;
    EXPECT_EQ(a->text(QAccessible::Value), "0% across, 0% down");
    EXPECT_EQ(r.pad->toolTip(), "Drag to place \u00b7 the dot snaps to the centre");
    EXPECT_EQ(r.pad->dotCentre(), r.at(7, 7));
}

// ---------------------------------------------------------------- ball

struct BallRig {
    float yaw = -180, pitch = 0, roll = 7;
    std::unique_ptr<RotationBall> ball;
    explicit BallRig(KitSeams seams) {
        ball = std::make_unique<RotationBall>(
            RotationBall::Setup{"Rotation", Binding<float>::variable(yaw), Binding<float>::variable(pitch),
                                {-180, 180}, {-90, 90}},
            seams);
        ball->resize(ball->sizeHint());
        ball->show();
    }
    double diameter() const { return 2 * ball->disc().radius; }
    QPointF centre() const { return ball->disc().centre; }
};

TEST_F(Pads, ADragAcrossTheDiameterSweepsTheRangeAndStaysAtItsEnd) {
    BallRig r(seams());
    const QPointF c = r.centre();
    press(r.ball.get(), c);
    drag(r.ball.get(), c + QPointF(r.diameter(), 0));
    EXPECT_FLOAT_EQ(r.yaw, 180);
    drag(r.ball.get(), c + QPointF(r.diameter() + 60, 0));
    EXPECT_EQ(r.yaw, 180.0f);
    release(r.ball.get(), c + QPointF(r.diameter() + 60, 0));
    EXPECT_FALSE(r.ball->dragging());
}

TEST_F(Pads, OptionMakesTheBallTenTimesFinerReadAtEachMovement) {
    BallRig r(seams());
    const QPointF c = r.centre();
    keys.holdOption(true);
    press(r.ball.get(), c);
    drag(r.ball.get(), c + QPointF(r.diameter(), 0));
    EXPECT_FLOAT_EQ(r.yaw, -144);
    release(r.ball.get(), c + QPointF(r.diameter(), 0));

    // Pressed half way, the distance so far counts at a tenth: back towards the start.
    BallRig half(seams());
    keys.holdOption(false);
    press(half.ball.get(), c);
    drag(half.ball.get(), c + QPointF(half.diameter() / 2, 0));
    EXPECT_FLOAT_EQ(half.yaw, 0);
    keys.holdOption(true);
    drag(half.ball.get(), c + QPointF(half.diameter() / 2 + 1, 0));
    EXPECT_LT(half.yaw, -160);
    keys.holdOption(false);
    release(half.ball.get(), c);
}

TEST_F(Pads, ASecondDragStartsFromTheValuesTheFirstLeft) {
    BallRig r(seams());
    const QPointF c = r.centre();
    press(r.ball.get(), c);
    drag(r.ball.get(), c + QPointF(r.diameter() / 4, -r.diameter() / 4));
    release(r.ball.get(), c + QPointF(r.diameter() / 4, -r.diameter() / 4));
    EXPECT_FLOAT_EQ(r.yaw, -90);
    EXPECT_FLOAT_EQ(r.pitch, 45);
    press(r.ball.get(), c);
    drag(r.ball.get(), c + QPointF(r.diameter() / 4, 0));
    EXPECT_FLOAT_EQ(r.yaw, 0);
    EXPECT_FLOAT_EQ(r.pitch, 45);
    release(r.ball.get(), c);
    r.yaw = 90;
    r.pitch = 0;
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(r.ball.get());
    EXPECT_EQ(a->text(QAccessible::Value), "Turned 90 degrees, tilted 0 degrees");
    EXPECT_EQ(a->text(QAccessible::Name), "Rotation");
}

// ---------------------------------------------------------------- cursors

TEST_F(Pads, HoveringLeavingOrHidingThePadAndBallLeavesTheCursorStackAsItWas) {
    PadRig pad(seams());
    const QPointF inside = pad.at(40, 40);
    hover(pad.pad.get(), inside);
    EXPECT_EQ(cursors.shown(), Qt::CrossCursor);
    hover(pad.pad.get(), pad.at(60, 40));
    EXPECT_EQ(cursors.stack.size(), 1u);
    leave(pad.pad.get());
    EXPECT_TRUE(cursors.balanced());
    hover(pad.pad.get(), inside);
    pad.pad->hide();
    EXPECT_TRUE(cursors.balanced());

    BallRig ball(seams());
    hover(ball.ball.get(), ball.centre());
    EXPECT_EQ(cursors.shown(), Qt::OpenHandCursor);
    hover(ball.ball.get(), ball.ball->ballRect().topLeft() + QPointF(2, 2));  // the square's corner lies outside
    EXPECT_TRUE(cursors.balanced());
    hover(ball.ball.get(), ball.centre());
    ball.ball.reset();  // destroyed under the pointer
    EXPECT_TRUE(cursors.balanced());
    hover(pad.pad.get(), inside);  // hidden: no cursor
    EXPECT_TRUE(cursors.balanced());
    EXPECT_EQ(cursors.pushes, cursors.pops);
}

// ---------------------------------------------------------------- dial

struct DialRig {
    float degrees = 0;
    std::unique_ptr<AngleDial> dial;
    explicit DialRig(ValueRange range = {-180, 180}) {
        dial = std::make_unique<AngleDial>(AngleDial::Setup{"Angle", Binding<float>::variable(degrees), range, 64});
        dial->resize(dial->sizeHint());
        dial->show();
    }
    QPointF centre() const { return dial->dialRect().center(); }
};

TEST_F(Pads, ThePointerTurnsTheDialTowardsItFromTheCentre) {
    DialRig r;
    const QPointF c = r.centre();
    struct Case {
        QPointF offset;
        float expected;
    };
    for (const Case& k : {Case{{0, -20}, 0}, Case{{20, 0}, 90}, Case{{0, 20}, 180}, Case{{-20, 0}, -90},
                          Case{{0, 0}, 90}}) {
        press(r.dial.get(), c + k.offset);
        release(r.dial.get(), c + k.offset);
        EXPECT_EQ(r.degrees, k.expected) << k.offset.x() << "," << k.offset.y();
    }
    r.degrees = -90;
    EXPECT_EQ(r.dial->readout(), "-90\u00b0");
    press(r.dial.get(), c + QPointF(0, -20));
    drag(r.dial.get(), c + QPointF(20, 1));
    EXPECT_EQ(r.degrees, 90.0f);
}

TEST_F(Pads, TheDialsRangeClampsItsPointerAndItsReset) {
    DialRig full({0, 360});
    press(full.dial.get(), full.centre() + QPointF(-20, -5));
    EXPECT_EQ(full.degrees, 0.0f);

    DialRig narrow({15, 90});
    narrow.degrees = 60;
    QMenu* menu = narrow.dial->contextMenu();
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions()[0]->text(), "Reset to 0\u00b0");
    menu->actions()[0]->trigger();
    EXPECT_EQ(narrow.degrees, 15.0f);
    delete menu;
}

TEST_F(Pads, TheDialIsASliderSteppingByFive) {
    DialRig r;
    r.degrees = 44.5f;
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(r.dial.get());
    EXPECT_EQ(a->role(), QAccessible::Slider);
    EXPECT_EQ(a->text(QAccessible::Name), "Angle");
    EXPECT_EQ(a->text(QAccessible::Value), "45 degrees");
    ASSERT_NE(a->valueInterface(), nullptr);
    EXPECT_EQ(a->valueInterface()->minimumStepSize().toDouble(), 5);
    EXPECT_EQ(a->valueInterface()->minimumValue().toDouble(), -180);
}

// ---------------------------------------------------------------- controls

QStringList axisFieldNames(const std::vector<AxisField*>& fields) {
    QStringList names;
    for (AxisField* f : fields) names << QAccessible::queryAccessibleInterface(f->scrub())->text(QAccessible::Name);
    return names;
}

TEST_F(Pads, APositionControlNamesItsFieldsAndResetByItsTitle) {
    float x = 0.5f, y = 0.13f, z = 0;
    int resets = 0;
    PositionControl control({"Device Position", Binding<float>::variable(x), Binding<float>::variable(y),
                             Binding<float>::variable(z), {0, 1}, {0, 1}, {-1, 1}, SliderFormat::percent, 16.0 / 9,
                             std::nullopt, std::array<float, 3>{0.5f, 0.13f, 0}, [&] { ++resets; }},
                            seams());
    EXPECT_EQ(axisFieldNames(control.axisFields()),
              (QStringList{"Device Position across", "Device Position down", "Device Position depth"}));
    EXPECT_EQ(control.resetButton()->toolTip(), "Reset device position");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(control.resetButton())->text(QAccessible::Name),
              "Reset device position");
    control.resetButton()->click();
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&control)->childCount(), 5);

    PositionControl flat({"Position", Binding<float>::variable(x), Binding<float>::variable(y), std::nullopt, {0, 1},
                          {0, 1}, {-9, 9}, SliderFormat::percent, 16.0 / 9, std::nullopt,
                          std::array<float, 3>{0.5f, 0.13f, 7}, [] {}},
                         seams());
    ASSERT_EQ(flat.axisFields().size(), 2u);
    EXPECT_EQ(flat.axisFields()[0]->scrub()->state().text(), "50%");
    EXPECT_EQ(flat.axisFields()[1]->scrub()->state().text(), "13%");
    EXPECT_EQ(flat.axisFields()[0]->scrub()->state().resetTitle(), "Reset to 50%");
    EXPECT_EQ(flat.axisFields()[1]->scrub()->state().resetTitle(), "Reset to 13%");
    EXPECT_EQ(flat.resetButton()->toolTip(), "Reset position");

    PositionControl plain({"Position", Binding<float>::variable(x), Binding<float>::variable(y), std::nullopt, {0, 1},
                           {0, 1}, {0, 1}, SliderFormat::percent, 1, std::nullopt, std::nullopt, [] {}},
                          seams());
    EXPECT_EQ(plain.axisFields()[0]->scrub()->state().resetTitle(), std::nullopt);
}

TEST_F(Pads, ARotationControlShowsWholeDegreesAndItsBallNeverTurnsRoll) {
    float pitch = 12.5f, yaw = -180, roll = 33;
    RotationControl control({"Rotation", Binding<float>::variable(pitch), Binding<float>::variable(yaw),
                             Binding<float>::variable(roll), {-90, 90}, {-180, 180}, {-180, 180}, [] {}},
                            seams());
    control.resize(300, 150);
    control.show();
    control.layout()->activate();
    EXPECT_EQ(axisFieldNames(control.axisFields()), (QStringList{"Tilt", "Turn", "Roll"}));
    EXPECT_EQ(control.axisFields()[0]->scrub()->state().text(), "13\u00b0");
    for (AxisField* f : control.axisFields()) EXPECT_EQ(f->scrub()->state().resetTitle(), "Reset to 0\u00b0");
    EXPECT_EQ(control.resetButton()->toolTip(), "Reset rotation");

    RotationBall* ball = control.ball();
    const QPointF c = ball->disc().centre;
    press(ball, c);
    drag(ball, c + QPointF(30, -25));
    release(ball, c + QPointF(30, -25));
    EXPECT_NE(yaw, -180.0f);
    EXPECT_NE(pitch, 12.5f);
    EXPECT_EQ(roll, 33.0f);
}

// ---------------------------------------------------------------- pictures

TEST_F(Pads, ThePictureOfThePadsBallAndDial) {
    static float x = 0.5f, y = 0.13f, pitch = 0, yaw = 90, roll = 0, angle = 45;
    QWidget page;
    page.setAutoFillBackground(true);
    auto* column = new QVBoxLayout(&page);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(16);
    column->addWidget(new PositionControl({"Position", Binding<float>::variable(x), Binding<float>::variable(y),
                                           std::nullopt, {0, 1}, {0, 1}, {0, 1}, SliderFormat::percent, 16.0 / 9,
                                           std::make_pair(0.5f, 0.13f), std::array<float, 3>{0.5f, 0.13f, 0}, [] {}},
                                          KitSeams{}));
    column->addWidget(new RotationControl({"Rotation", Binding<float>::variable(pitch), Binding<float>::variable(yaw),
                                           Binding<float>::variable(roll), {-90, 90}, {-180, 180}, {-180, 180}, [] {}},
                                          KitSeams{}));
    column->addWidget(new AngleDial({"Pattern angle", Binding<float>::variable(angle), {-180, 180}, 64}), 0,
                      Qt::AlignLeft);
    column->addStretch(1);
    page.resize(340, page.sizeHint().height());
    page.show();
    page.layout()->activate();
    EXPECT_FALSE(saveShot(page, "inspector-pads.png").empty());
}

TEST_F(Pads, ThePictureOfTheBallTurnedNoneAQuarterAndHalfWay) {
    static float yaws[3] = {0, 90, 180};
    static float pitch = 0;
    QWidget row;
    row.setAutoFillBackground(true);
    auto* layout = new QHBoxLayout(&row);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(12);
    std::vector<RotationBall*> balls;
    for (float& yaw : yaws) {
        auto* ball = new RotationBall({"Rotation", Binding<float>::variable(yaw), Binding<float>::variable(pitch),
                                       {-180, 180}, {-90, 90}},
                                      KitSeams{});
        ball->setFixedSize(ball->sizeHint());
        layout->addWidget(ball);
        balls.push_back(ball);
    }
    row.show();
    row.layout()->activate();
    EXPECT_EQ(BallGeometry::dot(yaws[2], 0, balls[2]->disc()).opacity, 0.35);
    EXPECT_FALSE(saveShot(row, "rotation-ball-states.png").empty());
}

}  // namespace
}  // namespace nimbalo
