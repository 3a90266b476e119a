#pragma once
// The window's three modes (style, edit, share) and the one way anything asks
// for another: switchMode, which ends hover previews and clears what the
// target mode has no use for. Beside it what the window's content and the
// review lists ask of the model: whether polish may run, going to a review
// issue, and whether the project shows a look. None of it is an undo step.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "NimbaloApp/model/Look.h"
#include "NimbaloApp/model/ModelTypes.h"
#include "OstrelKit/analysis/ReviewInput.h"

namespace nimbalo {

class AppModel;
class HoverPreviews;
class Scans;

// One row of the mode table, in case order.
struct ModeInfo {
    AppMode mode;
    std::string raw;    // the mode's identity ("Share" for the share mode)
    std::string title;  // as shown ("Export" for the share mode)
    std::string help;   // its segment's tooltip
};

namespace ModeTable {

// Style, edit and share, in this order.
const std::vector<ModeInfo>& all();
const ModeInfo& info(AppMode mode);
// The mode with exactly this raw value; none for any other text.
std::optional<AppMode> named(std::string_view raw);

}  // namespace ModeTable

class Modes {
public:
    Modes(AppModel& model, HoverPreviews& hover, Scans& scans);
    Modes(const Modes&) = delete;
    Modes& operator=(const Modes&) = delete;

    // The footage has a first clip. Without one the window stays in the
    // style content and no mode switch acts.
    bool hasRecording() const;
    void switchMode(AppMode to);
    // The canvas and the preview show another shape than the project's (a
    // destination's in Share mode) until given none; the project's stays.
    void showShape(std::optional<ostrel::OutputAspect> shape);

    // A recording is loaded and neither a polish nor a tap scan runs.
    bool canPolish() const;
    // Edit mode, paused at the issue's start (within the trimmed part), its
    // item selected when it still exists.
    void show(const ostrel::ReviewIssue& issue);
    // The project's background mode and style are the look's, and its
    // colours within 0.02 of the look's (the second only off a solid background).
    bool isCurrent(const Look& look) const;

private:
    AppModel& model_;
    HoverPreviews& hover_;
    Scans& scans_;

    void selectTarget(const ostrel::ReviewIssue::Target& target);
};

}  // namespace nimbalo
