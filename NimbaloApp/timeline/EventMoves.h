#pragma once
// What the event row's drags write: snapped times, a whole selection moved
// by one offset kept inside the timeline (selected audio clips following),
// and one event's new start and end stored in its item with the limits of
// its kind. Drags record no undo step themselves: the model's debounced
// checkpoint makes one of a drag. Interface thread only.
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "NimbaloApp/timeline/EventRows.h"
#include "NimbaloApp/timeline/TimelineScale.h"
#include "OstrelKit/platform/Uuid.h"

namespace nimbalo {

struct Features;

// The shortest (and longest) a bar of each kind may be.
namespace EventLimits {
constexpr double kTitle = 0.3;   // titles and callouts
constexpr double kMove = 0.8;    // camera and device moves
constexpr double kCaption = 0.15;
constexpr double kRotationMin = 0.15;
constexpr double kRotationMax = 2;
constexpr double kFoldMin = 0.2;
constexpr double kFoldMax = 2.5;
constexpr double kBlur = 0.1;  // a blur must stay longer than this
// The shortest an edge trim leaves a bar of `kind`.
double shortest(EventKind kind);
}  // namespace EventLimits

class EventMoves {
public:
    using Origins = std::map<std::string, std::pair<double, double>>;

    explicit EventMoves(Features& features);

    void setScale(const TimelineScale& scale) { scale_ = scale; }
    const TimelineScale& scale() const { return scale_; }

    // The time snapped within 8 points to the timeline's edges, the playhead,
    // the trim, the cut's clip starts, taps, beats and every other item's
    // edges (those of `excluding`'s bars and lanes left out).
    double snap(double t, const ostrel::Uuid& excluding) const;
    // The candidates `snap` uses, in order.
    std::vector<double> snapTimes(const ostrel::Uuid& excluding) const;
    // A move gesture begins on `pressed`: with it part of a larger selection
    // the movable selected bars' spans are kept; otherwise it becomes the
    // one selection.
    void beginGroupMove(const TimelineEvent& pressed, const std::vector<TimelineEvent>& events);
    // Each change of a bar's drag; `moving`: the whole bar, else an edge.
    void apply(const TimelineEvent& event, double start, double end, bool moving);
    // Stores a new span in the item the event stands for.
    void apply(const TimelineEvent& event, double start, double end);
    // The gesture ended.
    void end();

    const std::optional<Origins>& groupOrigins() const { return groupOrigins_; }
    const std::map<ostrel::Uuid, double>& audioOrigins() const { return audioOrigins_; }

private:
    Features& f_;
    TimelineScale scale_;
    std::optional<Origins> groupOrigins_;
    std::map<ostrel::Uuid, double> audioOrigins_;
};

}  // namespace nimbalo
