#include "NimbaloApp/shell/StatusRow.h"

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/model/AppModel.h"

namespace nimbalo {

StatusRow statusRow(const StatusInput& in) {
    if (in.activity) return ActivityLine{in.activity->title + "\u2026", in.activity->progress, "Stop " + in.activity->title};
    if (!in.summary) return NoStatus{};
    SummaryBanner banner{*in.summary, in.issues.value_or(std::vector<ostrel::ReviewIssue>{}), in.undoable,
                         in.undoHelp.value_or("Bring back the plain recording: no trims, zooms or exit")};
    return banner;
}

StatusInput statusInput(const Features& window) {
    return StatusInput{window.model.activity(), window.scans.directedSummary(), window.model.polishIssues(),
                       window.scans.summaryUndoable(), window.scans.summaryUndoHelp()};
}

std::string windowSubtitle(bool hasRecording, const std::string& videoSummary) {
    if (!hasRecording) return "No video";
    if (videoSummary.empty()) return "Loading\u2026";
    return videoSummary;
}

std::string windowSubtitle(const Features& window) {
    return windowSubtitle(window.modes.hasRecording(), window.model.videoSummary());
}

}  // namespace nimbalo
