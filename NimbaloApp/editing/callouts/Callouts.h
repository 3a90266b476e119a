#pragma once
// The window's callouts: each recorded tap paired with the control it landed
// on, every tap labelled at once, one callout added for one tap, one deleted
// or all removed, and one edited through a binding. Callouts share the lock
// of the titles lane; their times count from the trim start.
#include <cstdint>
#include <optional>
#include <vector>

#include "NimbaloApp/editing/EditRefusal.h"
#include "NimbaloApp/model/Binding.h"
#include "NimbaloApp/model/Observed.h"
#include "OstrelKit/overlay/CalloutRenderer.h"
#include "OstrelKit/platform/Tasks.h"
#include "OstrelKit/platform/Uuid.h"
#include "OstrelKit/simulator/SimulatorTree.h"
#include "OstrelKit/timeline/Callout.h"

namespace nimbalo {

class AppModel;
class Recording;

class Callouts {
public:
    using TimedTap = ostrel::CalloutRenderer::TimedTap;

    Callouts(AppModel& model, Recording& recording);
    Callouts(const Callouts&) = delete;
    Callouts& operator=(const Callouts&) = delete;

    // What the recorded taps landed on, in recording seconds; filled by the
    // director when it finds them and kept until it finds them again.
    const std::vector<ostrel::TapTarget>& tapTargets() const { return tapTargets_; }
    void setTapTargets(std::vector<ostrel::TapTarget> targets) { tapTargets_ = std::move(targets); }

    // Asks the director (none: nothing is found) to find the tap targets.
    ostrel::Task<> findTapTargets(ostrel::CancelToken token);
    // The taps inside the trimmed, edited video with their controls, in the
    // targets' order; found first when fewer targets than touch tracks are known.
    ostrel::Task<std::vector<TimedTap>> tapsWithControls(ostrel::CancelToken token);
    // Replaces every callout by one per labelled tap; the number made.
    ostrel::Task<int64_t> labelTaps(ostrel::CancelToken token);
    // Adds the callout of the tap nearest `atEdited` (timeline seconds).
    ostrel::Task<> addCallout(double atEdited, ostrel::CancelToken token);
    // The same as tasks of the window; `labelling` is on while one labels,
    // and another is not started meanwhile.
    void startLabelling();
    void startAdding(double atEdited);

    void deleteCallout(const ostrel::Uuid& id);
    // Refused on a locked titles lane; one step when there were callouts.
    void removeAllCallouts();
    // None when no callout has the id. Once it is gone, reads give it as it
    // was and writes are dropped; equal writes and writes on a locked titles
    // lane change nothing.
    std::optional<Binding<ostrel::Callout>> binding(const ostrel::Uuid& id) const;

    // With every argument given (agents): no undo step of their own; each
    // is refused on a locked titles lane. An edit that adds or changes
    // callouts keeps them by start.
    EditStatus editCallouts(const ListEdit<ostrel::Callout>& edit);
    // Every callout at once (one per labelled tap).
    EditStatus setCallouts(std::vector<ostrel::Callout> callouts);

    // The length callouts are made for: the trimmed video, at least 0.5 s.
    double videoLength() const;

    // ---- the rules, apart from the model
    // The tap nearest `a` (content seconds), the earlier on a tie; none
    // unless closer than 0.4 s.
    static std::optional<TimedTap> nearest(const std::vector<TimedTap>& taps, double a);
    // `made` placed among `existing` for its tap at `tapTime`: after the end
    // of every callout that starts before the tap, held to the tap and the
    // video's end; none when no room is left.
    static std::optional<ostrel::Callout> placed(ostrel::Callout made, const std::vector<ostrel::Callout>& existing,
                                                 double tapTime, double length);
    // `existing` without what stands where `made` starts, `made` added, by start.
    static std::vector<ostrel::Callout> withAdded(std::vector<ostrel::Callout> existing, const ostrel::Callout& made,
                                                  double tapTime);

    static constexpr const char* kNotFound = "Couldn't find what this tap landed on.";
    // The shortest callout a placement may leave.
    static constexpr double kShortest = 0.3;

    NIMBALO_OBSERVED(bool, labelling, Labelling, false)

private:
    AppModel& model_;
    Recording& recording_;
    std::vector<ostrel::TapTarget> tapTargets_;

    ostrel::Task<> labellingTask(ostrel::CancelToken token);
};

}  // namespace nimbalo
