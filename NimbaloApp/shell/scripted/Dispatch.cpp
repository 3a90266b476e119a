#include "NimbaloApp/shell/scripted/Dispatch.h"

#include <array>

namespace nimbalo::ShotScript {

namespace {

enum class Needs : uint8_t { alone, out, number, music, musicAndSound };

struct Row {
    Scenario scenario;
    Opening opening;
    const char* variable;
    Needs needs = Needs::alone;
};

constexpr std::array<Row, 29> kRows{{
    {Scenario::siteSteps, Opening::dark, "NIMBALO_SITE_STEPS"},
    {Scenario::featureStills, Opening::dark, "NIMBALO_FEATURES"},
    {Scenario::textGallery, Opening::dark, "NIMBALO_TEXT"},
    {Scenario::presets, Opening::dark, "NIMBALO_PRESETS"},
    {Scenario::directorPlan, Opening::dark, "NIMBALO_DIRECT"},
    {Scenario::clipChecks, Opening::dark, "NIMBALO_CLIPS"},
    {Scenario::audioChecks, Opening::dark, "NIMBALO_AUDIO", Needs::musicAndSound},
    {Scenario::titleBar, Opening::file, "NIMBALO_TITLEBAR"},
    {Scenario::polish, Opening::file, "NIMBALO_POLISH"},
    {Scenario::timelineChecks, Opening::file, "NIMBALO_TIMELINE"},
    {Scenario::poseDrag, Opening::file, "NIMBALO_RUVI"},
    {Scenario::motionBake, Opening::file, "NIMBALO_BAKE"},
    {Scenario::projectReopen, Opening::file, "NIMBALO_PROJECT", Needs::out},
    {Scenario::demoMovie, Opening::file, "NIMBALO_EXPORT", Needs::out},
    {Scenario::framings, Opening::file, "NIMBALO_FRAMINGS", Needs::out},
    {Scenario::templatePreviews, Opening::file, "NIMBALO_TEMPLATES", Needs::out},
    {Scenario::simulatorRecord, Opening::none, "NIMBALO_RECORD", Needs::number},
    {Scenario::batchExport, Opening::light, "NIMBALO_BATCH", Needs::out},
    {Scenario::skim, Opening::light, "NIMBALO_SKIM"},
    {Scenario::commandPalette, Opening::light, "NIMBALO_COMMANDS"},
    {Scenario::zoomSuggestions, Opening::light, "NIMBALO_AUTODIRECT"},
    {Scenario::keysAndStage, Opening::light, "NIMBALO_KEYS"},
    {Scenario::undoHistory, Opening::file, "NIMBALO_UNDO"},
    {Scenario::privacy, Opening::light, "NIMBALO_PRIVACY"},
    {Scenario::camera, Opening::light, "NIMBALO_CAMERA"},
    {Scenario::clipEditShots, Opening::light, "NIMBALO_EDITS"},
    {Scenario::titleShots, Opening::light, "NIMBALO_TITLES"},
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

}  // namespace

Choice choose(const ShotEnv& env) {
    for (size_t i = 0; i < kRows.size(); ++i)
        if (holds(env, kRows[i])) return {int(i) + 1, kRows[i].scenario, kRows[i].opening, kRows[i].variable};
    return {};
}

bool directsOnOpen(const ShotEnv& env) {
    return env.set("NIMBALO_EXPORT") || env.set("NIMBALO_TEMPLATES") || env.set("NIMBALO_SITE_STEPS");
}

}  // namespace nimbalo::ShotScript
