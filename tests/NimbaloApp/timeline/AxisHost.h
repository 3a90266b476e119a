#pragma once
// The time axis's views in a small host of fixed scale, standing in for the
// timeline panel: the readout and the chip above, then the ruler with the
// trim marks, two rows (the suggestions over the first), the trim shade
// and, topmost, the playhead. The rig is a model over the fake preview with
// a 10 s recording; the test says when the fake preview changed.
#include <QApplication>
#include <QMouseEvent>
#include <QProperty>
#include <QWidget>

#include "../WidgetApp.h"
#include "../model/ModelTestKit.h"
#include "NimbaloApp/timeline/AxisPreview.h"
#include "NimbaloApp/timeline/RulerLayout.h"
#include "NimbaloApp/timeline/TimelineScale.h"
#include "NimbaloApp/timeline/widgets/RulerTrimMarks.h"
#include "NimbaloApp/timeline/widgets/SuggestionChip.h"
#include "NimbaloApp/timeline/widgets/SuggestionTrack.h"
#include "NimbaloApp/timeline/widgets/TimeReadout.h"
#include "NimbaloApp/timeline/widgets/TimelinePlayhead.h"
#include "NimbaloApp/timeline/widgets/TimelineRuler.h"
#include "support/EventPump.h"

namespace nimbalo::test {

struct AxisRig : ModelRig {
    static constexpr double kLength = 10;
    QProperty<int> previewChanges{0};
    AxisPreview axis{*preview, watchValues({&previewChanges})};

    AxisRig() {
        ensureWidgetApplication();
        m().setSourceDuration(kLength);
        preview->durationValue = kLength;
        trim(0, kLength);
    }
    // The fake preview tells nobody: the test says when it changed.
    void changed() { previewChanges = previewChanges + 1; }
    // Trims the recording and keeps the cards' content length with it.
    void trim(double start, double end) {
        preview->trimStartValue = start;
        preview->trimEndValue = end;
        cards(preview->cardTimingValue.intro, preview->cardTimingValue.outro);
    }
    void cards(double intro, double outro = 0) {
        preview->cardTimingValue = ostrel::CardTiming(preview->trimEndValue - preview->trimStartValue, intro, outro);
        preview->introValue = intro;
        changed();
    }
    void taps(std::initializer_list<double> times) {
        ostrel::TouchSet set = m().touches();
        for (double t : times) set.tracks.push_back(ostrel::TouchSet::tap(t, 0.5f, 0.5f));
        m().setTouches(set);
    }
    // Lets the views follow: their updates come on the next turn.
    static void turn() {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
};

class AxisHost : public QWidget {
public:
    static constexpr int kTop = 40;
    static constexpr int kRowGap = 4;

    AxisRig& rig;
    TimelineScale scale;
    TimeReadout* readout;
    SuggestionChip* chip;
    QWidget* cameraRow;
    QWidget* videoRow;
    TimelineRuler* ruler;
    SuggestionTrack* track;
    TrimShade* shade;
    RulerTrimMarks* marks;
    TimelinePlayhead* playhead;

    AxisHost(AxisRig& r, QSize size = QSize(1000, 220))
        : rig(r),
          scale(TimelineScale::fitted(size.width(), 1, r.axis.times().introLead(), r.axis.times().duration,
                                      r.axis.times().outroTail())) {
        resize(size);
        setAutoFillBackground(true);
        readout = new TimeReadout(rig.axis, this);
        readout->move(int(TimelineScale::kMargin), 9);
        chip = new SuggestionChip(rig.f(), rig.axis, false, this);
        cameraRow = row(QColor(226, 226, 232));
        videoRow = row(QColor(214, 222, 236));
        ruler = new TimelineRuler(rig.axis, this);
        track = new SuggestionTrack(rig.f(), rig.axis, this);
        shade = new TrimShade(rig.axis, this);
        marks = new RulerTrimMarks(rig.m(), rig.axis, nullptr, this);
        playhead = new TimelinePlayhead(rig.axis, rig.f().hover, this);
        place();
    }

    // The surface's top-left corner: the timeline's start at the ruler's top.
    QPoint origin() const { return QPoint(int(TimelineScale::kMargin), kTop); }
    double contentHeight() const { return height() - kTop - 6; }
    // Host coordinates of a time on the ruler.
    QPointF at(double t, double y = 14) const { return QPointF(origin().x() + scale.surfaceX(t), kTop + y); }

    void place() {
        const QPoint o = origin();
        const int rowsTop = o.y() + int(RulerLayout::kHeight) + kRowGap;
        const int w = int(scale.surfaceWidth());
        cameraRow->setGeometry(o.x(), rowsTop, w, 32);
        videoRow->setGeometry(o.x(), rowsTop + 32 + kRowGap, w,
                              int(contentHeight()) - 32 - 2 * kRowGap - int(RulerLayout::kHeight));
        ruler->setScale(scale);
        ruler->move(o);
        track->setScale(scale);
        track->move(o.x(), rowsTop + 4);
        shade->setScale(scale, contentHeight());
        shade->move(o);
        marks->setScale(scale);
        marks->move(o);
        playhead->setScale(scale, contentHeight());
        playhead->move(o);
        chip->adjustSize();
        chip->move(width() - chip->width() - int(TimelineScale::kMargin), 8);
        // Rows, suggestions and shade below the ruler's marks; the playhead topmost.
        shade->raise();
        marks->raise();
        playhead->raise();
        playhead->grip()->raise();
    }

private:
    QWidget* row(const QColor& colour) {
        auto* w = new QWidget(this);
        QPalette p = w->palette();
        p.setColor(QPalette::Window, colour);
        w->setPalette(p);
        w->setAutoFillBackground(true);
        return w;
    }
};

// Sends a mouse event of the left button to the widget at `hostPoint` of
// `host`, as the window would deliver it.
inline void mouse(QWidget* host, QEvent::Type type, QPointF hostPoint) {
    QWidget* target = host->childAt(hostPoint.toPoint());
    if (!target) target = host;
    const QPointF local = target->mapFrom(host, hostPoint);
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, local, host->mapToGlobal(hostPoint), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// Presses at `from`, moves through `to` and releases there.
inline void drag(QWidget* host, QPointF from, std::initializer_list<QPointF> to) {
    QWidget* target = host->childAt(from.toPoint());
    if (!target) target = host;
    auto send = [&](QEvent::Type type, QPointF hostPoint) {
        const QPointF local = target->mapFrom(host, hostPoint);
        const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, local, host->mapToGlobal(hostPoint), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    };
    send(QEvent::MouseButtonPress, from);
    QPointF last = from;
    for (QPointF p : to) {
        send(QEvent::MouseMove, p);
        last = p;
    }
    send(QEvent::MouseButtonRelease, last);
}

}  // namespace nimbalo::test
