// The audio rows on screen: the add row, the lanes' rows, the clip bars'
// clicks, drags and trims ending in one change of the model, the blade
// layer's line and cuts, and the pictures of both.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <algorithm>
#include <cmath>

#include "../WidgetApp.h"
#include "../model/ModelTestKit.h"
#include "NimbaloApp/timeline/AxisPreview.h"
#include "NimbaloApp/timeline/widgets/AudioClipBar.h"
#include "NimbaloApp/model/Defaults.h"
#include "NimbaloApp/timeline/widgets/AudioTrack.h"
#include "NimbaloApp/timeline/widgets/TimelineContent.h"
#include "NimbaloApp/timeline/widgets/TimelinePanel.h"
#include "NimbaloApp/timeline/widgets/BladeLayer.h"
#include "NimbaloApp/timeline/widgets/Waveform.h"
#include "support/FakeCursorStack.h"
#include "support/FakeModifiers.h"
#include "support/Shots.h"

namespace nimbalo {
namespace audio_track_gui_test {

using ostrel::AudioClip;
using ostrel::AudioLane;
using Grab = AudioClipBar::Grab;

// A 20 s recording, untrimmed, on 1000 points: 50 points a second.
struct AudioRig : test::ModelRig {
    AxisPreview axis{*preview};
    fakes::FakeCursorStack cursors;
    fakes::FakeModifiers modifiers;
    TimelineScale scale = TimelineScale::make(20, 1000);
    explicit AudioRig(bool withFootage = true) : ModelRig(withFootage) {
        ensureWidgetApplication();
        preview->durationValue = 20;
        preview->trimStartValue = 0;
        preview->trimEndValue = 20;
    }
    AudioClip add(const std::string& name, AudioLane lane, double start, double duration) {
        auto c = AudioClip::make("/sounds/" + name + ".m4a", lane, start);
        c.duration = duration;
        auto a = m().audio();
        a.clips.push_back(c);
        m().setAudio(a);
        return c;
    }
    AudioClip clip(const ostrel::Uuid& id) {
        for (const auto& c : m().audio().clips)
            if (c.id == id) return c;
        ADD_FAILURE() << "no clip";
        return {};
    }
    std::unique_ptr<AudioTrack> track() {
        auto t = std::make_unique<AudioTrack>(f(), axis, AudioPorts{&cursors, &modifiers, {}});
        std::vector<PanelRow> rows;
        for (int i = 0; i < 3; ++i) rows.push_back({PanelRowKind::audio, i, 100 + i * 28.0, 24});
        t->lay(scale, rows);
        return t;
    }
    long audioChanges() const { return std::count(pushes.begin(), pushes.end(), ModelField::audio); }
    static void turn() {
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    }
};

void mouse(QWidget* w, QEvent::Type type, QPointF local, QPointF global, Qt::MouseButtons buttons) {
    QMouseEvent event(type, local, global, Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

// Presses at `x` of the bar, moves by `dx` in steps, releases there.
void drag(QWidget* bar, double x, double dx) {
    const QPointF local(x, 12);
    const QPointF global = bar->mapToGlobal(local);
    mouse(bar, QEvent::MouseButtonPress, local, global, Qt::LeftButton);
    for (double step : {dx / 3, 2 * dx / 3, dx})
        mouse(bar, QEvent::MouseMove, local + QPointF(step, 0), global + QPointF(step, 0), Qt::LeftButton);
    mouse(bar, QEvent::MouseButtonRelease, local + QPointF(dx, 0), global + QPointF(dx, 0), Qt::NoButton);
}

TEST(AudioTrackRows, WithoutClipsOneAddRowDisabledWithoutARecording) {
    AudioRig rig;
    auto track = rig.track();
    EXPECT_TRUE(track->bars().empty());
    EXPECT_EQ(track->height(), 24);
    EXPECT_FALSE(track->addButton()->isHidden());
    EXPECT_TRUE(track->addButton()->isEnabled());
    EXPECT_EQ(track->addButton()->text(), "Add music, a voice-over or a sound");
    EXPECT_EQ(track->addButton()->toolTip(),
              "Music plays under the whole video; a voice-over or a sound starts at the playhead");
    ASSERT_NE(track->addButton()->menu(), nullptr);
    EXPECT_EQ(track->addButton()->menu()->actions().size(), 3);

    AudioRig bare(false);
    EXPECT_FALSE(bare.track()->addButton()->isEnabled());
}

// The row is made before the recording loads; its menu's items are read
// when the menu opens, so they work once there is a recording.
TEST(AudioTrackRows, TheAddMenuReadsItsItemsWhenItOpens) {
    AudioRig rig(false);
    auto track = rig.track();
    QMenu* menu = track->addButton()->menu();
    ASSERT_NE(menu, nullptr);
    rig.m().setFootage(ostrel::Footage::single("/clips/Take 3.mov", 10));
    rig.clock.turn();
    AudioRig::turn();
    menu->popup(QPoint(0, 0));
    AudioRig::turn();
    ASSERT_EQ(menu->actions().size(), 3);
    for (QAction* a : menu->actions()) EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();
    EXPECT_TRUE(menu->grab().save(QString::fromStdString((shotsFolder() / "timeline-audio-menu-loaded.png").string()),
                                  "PNG"));
    menu->hide();

    // And the other way: the recording gone, the items are off again.
    rig.m().setFootage(std::nullopt);
    rig.clock.turn();
    menu->popup(QPoint(0, 0));
    AudioRig::turn();
    for (QAction* a : menu->actions()) EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
    menu->hide();
}

TEST(AudioTrackRows, VoiceAndEffectsGiveTwoRowsVoiceAbove) {
    AudioRig rig;
    const auto pop = rig.add("Pop", AudioLane::effects, 1, 1);
    const auto intro = rig.add("Intro", AudioLane::voice, 2, 3);
    auto track = rig.track();
    EXPECT_TRUE(track->addButton()->isHidden());
    EXPECT_EQ(track->height(), 24 + 28);
    EXPECT_EQ(track->bar(intro.id)->y(), 0);
    EXPECT_EQ(track->bar(pop.id)->y(), 28);
    EXPECT_EQ(track->bar(pop.id)->x(), 50);
    EXPECT_EQ(track->bar(intro.id)->width(), 150);
}

TEST(AudioTrackRows, ThreeLanesTwentyFourPointsTallFourApartMusicOnTop) {
    AudioRig rig;
    const auto pop = rig.add("Pop", AudioLane::effects, 1, 1);
    const auto theme = rig.add("Theme", AudioLane::music, 0, 10);
    const auto intro = rig.add("Intro", AudioLane::voice, 2, 3);
    auto track = rig.track();
    EXPECT_EQ(track->height(), 80);
    for (const auto& [id, y] : {std::pair{theme.id, 0}, std::pair{intro.id, 28}, std::pair{pop.id, 56}}) {
        EXPECT_EQ(track->bar(id)->y(), y);
        EXPECT_EQ(track->bar(id)->height(), 24);
    }
}

TEST(AudioTrackRows, AnOffLaneIsDimmedButSelectableALockedLaneIsInert) {
    AudioRig rig;
    const auto theme = rig.add("Theme", AudioLane::music, 0, 10);
    const auto pop = rig.add("Pop", AudioLane::effects, 12, 2);
    rig.m().setOff(ostrel::TrackLane::music, true);
    rig.m().setLocked(ostrel::TrackLane::effects, true);
    auto track = rig.track();
    auto* music = track->bar(theme.id);
    auto* sound = track->bar(pop.id);
    EXPECT_TRUE(music->dimmed());
    EXPECT_FALSE(sound->dimmed());
    drag(music, 100, 0);
    EXPECT_TRUE(rig.m().isSelected(Selection::audio(theme.id)));
    EXPECT_TRUE(sound->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_NE(track->childAt(sound->geometry().center()), sound);
    EXPECT_FALSE(music->testAttribute(Qt::WA_TransparentForMouseEvents));

    rig.m().setLocked(ostrel::TrackLane::effects, false);
    AudioRig::turn();
    EXPECT_FALSE(sound->testAttribute(Qt::WA_TransparentForMouseEvents));
}

TEST(AudioTrackRows, ThePanelPlacesTheTrackOnItsAudioRows) {
    AudioRig rig;
    const auto theme = rig.add("Theme", AudioLane::music, 0, 10);
    const auto pop = rig.add("Pop", AudioLane::effects, 12, 2);
    const auto file = std::filesystem::temp_directory_path() /
                      ("audio-track-panel-" + std::to_string(QCoreApplication::applicationPid()) + ".json");
    {
        Defaults settings{file};
        QWidget host;
        host.resize(1200, 420);
        auto* panel = new TimelinePanel(rig.f(), rig.axis, settings, &host);
        panel->setFixedWidth(1200);
        panel->relayout();
        std::vector<PanelRow> audio;
        for (const auto& r : panel->rows())
            if (r.kind == PanelRowKind::audio) audio.push_back(r);
        ASSERT_EQ(audio.size(), 2u);
        AudioTrack* track = nullptr;
        for (QObject* child : panel->content()->surface()->children())
            if (auto* t = dynamic_cast<AudioTrack*>(child)) {
                EXPECT_EQ(track, nullptr);  // one track, kept across layouts
                track = t;
            }
        ASSERT_NE(track, nullptr);
        panel->relayout();
        EXPECT_EQ(track->y(), int(PanelHeight::kTopInset + audio[0].y));
        EXPECT_EQ(track->bar(theme.id)->y(), 0);
        EXPECT_EQ(track->bar(pop.id)->y(), int(audio[1].y - audio[0].y));
    }
    std::filesystem::remove(file);
}

TEST(AudioClipBarView, ThinClipsDrawSixPointsAndTheNameShowsFromSeventyTwo) {
    AudioRig rig;
    const auto tiny = rig.add("Tick", AudioLane::effects, 1, 0.05);    // 2.5 points
    const auto narrow = rig.add("Whoosh", AudioLane::effects, 3, 1.4);  // 70 points
    const auto wide = rig.add("Boom", AudioLane::effects, 6, 1.44);     // 72 points
    auto track = rig.track();
    EXPECT_EQ(track->bar(tiny.id)->width(), 6);
    EXPECT_EQ(track->bar(narrow.id)->shownName(), std::nullopt);
    EXPECT_EQ(track->bar(wide.id)->shownName(), "Boom");
}

TEST(AudioClipBarView, BeatTicksShowOnMusicOnlyAndNotWhileDragging) {
    AudioRig rig;
    const auto theme = rig.add("Theme", AudioLane::music, 0, 10);
    auto pop = AudioClip::make("/sounds/Theme.m4a", AudioLane::effects, 12);  // the same file on another lane
    pop.duration = 2;
    auto a = rig.m().audio();
    a.clips.push_back(pop);
    rig.m().setAudio(a);
    auto track = rig.track();
    EXPECT_FALSE(track->bar(theme.id)->showsTicks());  // no grid yet
    rig.f().timing.setBeatGrids({{"/sounds/Theme.m4a", ostrel::BeatGrid{120, {0, 0.5, 1, 1.5, 2}, {0, 2}, {}, {}, {}}}});
    AudioRig::turn();
    auto* bar = track->bar(theme.id);
    EXPECT_TRUE(bar->showsTicks());
    EXPECT_FALSE(track->bar(pop.id)->showsTicks());
    for (Grab g : {Grab::move, Grab::leading, Grab::trailing}) {
        bar->dragChanged(g, 20);
        EXPECT_FALSE(bar->showsTicks());
        bar->dragEnded(g, 0);
        EXPECT_TRUE(bar->showsTicks());
    }
}

TEST(AudioClipBarClick, ShiftClickTakesASelectedClipOutAndKeepsTheRest) {
    AudioRig rig;
    const auto theme = rig.add("Theme", AudioLane::music, 0, 10);
    const auto pop = rig.add("Pop", AudioLane::effects, 12, 2);
    auto track = rig.track();
    track->bar(theme.id)->click();
    rig.modifiers.held.shift = true;
    track->bar(pop.id)->click();
    EXPECT_TRUE(rig.m().isSelected(Selection::audio(theme.id)));
    EXPECT_TRUE(rig.m().isSelected(Selection::audio(pop.id)));
    track->bar(theme.id)->click();
    EXPECT_FALSE(rig.m().isSelected(Selection::audio(theme.id)));
    EXPECT_TRUE(rig.m().isSelected(Selection::audio(pop.id)));
    rig.modifiers.held = {};
    rig.modifiers.held.command = true;
    track->bar(theme.id)->click();
    EXPECT_TRUE(rig.m().isSelected(Selection::audio(theme.id)));
    rig.modifiers.held = {};
    track->bar(theme.id)->click();
    EXPECT_EQ(rig.m().allSelected(), (AppModel::Selections{Selection::audio(theme.id)}));
}

TEST(AudioClipBarDrag, AThreePointDragIsAClickAndAMoveIsOneChange) {
    AudioRig rig;
    const auto pop = rig.add("Pop", AudioLane::effects, 4, 2);
    auto track = rig.track();
    auto* bar = track->bar(pop.id);
    rig.pushes.clear();
    drag(bar, 50, 3);
    EXPECT_EQ(rig.audioChanges(), 0);
    EXPECT_TRUE(rig.m().isSelected(Selection::audio(pop.id)));
    EXPECT_EQ(rig.clip(pop.id).start, 4);

    rig.m().select(std::nullopt);
    drag(bar, 50, 110);  // 2.2 s later, clear of the playhead and the start
    EXPECT_EQ(rig.audioChanges(), 1);
    EXPECT_NEAR(rig.clip(pop.id).start, 6.2, 1e-9);
    EXPECT_FALSE(bar->drag().any());
    EXPECT_EQ(bar->x(), 310);
    EXPECT_FALSE(rig.m().isSelected(Selection::audio(pop.id)));  // a move leaves the selection be
}

TEST(AudioClipBarDrag, AMoveSnapsToThePlayheadAndStopsAtTheEnd) {
    AudioRig rig;
    const auto pop = rig.add("Pop", AudioLane::effects, 4, 2);
    rig.preview->timeValue = 9;
    auto track = rig.track();
    auto* bar = track->bar(pop.id);
    bar->dragChanged(Grab::move, 245);  // 8.9 s: 5 points from the playhead
    EXPECT_EQ(bar->drag().move, 5);
    bar->dragEnded(Grab::move, 245);
    EXPECT_EQ(rig.clip(pop.id).start, 9);
    bar->dragEnded(Grab::move, 5000);
    EXPECT_NEAR(rig.clip(pop.id).start, 19.9, 1e-9);
}

TEST(AudioClipBarDrag, EdgesTrimWithinTheFileAndLeaveAnExplicitLength) {
    AudioRig rig;
    auto theme = AudioClip::make("/sounds/Theme.m4a", AudioLane::music, 4);
    theme.sourceIn = 1;
    auto a = rig.m().audio();
    a.clips.push_back(theme);
    rig.m().setAudio(a);
    rig.f().items.setAudioLengths({{"/sounds/Theme.m4a", 6}});  // 5 s of clip: 4...9
    auto track = rig.track();
    auto* bar = track->bar(theme.id);
    EXPECT_EQ(bar->width(), 250);
    EXPECT_EQ(bar->grabAt(2), Grab::leading);
    EXPECT_EQ(bar->grabAt(245), Grab::trailing);
    EXPECT_EQ(bar->grabAt(100), Grab::move);

    // The front, dragged far left, stops where the file begins.
    rig.pushes.clear();
    drag(bar, 2, -500);
    EXPECT_EQ(rig.audioChanges(), 1);
    auto c = rig.clip(theme.id);
    EXPECT_EQ(c.start, 3);
    EXPECT_EQ(c.sourceIn, 0);
    ASSERT_TRUE(c.duration.has_value());
    EXPECT_EQ(*c.duration, 6);
    // The end, dragged far right, stops at the file's end.
    drag(bar, bar->width() - 2, 800);
    EXPECT_EQ(*rig.clip(theme.id).duration, 6);
    // Looping, it has no limit of its own: the room left in the video holds it.
    rig.f().items.updateAudio(theme.id, [](AudioClip& x) { x.loop = true; });
    AudioRig::turn();
    drag(bar, bar->width() - 2, 400);
    EXPECT_EQ(*rig.clip(theme.id).duration, 14);
}

TEST(AudioClipBarDrag, DuringAFrontTrimTheWaveformStaysInPlace) {
    AudioRig rig;
    auto theme = AudioClip::make("/sounds/Theme.m4a", AudioLane::music, 2);
    theme.duration = 6;
    theme.speed = 2;
    auto a = rig.m().audio();
    a.clips.push_back(theme);
    rig.m().setAudio(a);
    auto track = rig.track();
    auto* bar = track->bar(theme.id);
    rig.pushes.clear();
    bar->dragChanged(Grab::leading, 50);  // one second
    EXPECT_EQ(bar->drag().lead, 1);
    EXPECT_EQ(bar->x(), 150);
    EXPECT_EQ(bar->width(), 250);
    // The drawing now starts two seconds into the file: the same sound stays under the same point.
    EXPECT_EQ(audiobar::waveformFrom(bar->clip(), bar->drag()), 2);
    EXPECT_EQ(rig.audioChanges(), 0);
}

TEST(WaveformView, AllColumnsGoIntoOnePath) {
    const std::vector<float> peaks(80, 0.5f);
    const auto path = Waveform::path({&peaks, 0, 2, false, 2, 40}, 100, 20);
    EXPECT_EQ(path.fillRule(), Qt::WindingFill);
    EXPECT_EQ(path.elementCount(), 50 * 5);  // a closed rectangle per column
    EXPECT_EQ(path.boundingRect(), QRectF(0, 5, 99.5, 10));
}

TEST(BladeLayerView, CutsWithinTheTimelineAndShowsTheLineOnlyWhileHovered) {
    ensureWidgetApplication();
    QWidget host;
    host.resize(1100, 100);
    fakes::FakeCursorStack cursors;
    std::vector<double> cuts;
    auto* blade = new BladeLayer([&](double t) { cuts.push_back(t); }, &cursors, &host);
    blade->setScale(TimelineScale::make(10, 1000, -1, 11), 44);
    blade->move(50, 20);
    host.show();
    EXPECT_EQ(blade->size(), QSize(1000, 44));
    EXPECT_EQ(blade->toolTip(), "Click to cut the clip here (B or Esc to stop)");
    EXPECT_EQ(blade->accessibleName(), "Blade");
    blade->click(-300);
    blade->click(1500);
    blade->click(250);
    EXPECT_EQ(cuts, (std::vector<double>{-1, 11, 2.5}));

    mouse(blade, QEvent::MouseButtonPress, {400, 10}, blade->mapToGlobal(QPointF(400, 10)), Qt::LeftButton);
    mouse(blade, QEvent::MouseButtonRelease, {400, 10}, blade->mapToGlobal(QPointF(400, 10)), Qt::NoButton);
    EXPECT_EQ(cuts.back(), 4);

    EXPECT_FALSE(blade->line()->isVisible());
    blade->hover(300);
    EXPECT_TRUE(blade->line()->isVisible());
    EXPECT_EQ(blade->line()->geometry(), QRect(349, 16, 2, 52));
    EXPECT_EQ(cursors.shown(), Qt::CrossCursor);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(blade, &leave);
    EXPECT_FALSE(blade->pointer().has_value());
    EXPECT_FALSE(blade->line()->isVisible());
    EXPECT_TRUE(cursors.balanced());
}

TEST(BladeLayerView, TheLineOverhangsItsRowInsideTheTimelinesArea) {
    ensureWidgetApplication();
    QWidget area;
    area.resize(1100, 200);
    auto* row = new QWidget(&area);
    row->setGeometry(50, 0, 1000, 44);  // the top row: its overhang above is cut by the area
    auto* lower = new QWidget(&area);
    lower->setGeometry(50, 100, 1000, 44);
    auto* top = new BladeLayer([](double) {}, nullptr, row);
    top->setScale(TimelineScale::make(10, 1000), 44);
    auto* blade = new BladeLayer([](double) {}, nullptr, lower);
    blade->setScale(TimelineScale::make(10, 1000), 44);
    top->setLineHost(&area);
    blade->setLineHost(&area);
    area.show();
    blade->hover(300);
    ASSERT_EQ(blade->line()->parentWidget(), &area);
    EXPECT_EQ(blade->line()->geometry(), QRect(349, 96, 2, 52)) << "4 points past the row above and below";
    top->hover(300);
    EXPECT_EQ(top->line()->geometry(), QRect(349, -4, 2, 52));
    EXPECT_EQ(top->line()->visibleRegion().boundingRect(), QRect(0, 4, 2, 48)) << "cut at the area's top edge";
    blade->leave();
    EXPECT_FALSE(blade->line()->isVisible());
}

// The look of the rows, on the dark window of the timeline.
void darken(QWidget& w) {
    w.setAutoFillBackground(true);
    QPalette p = w.palette();
    p.setColor(QPalette::Window, QColor(40, 42, 47));
    p.setColor(QPalette::WindowText, QColor(235, 235, 240));
    p.setColor(QPalette::Highlight, QColor(10, 132, 255));
    w.setPalette(p);
}

TEST(AudioTrackShots, MusicAndEffects) {
    AudioRig rig;
    auto theme = AudioClip::make("/music/Theme.m4a", AudioLane::music, 1);
    theme.loop = true;
    theme.duration = 12;
    theme.fadeIn = 1.5;
    theme.fadeOut = 2;
    auto a = rig.m().audio();
    a.clips.push_back(theme);
    rig.m().setAudio(a);
    rig.add("Whoosh", AudioLane::effects, 14, 3);
    rig.add("Pop", AudioLane::effects, 18, 0.6);
    // Four seconds of a made-up song: beats every half second, a bar every two.
    std::vector<float> peaks;
    for (int i = 0; i < 160; ++i)
        peaks.push_back(float(0.25 + 0.55 * std::fabs(std::sin(i * 0.37)) * (0.6 + 0.4 * std::sin(i * 0.05))));
    std::vector<float> whoosh;
    for (int i = 0; i < 120; ++i) whoosh.push_back(float(0.9 * std::exp(-std::pow((i - 50) / 25.0, 2))));
    rig.f().items.setAudioPeaks({{"/music/Theme.m4a", peaks}, {"/sounds/Whoosh.m4a", whoosh}});
    rig.f().items.setAudioLengths({{"/music/Theme.m4a", 4}});
    std::vector<double> beats, bars;
    for (int i = 0; i < 8; ++i) beats.push_back(i * 0.5);
    for (int i = 0; i < 2; ++i) bars.push_back(i * 2.0);
    rig.f().timing.setBeatGrids({{"/music/Theme.m4a", ostrel::BeatGrid{120, beats, bars, {}, {}, {}}}});
    rig.m().select(Selection::audio(theme.id));

    QWidget host;
    darken(host);
    host.resize(1000 + 28, 52 + 16);
    auto track = rig.track();
    track->setParent(&host);
    track->move(14, 8);
    AudioRig::turn();
    EXPECT_EQ(track->bar(theme.id)->shownName(), "Theme \u21bb");
    const auto file = saveShot(host, "timeline-audio.png");
    EXPECT_FALSE(file.empty());
    track.release();  // the host owns it now
}

TEST(AudioTrackShots, TheAddRowWithItsMenuOpen) {
    AudioRig rig;
    QWidget host;
    darken(host);
    host.resize(1000 + 28, 24 + 16);
    auto track = rig.track();
    track->setParent(&host);
    track->move(14, 8);
    host.show();
    QMenu* menu = track->addButton()->menu();
    menu->popup(track->addButton()->mapToGlobal(QPoint(0, track->addButton()->height())));
    AudioRig::turn();
    // The menu is a window of its own: drawn under the row it opened from.
    const QImage row = host.grab().toImage();
    const QImage open = menu->grab().toImage();
    QImage picture(row.width(), row.height() + open.height() + 8, QImage::Format_ARGB32);
    picture.fill(QColor(40, 42, 47));
    QPainter p(&picture);
    p.drawImage(0, 0, row);
    p.drawImage(18, row.height() - 4, open);
    p.end();
    EXPECT_TRUE(picture.save(QString::fromStdString((shotsFolder() / "timeline-audio-empty.png").string()), "PNG"));
    menu->hide();
    track.release();
}

}  // namespace audio_track_gui_test
}  // namespace nimbalo
