// The number kit's widgets: the scrubbable number field under the pointer,
// the keyboard and the focus; the value slider's mark, title and spoken
// form; one undo step per drag when bound into the model; the style toggle,
// icon and axis fields; and the kit's picture.
#include <gtest/gtest.h>

#include "../WidgetApp.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <memory>
#include <random>

#include "../model/ModelTestKit.h"
#include "../shell/KitEvents.h"
#include "NimbaloApp/inspector/widgets/AxisField.h"
#include "NimbaloApp/inspector/widgets/IconField.h"
#include "NimbaloApp/inspector/widgets/ResetButton.h"
#include "NimbaloApp/inspector/widgets/ScrubValue.h"
#include "NimbaloApp/inspector/widgets/StyleToggle.h"
#include "NimbaloApp/inspector/widgets/ValueSlider.h"
#include "NimbaloApp/kit/widgets/KitLook.h"
#include "support/EventPump.h"
#include "support/FakeCursorStack.h"
#include "support/FakeModifiers.h"
#include "support/Shots.h"

namespace nimbalo {
namespace {

using namespace kitevents;

// Made before the fixture's widgets.
struct KitApplication {
    KitApplication() { ensureWidgetApplication(); }
};

class NumberKit : public ::testing::Test {
protected:
    KitApplication application;

    // A shown top-level window holding `w`, active so that focus moves.
    void host(QWidget* w, int width = 320) {
        auto* column = new QVBoxLayout(&window);
        column->setContentsMargins(12, 12, 12, 12);
        column->addWidget(w);
        other = new QLineEdit(&window);
        column->addWidget(other);
        window.resize(width, 200);
        window.show();
        QApplication::setActiveWindow(&window);
        window.layout()->activate();
    }
    std::unique_ptr<ScrubValue> field(float& value, SliderFormat format = SliderFormat::percent,
                                      std::optional<float> resetTo = std::nullopt) {
        auto w = std::make_unique<ScrubValue>(
            ScrubValue::Setup{"Amount", Binding<float>::variable(value), {0, 1}, format, ScrubValue::Look::box,
                              resetTo, true},
            KitSeams{&cursors, &keys});
        w->resize(120, 22);
        return w;
    }

    fakes::FakeCursorStack cursors;
    fakes::FakeModifiers keys;
    QWidget window;
    QLineEdit* other = nullptr;
};

// ---------------------------------------------------------------- number field

TEST_F(NumberKit, ScrubbingSidewaysWritesFromTheStartValueAndOptionIsReadAtEachMove) {
    float value = 0;
    auto w = field(value);
    press(w.get(), {10, 10});
    drag(w.get(), {110, 40});
    EXPECT_FLOAT_EQ(value, 0.5f);
    keys.holdOption(true);
    drag(w.get(), {110, 12});
    EXPECT_FLOAT_EQ(value, 0.05f);
    keys.holdOption(false);
    drag(w.get(), {310, 12});
    EXPECT_EQ(value, 1.0f);
    release(w.get(), {310, 12});
    EXPECT_FALSE(w->state().editing());
    EXPECT_FALSE(w->textField()->isVisible());
}

TEST_F(NumberKit, AClickOpensTypingAndReturnEscapeAndTextThatIsNoNumberEndIt) {
    struct Case {
        const char* typed;
        int key;
        float expected;
    };
    for (const Case& c : {Case{"150", Qt::Key_Return, 1.0f}, Case{"abc", Qt::Key_Return, 0.3f},
                          Case{"25", Qt::Key_Escape, 0.3f}, Case{"\u221240", Qt::Key_Enter, 0.0f}}) {
        float value = 0.3f;
        auto w = field(value);
        w->show();
        click(w.get(), {20, 11});
        ASSERT_TRUE(w->state().editing()) << c.typed;
        ASSERT_TRUE(w->textField()->isVisible());
        EXPECT_EQ(w->textField()->text(), "30");
        w->textField()->setText(QString::fromUtf8(c.typed));
        key(w->textField(), c.key);
        EXPECT_FALSE(w->state().editing()) << c.typed;
        EXPECT_FALSE(w->textField()->isVisible()) << c.typed;
        EXPECT_FLOAT_EQ(value, c.expected) << c.typed;
    }
}

TEST_F(NumberKit, ABounceFieldNeverOpensTyping) {
    float value = 0.5f;
    auto w = field(value, SliderFormat::bounce);
    w->show();
    click(w.get(), {20, 11});
    EXPECT_FALSE(w->state().editing());
    EXPECT_FALSE(w->textField()->isVisible());
    EXPECT_EQ(w->toolTip(), "Drag to change");
}

TEST_F(NumberKit, ClickingAnotherControlWhileTypingAppliesTheTypedValue) {
    float value = 0.3f;
    auto owned = field(value);
    ScrubValue* w = owned.release();
    host(w);
    click(w, {20, 11});
    ASSERT_TRUE(fakes::pumpUntil([&] { return w->textField()->hasFocus(); }, std::chrono::seconds(10)));
    w->textField()->setText("64");
    other->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(fakes::pumpUntil([&] { return !w->state().editing(); }, std::chrono::seconds(10)));
    EXPECT_FLOAT_EQ(value, 0.64f);
    EXPECT_FALSE(w->textField()->isVisible());
}

TEST_F(NumberKit, TheContextMenuOffersTheResetValueUnclampedOrNothing) {
    float value = 0.3f;
    auto w = field(value, SliderFormat::percent, 2.0f);
    QMenu* menu = w->contextMenu();
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions()[0]->text(), "Reset to 200%");
    menu->actions()[0]->trigger();
    EXPECT_EQ(value, 2.0f);
    delete menu;

