// The timeline panel: its height rule and grip, labels level with their
// rows, the notice, the label switches and renaming, and its picture.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPainter>
#include <QToolButton>
#include <algorithm>
#include <filesystem>

#include "../WidgetApp.h"
#include "../model/ModelTestKit.h"
#include "NimbaloApp/model/ClipLock.h"
#include "NimbaloApp/model/Defaults.h"
#include "NimbaloApp/timeline/widgets/CoverTrack.h"
#include "NimbaloApp/timeline/widgets/DeviceTracksView.h"
#include "NimbaloApp/timeline/widgets/LaneLabel.h"
#include "NimbaloApp/timeline/widgets/TimelineContent.h"
#include "NimbaloApp/timeline/widgets/TimelineNoticeView.h"
#include "NimbaloApp/timeline/widgets/TimelinePanel.h"
#include "NimbaloApp/timeline/widgets/TrackLabels.h"
#include "support/Shots.h"

namespace nimbalo {
namespace timeline_panel_gui_test {

using ostrel::DeviceTrack;

struct PanelRig : test::ModelRig {
    std::filesystem::path file = std::filesystem::temp_directory_path() /
                                 ("timeline-panel-" + std::to_string(QCoreApplication::applicationPid()) + "-" +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".json");
    Defaults settings{file};
    PanelRig() {
        ensureWidgetApplication();
        m().setSourceDuration(20);
        preview->durationValue = 20;
        preview->trimStartValue = 0;
        preview->trimEndValue = 20;
        preview->cardTimingValue = ostrel::CardTiming(20);
    }
    ~PanelRig() { std::filesystem::remove(file); }
    DeviceTrack device(const std::string& name, double start, double duration) {
        auto t = DeviceTrack::make(ostrel::Uuid::random(), name, name + ".mov", duration, start);
        return t;
    }
    static void turn() {
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    }
};

// The panel at the bottom of a stand-in stage, as the canvas places it.
struct PanelHost : QWidget {
    TimelinePanel* panel;
    explicit PanelHost(PanelRig& rig, QSize size = QSize(1200, 420)) {
        resize(size);
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, QColor(58, 60, 66));
        setPalette(p);
        panel = new TimelinePanel(rig.f(), AxisPreview(*rig.preview), rig.settings, this);
        place();
    }
    void place() {
        panel->setFixedWidth(width());
        panel->relayout();
        panel->move(0, height() - panel->height());
        panel->relayout();
    }
};

QImage picture(QColor a, QColor b, QSize size) {
    QImage img(size, QImage::Format_ARGB32);
    QPainter p(&img);
    QLinearGradient g(0, 0, size.width(), size.height());
    g.setColorAt(0, a);
    g.setColorAt(1, b);
    p.fillRect(img.rect(), g);
    return img;
}

TEST(TimelinePanel, TheSmallestProjectIs240To316AndTheGripClamps) {
    PanelRig rig;
    PanelHost host(rig);
    const auto& h = host.panel->heights();
    EXPECT_EQ(h.minimum, 240);
    EXPECT_EQ(h.maximum, 316);
    EXPECT_EQ(host.panel->height(), 240);
    EXPECT_EQ(h.video, 64);
    host.panel->gripMoved(-30);
    EXPECT_EQ(rig.settings.object("timelineHeight")->toDouble(), 270);
    host.panel->gripMoved(-500);  // from the same origin: stops at the limit
    EXPECT_EQ(rig.settings.object("timelineHeight")->toDouble(), 316);
    host.panel->gripEnded();
    PanelRig::turn();
    EXPECT_EQ(host.panel->height(), 316);
    host.panel->adjustHeight(false);
    EXPECT_EQ(rig.settings.object("timelineHeight")->toDouble(), 296);
    // A device row moves both limits by its 52 points.
    rig.m().setExtraTracks({rig.device("Phone", 0, 5)});
    PanelRig::turn();
    EXPECT_EQ(host.panel->heights().minimum, 292);
    EXPECT_EQ(host.panel->heights().maximum, 368);
    EXPECT_EQ(host.panel->grip()->toolTip(), "Drag to make the timeline taller or shorter");
    EXPECT_EQ(host.panel->grip()->accessibleName(), "Timeline height");
}

TEST(TimelinePanel, EveryLabelStandsLevelWithItsRow) {
    PanelRig rig;
    ostrel::Title title;
    rig.m().setTitles({title});
    ostrel::CaptionTrack captions;
    captions.cues.push_back(ostrel::CaptionCue{ostrel::Uuid::random(), 1, 3, "Hello", {}});
    rig.m().setCaptions(captions);
    rig.m().setShots({ostrel::CameraShot::make(ostrel::CameraMoveKind::pushIn, 2, 3)});
    rig.m().setExtraTracks({rig.device("Phone", 0, 5), rig.device("Tablet", 2, 5)});
    auto audio = rig.m().audio();
    audio.clips = {ostrel::AudioClip::make("a.m4a", ostrel::AudioLane::music, 0),
                   ostrel::AudioClip::make("b.m4a", ostrel::AudioLane::voice, 0),
                   ostrel::AudioClip::make("c.m4a", ostrel::AudioLane::effects, 0)};
    rig.m().setAudio(audio);
    rig.m().window().setAddingTaps(true);
    PanelHost host(rig);
    PanelRig::turn();
    const auto& rows = host.panel->rows();
    auto* labels = host.panel->labels();
    int checked = 0;
    for (auto* label : labels->labels()) {
        const auto row = std::find_if(rows.begin(), rows.end(), [&](const PanelRow& r) {
            return r.kind == label->spec().row && r.index == label->spec().index;
        });
        ASSERT_NE(row, rows.end());
        // The content's surface stands at the same top inset as the column.
        const QPoint inContent = host.panel->content()->surface()->mapTo(host.panel, QPoint(0, 2 + int(row->y)));
        EXPECT_EQ(label->mapTo(host.panel, QPoint(0, 0)).y(), inContent.y()) << label->spec().symbol;
        EXPECT_EQ(label->height(), int(row->height)) << label->spec().symbol;
        ++checked;
    }
    // 3 event rows, the video ("Device 1"), 2 devices and 3 audio lanes; the
    // tap row without touches stands empty.
    EXPECT_EQ(checked, 9);
    EXPECT_EQ(labels->label(PanelRowKind::video)->name()->text(), "Device 1");
    EXPECT_EQ(labels->label(PanelRowKind::event, 0)->name()->text(), "Titles");
    EXPECT_EQ(labels->label(PanelRowKind::event, 1)->name()->text(), "Captions");
}

TEST(TimelinePanel, AMinimalProjectsLabelsAndTheirSwitches) {
    PanelRig rig;
    PanelHost host(rig);
    auto* labels = host.panel->labels();
    ASSERT_EQ(labels->labels().size(), 3u);
    EXPECT_EQ(labels->labels()[0]->name()->text(), "Overlays");
    EXPECT_EQ(labels->labels()[2]->name()->text(), "Audio");
    auto* video = labels->label(PanelRowKind::video);
    EXPECT_EQ(video->name()->text(), "Video");
    EXPECT_FALSE(video->eye());
    ASSERT_TRUE(video->lock());
    EXPECT_FALSE(labels->labels()[0]->lock());
    video->lock()->click();
    EXPECT_TRUE(rig.m().lockedLanes().contains(ostrel::TrackLane::video));
    EXPECT_EQ(video->lock()->accessibleName(), "Unlock Video");
}

TEST(TimelinePanel, DeviceLabelsRenameAndMove) {
    PanelRig rig;
    const auto a = rig.device("Phone", 0, 5), b = rig.device("Tablet", 2, 5);
    rig.m().setExtraTracks({a, b});
    PanelHost host(rig);
    host.show();
    auto* first = host.panel->labels()->label(PanelRowKind::device, 0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->name()->text(), "Device 2");
    EXPECT_EQ(first->name()->toolTip(), "Device 2 · double-click to rename");
    std::unique_ptr<QMenu> menu(first->makeMenu(nullptr));
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->actions()[0]->text(), "Rename…");
    EXPECT_FALSE(menu->actions()[1]->isEnabled());  // "Move Up" on the first row
    EXPECT_TRUE(menu->actions()[2]->isEnabled());
    // Escape keeps the name; Return stores it.
    first->startRenaming();
    first->field()->setText("Kept out");
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(first->field(), &escape);
    EXPECT_FALSE(first->renaming());
    EXPECT_FALSE(rig.m().extraTracks()[0].label);
    first->startRenaming();
    first->field()->setText(" Hero phone ");
    QKeyEvent ret(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(first->field(), &ret);
    EXPECT_EQ(rig.m().extraTracks()[0].label, "Hero phone");
    PanelRig::turn();
    // Focus loss stores too.
    auto* second = host.panel->labels()->label(PanelRowKind::device, 1);
    second->startRenaming();
    second->field()->setText("Pad");
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(second->field(), &out);
    EXPECT_EQ(rig.m().extraTracks()[1].label, "Pad");
}

TEST(TimelinePanel, AnEditThatLeavesTheLanesKeepsTheirLabelsAndARenameUnderWay) {
    PanelRig rig;
    rig.m().setExtraTracks({rig.device("Phone", 0, 5), rig.device("Tablet", 2, 5)});
    PanelHost host(rig);
    host.show();
    QPointer<LaneLabel> first = host.panel->labels()->label(PanelRowKind::device, 0);
    ASSERT_TRUE(first);
    first->startRenaming();
    first->field()->setText("Half typ");
    // Relaid as after any edit (an agent's title text, a playhead step).
    host.panel->relayout();
    PanelRig::turn();
    ASSERT_TRUE(first);
    EXPECT_EQ(host.panel->labels()->label(PanelRowKind::device, 0), first.data());
    EXPECT_TRUE(first->renaming());
    EXPECT_EQ(first->field()->text(), "Half typ");
    // A lane that changes is drawn afresh.
    auto tracks = rig.m().extraTracks();
    tracks[1].label = "Pad";
    rig.m().setExtraTracks(tracks);
    host.panel->relayout();
    PanelRig::turn();
    const auto& now = host.panel->labels()->labels();
    EXPECT_TRUE(std::any_of(now.begin(), now.end(), [](const LaneLabel* l) { return l->name()->text() == "Pad"; }));
}

TEST(TimelinePanel, TheNoticeFloatsAboveAndDismisses) {
    PanelRig rig;
    PanelHost host(rig);
    host.show();
    auto* notice = host.panel->notice();
    EXPECT_FALSE(notice->isVisible());
    rig.m().notify("Split it first.");
    PanelRig::turn();
    EXPECT_TRUE(notice->isVisible());
    EXPECT_EQ(notice->text()->text(), "Split it first.");
    EXPECT_LT(notice->geometry().bottom(), host.panel->geometry().top());
    EXPECT_EQ(notice->dismiss()->accessibleName(), "Dismiss");
    notice->dismiss()->click();
    EXPECT_FALSE(rig.m().window().timelineNotice());
    EXPECT_FALSE(notice->isVisible());
}

TEST(TimelinePanel, TheNoticeRisesInUnlessMotionIsReduced) {
    PanelRig rig;
    PanelHost host(rig);
    host.show();
    auto* notice = host.panel->notice();
    rig.m().notify("Split it first.");
    PanelRig::turn();
    EXPECT_TRUE(notice->arriving());
    rig.m().window().setTimelineNotice(std::nullopt);
    PanelRig::turn();
    EXPECT_FALSE(notice->arriving());
    rig.preview->reduceMotionValue = true;
    rig.m().notify("Split it first.");
    PanelRig::turn();
    EXPECT_TRUE(notice->isVisible());
    EXPECT_FALSE(notice->arriving());
}

TEST(TimelinePanel, CoverPicturesAndDevicePostersLoadForTheirRows) {
    PanelRig rig;
    auto& m = rig.m();
    auto style = m.style();
    style.deviceSize = ostrel::DeviceSize::duo;
    m.setStyle(style);
    m.setOuterVideo(std::filesystem::path("cover.mov"));
    m.setOuterVideoOffset(1);
    m.setFoldMarkers({ostrel::DeviceFold::make(3, ostrel::Foldcast::closed, 0.0f),
                      ostrel::DeviceFold::make(7, ostrel::Foldcast::open, 180.0f),
                      ostrel::DeviceFold::make(12, ostrel::Foldcast::closed, 0.0f),
                      ostrel::DeviceFold::make(16, ostrel::Foldcast::open, 180.0f)});
    const auto phone = rig.device("Phone", 1, 8);
    m.setExtraTracks({phone});
    PanelHost host(rig);
    host.show();
    PanelRig::turn();
    std::vector<std::pair<std::string, double>> asked;
    auto read = [&](const std::filesystem::path& file, double t) -> std::optional<QImage> {
        asked.emplace_back(file.string(), t);
        if (t > 10) return std::nullopt;  // the second span's picture fails
        return picture(Qt::red, Qt::blue, QSize(120, 240));
    };
    auto* cover = host.panel->content()->cover();
    cover->setPictureSource(test::inlineWorkers(), read);
    ASSERT_EQ(cover->spans().size(), 2u);
    EXPECT_EQ(cover->frames().size(), 1u);
    EXPECT_TRUE(cover->frames().contains(coverrow::key(cover->spans()[0].first)));
    // Asked one after another, 0.3 s after each span's time in the cover recording.
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].first, "cover.mov");
    EXPECT_NEAR(asked[0].second, cover->spans()[0].first + 1 + 0.3, 0.011);
    asked.clear();
    host.panel->relayout();
    EXPECT_TRUE(asked.empty());  // the same request loads nothing again
    auto* devices = host.panel->content()->devices();
    devices->setPictureSource(test::inlineWorkers(), read);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].first, "Phone.mov");
    EXPECT_EQ(devices->posters().size(), 1u);
}

