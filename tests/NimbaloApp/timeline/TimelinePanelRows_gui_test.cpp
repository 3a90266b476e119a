// The panel's rows as the window wires them: the window's cursor stack,
// modifier keys and style ports reach every row; later rows move down on
// the turn the row list grows; and each band is darkened once outside the
// trim.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <filesystem>

#include "../WidgetApp.h"
#include "EventRig.h"
#include "NimbaloApp/model/Defaults.h"
#include "NimbaloApp/timeline/KeyLane.h"
#include "NimbaloApp/timeline/TrimLayout.h"
#include "NimbaloApp/timeline/VideoRowLayout.h"
#include "NimbaloApp/timeline/widgets/AudioTrack.h"
#include "NimbaloApp/timeline/widgets/CardTiles.h"
#include "NimbaloApp/timeline/widgets/EventTrack.h"
#include "NimbaloApp/timeline/widgets/TimelineContent.h"
#include "NimbaloApp/timeline/widgets/TimelinePanel.h"
#include "NimbaloApp/timeline/widgets/VideoTrack.h"
#include "support/FakeCursorStack.h"
#include "support/FakeHaptics.h"
#include "support/FakeModifiers.h"

namespace nimbalo {
namespace timeline_panel_rows_gui_test {

template <class T>
T* childOf(QWidget* surface) {
    T* found = nullptr;
    for (QObject* child : surface->children())
        if (auto* t = dynamic_cast<T*>(child)) found = t;
    return found;
}

struct RowsRig : test::EventRig {
    std::filesystem::path file = std::filesystem::temp_directory_path() /
                                 ("panel-rows-" + std::to_string(QCoreApplication::applicationPid()) + "-" +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".json");
    Defaults settings{file};
    fakes::FakeCursorStack cursors;
    fakes::FakeModifiers keys;
    fakes::FakeHaptics haptics;
    int copies = 0;
    int pastes = 0;
    QWidget host;
    TimelinePanel* panel = nullptr;

