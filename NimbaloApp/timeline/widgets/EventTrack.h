#pragma once
// The event row on screen: every bar of the row list painted in one widget
// (row backgrounds, the empty hint, keyframe lane strips with their
// diamonds, the bars with their symbols, labels and diamonds), with one
// accessible child per bar, lane row and diamond, so hundreds of bars stay
// cheap. Clicks, Shift/Command-clicks, Option-clicks, bar moves and edge
// trims with snapping, diamond clicks and drags, the marquee and each bar's
// context menu go to the row's plain classes. The drag's readout and snap
// guide are drawn by an overlay over the parent, since they reach beyond
// the row. It builds its bars again on the next turn after what it shows
// changes (items, selection, lanes, trim, scale), never as the playhead
// moves; bars that come, go or change rows animate on the model's scheduler.
#include <QFont>
#include <QWidget>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "NimbaloApp/timeline/AxisPreview.h"
#include "NimbaloApp/timeline/BarShadow.h"
#include "NimbaloApp/timeline/EventRowMotion.h"
#include "NimbaloApp/timeline/EventMenu.h"
#include "NimbaloApp/timeline/EventMoves.h"
#include "NimbaloApp/timeline/EventPillDrag.h"
#include "NimbaloApp/timeline/EventSelection.h"
#include "NimbaloApp/model/Modifiers.h"
#include "NimbaloApp/timeline/KeyLaneDrag.h"
#include "OstrelKit/platform/Scheduler.h"

class QMenu;

namespace nimbalo {

struct Features;
class CursorStack;
class CursorClaim;
class Haptics;
class ReduceMotion;

struct EventTrackServices {
    Modifiers* modifiers = nullptr;  // none: the keys Qt reports held
    Haptics* haptics = nullptr;      // none: no tick
    CursorStack* cursors = nullptr;  // none: the widget's own cursor
    EventMenuPorts menus;
};

class EventTrack : public QWidget {
public:
    EventTrack(Features& features, AxisPreview& preview, EventTrackServices services = {},
               QWidget* parent = nullptr);
    ~EventTrack() override;

    // The content's one event row: made in `surface` the first time, then
    // given the scale and moved so time 0 lies at `origin` (its top-left);
    // `services` go to a row made here.
    static EventTrack* place(QWidget* surface, Features& features, AxisPreview& preview, const TimelineScale& scale,
                             QPoint origin, EventTrackServices services = {});
    // Sizes the row to the scale's width and its rows' height.
    void setScale(const TimelineScale& scale);
    const TimelineScale& scale() const { return scale_; }
    // Builds the bars again from the model now.
    void refresh();
    // How many times the bars were built (for tests of what makes it rebuild).
    int rebuilds() const { return rebuilds_; }
    const EventRowMotion& motion() const { return motion_; }
    // Frames drawn for the row's motion so far.
    int frames() const { return frames_; }
    const std::vector<TimelineEvent>& events() const { return events_; }
    int rows() const { return EventGeometry::rowCount(events_); }
    EventMoves& moves() { return moves_; }
    const std::optional<EventGeometry::Rect>& marquee() const { return marquee_.rect(); }
    // The context menu of the bar under `pos`, as a tree; empty over no bar
    // or a bar of a locked lane.
    std::vector<MenuSpec> menuAt(QPointF pos);

    // ---- accessibility: one child per bar, lane row and diamond, in list order
    // (a lane row's diamonds are its own children, not the row's).
    struct AccessibleItem {
        enum Kind { bar, lane, diamond, laneDiamond };
        Kind kind = bar;
        size_t event = 0;
        size_t mark = 0;
        QRectF rect;
        QString name;
        QString help;
        bool selected = false;
    };
    std::vector<AccessibleItem> accessibleItems() const;
    // The diamonds of the lane row `lane` (an item of kind `lane`).
    std::vector<AccessibleItem> accessibleChildren(const AccessibleItem& lane) const;
    QStringList accessibleActions(const AccessibleItem& item) const;
    void accessibleAction(const AccessibleItem& item, const QString& action);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void leaveEvent(QEvent*) override;

private:
    struct Hit {
        enum Kind { none, bar, leftEdge, rightEdge, diamond, laneDiamond };
        Kind kind = none;
        size_t event = 0;
        size_t mark = 0;
    };
    class Overlay;

    Features& f_;
    AxisPreview& preview_;
    EventTrackServices services_;
    TimelineScale scale_;
    EventMoves moves_;
    EventMarquee marquee_;
    std::vector<TimelineEvent> events_;
    std::map<std::string, EventPillDrag> pills_;  // by event id; kept across rebuilds
    std::map<std::string, KeyLaneDrag> laneDrags_;
    std::optional<std::string> hovered_;
    Hit press_;
    std::string pressedId_;
    QPointF pressAt_;
    bool pressMoved_ = false;
    Overlay* overlay_ = nullptr;
    std::unique_ptr<CursorClaim> resizeCursor_;
    std::unique_ptr<CursorClaim> handCursor_;
    std::shared_ptr<void> following_;
    // A label's font and elided text by label and room: text layout is the
    // dearest part of a bar, and a repaint at the same scale repeats it.
    struct LabelFit {
        QFont font;
        QString shown;
    };
    std::map<std::pair<std::string, double>, LabelFit> labelFits_;
    QFont labelFont_;
    int rebuilds_ = 0;
    int frames_ = 0;
    EventRowMotion motion_;
    ostrel::TimerHandle frame_;  // the next frame of the row's motion
    BarShadow shadow_;

    Hit hitAt(QPointF p) const;
    bool locked(const TimelineEvent& e) const;
    PillCallbacks callbacks(const TimelineEvent& e);
    std::optional<size_t> indexOf(const std::string& id) const;
    double rowY(const TimelineEvent& e) const;
    QRectF barRect(const TimelineEvent& e) const;
    QRectF diamondRect(const TimelineEvent& e, size_t mark) const;
    QRectF laneDiamondRect(const TimelineEvent& e, size_t mark) const;
    static QRectF diamondIn(const QRectF& bar, double at);
    static QRectF laneDiamondIn(const QRectF& row, double at);
    ModifierState modifiersNow() const;
    bool optionHeld() const;
    bool toggleHeld() const;
    void paintBar(QPainter& p, const TimelineEvent& e, const QRectF& bar);
    const LabelFit& labelFit(const std::string& label, double room);
    void paintLane(QPainter& p, const TimelineEvent& e, const QRectF& row);
    // Paints `e` as it looks while the row moves (`look`), or where it stands.
    void paintMoving(QPainter& p, const TimelineEvent& e, const std::optional<EventRowMotion::Look>& look);
    void rebuild();
    void nextFrame();
    void updateCursor(const Hit& hit);
    void updateOverlay();
};

}  // namespace nimbalo