    auto none = field(value);
    QMenu* empty = none->contextMenu();
    EXPECT_TRUE(empty->isEmpty());
    delete empty;
}

TEST_F(NumberKit, EnterLeaveHideAndDestroyInAnyOrderLeaveTheCursorStackAsItWas) {
    std::mt19937 random(11);
    for (int run = 0; run < 60; ++run) {
        fakes::FakeCursorStack stack;
        float value = 0.3f;
        {
            ScrubValue w({"Amount", Binding<float>::variable(value), {0, 1}, SliderFormat::percent,
                          ScrubValue::Look::box, std::nullopt, true},
                         KitSeams{&stack, &keys});
            w.resize(80, 22);
            w.show();
            for (int step = 0; step < 10; ++step) {
                switch (random() % 4) {
                    case 0: enter(&w, {5, 5}); break;
                    case 1: leave(&w); break;
                    case 2: w.hide(); break;
                    default: w.show(); break;
                }
                ASSERT_LE(stack.stack.size(), 1u);
                ASSERT_EQ(stack.underflows, 0);
                if (!w.isVisible()) {
                    ASSERT_TRUE(stack.stack.empty());
                }
            }
        }
        EXPECT_TRUE(stack.balanced()) << "run " << run;
    }
}

TEST_F(NumberKit, TheFieldIsASliderToAssistiveTechnologiesUnlessItsOwnerSpeaksForIt) {
    float value = 0.25f;
    auto w = field(value);
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w.get());
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->role(), QAccessible::Slider);
    EXPECT_EQ(a->text(QAccessible::Name), "Amount");
    EXPECT_EQ(a->text(QAccessible::Value), "25%");
    ASSERT_NE(a->valueInterface(), nullptr);
    a->valueInterface()->setCurrentValue(7.0);
    EXPECT_EQ(value, 1.0f);
}

// ---------------------------------------------------------------- value slider

struct ValueSliderRig {
    float value = 0.3f;
    fakes::FakeCursorStack cursors;
    std::unique_ptr<ValueSlider> slider;

    explicit ValueSliderRig(std::optional<float> defaultValue = 0.3f, ValueRange range = {0.05f, 1},
                       std::optional<std::pair<std::string, std::string>> ends = std::nullopt) {
        slider = std::make_unique<ValueSlider>(
            ValueSlider::Setup{"Amount", Binding<float>::variable(value), range, SliderFormat::percent, defaultValue,
                               ends},
            KitSeams{&cursors, nullptr});
        slider->resize(296, slider->sizeHint().height());
        slider->show();
        slider->layout()->activate();
    }
};

