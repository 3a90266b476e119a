#pragma once
// Which scenario a scripted run plays: the rows are tested in order and the
// first whose variables are set wins. A row that needs NIMBALO_OUT is
// skipped without it; NIMBALO_RECORD counts only when it holds a number.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "NimbaloApp/shell/scripted/ShotEnv.h"

namespace nimbalo::ShotScript {

// The scenario's first step: an appearance, the opening of the file its
// variable names (keeping the appearance the application started with), or neither.
enum class Opening : uint8_t { dark, light, file, none };

enum class Scenario : uint8_t {
    siteSteps,
    featureStills,
    textGallery,
    presets,
    directorPlan,
    clipChecks,
    audioChecks,
    titleBar,
    polish,
    timelineChecks,
    poseDrag,
    motionBake,
    projectReopen,
    demoMovie,
    framings,
    templatePreviews,
    simulatorRecord,
    batchExport,
    skim,
    commandPalette,
    zoomSuggestions,
    keysAndStage,
    undoHistory,
    privacy,
    camera,
    clipEditShots,
    titleShots,
    audioMusicShots,
    tapShots,
    defaultShots,
};

struct Choice {
    int row = 30;  // 1...30, in the order tested
    Scenario scenario = Scenario::defaultShots;
    Opening opening = Opening::light;
    // The variable that chose the row (its value is the file a file row opens); empty for the last row.
    std::string variable{};
    bool operator==(const Choice&) const = default;
};

Choice choose(const ShotEnv& env);

// Why the first row whose own variable is set cannot run (what it needs
// besides is missing, and no later row of that variable runs instead), as
// one sentence; none when it can.
std::optional<std::string> rowRefusal(const ShotEnv& env);

// A row of the dispatch as the README's table of scenarios lists it.
struct ScenarioRow {
    int row = 0;
    std::string variable;                // empty for the last row
    std::vector<std::string> partners;   // the variables the row needs besides its own
    std::vector<std::string> absent;     // the variables that must not be set
    std::vector<std::string> options;    // the further variables its scenario reads
};
std::vector<ScenarioRow> scenarioRows();

// Whether a run was asked for at all.
inline bool requested(const ShotEnv& env) { return env.set("NIMBALO_SHOTS"); }

// Whether loading a recording starts the director's first pass in this run.
bool directsOnOpen(const ShotEnv& env);

}  // namespace nimbalo::ShotScript
