// The picture page as a person meets it: the file row with its thumbnail
// and the note once the file has gone, the timing pair after an opening
// card, place choices sized to the picture, the delete label of a mixed
// selection, the item page choosing it, hovered animations shown in the
// preview only, and the page's screenshot.
#include <gtest/gtest.h>

#include "../../WidgetApp.h"

#include <QLabel>
#include <QTemporaryDir>

#include <map>

#include "../../model/ModelTestKit.h"
#include "NimbaloApp/inspector/widgets/InspectorButtons.h"
#include "NimbaloApp/inspector/widgets/InspectorSection.h"
#include "NimbaloApp/inspector/widgets/InspectorSegmented.h"
#include "NimbaloApp/inspector/widgets/ItemPage.h"
#include "NimbaloApp/inspector/widgets/PositionControl.h"
#include "NimbaloApp/inspector/widgets/ResetButton.h"
#include "NimbaloApp/inspector/widgets/ValueSlider.h"
#include "NimbaloApp/inspector/widgets/features/PictureInspector.h"
#include "OstrelKit/timeline/TextAnimCatalogue.h"
#include "support/FakePreview.h"
#include "support/Shots.h"

namespace nimbalo::picture_inspector_gui_test {

namespace fs = std::filesystem;
using ostrel::Title;

// One picture title over a real picture file, selected, with its page.
struct PicturePageRig {
    QTemporaryDir dir;
    test::ModelRig r;
    Title title;
    std::unique_ptr<PictureInspector> page;