TEST_F(NumberKit, TheDefaultMarkSitsOnTheInsetTrackAndOnlyForADefaultInTheRange) {
    ValueSliderRig r;
    const double w = r.slider->slider()->width();
    const auto mark = r.slider->markCentre();
    ASSERT_TRUE(mark);
    EXPECT_NEAR((mark->x() - 8) / (w - 16), 0.2632, 5e-5);
    EXPECT_DOUBLE_EQ(mark->y(), ValueSlider::kSliderHeight + 2);
    EXPECT_EQ(r.slider->number()->state().text(), "30%");

    EXPECT_DOUBLE_EQ(ValueSliderRig(0.05f).slider->markCentre()->x(), 8);
    ValueSliderRig upper(1.0f);
    EXPECT_DOUBLE_EQ(upper.slider->markCentre()->x(), upper.slider->slider()->width() - 8);
    EXPECT_EQ(ValueSliderRig(1.5f).slider->markCentre(), std::nullopt);
    EXPECT_EQ(ValueSliderRig(std::nullopt).slider->markCentre(), std::nullopt);
}

TEST_F(NumberKit, ADoubleClickOnTheTitleWritesTheDefaultUnclampedAndNothingWithoutOne) {
    ValueSliderRig r;
    r.value = 0.8f;
    doubleClick(r.slider->titleLabel(), {3, 3});
    EXPECT_EQ(r.value, 0.3f);

    ValueSliderRig outside(1.5f);
    doubleClick(outside.slider->titleLabel(), {3, 3});
    EXPECT_EQ(outside.value, 1.5f);
    ASSERT_EQ(outside.slider->number()->contextMenu()->actions().size(), 1);

    ValueSliderRig none(std::nullopt);
    doubleClick(none.slider->titleLabel(), {3, 3});
    EXPECT_EQ(none.value, 0.3f);
    EXPECT_TRUE(none.slider->number()->contextMenu()->isEmpty());
}

TEST_F(NumberKit, TheSliderIsOneSliderToAssistiveTechnologiesWithItsPartsLeftOut) {
    ValueSliderRig r;
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(r.slider.get());
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->role(), QAccessible::Slider);
    EXPECT_EQ(a->text(QAccessible::Name), "Amount");
    EXPECT_EQ(a->text(QAccessible::Value), "30%");
    EXPECT_EQ(a->childCount(), 0);
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(r.slider->number())->state().invisible);
}

TEST_F(NumberKit, DraggingTheSliderFollowsThePointerAlongTheInsetTrack) {
    ValueSliderRig r(0.3f, {0, 1});
    QWidget* track = r.slider->slider();
    const double w = track->width();
    press(track, {8 + (w - 16) * 0.25, 8});
    EXPECT_NEAR(r.value, 0.25f, 1e-6);
    drag(track, {w + 40, 30});
    EXPECT_EQ(r.value, 1.0f);
    drag(track, {-20, 8});
    EXPECT_EQ(r.value, 0.0f);
    release(track, {-20, 8});
}

TEST_F(NumberKit, EndSymbolsSitAtEitherEndTheLeftOneSmaller) {
    ValueSliderRig plain;
    EXPECT_EQ(plain.slider->endSymbols().first, nullptr);
    EXPECT_EQ(plain.slider->slider()->width(), plain.slider->width());

    ValueSliderRig ends(1.0f, {0.5f, 2}, std::make_pair(std::string("tortoise"), std::string("hare")));
    const auto [left, right] = ends.slider->endSymbols();
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    EXPECT_LT(left->width(), right->width());
    EXPECT_EQ(left->x(), 0);
    EXPECT_EQ(right->geometry().right(), ends.slider->width() - 1);
    EXPECT_LT(ends.slider->slider()->width(), ends.slider->width() - left->width() - right->width());
}

