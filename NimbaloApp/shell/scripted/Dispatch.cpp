#include "NimbaloApp/shell/scripted/Dispatch.h"

#include <array>
#include <optional>
#include <sstream>

namespace nimbalo::ShotScript {

namespace {

enum class Needs : uint8_t { alone, out, number, music, musicAndSound };

struct Row {
    Scenario scenario;
    Opening opening;
    const char* variable;
    Needs needs = Needs::alone;
    // The further variables the scenario reads, space-separated; the README lists them by row.
    const char* options = "";
};

constexpr std::array<Row, 29> kRows{{
    {Scenario::siteSteps, Opening::dark, "NIMBALO_SITE_STEPS", Needs::alone, "NIMBALO_AT NIMBALO_HEADLINE"},
    {Scenario::featureStills, Opening::dark, "NIMBALO_FEATURES"},
    {Scenario::textGallery, Opening::dark, "NIMBALO_TEXT", Needs::alone, "NIMBALO_LOGO"},
    {Scenario::presets, Opening::dark, "NIMBALO_PRESETS"},
    {Scenario::directorPlan, Opening::dark, "NIMBALO_DIRECT", Needs::alone,
     "NIMBALO_PLAN NIMBALO_AROUND_TAPS NIMBALO_ASPECT NIMBALO_MUSIC NIMBALO_SCALE NIMBALO_DEVICE_X"},
    {Scenario::clipChecks, Opening::dark, "NIMBALO_CLIPS"},
    {Scenario::audioChecks, Opening::dark, "NIMBALO_AUDIO", Needs::musicAndSound},
    {Scenario::titleBar, Opening::file, "NIMBALO_TITLEBAR", Needs::alone, "NIMBALO_TITLE_TWO NIMBALO_STILL_LEN"},
    {Scenario::polish, Opening::file, "NIMBALO_POLISH", Needs::alone, "NIMBALO_MUSIC"},
    {Scenario::timelineChecks, Opening::file, "NIMBALO_TIMELINE", Needs::alone, "NIMBALO_STILL"},
    {Scenario::poseDrag, Opening::file, "NIMBALO_RUVI", Needs::alone, "NIMBALO_HOLD"},
    {Scenario::motionBake, Opening::file, "NIMBALO_BAKE"},
    {Scenario::projectReopen, Opening::file, "NIMBALO_PROJECT", Needs::out, "NIMBALO_INPUT"},
    {Scenario::demoMovie, Opening::file, "NIMBALO_EXPORT", Needs::out,
     "NIMBALO_TEMPLATE NIMBALO_CARD_NAME NIMBALO_HEADLINE NIMBALO_SUBTITLE NIMBALO_ASPECT NIMBALO_CLIP_TOUCH "
     "NIMBALO_LOOK NIMBALO_MOTION NIMBALO_YAW NIMBALO_POLISH_TITLE NIMBALO_TITLE_AT NIMBALO_NO_MOVES NIMBALO_ACCEPT "
     "NIMBALO_PRESET NIMBALO_SAVE_PROJECT NIMBALO_UNDO_PASS NIMBALO_SHAPE_FIT NIMBALO_POLISH_VIDEO NIMBALO_HOLD_UNDO "
     "NIMBALO_SHARE NIMBALO_BEAT_MUSIC NIMBALO_HOLD NIMBALO_SHOW_EXPORT NIMBALO_HOLD_AFTER NIMBALO_POLISH_UNDO"},
    {Scenario::framings, Opening::file, "NIMBALO_FRAMINGS", Needs::out, "NIMBALO_ASPECT NIMBALO_SIZES"},
    {Scenario::templatePreviews, Opening::file, "NIMBALO_TEMPLATES", Needs::out, "NIMBALO_ASPECT"},
    {Scenario::simulatorRecord, Opening::none, "NIMBALO_RECORD", Needs::number, "NIMBALO_RECORD_DEVICE"},
    {Scenario::batchExport, Opening::light, "NIMBALO_BATCH", Needs::out},
    {Scenario::skim, Opening::light, "NIMBALO_SKIM"},
    {Scenario::commandPalette, Opening::light, "NIMBALO_COMMANDS"},
    {Scenario::zoomSuggestions, Opening::light, "NIMBALO_AUTODIRECT"},
    {Scenario::keysAndStage, Opening::light, "NIMBALO_KEYS"},
    {Scenario::undoHistory, Opening::file, "NIMBALO_UNDO"},
    {Scenario::privacy, Opening::light, "NIMBALO_PRIVACY"},
    {Scenario::camera, Opening::light, "NIMBALO_CAMERA"},
    {Scenario::clipEditShots, Opening::light, "NIMBALO_EDITS"},
    {Scenario::titleShots, Opening::light, "NIMBALO_TITLES", Needs::alone, "NIMBALO_LOGO"},
    {Scenario::audioMusicShots, Opening::light, "NIMBALO_AUDIO", Needs::music},
    {Scenario::tapShots, Opening::light, "NIMBALO_TAPS"},
}};

bool holds(const ShotEnv& env, const Row& row) {
    if (!env.set(row.variable)) return false;
    switch (row.needs) {
    case Needs::alone: return true;
    case Needs::out: return env.set("NIMBALO_OUT");
    case Needs::number: return env.number(row.variable).has_value();
    case Needs::music: return env.set("NIMBALO_MUSIC") && !env.set("NIMBALO_SOUND");
    case Needs::musicAndSound: return env.set("NIMBALO_MUSIC") && env.set("NIMBALO_SOUND");
    }
    return false;
}

// What the last row, which nothing chooses, reads.
constexpr const char* kDefaultOptions = "NIMBALO_INPUT NIMBALO_STILL";

std::vector<std::string> words(const char* text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

std::vector<std::string> partners(Needs needs) {
    switch (needs) {
    case Needs::alone:
    case Needs::number: return {};
    case Needs::out: return {"NIMBALO_OUT"};
    case Needs::music: return {"NIMBALO_MUSIC"};
    case Needs::musicAndSound: return {"NIMBALO_MUSIC", "NIMBALO_SOUND"};
    }
    return {};
}

}  // namespace

std::vector<ScenarioRow> scenarioRows() {
    std::vector<ScenarioRow> rows;
    for (size_t i = 0; i < kRows.size(); ++i)
        rows.push_back({int(i) + 1, kRows[i].variable, partners(kRows[i].needs),
                        kRows[i].needs == Needs::music ? std::vector<std::string>{"NIMBALO_SOUND"}
                                                       : std::vector<std::string>{},
                        words(kRows[i].options)});
    rows.push_back({int(kRows.size()) + 1, "", {}, {}, words(kDefaultOptions)});
    return rows;
}

Choice choose(const ShotEnv& env) {
    for (size_t i = 0; i < kRows.size(); ++i)
        if (holds(env, kRows[i])) return {int(i) + 1, kRows[i].scenario, kRows[i].opening, kRows[i].variable};
    return {};
}

namespace {

// What the row lacks of what it needs besides its own variable.
std::string lacking(const ShotEnv& env, const Row& row) {
    if (row.needs == Needs::number) return "a number of seconds as its value";
    std::string out;
    for (const std::string& partner : partners(row.needs))
        if (!env.set(partner)) out += (out.empty() ? "" : " and ") + partner;
    if (row.needs == Needs::music && env.set("NIMBALO_SOUND"))
        out += (out.empty() ? "" : " and ") + std::string("no NIMBALO_SOUND");
    return out;
}

}  // namespace

std::optional<std::string> rowRefusal(const ShotEnv& env) {
    for (size_t i = 0; i < kRows.size(); ++i) {
        if (!env.set(kRows[i].variable)) continue;
        if (holds(env, kRows[i])) return std::nullopt;
        const std::string variable = kRows[i].variable;
        std::string reasons;
        for (size_t j = i; j < kRows.size(); ++j) {
            if (kRows[j].variable != variable) continue;
            if (holds(env, kRows[j])) return std::nullopt;
            reasons += (reasons.empty() ? "" : "; ") + std::string("row ") + std::to_string(j + 1) + " needs " +
                       lacking(env, kRows[j]) + (kRows[j].needs == Needs::number ? "" : " too");
        }
        return variable + " is set, but no row of it was run: " + reasons + ".";
    }
    return std::nullopt;
}

bool directsOnOpen(const ShotEnv& env) {
    return env.set("NIMBALO_EXPORT") || env.set("NIMBALO_TEMPLATES") || env.set("NIMBALO_SITE_STEPS");
}

}  // namespace nimbalo::ShotScript
