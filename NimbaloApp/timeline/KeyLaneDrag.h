#pragma once
// A keyframe lane row under a selected custom move, without a widget: where
// its diamonds sit, their words, and what pressing, dragging and removing
// one does. A drag moves only the lane's values of the keyframe (splitting
// them off into a new keyframe when it keys others too), records one step
// when it starts moving, and merges into a keyframe it is dropped within
// 1/30 s of.
#include <functional>
#include <optional>
#include <string>

#include "NimbaloApp/timeline/EventRows.h"
#include "NimbaloApp/timeline/TimelineScale.h"

namespace nimbalo {

class AppModel;

namespace KeyLaneLook {
constexpr double kMinWidth = 14;
constexpr double kStripHeight = 16;
double width(const TimelineScale& scale, const TimelineEvent& lane);
// The diamond's centre from the row's leading edge: m = min(w/4, 7) in from either end.
double diamondCentre(double width, double at);
std::string help(const std::string& laneTitle);
std::string spokenRow(const std::string& laneTitle);
std::string spokenDiamond(const std::string& laneTitle);
std::string removeTitle(const std::string& laneTitle);
}  // namespace KeyLaneLook

class KeyLaneDrag {
public:
    static constexpr double kThreshold = 2;
    static constexpr const char* kNeedsAKey = "These values need a keyframe somewhere in the move.";

    struct State {
        ostrel::Uuid id;  // the keyframe now holding the dragged values
        double at = 0;    // the mark's place when the drag began
        bool moved = false;
    };

    // A change of a press on `mark`'s diamond, `dx` points since the press.
    void changed(AppModel& model, const TimelineEvent& lane, const KeyMark& mark, double width, double dx,
                 const std::function<double(double)>& snap);
    void ended(AppModel& model, const TimelineEvent& lane, const KeyMark& mark);
    const std::optional<State>& state() const { return drag_; }

    // A click: the keyframe selected and shown in the inspector, the playhead on it.
    static void click(AppModel& model, const TimelineEvent& lane, const KeyMark& mark);
    // The diamond's menu: takes the lane's values off the keyframe.
    static void remove(AppModel& model, const TimelineEvent& lane, const KeyMark& mark);
    // The playhead to the keyframe of the lane's move.
    static void seek(AppModel& model, const TimelineEvent& lane, const ostrel::Uuid& key);

private:
    std::optional<State> drag_;
};

}  // namespace nimbalo
