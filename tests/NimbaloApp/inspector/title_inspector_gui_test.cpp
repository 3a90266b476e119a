// The title page as a person meets it: the presets row and list, the
// timing pair after an opening card, place and position, the rotation and
// appearance rows, the two warnings, the text field's typing and focus, the
// delete label, and the page's screenshot.
#include <gtest/gtest.h>

#include "../WidgetApp.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>

#include "../model/ModelTestKit.h"
#include "../shell/KitEvents.h"
#include "NimbaloApp/inspector/widgets/IconField.h"
#include "NimbaloApp/inspector/widgets/InspectorButtons.h"
#include "NimbaloApp/inspector/widgets/InspectorPicker.h"
#include "NimbaloApp/inspector/widgets/InspectorSection.h"
#include "NimbaloApp/inspector/widgets/InspectorSegmented.h"
#include "NimbaloApp/inspector/widgets/ItemPage.h"
#include "NimbaloApp/inspector/widgets/PositionControl.h"
#include "NimbaloApp/inspector/widgets/ResetButton.h"
#include "NimbaloApp/inspector/widgets/ScrubValue.h"
#include "NimbaloApp/inspector/widgets/StyleToggle.h"
#include "NimbaloApp/inspector/widgets/SwatchRow.h"
#include "NimbaloApp/inspector/widgets/TitleAnimField.h"
#include "NimbaloApp/inspector/widgets/TitleAppearance.h"
#include "NimbaloApp/inspector/widgets/TitleInspector.h"
#include "NimbaloApp/inspector/widgets/TitlePresetList.h"
#include "NimbaloApp/inspector/widgets/TitleTransformRows.h"
#include "NimbaloApp/inspector/widgets/TitleWarnings.h"
#include "NimbaloApp/inspector/widgets/ValueSlider.h"
#include "NimbaloApp/inspector/widgets/XYPad.h"
#include "OstrelKit/timeline/TextAnimCatalogue.h"
#include "support/FakeCanvasPoints.h"
#include "support/FakePreview.h"
#include "support/FixedTitleMeasure.h"
#include "support/Shots.h"

namespace nimbalo {
namespace {

using ostrel::Title;
using test::ModelRig;

// A rig with one title on the page, laid out by a fixed measure.
struct TitlePageRig {
    ModelRig r;
    fakes::FixedTitleMeasure measure;
    Title title;
    std::unique_ptr<TitleInspector> page;