TEST_F(NumberKit, BoundIntoTheModelOneDragIsOneUndoStep) {
    test::ModelRig rig;
    AppModel& m = rig.m();
    const Binding<float> opacity([&m] { return m.style().shadowOpacity; },
                                 [&m](const float& v) { m.updateStyle([v](ostrel::Style& s) { s.shadowOpacity = v; }); });
    ValueSlider slider({"Shadow", opacity, {0, 1}, SliderFormat::percent, 0.75f, std::nullopt}, KitSeams{});
    slider.resize(296, slider.sizeHint().height());
    slider.show();
    slider.layout()->activate();
    QWidget* track = slider.slider();
    const size_t before = m.history().size();

    press(track, {20, 8});
    for (int x = 30; x <= 200; x += 10) {
        rig.clock.advance(0.1);
        drag(track, {double(x), 8});
    }
    release(track, {200, 8});
    rig.clock.advance(0.3);
    EXPECT_EQ(m.history().size(), before);  // the drag's step waits for the quiet
    rig.clock.advance(1);
    ASSERT_EQ(m.history().size(), before + 1);
    EXPECT_FLOAT_EQ(m.history().back().style->shadowOpacity, m.style().shadowOpacity);

    // A double-click on the title is one more step of its own.
    doubleClick(slider.titleLabel(), {3, 3});
    rig.clock.advance(1);
    EXPECT_EQ(m.history().size(), before + 2);
    EXPECT_EQ(m.style().shadowOpacity, 0.75f);
}

// ---------------------------------------------------------------- toggles and fields

TEST_F(NumberKit, TheStyleToggleFlipsItsSettingOnceAClickAndShowsIt) {
    bool bold = false;
    int writes = 0;
    StyleToggle toggle("bold", "Bold", Binding<bool>([&] { return bold; }, [&](const bool& v) {
                                              bold = v;
                                              ++writes;
                                          }));
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(&toggle);
    EXPECT_EQ(a->role(), QAccessible::Button);
    EXPECT_EQ(a->text(QAccessible::Name), "Bold");
    EXPECT_FALSE(a->state().selected);
    EXPECT_EQ(toggle.fillOpacity(), 0.06);
    EXPECT_EQ(toggle.symbolColour(), KitLook::secondary(&toggle));

    toggle.click();
    EXPECT_TRUE(bold);
    EXPECT_TRUE(a->state().selected);
    EXPECT_EQ(toggle.fillOpacity(), 0.16);
    EXPECT_EQ(toggle.symbolColour(), KitLook::primary(&toggle));
    a->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_FALSE(bold);
    EXPECT_EQ(writes, 2);
    EXPECT_EQ(toggle.toolTip(), "Bold");
}

TEST_F(NumberKit, AnIconFieldSpeaksThroughItsNumberFieldAlone) {
    float lineHeight = 0.95f;
    IconField icon({"arrow.up.and.down.text.horizontal", "Line height", Binding<float>::variable(lineHeight),
                    {0.7f, 2}, SliderFormat::multiplier, std::nullopt},
                   KitSeams{});
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(&icon);
    ASSERT_EQ(a->childCount(), 1);
    QAccessibleInterface* number = a->child(0);
    EXPECT_EQ(number->role(), QAccessible::Slider);
    EXPECT_EQ(number->text(QAccessible::Name), "Line height");
    EXPECT_EQ(number->text(QAccessible::Value), "0.95\u00d7");
    EXPECT_TRUE(icon.scrub()->contextMenu()->isEmpty());
    EXPECT_EQ(icon.toolTip(), "Line height");
}

