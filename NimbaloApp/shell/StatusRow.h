#pragma once
// The status area in the middle of the toolbar shows one thing at a time: a
// running activity, else the summary an automatic edit left, else nothing;
// and the window's subtitle, which says what the window holds.
#include <cstddef>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "NimbaloApp/model/ModelTypes.h"
#include "OstrelKit/analysis/ReviewInput.h"

namespace nimbalo {

struct Features;

struct ActivityLine {
    std::string text;                // the title and "…"
    std::optional<double> progress;  // none: a spinner
    std::string stopName;            // what the stop button says to assistive tools
    bool operator==(const ActivityLine&) const = default;
};

struct SummaryBanner {
    std::string text;
    std::vector<ostrel::ReviewIssue> issues;  // empty: no issues button
    bool undoable = true;
    std::string undoHelp;
    bool operator==(const SummaryBanner&) const = default;
};

struct NoStatus {
    bool operator==(const NoStatus&) const = default;
};

using StatusRow = std::variant<NoStatus, ActivityLine, SummaryBanner>;

struct StatusInput {
    std::optional<ActivityRecord> activity;
    std::optional<std::string> summary;
    std::optional<std::vector<ostrel::ReviewIssue>> issues;
    bool undoable = true;
    std::optional<std::string> undoHelp;
};

StatusRow statusRow(const StatusInput& input);
StatusInput statusInput(const Features& window);

// "No video" without a recording, "Loading…" until the video is described,
// then its description.
std::string windowSubtitle(bool hasRecording, const std::string& videoSummary);
std::string windowSubtitle(const Features& window);

}  // namespace nimbalo