TEST(TimelinePanel, LaysOutAgainWhenSuggestionsComeOrGo) {
    PanelRig rig;
    PanelHost host(rig);
    host.show();
    const auto hasSuggestions = [&] {
        const auto& rows = host.panel->rows();
        return std::any_of(rows.begin(), rows.end(), [](const PanelRow& r) { return r.kind == PanelRowKind::suggestion; });
    };
    EXPECT_FALSE(hasSuggestions());
    ostrel::TouchSet taps = rig.m().touches();
    taps.tracks.push_back(ostrel::TouchSet::tap(4, 0.5f, 0.5f));
    rig.m().setTouches(taps);
    PanelRig::turn();
    ASSERT_TRUE(hasSuggestions());
    // Dismissing changes no project value, only what the suggestions read.
    rig.f().suggestions.dismissAllSuggestions();
    PanelRig::turn();
    EXPECT_FALSE(hasSuggestions());
}

TEST(TimelinePanel, ZoomScrollsOnlyAbove1_01) {
    PanelRig rig;
    PanelHost host(rig);
    host.show();
    auto* content = host.panel->content();
    EXPECT_EQ(content->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    rig.m().window().setTimelineZoom(1.02);
    PanelRig::turn();
    EXPECT_NE(content->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    rig.m().window().setTimelineZoom(11);
    PanelRig::turn();
    host.panel->pinch(2, true);
    EXPECT_EQ(rig.m().window().timelineZoom(), 12);
}

TEST(TimelinePanelShot, DrawsThePanelWithEveryKindOfRow) {
    PanelRig rig;
    auto& m = rig.m();
    ostrel::Title title;
    m.setTitles({title});
    ostrel::CaptionTrack captions;
    captions.cues.push_back(ostrel::CaptionCue{ostrel::Uuid::random(), 1, 3, "Hello", {}});
    m.setCaptions(captions);
    m.setShots({ostrel::CameraShot::make(ostrel::CameraMoveKind::pushIn, 2, 3)});
    auto cards = m.cards();
    cards.intro = cards.outro = true;
    cards.duration = 2.5;
    cards.outroDuration = 2.5;
    cards.name = "Launch";
    m.setCards(cards);
    rig.preview->cardTimingValue = ostrel::CardTiming(20, 2.5, 2.5);
    rig.preview->timeValue = 6;
    rig.preview->reduceMotionValue = true;  // the notice stands still for its picture
    auto style = m.style();
    style.deviceSize = ostrel::DeviceSize::duo;
    m.setStyle(style);
    m.setOuterVideo(std::filesystem::path("cover.mov"));
    m.setFoldMarkers({ostrel::DeviceFold::make(3, ostrel::Foldcast::closed, 0.0f),
                      ostrel::DeviceFold::make(7, ostrel::Foldcast::open, 180.0f),
                      ostrel::DeviceFold::make(12, ostrel::Foldcast::closed, 0.0f),
                      ostrel::DeviceFold::make(16, ostrel::Foldcast::open, 180.0f)});
    const auto phone = rig.device("Phone", 1, 8), tablet = rig.device("Tablet", 6, 10);
    m.setExtraTracks({phone, tablet});
    auto audio = m.audio();
    audio.clips = {ostrel::AudioClip::make("theme.m4a", ostrel::AudioLane::music, 0),
                   ostrel::AudioClip::make("click.m4a", ostrel::AudioLane::effects, 4)};
    m.setAudio(audio);
    rig.settings.set("timelineHeight", 320.0);
    // The panel's rule makes these rows 476 points at least (the fold markers
    // add a row of their own), so the picture is as tall as the panel with
    // room above it for the notice.
    PanelHost host(rig, QSize(1200, 420));
    host.resize(1200, std::max(420, host.panel->height() + 56));
    host.place();
    host.show();
    PanelRig::turn();
    auto* content = host.panel->content();
    ASSERT_EQ(content->cover()->spans().size(), 2u);
    // The rows read their pictures here rather than from files.
    content->cover()->setPictureSource(test::inlineWorkers(), [](const std::filesystem::path&, double) {
        return std::optional(picture(QColor(240, 180, 90), QColor(200, 80, 120), QSize(120, 240)));
    });
    content->devices()->setPictureSource(test::inlineWorkers(), [](const std::filesystem::path& file, double) {
        return std::optional(file.stem() == "Phone" ? picture(QColor(90, 200, 220), QColor(40, 80, 200), QSize(120, 240))
                                                    : picture(QColor(150, 220, 120), QColor(30, 120, 80), QSize(240, 180)));
    });
    ASSERT_EQ(content->cover()->frames().size(), 2u);
    ASSERT_EQ(content->devices()->posters().size(), 2u);
    m.setLockedLanes({ostrel::TrackLane::titles});
    noticed(m, laneOpen(m, ostrel::TrackLane::titles));
    PanelRig::turn();
    ASSERT_TRUE(host.panel->notice()->isVisible());
    EXPECT_EQ(host.panel->notice()->text()->text(),
              "Titles is locked. Unlock it beside its name on the timeline to change it.");
    const auto file = saveShot(host, "timeline-panel.png");
    ASSERT_FALSE(file.empty());
    EXPECT_EQ(QImage(QString::fromStdString(file.string())).size(), host.size());
}

}  // namespace timeline_panel_gui_test
}  // namespace nimbalo