    explicit PicturePageRig(double intro = 0, const PanelMakers& makers = {}) {
        ensureWidgetApplication();
        const fs::path file = fs::path(dir.path().toStdString()) / "Team photo at the launch.png";
        QImage picture(240, 160, QImage::Format_RGB32);
        picture.fill(QColor(40, 120, 220));
        for (int y = 0; y < 160; ++y)
            for (int x = 0; x < 120; ++x) picture.setPixelColor(x, y, QColor(250, 180, 40));
        picture.save(QString::fromStdString(file.string()));
        title.image = file;
        title.start = 1.0;
        title.size = 0.1f;
        r.m().setTitles({title});
        r.m().select(Selection::title(title.id));
        r.preview->cardTimingValue = ostrel::CardTiming(8, intro, 0);
        r.settle();
        page = std::make_unique<PictureInspector>(r.f(), makers, *r.f().inspection.binding(title.id), 8);
        page->resize(340, 1400);
    }
    Title now() const { return r.model->titles().at(0); }
    int64_t steps() {
        const int64_t before = r.m().revision();
        r.settle();
        return r.m().revision() - before;
    }
};

TEST(PictureInspectorGui, FileRowShowsTheThumbnailAndTheNoteOnceTheFileHasGone) {
    PicturePageRig p;
    p.page->show();
    EXPECT_EQ(p.page->fileName()->accessibleName(), "Team photo at the launch.png");
    EXPECT_FALSE(p.page->showsPlaceholder());
    EXPECT_EQ(p.page->thumbnail().image().size(), QSize(128, 85));
    EXPECT_FALSE(p.page->missingNote()->isVisibleTo(p.page.get()));
    EXPECT_EQ(p.page->replaceButton()->toolTip(),
              "Show another picture here, keeping its place, size, timing and look");

    fs::remove(*p.title.image);
    Title t = p.now();
    t.rotation = 5;  // any update reads the file's state afresh
    p.r.m().setTitles({t});
    EXPECT_TRUE(p.page->showsPlaceholder());
    EXPECT_TRUE(p.page->missingNote()->isVisibleTo(p.page.get()));
    EXPECT_EQ(p.page->missingNote()->text(), "Can't find this picture. Replace it, or put the file back.");
    EXPECT_EQ(p.page->fileName()->accessibleName(), "Team photo at the launch.png");
}

TEST(PictureInspectorGui, StartsSpeaksInTheFinishedVideosTime) {
    PicturePageRig p(2.0);  // a 2 s opening card pushes the content back 1.5 s
    auto starts = p.page->starts()->kitAdjustable();
    ASSERT_TRUE(starts);
    EXPECT_FLOAT_EQ(float(starts->value), 2.5f);
    EXPECT_FLOAT_EQ(float(starts->lower), 1.5f);
    EXPECT_FLOAT_EQ(float(starts->upper), 9.5f);
    p.page->starts()->kitAdjust(3.0);
    EXPECT_NEAR(p.now().start, 1.5, 1e-6);
    EXPECT_FLOAT_EQ(float(p.page->lasts()->kitAdjustable()->upper), 8.0f);
}

TEST(PictureInspectorGui, PlaceMovesThePictureForItsHeightInOneStep) {
    PicturePageRig p;
    InspectorSegmented* place = p.page->place();
    struct Case {
        float size;
        size_t segment;
        float y;
        std::vector<bool> marked;
    };
    const Case cases[] = {{0.1f, 0, 0.1f, {true, false, false}},
                          {0.1f, 2, 0.87f, {false, false, true}},
                          {0.6f, 0, 0.34f, {false, false, false}},
                          {0.6f, 2, 0.66f, {false, false, false}}};
    for (const Case& c : cases) {
        Title t = p.now();
        t.size = c.size;
        t.x = 0.3f;
        t.y = 0.3f;
        p.r.m().setTitles({t});
        p.steps();
        place->segment(c.segment)->click();
        EXPECT_FLOAT_EQ(p.now().x, 0.5f);
        EXPECT_NEAR(p.now().y, c.y, 1e-5) << c.size;
        EXPECT_EQ(place->marked(), c.marked) << c.size;
        EXPECT_EQ(p.steps(), 1);
    }
    p.page->position()->resetButton()->click();
    EXPECT_FLOAT_EQ(p.now().y, 0.5f);
    EXPECT_EQ(place->marked(), (std::vector<bool>{false, true, false}));
    p.page->layering()->segment(0)->click();
    EXPECT_EQ(p.now().depth, ostrel::LayerDepth::scene);
}

TEST(PictureInspectorGui, HoveringAnExitPlaysItInThePreviewOnly) {
    // The fields as made, with what each reports while hovered.
    std::map<QString, std::function<void(std::optional<ostrel::TextAnim>)>> reports;
    PanelMakers makers;
    makers.pictureAnimField = [&](const QString& label, Binding<ostrel::TextAnim>, auto hovered, QWidget* parent) {
        reports[label] = std::move(hovered);
        return new QWidget(parent);
    };
    PicturePageRig p(0, makers);
    ASSERT_EQ(reports.size(), 2U);
    const int64_t revision = p.r.m().revision();

    reports.at("Out")(ostrel::TextAnim::zoom);
    ASSERT_FALSE(p.r.preview->titles.empty());
    EXPECT_EQ(p.r.preview->titles[0].animOut, ostrel::TextAnim::zoom);
    EXPECT_EQ(p.r.preview->titles[0].animIn, p.title.animIn);  // the exit, not the entrance
    EXPECT_EQ(p.r.f().hover.livePreviewName(), std::string(ostrel::TextAnims::title(ostrel::TextAnim::zoom)));
    reports.at("Out")(std::nullopt);  // the pointer left the picker
    EXPECT_EQ(p.r.preview->titles[0].animOut, p.title.animOut);
    EXPECT_FALSE(p.r.f().hover.livePreviewName());

    reports.at("In")(ostrel::TextAnim::pop);
    EXPECT_EQ(p.r.preview->titles[0].animIn, ostrel::TextAnim::pop);
    reports.at("In")(std::nullopt);
    EXPECT_EQ(p.now(), p.title);  // the project never changed
    EXPECT_EQ(p.steps(), 0);
    EXPECT_EQ(p.r.m().revision(), revision);
}

TEST(PictureInspectorGui, DeleteLabelAndTheItemPageChoice) {
    PicturePageRig p;
    EXPECT_EQ(p.page->deleteButton()->text(), "Delete Picture");
    p.r.m().setCallouts({ostrel::Callout{}});
    p.r.m().selectAllTimelineItems();
    EXPECT_EQ(p.page->deleteButton()->text(), "Delete 2 Items");

    p.r.m().select(Selection::title(p.title.id));
    ItemPage items(p.r.f(), PanelMakers{}, nullptr);
    EXPECT_TRUE(dynamic_cast<PictureInspector*>(items.inspector()));
}

TEST(PictureInspectorGui, Screenshot) {
    PicturePageRig p(2.0);
    Title t = p.now();
    t.shadow = true;
    p.r.m().setTitles({t});
    p.page->show();
    QApplication::processEvents();
    p.page->resize(340, p.page->sizeHint().height());
    QApplication::processEvents();
    EXPECT_FALSE(saveShot(*p.page, "picture-inspector.png").empty());
}

}  // namespace nimbalo::picture_inspector_gui_test