    RowsRig() : EventRig((ensureWidgetApplication(), 10)) {
        preview->cardTimingValue = ostrel::CardTiming(10);
        host.resize(1140, 520);
        TimelineServices services{&keys, &haptics, &cursors, {}};
        services.styles.copyStyle = [this](Features&) { ++copies; };
        services.styles.pasteStyle = [this](Features&, bool) { ++pastes; };
        panel = new TimelinePanel(f(), AxisPreview(*preview), settings, &host, {}, std::move(services));
        panel->setFixedWidth(host.width());
        host.show();
        panel->relayout();
        turn();
    }
    ~RowsRig() {
        delete panel;
        std::filesystem::remove(file);
    }
    // One turn of the interface thread: what follows the model runs once.
    static void turn() {
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    }
    QWidget* surface() const { return panel->content()->surface(); }
    EventTrack* events() const { return childOf<EventTrack>(surface()); }
    AudioTrack* audio() const { return childOf<AudioTrack>(surface()); }
    VideoTrack* video() const { return childOf<VideoTrack>(surface()); }
    std::optional<PanelRow> row(PanelRowKind kind) const {
        for (const auto& r : panel->rows())
            if (r.kind == kind) return r;
        return std::nullopt;
    }
    static void mouse(QWidget* w, QEvent::Type type, QPointF at, Qt::MouseButtons held = Qt::NoButton) {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent e(type, at, w->mapToGlobal(at), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &e);
    }
    // Every row widget stands where the panel's row list puts it, and the
    // event row is as tall as the list's event rows.
    void expectRowsInPlace() const {
        const int top = int(PanelHeight::kTopInset);
        double eventTop = -1, eventBottom = -1;
        for (const auto& r : panel->rows()) {
            if (r.kind == PanelRowKind::event) {
                if (eventTop < 0) eventTop = r.y;
                eventBottom = r.y + r.height;
            }
            if (r.kind == PanelRowKind::video) {
                SCOPED_TRACE("video row");
                EXPECT_EQ(video()->y(), top + int(r.y));
            }
            if (r.kind == PanelRowKind::audio && r.index == 0) {
                SCOPED_TRACE("audio rows");
                EXPECT_EQ(audio()->y(), top + int(r.y));
            }
        }
        EXPECT_EQ(events()->y(), top + int(eventTop));
        EXPECT_EQ(events()->height(), int(eventBottom - eventTop));
        EXPECT_GE(surface()->height(), int(panelContentHeight(panel->rows())));
    }
};

TEST(TimelinePanelRows, TheWindowsCursorsKeysAndStylePortsReachTheRows) {
    RowsRig rig;
    rig.title(2, 4);
    rig.audioClip(1);
    rig.turn();
    const TimelineScale scale = rig.events()->scale();

    // The event row: a bar's edge pushes the resize cursor on the window's stack.
    EventTrack* events = rig.events();
    RowsRig::mouse(events, QEvent::MouseMove, QPointF(scale.x(2) + 1, 12));
    EXPECT_EQ(rig.cursors.shown(), Qt::SizeHorCursor);
    RowsRig::mouse(events, QEvent::MouseMove, QPointF(scale.x(9), 12));
    EXPECT_EQ(rig.cursors.shown(), Qt::ArrowCursor);
    // A click reads the window's keys, and the bar's menu copies through the window's ports.
    const int reads = rig.keys.reads;
    RowsRig::mouse(events, QEvent::MouseButtonPress, QPointF(scale.x(4), 12), Qt::LeftButton);
    RowsRig::mouse(events, QEvent::MouseButtonRelease, QPointF(scale.x(4), 12));
    EXPECT_GT(rig.keys.reads, reads);
    bool copied = false;
    for (const auto& item : events->menuAt(QPointF(scale.x(4), 12)))
        if (item.id == "event.copyStyle" && item.action) {
            item.action();
            copied = true;
        }
    EXPECT_TRUE(copied);
    EXPECT_EQ(rig.copies, 1);

    // The video row, under the card tiles: hovering a trim handle pushes the
    // resize cursor on the same stack, leaving it pops it.
    VideoTrack* video = rig.video();
    QWidget* handle = video->trimHandle(true);
    ASSERT_TRUE(handle->isVisible());
    QWidget* cover = rig.panel->content()->cards();
    const QPoint onHandle = cover->mapFrom(rig.surface(), handle->mapTo(rig.surface(), handle->rect().center()));
    RowsRig::mouse(cover, QEvent::MouseMove, onHandle);
    EXPECT_EQ(rig.cursors.shown(), Qt::SizeHorCursor);
    const QPoint inClip =
        cover->mapFrom(rig.surface(), video->mapTo(rig.surface(), QPoint(int(scale.x(5)), video->height() / 2)));
    RowsRig::mouse(cover, QEvent::MouseMove, inClip);
    EXPECT_EQ(rig.cursors.shown(), Qt::ArrowCursor);

    // The audio rows: the clip's menu offers ducking only when the recording has sound.
    auto ducks = [&] {
        const auto menu = rig.audio()->bars().at(0)->menu();
        return std::any_of(menu.begin(), menu.end(), [](const MenuSpec& m) { return m.id == "audio.duck"; });
    };
    EXPECT_FALSE(ducks());
    rig.preview->hasRecordingAudioValue = true;
    EXPECT_TRUE(ducks());
    EXPECT_TRUE(rig.cursors.balanced());
}

TEST(TimelinePanelRows, LaterRowsMoveDownOnTheTurnTheRowListChanges) {
    RowsRig rig;
    rig.m().window().setShowKeyLanes(false);
    const auto move = rig.keyMove(1, 4, {1, 3, 5});
    const auto other = rig.title(6, 2);
    rig.m().select(Selection::shot(move));
    rig.turn();
    rig.expectRowsInPlace();

    struct Step {
        const char* what;
        std::function<void(RowsRig&)> change;
        double videoShift;  // how far the video row moves
        int audioLanes;     // the audio rows after it
    };
    const double lanes = 28.0 * double(KeyLane::lanes(false).size());
    const std::vector<Step> steps{
        {"key lanes shown", [](RowsRig& r) { r.m().window().setShowKeyLanes(true); }, lanes, 1},
        {"a second item selected", [other](RowsRig& r) { r.m().setAlsoSelected({Selection::title(other)}); },
         -lanes, 1},
        {"back to the move alone", [](RowsRig& r) { r.m().setAlsoSelected({}); }, lanes, 1},
        {"a title on a new row", [](RowsRig& r) { r.title(6.5, 2, "Overlap"); }, 28, 1},
        {"a first audio clip", [](RowsRig& r) { r.audioClip(2); }, 0, 1},
        {"a music clip", [](RowsRig& r) {
             auto c = ostrel::AudioClip::make("/music/Theme.m4a", ostrel::AudioLane::music, 0);
             r.m().updateAudio([&](auto& a) { a.clips.push_back(c); });
         }, 0, 2},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        const double before = rig.row(PanelRowKind::video)->y;
        step.change(rig);
        RowsRig::turn();
        EXPECT_DOUBLE_EQ(rig.row(PanelRowKind::video)->y - before, step.videoShift);
        int audio = 0;
        for (const auto& r : rig.panel->rows()) audio += r.kind == PanelRowKind::audio;
        EXPECT_EQ(audio, step.audioLanes);
        rig.expectRowsInPlace();
    }
}

// The colour at `at` of the content's surface as drawn.
QColor drawnAt(QWidget* surface, QPoint at) {
    QImage img(surface->size(), QImage::Format_ARGB32);
    img.fill(QColor(200, 200, 200));
    surface->render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
    return img.pixelColor(at);
}

TEST(TimelinePanelRows, TheTrimmedOffPartsAreDarkenedOncePerBand) {
    RowsRig rig;
    rig.title(5, 4);  // its row is empty where the trim takes off
    rig.turn();
    QWidget* surface = rig.surface();
    const TimelineScale scale = rig.events()->scale();
    const int top = int(PanelHeight::kTopInset);
    const int x = rig.events()->x() + int(scale.x(1));  // trimmed off below
    const auto video = *rig.row(PanelRowKind::video);
    const auto audio = *rig.row(PanelRowKind::audio);
    const auto event = *rig.row(PanelRowKind::event);
    struct Band {
        const char* what;
        int y;
        double opacity;  // the one darkening the band takes
    };
    const std::vector<Band> bands{
        {"event row", top + int(event.y + event.height / 2), TrimLayout::kShadeOpacity},
        {"video row", top + int(video.y + video.height / 2), videorow::kDarkening},
        {"audio row", top + int(audio.y + audio.height / 2), TrimLayout::kShadeOpacity},
    };
    std::vector<QColor> untrimmed;
    for (const auto& b : bands) untrimmed.push_back(drawnAt(surface, QPoint(x, b.y)));
    rig.preview->trimStartValue = 2;
    rig.panel->relayout();
    rig.video()->refresh();
    for (size_t i = 0; i < bands.size(); ++i) {
        SCOPED_TRACE(bands[i].what);
        const QColor was = untrimmed[i];
        const QColor now = drawnAt(surface, QPoint(x, bands[i].y));
        const double keep = 1 - bands[i].opacity;
        EXPECT_NEAR(now.redF(), was.redF() * keep, 0.02);
        EXPECT_NEAR(now.greenF(), was.greenF() * keep, 0.02);
        EXPECT_NEAR(now.blueF(), was.blueF() * keep, 0.02);
    }
}

}  // namespace timeline_panel_rows_gui_test
}  // namespace nimbalo
