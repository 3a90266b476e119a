#pragma once
// The keyframe graph apart from drawing: which channels it shows, its hit
// tests (key dots, curves, the selected stretch's handles) and its drag
// state machine (scrub, key drag locked to value or time, handle drag), and
// double-click keying. It writes the shot only through its binding and
// reaches the model for the playhead, the selected key, undo steps and the
// dragging flag: a step is recorded before a double-click key, at the start
// of a handle drag and when a key drag's axis is decided, never for a scrub.
// Points are in the graph's own coordinates. Interface thread only.
#include <QPointF>
#include <QRectF>
#include <optional>
#include <set>
#include <variant>
#include <vector>

#include "NimbaloApp/keyframes/KeyframeCurves.h"
#include "NimbaloApp/model/Binding.h"
#include "NimbaloApp/views/keyframes/ChannelSpec.h"

namespace nimbalo {

class AppModel;

struct GraphStretch {
    ostrel::Uuid key;
    ostrel::CameraChannel channel = ostrel::CameraChannel::yaw;
    bool operator==(const GraphStretch&) const = default;
};

class GraphEditing {
public:
    using Channels = std::set<ostrel::CameraChannel>;
    static constexpr double kHitRadius = 9;
    static constexpr double kCurveReach = 7;
    static constexpr double kAxisLock = 4;

    GraphEditing(AppModel& model, Binding<ostrel::CameraShot> shot, std::vector<ChannelSpec> specs,
                 Binding<Channels> hidden);

    const std::vector<ChannelSpec>& specs() const { return specs_; }
    ostrel::CameraShot shot() const { return shot_.get(); }
    // Spec indices, in order, that are animated and not hidden.
    std::vector<size_t> shown() const;

    struct Dot {
        ostrel::CameraKeyframe key;
        size_t spec = 0;
    };
    std::optional<Dot> dot(const QPointF& p, const QRectF& plot, const KeyframeCurves& curves) const;
    std::optional<GraphStretch> curve(const QPointF& p, const QRectF& plot, const KeyframeCurves& curves) const;

    struct Ends {
        ostrel::CameraKeyframe a, b;
        size_t spec = 0;
        std::vector<float> curve;
        bool live = false;
    };
    std::optional<Ends> stretchEnds() const;
    struct Handles {
        QPointF from, to, one, two;
        ChannelColor color;
        bool live = false;
    };
    std::optional<Handles> handles(const QRectF& plot, const KeyframeCurves& curves) const;

    // The double-click: keys the nearest curve's channel at the click.
    void key(const QPointF& p, const QRectF& plot);
    // A change of the drag that started at `start` and is now at `current`.
    void dragged(const QPointF& start, const QPointF& current, const QRectF& plot);
    // The drag's end: a key or handle drag settles the shot.
    void ended();
    // Moves the playhead to a fraction of the shot.
    void seek(double f);

    enum class DragKind { none, scrub, key, handle };
    DragKind dragKind() const;
    const std::optional<GraphStretch>& stretch() const { return stretch_; }
    void setStretch(std::optional<GraphStretch> s) { stretch_ = std::move(s); }

private:
    enum class Axis { horizontal, vertical };
    struct KeyDrag {
        ostrel::Uuid id;
        size_t spec = 0;
        double at = 0;
        float plotted = 0;
        KeyframeCurves curves;
        std::optional<Axis> axis;
    };
    struct HandleDrag {
        int handle = 0;
        KeyframeCurves curves;
    };
    struct Scrub {};
    using Drag = std::variant<std::monostate, Scrub, KeyDrag, HandleDrag>;

    AppModel& model_;
    Binding<ostrel::CameraShot> shot_;
    std::vector<ChannelSpec> specs_;
    Binding<Channels> hidden_;
    Drag drag_;
    std::optional<GraphStretch> stretch_;

    std::optional<size_t> nearestCurve(const QPointF& p, const QRectF& plot, const KeyframeCurves& curves) const;
    void begin(const QPointF& start, const QRectF& plot);
    void dragKey(KeyDrag& d, const QPointF& translation, const QRectF& plot);
    void dragHandle(const HandleDrag& d, const QPointF& current, const QRectF& plot);
    void startDragging();
};

}  // namespace nimbalo
