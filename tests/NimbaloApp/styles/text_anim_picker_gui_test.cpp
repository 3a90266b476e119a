// The text-animation picker: its field, the grid it opens and the tiles it
// offers, with a picture of both.
#include <gtest/gtest.h>

#include <QHBoxLayout>
#include <QMouseEvent>

#include <optional>
#include <vector>

#include "../WidgetApp.h"
#include "NimbaloApp/styles/widgets/TextAnimField.h"
#include "NimbaloApp/styles/widgets/TextAnimGlyph.h"
#include "NimbaloApp/styles/widgets/TextAnimGrid.h"
#include "support/FakeReduceMotion.h"
#include "support/Shots.h"

namespace nimbalo {
namespace {

using ostrel::TextAnim;

void clickPicker(QWidget* w, QPoint at) {
    const QPointF local(at);
    const QPointF global(w->mapToGlobal(at));
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, {});
    QApplication::sendEvent(w, &release);
}

struct PickerRig {
    TextAnim anim = TextAnim::fade;
    std::vector<std::optional<TextAnim>> reports;
    PickerRig() { ensureWidgetApplication(); }
    TextAnimField::Report report() {
        return [this](std::optional<TextAnim> a) { reports.push_back(a); };
    }
};

TEST(TextAnimPicker, ATextTitleOffersEveryAnimationAPictureTitleOnlyWholeOnes) {
    PickerRig r;
    TextAnimGrid text(Binding<TextAnim>::variable(r.anim), false, r.report(), [] {});
    EXPECT_EQ(text.tiles().size(), 41u);
    EXPECT_EQ(text.headers(), (std::vector<std::string>{"Whole Text", "Emphasis", "Letters", "Words", "Lines"}));
    EXPECT_EQ(text.tiles().front()->anim(), TextAnim::none);
    TextAnimGrid picture(Binding<TextAnim>::variable(r.anim), true, r.report(), [] {});
    EXPECT_EQ(picture.tiles().size(), 21u);
    EXPECT_EQ(picture.headers(), (std::vector<std::string>{"Whole Text", "Emphasis"}));
    int chosen = 0;
    for (const auto* t : text.tiles()) chosen += t->chosen() ? 1 : 0;
    EXPECT_EQ(chosen, 1);
}

TEST(TextAnimPicker, HoverReportsAClickChoosesAndClosesAndClosingEndsTheReport) {
    PickerRig r;
    int closed = 0;
    {
        TextAnimGrid grid(Binding<TextAnim>::variable(r.anim), false, r.report(), [&] { ++closed; });
        grid.show();
        TextAnimTile* pop = nullptr;
        for (auto* t : grid.tiles())
            if (t->anim() == TextAnim::pop) pop = t;
        ASSERT_TRUE(pop);
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QApplication::sendEvent(pop, &enter);
        EXPECT_TRUE(pop->glyph()->playing());
        ASSERT_FALSE(r.reports.empty());
        EXPECT_EQ(r.reports.back(), TextAnim::pop);
        clickPicker(pop, QPoint(5, 5));
        EXPECT_EQ(r.anim, TextAnim::pop);
        EXPECT_EQ(closed, 1);
    }
    EXPECT_EQ(r.reports.back(), std::nullopt);  // the grid went
}

TEST(TextAnimPicker, TheFieldShowsTheChoiceAndOpensTheGrid) {
    PickerRig r;
    TextAnimField field("In", Binding<TextAnim>::variable(r.anim), false, r.report());
    EXPECT_EQ(field.group(), "Whole Text");
    EXPECT_EQ(field.toolTip(), "Choose how the text arrives");
    EXPECT_EQ(field.accessibleName(), "Arrives: Fade");
    TextAnimField out("Out", Binding<TextAnim>::variable(r.anim), true, r.report());
    EXPECT_EQ(out.toolTip(), "Choose how the picture leaves");
    TextAnim none = TextAnim::none;
    TextAnimField rest("In", Binding<TextAnim>::variable(none), false, r.report());
    EXPECT_EQ(rest.group(), "");
    EXPECT_FALSE(rest.glyph()->playing());
    EXPECT_DOUBLE_EQ(rest.glyph()->progress(), 1);

    field.resize(260, 46);
    field.show();
    clickPicker(&field, QPoint(20, 20));
    ASSERT_TRUE(field.isOpen());
    EXPECT_TRUE(field.glyph()->playing());
    clickPicker(&field, QPoint(20, 20));
    EXPECT_FALSE(field.isOpen());
}

TEST(TextAnimPicker, ReducedMotionKeepsTheGlyphAtRest) {
    ensureWidgetApplication();
    TextAnimGlyph glyph(TextAnim::rise);
    glyph.setReduceMotion(true);
    glyph.setPlaying(true);
    EXPECT_DOUBLE_EQ(glyph.progress(), 1);

    // Following the desktop's wish: at rest while it holds, playing from the start once it goes.
    fakes::FakeReduceMotion desktop(true);
    TextAnimGlyph followed(TextAnim::rise);
    followed.followReduceMotion(&desktop);
    followed.setPlaying(true);
    EXPECT_DOUBLE_EQ(followed.progress(), 1);
    desktop.flip();
    EXPECT_LT(followed.progress(), 1);
    desktop.flip();
    EXPECT_DOUBLE_EQ(followed.progress(), 1);
}

TEST(TextAnimPicker, UnderReducedMotionNeitherTheFieldNorItsTilesMove) {
    PickerRig r;
    fakes::FakeReduceMotion desktop(true);
    TextAnimField field("In", Binding<TextAnim>::variable(r.anim), false, r.report());
    field.followReduceMotion(&desktop);
    field.resize(260, 46);
    field.show();
    clickPicker(&field, QPoint(20, 20));
    ASSERT_TRUE(field.isOpen());
    EXPECT_TRUE(field.glyph()->playing());
    EXPECT_DOUBLE_EQ(field.glyph()->progress(), 1);
    TextAnimTile* tile = field.grid()->tiles()[3];
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(tile, &enter);
    EXPECT_TRUE(tile->glyph()->playing());
    EXPECT_DOUBLE_EQ(tile->glyph()->progress(), 1);
    field.setOpen(false);
}

TEST(TextAnimPicker, Picture) {
    PickerRig r;
    QWidget frame;
    frame.setAutoFillBackground(true);
    auto* row = new QHBoxLayout(&frame);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(16);
    auto* field = new TextAnimField("In", Binding<TextAnim>::variable(r.anim), false, r.report(), &frame);
    field->setFixedWidth(260);
    row->addWidget(field, 0, Qt::AlignTop);
    auto* grid = new TextAnimGrid(Binding<TextAnim>::variable(r.anim), false, r.report(), [] {}, &frame);
    row->addWidget(grid);
    frame.resize(660, 504);
    EXPECT_FALSE(saveShot(frame, "text-anim-picker.png").empty());
    // The grid scrolls; every group it holds, unscrolled.
    QWidget* content = grid->widget();
    content->resize(360, content->sizeHint().height());
    EXPECT_FALSE(saveShot(*content, "text-anim-picker-groups.png").empty());
}

}  // namespace
}  // namespace nimbalo