TEST_F(NumberKit, AxisLettersTakeTheGizmoColoursByTheExactLetter) {
    float v = 0;
    auto axis = [&](const char* letter) {
        return std::make_unique<AxisField>(
            AxisField::Setup{letter, "Position across", Binding<float>::variable(v), {0, 1}, SliderFormat::percent,
                             std::nullopt},
            KitSeams{});
    };
    EXPECT_EQ(axis("X")->letterColour(), QColor::fromRgbF(0.95f, 0.27f, 0.27f));
    EXPECT_EQ(axis("Y")->letterColour(), QColor::fromRgbF(0.30f, 0.80f, 0.36f));
    EXPECT_EQ(axis("Z")->letterColour(), QColor::fromRgbF(0.16f, 0.50f, 1.00f));
    const auto lower = axis("x");
    EXPECT_EQ(lower->letterColour(), KitLook::primary(lower.get()));
    EXPECT_EQ(lower->scrub()->width(), 54);
}

TEST_F(NumberKit, APairStartsItsControlsAtOneTopEdge) {
    auto* tall = new QWidget;
    tall->setFixedHeight(90);
    auto* shortOne = new QWidget;
    shortOne->setFixedHeight(20);
    InspectorPair pair(tall, shortOne);
    pair.resize(300, 100);
    pair.show();
    pair.layout()->activate();
    EXPECT_EQ(tall->y(), shortOne->y());
    EXPECT_EQ(shortOne->x() - tall->geometry().right() - 1, 14);
}

TEST_F(NumberKit, TheResetButtonRunsItsActionOnceAClick) {
    int resets = 0;
    ResetButton button("Reset position", [&] { ++resets; });
    click(&button, {12, 12});
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(button.toolTip(), "Reset position");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&button)->text(QAccessible::Name), "Reset position");
}

// ---------------------------------------------------------------- picture

TEST_F(NumberKit, ThePictureOfTheKit) {
    static float amount = 0.3f, speed = 1.25f, size = 0.05f, x = 0.5f, y = 0.13f, z = 0, rotation = -12;
    static bool bold = true, italic = false;
    window.setAutoFillBackground(true);
    auto* column = new QVBoxLayout(&window);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(12);
    column->addWidget(new ValueSlider({"Amount", Binding<float>::variable(amount), {0.05f, 1}, SliderFormat::percent,
                                       0.3f, std::nullopt},
                                      KitSeams{}));
    column->addWidget(new ValueSlider({"Speed", Binding<float>::variable(speed), {0.5f, 2}, SliderFormat::multiplier,
                                       1.0f, std::make_pair(std::string("tortoise"), std::string("hare"))},
                                      KitSeams{}));
    auto* typing = new ScrubValue({"Size", Binding<float>::variable(size), {0.03f, 0.16f}, SliderFormat::points,
                                   ScrubValue::Look::box, std::nullopt, true},
                                  KitSeams{});
    typing->setFixedWidth(120);
    column->addWidget(typing);
    for (auto [letter, name, value] : {std::tuple{"X", "Position across", &x}, std::tuple{"Y", "Position down", &y},
                                       std::tuple{"Z", "Position depth", &z}}) {
        column->addWidget(new AxisField(
            {letter, name, Binding<float>::variable(*value), {0, 1}, SliderFormat::percent, std::nullopt}, KitSeams{}));
    }
    auto* styles = new QHBoxLayout;
    styles->setSpacing(6);
    styles->addWidget(new StyleToggle("bold", "Bold", Binding<bool>::variable(bold)));
    styles->addWidget(new StyleToggle("italic", "Italic", Binding<bool>::variable(italic)));
    auto* icon = new IconField({"rotate.right", "Rotation", Binding<float>::variable(rotation), {-180, 180},
                                SliderFormat::degrees, 0.0f},
                               KitSeams{});
    icon->setFixedWidth(90);
    styles->addWidget(icon);
    styles->addStretch(1);
    styles->addWidget(new ResetButton("Reset position", [] {}));
    column->addLayout(styles);
    column->addStretch(1);
    window.resize(320, window.sizeHint().height());
    window.show();
    window.layout()->activate();
    click(typing, {20, 11});
    typing->textField()->setText("48");
    ASSERT_TRUE(typing->state().editing());
    EXPECT_FALSE(saveShot(window, "inspector-kit.png").empty());
}

}  // namespace
}  // namespace nimbalo
