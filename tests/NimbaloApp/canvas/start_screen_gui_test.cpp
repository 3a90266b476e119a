// The start screen of a window without a recording: what its card offers in
// a sandboxed run, without the sample, after a failed recording; the banner
// over the zero-touch runner; the drop overlay and the recording tips.
#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>
#include <vector>

#include "../WidgetApp.h"
#include "NimbaloApp/canvas/EmptyStageRender.h"
#include "NimbaloApp/canvas/widgets/EmptyCanvas.h"
#include "NimbaloApp/canvas/widgets/EmptyStage.h"
#include "OstrelBindings/RenderSettings.h"
#include "RecordRig.h"
#include "support/FakeReduceMotion.h"
#include "support/Shots.h"

namespace nimbalo {
namespace {

using Spotted = StartScreen::SpottedApp;

const Spotted kScreenNotes{"com.apple.notes", "Notes", "SIM-1", "iPhone 16"};
const Spotted kScreenMaps{"com.apple.maps", "Maps", "SIM-2", "iPad Air"};

struct ScreenRig : test::RecordRig {
    test::ScriptedZeroTouch run;
    std::unique_ptr<QWidget> window;
    EmptyCanvas* screen = nullptr;

    explicit ScreenRig(bool sandboxed = false, std::optional<std::filesystem::path> sample = "/app/Sample.mp4",
                       StartScreen::ZeroTouchState state = {}, ReduceMotion* motion = nullptr) {
        ensureWidgetApplication();
        run.now = std::move(state);
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        StartScreenParts parts;
        parts.run = &run;
        parts.reduceMotion = motion;
        parts.sandboxed = sandboxed;
        parts.sample = [sample] { return sample; };
        parts.record.trust = RecordingSourceItems::Trust{};
        screen = new EmptyCanvas(f(), parts, window.get());
        layout->addWidget(screen);
        window->resize(1000, 700);
        window->show();
        rig.clock.turn();
    }
    ~ScreenRig() { window.reset(); }
    bool shown(QWidget* w) const { return w && w->isVisibleTo(window.get()); }
};

TEST(StartScreenGui, ASandboxedRunHasNoRecordButtonNoBannerAndSandboxedTips) {
    ScreenRig open(false, "/app/Sample.mp4", {{kScreenNotes}, {}, false, {}, false});
    EXPECT_NE(open.screen->recordButton(), nullptr);
    EXPECT_TRUE(open.shown(open.screen->banner()));

    ScreenRig s(true, "/app/Sample.mp4", {{kScreenNotes}, {}, false, {}, false});
    EXPECT_EQ(s.screen->recordButton(), nullptr);
    EXPECT_EQ(s.screen->findChild<QWidget*>("RecordScreenButton"), nullptr);
    EXPECT_FALSE(s.shown(s.screen->banner()));
    std::vector<std::string> tips;
    for (QLabel* l : s.screen->tips()->findChildren<QLabel*>("tipText")) tips.push_back(l->text().toStdString());
    std::vector<std::string> expected;
    for (const auto& t : StartScreen::recordingTips(true)) expected.push_back(t.text);
    EXPECT_EQ(tips, expected);
    EXPECT_EQ(s.run.looks, 0);  // nothing to make videos of in a sandbox
}

TEST(StartScreenGui, WithoutTheSampleTheTipsRowHoldsOnlyHowToRecord) {
    ScreenRig with;
    EXPECT_TRUE(with.shown(with.screen->sampleLink()));
    ScreenRig without(false, std::nullopt);
    EXPECT_FALSE(without.shown(without.screen->sampleLink()));
    EXPECT_TRUE(without.shown(without.screen->tipsLink()));
    std::vector<std::string> row;
    for (QWidget* w : without.screen->tipsLink()->parentWidget()->findChildren<QWidget*>())
        if (without.shown(w))
            if (auto* b = qobject_cast<QPushButton*>(w)) row.push_back(b->text().toStdString());
    EXPECT_EQ(row, std::vector<std::string>{"How to record"});
    EXPECT_EQ(with.screen->sampleLink()->text().toStdString(), "Open the sample project");
}

TEST(StartScreenGui, ARecordingErrorShowsInOrangeUntilTheNextStart) {
    ScreenRig s;
    EXPECT_FALSE(s.shown(s.screen->warning()));
    s.f().recording.setRecordingStatus("iPhone 16 isn't booted any more.");
    EXPECT_TRUE(s.shown(s.screen->warning()));
    EXPECT_EQ(s.screen->warning()->text().toStdString(), "iPhone 16 isn't booted any more.");
    const QColor ink = s.screen->warning()->palette().color(QPalette::WindowText);
    EXPECT_GT(ink.red(), 200);
    EXPECT_GT(ink.green(), 120);
    EXPECT_LT(ink.blue(), 60);
    s.recorders.sims = {{"A1", "iPhone 16"}};
    s.list();
    s.f().recording.record(s.f().recording.recordingSources().front());
    EXPECT_FALSE(s.shown(s.screen->warning()));
}

TEST(StartScreenGui, ImportAsksForAFile) {
    ScreenRig s;
    s.screen->importButton()->click();
    EXPECT_EQ(s.prompts.opened.size(), 1u);
}

TEST(StartScreenGui, TheBannerFollowsTheRunner) {
    ScreenRig s;
    EXPECT_EQ(s.run.looks, 1);  // on coming into view
    EXPECT_FALSE(s.shown(s.screen->banner()));
    s.screen->activated();
    EXPECT_EQ(s.run.looks, 2);

    s.run.set({{kScreenNotes}, {}, false, {}, false});
    EXPECT_TRUE(s.shown(s.screen->banner()));
    EXPECT_EQ(s.screen->findChild<QLabel*>("bannerTitle")->text().toStdString(), "Notes is open on iPhone 16");
    EXPECT_TRUE(s.screen->makeVideosButton()->isEnabled());
    s.screen->makeVideosButton()->click();
    EXPECT_EQ(s.run.starts, 1);

    s.run.set({{kScreenNotes, kScreenMaps}, {}, false, {}, false});
    EXPECT_TRUE(s.shown(s.screen->spottedMenu()));
    EXPECT_EQ(s.screen->spottedMenu()->text().toStdString(), "Choose which app\u2026");
    EXPECT_FALSE(s.screen->makeVideosButton()->isEnabled());
    s.screen->spottedMenu()->menu()->actions().at(1)->trigger();
    EXPECT_EQ(s.run.chosen, std::vector<std::string>{"SIM-2"});
    EXPECT_EQ(s.screen->spottedMenu()->text().toStdString(), "Maps on iPad Air");
    EXPECT_TRUE(s.screen->makeVideosButton()->isEnabled());

    s.run.set({{kScreenNotes, kScreenMaps}, std::string("SIM-2"), true, std::string("Tapping Add"), false});
    EXPECT_FALSE(s.shown(s.screen->spottedMenu()));
    EXPECT_FALSE(s.screen->makeVideosButton()->isEnabled());
    EXPECT_EQ(s.screen->findChild<QLabel*>("bannerSubtitle")->text().toStdString(), "Tapping Add");
}

// The opacity of the card's own paint on its left edge, mid-height.
int cardEdge(QWidget* card) {
    QImage image(card->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    card->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image.pixelColor(3, card->height() / 2).alpha();
}

// The most opaque pixel the card and its rows paint.
int cardInk(QWidget* card) {
    QImage image(card->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    card->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    int most = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) most = std::max(most, qAlpha(image.pixel(x, y)));
    return most;
}

TEST(StartScreenGui, ADragOfFilesSwapsTheCardsLookForTheDropOverlay) {
    ScreenRig s;
    EXPECT_FALSE(s.shown(s.screen->dropOverlay()));
    s.screen->setTargeted(true);
    EXPECT_TRUE(s.shown(s.screen->dropOverlay()));
    // It comes in with a spring.
    EXPECT_LT(s.screen->dropLevel(), 0.01);
    s.rig.clock.advance(0.06);
    EXPECT_GT(s.screen->dropLevel(), 0.2);
    EXPECT_LT(s.screen->dropLevel(), 0.95);
    s.rig.clock.advance(0.5);
    EXPECT_EQ(s.screen->dropLevel(), 1);
    EXPECT_EQ(s.screen->dropOverlay()->geometry(), s.screen->rect());
    EXPECT_TRUE(s.screen->dropOverlay()->testAttribute(Qt::WA_TransparentForMouseEvents));
    // The card's plate and outline are not painted: the stage shows through;
    // nor are its rows, which would show around the overlay's narrower panel.
    EXPECT_EQ(cardEdge(s.screen->card()), 0);
    EXPECT_EQ(cardInk(s.screen->card()), 0);
    s.screen->setTargeted(false);
    s.rig.clock.advance(0.5);
    EXPECT_GT(cardEdge(s.screen->card()), 200);
    EXPECT_GT(cardInk(s.screen->card()), 200);
    EXPECT_FALSE(s.shown(s.screen->dropOverlay()));
}

TEST(StartScreenGui, WithReducedMotionTheDropLookChangesAtOnce) {
    fakes::FakeReduceMotion reduced(true);
    ScreenRig s(false, std::nullopt, {}, &reduced);
    EmptyCanvas* screen = s.screen;
    screen->setTargeted(true);
    EXPECT_EQ(screen->dropLevel(), 1);
    EXPECT_EQ(cardEdge(screen->card()), 0);
    screen->setTargeted(false);
    EXPECT_EQ(screen->dropLevel(), 0);
    EXPECT_FALSE(screen->dropOverlay()->isVisibleTo(s.window.get()));
}

TEST(StartScreenGui, HowToRecordTogglesTheTipsAndAClickOutsideClosesThem) {
    ScreenRig s;
    EXPECT_FALSE(s.screen->showsTips());
    s.screen->tipsLink()->click();
    ASSERT_TRUE(s.screen->showsTips());
    EXPECT_EQ(s.screen->tips()->width(), 310);
    // Above the link, its arrow pointing down at it.
    const QPoint link = s.screen->tipsLink()->mapTo(s.screen, QPoint(0, 0));
    EXPECT_LE(s.screen->tips()->geometry().bottom(), link.y());
    s.screen->tipsLink()->click();
    EXPECT_FALSE(s.screen->showsTips());

    s.screen->tipsLink()->click();
    ASSERT_TRUE(s.screen->showsTips());
    QWidget* outside = s.screen->card();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), outside->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(outside, &press);
    EXPECT_FALSE(s.screen->showsTips());
}

// A first render on a cold cache takes seconds: until it comes the stage
// shows the look's background in the picture's place, never an empty canvas.
TEST(StartScreenGui, TheStageShowsItsBackgroundUntilItsPictureComes) {
    ScreenRig s;
    EmptyStage* stage = s.screen->stage();
    ASSERT_FALSE(stage->image().has_value());
    const QRectF place = stage->stageRect();
    ASSERT_FALSE(place.isEmpty());
    const QImage shown = stage->grab().toImage();
    saveShot(*s.window, "start-screen-stage-before-its-picture.png");
    std::vector<ostrel::Rgb> colours = EmptyStageLook::palette(s.rig.m().background());
    if (colours.size() < 2) {
        const ostrel::RenderSettings plain = ostrel::defaultRenderSettings(16, 9, 0.5f);
        colours = {plain.bgTop, plain.bgBottom};
    }
    const double scale = shown.devicePixelRatio();
    const auto at = [&](double fy) {
        return QColor(shown.pixel(int(place.center().x() * scale), int((place.top() + fy * place.height()) * scale)));
    };
    for (const auto& [fy, want] : {std::pair{0.02, colours.front()}, std::pair{0.98, colours.back()}}) {
        const QColor got = at(fy);
        EXPECT_NEAR(got.redF(), want.r, 0.06) << fy;
        EXPECT_NEAR(got.greenF(), want.g, 0.06) << fy;
        EXPECT_NEAR(got.blueF(), want.b, 0.06) << fy;
    }
}

TEST(StartScreenGui, TheStageRendersOnlyWhileTheScreenShows) {
    ScreenRig s;
    s.rig.clock.advance(0.2);
    EXPECT_EQ(s.screen->stage()->render().renders(), 1);
    s.window->hide();
    s.rig.m().setAspect(ostrel::OutputAspect::portrait);
    s.rig.clock.advance(1);
    EXPECT_EQ(s.screen->stage()->render().renders(), 1);
}

}  // namespace
}  // namespace nimbalo