    explicit TitlePageRig(Title t = {}, double length = 8) : title(t) {
        r.f().selection.setMeasure(&measure);
        measure.fraction = {0.5, 0.06};
        r.m().setTitles({title});
        r.m().select(Selection::title(title.id));
        r.settle();
        open(length);
    }
    void open(double length) {
        page.reset();
        // No makers: the page's own animation menus.
        page = std::make_unique<TitleInspector>(r.f(), PanelMakers{}, *r.f().inspection.binding(title.id), length);
        page->resize(340, 1600);
    }
    Title now() const { return r.model->titles().at(0); }
    // Lets the watch record whatever was changed; the number of steps it made.
    int64_t steps() {
        const int64_t before = r.m().revision();
        r.settle();
        return r.m().revision() - before;
    }
};

void typeInto(ScrubValue* field, const QString& text) {
    kitevents::click(field, QRectF(field->rect()).center());
    ASSERT_TRUE(field->state().editing());
    field->textField()->setText(text);
    kitevents::key(field->textField(), Qt::Key_Return);
}

void doubleClickOn(QWidget* w) { kitevents::doubleClick(w, QRectF(w->rect()).center()); }

class TitleInspectorGui : public ::testing::Test {
protected:
    void SetUp() override { ensureWidgetApplication(); }
};

TEST_F(TitleInspectorGui, PresetsRowNamesTheRoleAndTheListAppliesOneStep) {
    TitlePageRig p;
    EXPECT_EQ(p.page->presetName(), "Headline");
    Title t = p.now();
    t.size = 0.078f;
    p.r.m().setTitles({t});
    EXPECT_EQ(p.page->presetName(), "Custom");
    p.steps();

    p.page->togglePresets();
    ASSERT_TRUE(p.page->presetsShown());
    TitlePresetList* list = p.page->presetList();
    ASSERT_EQ(list->count(), 5u);
    EXPECT_EQ(list->ticked(), "");
    list->row(3)->click();
    EXPECT_EQ(list->ticked(), "Caption");
    EXPECT_EQ(p.page->presetName(), "Caption");
    EXPECT_FALSE(p.now().shadow);
    list->row(3)->click();  // again: nothing changes
    EXPECT_EQ(p.steps(), 1);
    EXPECT_TRUE(p.page->presetsShown());  // the list stays open

    list->row(0)->click();
    EXPECT_TRUE(p.now().shadow);
    EXPECT_EQ(p.now().background, ostrel::TitleBackground::none);
    EXPECT_EQ(p.steps(), 1);
    p.r.m().undo();
    EXPECT_EQ(p.now().background, ostrel::TitleBackground::pill);
    EXPECT_EQ(p.page->presetName(), "Caption");
    p.page->togglePresets();
    EXPECT_FALSE(p.page->presetsShown());
}

TEST_F(TitleInspectorGui, TimingShowsTheFinishedVideosTimesAfterTheOpeningCard) {
    Title t;
    t.start = 1.0;
    TitlePageRig p(t);
    p.r.preview->cardTimingValue = ostrel::CardTiming(8, 2.5, 0);
    p.page->refresh();
    auto starts = p.page->starts()->kitAdjustable();
    ASSERT_TRUE(starts);
    EXPECT_FLOAT_EQ(float(starts->value), 3.0f);
    EXPECT_FLOAT_EQ(float(starts->lower), 2.0f);
    EXPECT_FLOAT_EQ(float(starts->upper), 10.0f);
    p.page->starts()->kitAdjust(starts->lower);
    EXPECT_NEAR(p.now().start, 0, 1e-6);

    struct Case {
        double intro;
        float lower;
    };
    for (const Case c : {Case{0.4, 0}, Case{3, 2.5f}, Case{0, 0}}) {
        p.r.preview->cardTimingValue = ostrel::CardTiming(8, c.intro, 0);
        p.page->refresh();
        EXPECT_FLOAT_EQ(float(p.page->starts()->kitAdjustable()->lower), c.lower) << c.intro;
    }

    // A short video: "Lasts" still spans 0.5 to 0.6; a reset stores 3 s beyond a 2 s range.
    p.open(0.5);
    EXPECT_FLOAT_EQ(float(p.page->lasts()->kitAdjustable()->lower), 0.5f);
    EXPECT_FLOAT_EQ(float(p.page->lasts()->kitAdjustable()->upper), 0.6f);
    p.open(2);
    doubleClickOn(p.page->lasts()->titleLabel());
    EXPECT_DOUBLE_EQ(p.now().duration, 3.0);
    EXPECT_FALSE(p.page->lasts()->markCentre());
    const double start = p.now().start;
    doubleClickOn(p.page->starts()->titleLabel());
    EXPECT_DOUBLE_EQ(p.now().start, start);
}

TEST_F(TitleInspectorGui, PlaceSegmentsAndThePositionReset) {
    TitlePageRig p;
    InspectorSegmented* place = p.page->transform()->place();
    struct Case {
        float x, y;
        std::vector<bool> marked;
    };
    const std::vector<Case> cases{{0.5f, 0.13f, {true, false, false}},
                                  {0.505f, 0.5f, {false, true, false}},
                                  {0.5f, 0.875f, {false, false, true}},
                                  {0.52f, 0.1f, {false, false, false}},
                                  {0.5f, 0.3f, {false, false, false}}};
    for (const auto& c : cases) {
        Title t = p.now();
        t.x = c.x;
        t.y = c.y;
        p.r.m().setTitles({t});
        EXPECT_EQ(place->marked(), c.marked) << c.x << ", " << c.y;
    }
    Title t = p.now();
    t.x = 0.2f;
    t.y = 0.4f;
    p.r.m().setTitles({t});
    p.steps();
    place->segment(2)->click();
    EXPECT_FLOAT_EQ(p.now().x, 0.5f);
    EXPECT_FLOAT_EQ(p.now().y, 0.87f);
    EXPECT_EQ(p.steps(), 1);
    place->segment(2)->click();  // the same place again changes nothing
    EXPECT_EQ(p.steps(), 0);

    p.page->transform()->position()->resetButton()->click();
    EXPECT_FLOAT_EQ(p.now().x, 0.5f);
    EXPECT_FLOAT_EQ(p.now().y, 0.13f);
    EXPECT_EQ(place->marked(), (std::vector<bool>{true, false, false}));

    // The pad takes the output's shape.
    const auto padShape = [&] {
        const QRectF pad = p.page->transform()->position()->pad()->padRect();
        return pad.width() / pad.height();
    };
    EXPECT_NEAR(padShape(), 16.0 / 9, 0.02);
    p.r.m().setAspect(ostrel::OutputAspect::portrait);
    EXPECT_NEAR(padShape(), 9.0 / 16, 0.02);
    p.r.m().setAspect(ostrel::OutputAspect::appStore886);
    EXPECT_NEAR(padShape(), 886.0 / 1920, 0.02);

    // "3D" is the first layering segment.
    p.page->transform()->layering()->segment(0)->click();
    EXPECT_EQ(p.now().depth, ostrel::LayerDepth::scene);
}

TEST_F(TitleInspectorGui, RotationBoldBackgroundGradientAndSize) {
    TitlePageRig p;
    p.page->show();
    QApplication::processEvents();
    typeInto(p.page->transform()->rotation()->scrub(), "200");
    EXPECT_FLOAT_EQ(p.now().rotation, 180.0f);

    TitleAppearance* look = p.page->appearance();
    struct BoldCase {
        ostrel::TitleWeight weight;
        bool shown;
        ostrel::TitleWeight clicked;
    };
    for (const auto c : {BoldCase{ostrel::TitleWeight::heavy, true, ostrel::TitleWeight::regular},
                         BoldCase{ostrel::TitleWeight::semibold, false, ostrel::TitleWeight::bold}}) {
        Title t = p.now();
        t.weight = c.weight;
        p.r.m().setTitles({t});
        EXPECT_EQ(look->boldToggle()->isOn(), c.shown);
        look->boldToggle()->click();
        EXPECT_EQ(p.now().weight, c.clicked);
    }

    // "Heavy" from the menu turns the bold toggle on.
    QComboBox* weights = look->weight()->menu();
    weights->activated(4);
    EXPECT_EQ(p.now().weight, ostrel::TitleWeight::heavy);
    EXPECT_TRUE(look->boldToggle()->isOn());

    // The switched-off Background section's header gives a pill.
    Title t = p.now();
    t.background = ostrel::TitleBackground::none;
    p.r.m().setTitles({t});
    look->background()->toggleOpen();
    EXPECT_EQ(p.now().background, ostrel::TitleBackground::pill);

    t = p.now();
    t.background = ostrel::TitleBackground::box;
    t.backgroundColor = {0.9f, 0.2f, 0.1f};
    p.r.m().setTitles({t});
    Binding<bool> backing = TitleAppearance::backingBinding(*p.r.f().inspection.binding(t.id));
    backing.set(false);
    EXPECT_EQ(p.now().background, ostrel::TitleBackground::none);
    backing.set(true);
    EXPECT_EQ(p.now().background, ostrel::TitleBackground::pill);
    EXPECT_EQ(p.now().backgroundColor, (ostrel::Rgb{0.9f, 0.2f, 0.1f}));

    EXPECT_FALSE(look->bottomColour());
    t = p.now();
    t.gradient = true;
    p.r.m().setTitles({t});
    ASSERT_TRUE(look->bottomColour());
    t.gradient = false;
    const ostrel::Rgb color2 = p.now().color2;
    p.r.m().setTitles({t});
    EXPECT_FALSE(look->bottomColour());
    EXPECT_EQ(p.now().color2, color2);

    EXPECT_TRUE(look->size()->kitValue().startsWith("81")) << look->size()->kitValue().toStdString();
    typeInto(look->size()->number(), "200");
    EXPECT_FLOAT_EQ(p.now().size, 0.16f);
}

TEST_F(TitleInspectorGui, CoveredWarningOnlyInPortraitAndMoveClearSettlesIt) {
    Title t;
    t.y = 0.5f;
    TitlePageRig p(t);
    p.measure.fraction = {0.5, 0.9};  // reaches both bands
    p.r.m().setAspect(ostrel::OutputAspect::appStore1080);
    EXPECT_FALSE(p.page->transform()->coveredWarning());
    p.r.m().setAspect(ostrel::OutputAspect::portrait);
    CoveredTitleWarning* warning = p.page->transform()->coveredWarning();
    ASSERT_TRUE(warning);
    EXPECT_EQ(warning->band(), SelectionEdits::CoveredBand::top);
    EXPECT_TRUE(warning->message()->text().contains("over the top of a 9:16 video"));

    warning->zonesButton()->click();
    EXPECT_TRUE(p.r.m().window().showSafeZones());
    p.r.m().window().setShowSafeZones(false);
    EXPECT_FALSE(warning->zonesButton()->isChecked());

    p.steps();
    warning->moveClearButton()->click();
    EXPECT_FLOAT_EQ(p.now().y - 0.45f, 0.11f);
    EXPECT_EQ(p.steps(), 1);

    // A small box near the bottom: the bottom band's words, then gone.
    p.measure.fraction = {0.5, 0.06};
    Title low = p.now();
    low.y = 0.8f;
    p.r.m().setTitles({low});
    warning = p.page->transform()->coveredWarning();
    ASSERT_TRUE(warning);
    EXPECT_EQ(warning->band(), SelectionEdits::CoveredBand::bottom);
    warning->moveClearButton()->click();
    EXPECT_FALSE(p.page->transform()->coveredWarning());
}

TEST_F(TitleInspectorGui, OverScreenWarningReadsTheFinishedVideosTimeAndShowsIt) {
    ModelRig r;
    r.preview->cardTimingValue = ostrel::CardTiming(8, 2, 0);
    r.preview->trimStartValue = 1.5;
    bool added = false;
    TitleOverScreenWarning warning(r.m(), 4, [&] { added = true; });
    EXPECT_TRUE(warning.message()->text().contains("behind this title at 0:05.50,"));
    warning.showButton()->click();
    ASSERT_FALSE(r.preview->seeks.empty());
    EXPECT_DOUBLE_EQ(r.preview->seeks.back(), 5.5);
    EXPECT_FALSE(r.preview->playing);
    warning.addBackgroundButton()->click();
    EXPECT_TRUE(added);
}

TEST_F(TitleInspectorGui, OnlyACameraZoomOverTheScreenWarnsAndABackingEndsIt) {
    Title t;
    t.y = 0.5f;
    t.start = 0;
    t.duration = 10;
    TitlePageRig p(t);
    fakes::FakeCanvasPoints points;
    points.screenX = 0.3, points.screenY = 0.2, points.screenW = 0.4, points.screenH = 0.6;
    p.r.f().items.ports.canvasPoints = &points;
    p.r.preview->cardTimingValue = ostrel::CardTiming(10, 2, 0);
    using K = ostrel::CameraMoveKind;
    const auto shot = [](K kind, ostrel::ShotTarget target) {
        ostrel::CameraShot s;
        s.kind = kind;
        s.target = target;
        s.start = 4;
        s.duration = 2;
        return s;
    };
    for (K kind : {K::orbit, K::sweep, K::pullBack}) {
        p.r.m().setShots({shot(kind, ostrel::ShotTarget::camera)});
        EXPECT_FALSE(p.page->transform()->overScreenWarning()) << int(kind);
    }
    p.r.m().setShots({shot(K::zoomToArea, ostrel::ShotTarget::device)});
    EXPECT_FALSE(p.page->transform()->overScreenWarning());

    p.r.m().setShots({shot(K::zoomToArea, ostrel::ShotTarget::camera)});
    TitleOverScreenWarning* warning = p.page->transform()->overScreenWarning();
    ASSERT_TRUE(warning);
    EXPECT_DOUBLE_EQ(warning->at(), 4);
    EXPECT_TRUE(warning->message()->text().contains("0:05.50"));
    warning->addBackgroundButton()->click();
    EXPECT_EQ(p.now().background, ostrel::TitleBackground::pill);
    EXPECT_FALSE(p.page->transform()->overScreenWarning());
}

TEST_F(TitleInspectorGui, AnimationHoverPreviewsWithoutWriting) {
    TitlePageRig p;
    const auto before = p.r.m().titles();
    const auto choices = ostrel::TextAnims::choices();
    int pop = -1;
    for (size_t i = 0; i < choices.size(); ++i)
        if (choices[i].anim == ostrel::TextAnim::pop) pop = int(i);
    ASSERT_GE(pop, 0);
    p.page->animOut()->hover(pop);
    EXPECT_EQ(p.r.f().hover.livePreviewName(), std::optional<std::string>(std::string(choices[size_t(pop)].title)));
    p.page->animOut()->closed();
    EXPECT_FALSE(p.r.f().hover.livePreviewName());
    EXPECT_EQ(p.r.m().titles(), before);
    EXPECT_EQ(p.steps(), 0);
}

TEST_F(TitleInspectorGui, TypingIsOneStepAndFollowsTheCanvasTyping) {
    TitlePageRig p;
    p.page->show();
    TitleTextField* field = p.page->textField();
    EXPECT_EQ(field->toPlainText(), "Your headline");
    field->moveCursor(QTextCursor::End);
    const int64_t before = p.r.m().revision();
    for (QChar c : QString(" now"))
        kitevents::key(field, c == ' ' ? Qt::Key_Space : Qt::Key_A + (c.unicode() - 'a'), c);
    EXPECT_EQ(p.now().text, "Your headline now");
    p.r.clock.advance(0.5);
    EXPECT_EQ(p.r.m().revision() - before, 1);
    p.r.m().undo();
    EXPECT_EQ(p.now().text, "Your headline");
    EXPECT_EQ(field->toPlainText(), "Your headline");

    // The canvas starts typing this title: the field takes the focus.
    QApplication::setActiveWindow(p.page.get());
    p.r.m().window().setEditingTitle(p.title.id);
    EXPECT_TRUE(field->hasFocus());
    // Escape ends any typing, this title's or another's.
    const ostrel::Uuid other = ostrel::Uuid::random();
    p.r.m().window().setEditingTitle(other);
    kitevents::key(field, Qt::Key_Escape);
    EXPECT_FALSE(p.r.m().window().editingTitle());
}

// Insert › Title starts the typing: the stand-in words are selected, so the
// first key replaces them; a title with the user's own words is typed on at
// their end.
TEST_F(TitleInspectorGui, ANewTitlesWordsAreReplacedByTypingAndTheUsersOwnAreKept) {
    struct Case {
        const char* words;
        const char* typed;
        const char* expected;
    };
    const Case cases[] = {
        {nullptr, "Sums in a tap", "Sums in a tap"},
        {"Sums", " in a tap", "Sums in a tap"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        Title t;
        if (c.words) t.text = c.words;
        TitlePageRig p(t);
        p.page->show();
        QApplication::setActiveWindow(p.page.get());
        p.r.m().window().setEditingTitle(p.title.id);
        TitleTextField* field = p.page->textField();
        ASSERT_TRUE(field->hasFocus());
        for (QChar ch : QString(c.typed)) {
            const QChar up = ch.toUpper();
            const int key = ch == ' ' ? int(Qt::Key_Space) : int(Qt::Key_A) + (up.unicode() - 'A');
            kitevents::key(field, key, ch);
            if (field->toPlainText() == "Sums in a t") {
                QApplication::processEvents();
                saveShot(*p.page, c.words ? "title-typed-on.png" : "title-new-typing.png");
            }
        }
        EXPECT_EQ(p.now().text, c.expected);
    }
}

TEST_F(TitleInspectorGui, DeleteLabelCountsAMixedSelection) {
    Title a, b;
    TitlePageRig p(a);
    p.r.m().setTitles({a, b});
    EXPECT_EQ(p.page->deleteButton()->text(), "Delete Title");
    p.r.m().setCallouts({ostrel::Callout{}});
    p.r.m().selectAllTimelineItems();
    EXPECT_EQ(p.page->deleteButton()->text(), "Delete 3 Items");
    p.steps();
    p.page->deleteButton()->click();
    EXPECT_TRUE(p.r.m().titles().empty());
    EXPECT_TRUE(p.r.m().callouts().empty());
    p.r.m().undo();
    EXPECT_EQ(p.r.m().titles().size(), 2u);
    EXPECT_EQ(p.r.m().callouts().size(), 1u);
}

TEST_F(TitleInspectorGui, TheItemPageShowsTheTitlePage) {
    ModelRig r;
    Title t;
    r.m().setTitles({t});
    r.m().select(Selection::title(t.id));
    ItemPage page(r.f(), PanelMakers{}, nullptr);
    EXPECT_TRUE(dynamic_cast<TitleInspector*>(page.inspector()));
}

TEST_F(TitleInspectorGui, Screenshot) {
    Title t;
    t.y = 0.86f;
    TitlePageRig p(t);
    p.measure.fraction = {0.6, 0.09};
    p.r.m().setAspect(ostrel::OutputAspect::portrait);
    Title moved = p.now();
    moved.x = 0.48f;
    p.r.m().setTitles({moved});
    p.page->refresh();
    ASSERT_TRUE(p.page->transform()->coveredWarning());
    p.page->resize(340, p.page->sizeHint().height());
    p.page->show();
    QApplication::processEvents();
    p.page->resize(340, p.page->sizeHint().height());
    QApplication::processEvents();
    saveShot(*p.page, "inspector-title.png");
}

}  // namespace
}  // namespace nimbalo
