#include "NimbaloApp/shell/scripted/ShotOptions.h"

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <system_error>

#include "NimbaloApp/editing/exports/ExportPresets.h"
#include "NimbaloApp/model/Look.h"
#include "NimbaloApp/model/Template.h"
#include "NimbaloApp/shell/scripted/Dispatch.h"
#include "OstrelKit/media/StillClip.h"
#include "OstrelKit/platform/NumText.h"
#include "OstrelKit/project/ProjectPackage.h"
#include "OstrelKit/records/NamedEnumCodable.h"

namespace nimbalo::ShotScript {

namespace shot_options {

namespace fs = std::filesystem;

enum class Kind : uint8_t { recording, picture, sound, folder, projectTarget, number, numberOrEmpty, name };

struct Check {
    std::string variable;
    Kind kind;
    std::string takes;
    double low = 0, high = 0;
    std::vector<std::string> names{};
};

// Holds and waits are for a person or a tool to look: an hour is past any of them.
constexpr double kLongestSeconds = 3600;

Check seconds(const char* variable, Kind kind = Kind::number) {
    return {variable, kind,
            "a number of seconds from 0 to " + ostrel::NumText::general(kLongestSeconds) +
                (kind == Kind::numberOrEmpty ? ", or nothing" : ""),
            0, kLongestSeconds};
}

Check range(const char* variable, const std::string& what, double low, double high) {
    return {variable, Kind::number,
            "a number " + what + " from " + ostrel::NumText::general(low) + " to " + ostrel::NumText::general(high), low,
            high};
}

std::string quotedList(const std::vector<std::string>& names) {
    std::string out;
    for (size_t i = 0; i < names.size(); ++i) out += (i ? ", \"" : "\"") + names[i] + "\"";
    return out;
}

Check oneOf(const char* variable, const std::string& what, std::vector<std::string> names) {
    return {variable, Kind::name, "one of the " + what + ": " + quotedList(names), 0, 0, std::move(names)};
}

// The names of a list's items, in its order.
template <class Items, class Name>
std::vector<std::string> namesOf(const Items& items, Name name) {
    std::vector<std::string> out;
    for (const auto& item : items) out.emplace_back(name(item));
    return out;
}

std::vector<Check> optionChecks() {
    std::vector<Check> out{
        {"NIMBALO_SHOTS", Kind::folder, "a folder the run can make and write in"},
        {"NIMBALO_OUT", Kind::folder, "a folder the run can make and write in"},
    };
    // Every row's own variable but the take's names what the row opens.
    for (const ScenarioRow& row : scenarioRows())
        if (!row.variable.empty() && row.variable != "NIMBALO_RECORD" &&
            std::none_of(out.begin(), out.end(), [&](const Check& c) { return c.variable == row.variable; }))
            out.push_back({row.variable, Kind::recording, "a recording or project that can be read"});
    const std::vector<Check> rest{
        {"NIMBALO_INPUT", Kind::recording, "a recording or project that can be read"},
        {"NIMBALO_STILL", Kind::picture, "a picture file this system reads"},
        {"NIMBALO_LOGO", Kind::picture, "a picture file this system reads"},
        {"NIMBALO_MUSIC", Kind::sound, "a sound file this system plays"},
        {"NIMBALO_SOUND", Kind::sound, "a sound file this system plays"},
        {"NIMBALO_BEAT_MUSIC", Kind::sound, "a sound file this system plays"},
        {"NIMBALO_SAVE_PROJECT", Kind::projectTarget, "a place for a project: nothing there yet, or a project"},
        {"NIMBALO_RECORD", Kind::number, "a number of seconds above 0 up to " + ostrel::NumText::general(kLongestSeconds),
         0, kLongestSeconds},
        seconds("NIMBALO_AT"),
        seconds("NIMBALO_TITLE_AT"),
        seconds("NIMBALO_HOLD"),
        seconds("NIMBALO_HOLD_AFTER"),
        seconds("NIMBALO_HOLD_UNDO"),
        seconds("NIMBALO_SHARE", Kind::numberOrEmpty),
        {"NIMBALO_STILL_LEN", Kind::number,
         "a number of seconds from " + ostrel::NumText::shortest(ostrel::StillClip::minHold) + " to " +
             ostrel::NumText::general(ostrel::StillClip::maxHold),
         ostrel::StillClip::minHold, ostrel::StillClip::maxHold},
        // The inspector's own ranges for the device's size, place and turn.
        range("NIMBALO_SCALE", "(the device's size)", 0.4, 1.6),
        range("NIMBALO_DEVICE_X", "(the device's place across)", -1.4, 1.4),
        range("NIMBALO_YAW", "of degrees", -180, 180),
        oneOf("NIMBALO_LOOK", "looks", namesOf(Look::all(), [](const Look& l) { return l.name; })),
        oneOf("NIMBALO_MOTION", "motions",
              namesOf(ostrel::names<ostrel::MotionPreset>(), [](const auto& entry) { return entry.name; })),
        oneOf("NIMBALO_TEMPLATE", "templates", namesOf(Template::all(), [](const Template& t) { return t.name; })),
        oneOf("NIMBALO_ASPECT", "shapes", aspectCaseNames()),
        oneOf("NIMBALO_PRESET", "export presets",
              namesOf(ExportPresetSpec::all(), [](const ExportPresetSpec& spec) { return spec.id; })),
    };
    out.insert(out.end(), rest.begin(), rest.end());
    return out;
}

// Why the value is not what the row takes (after "but it takes ...: "); empty when only
// the takes say it; none when it is taken.
std::optional<std::string> problem(const Check& c, const std::string& value, const fs::path& path,
                                   const FileChecks* files) {
    switch (c.kind) {
    case Kind::number:
    case Kind::numberOrEmpty: {
        if (c.kind == Kind::numberOrEmpty && value.empty()) return std::nullopt;
        const auto n = ostrel::NumText::wholeNumber(value);
        if (!n) return std::string();
        const bool above = c.variable == "NIMBALO_RECORD" ? *n > c.low : *n >= c.low;
        if (above && *n <= c.high) return std::nullopt;
        return std::string();
    }
    case Kind::name:
        if (std::find(c.names.begin(), c.names.end(), value) != c.names.end()) return std::nullopt;
        return std::string();
    default: break;
    }
    if (!files) return std::nullopt;
    std::error_code ec;
    switch (c.kind) {
    case Kind::folder:
        fs::create_directories(path, ec);
        if (ec) return ec.message();
        if (!fs::is_directory(path, ec)) return "it is no folder";
        if (::access(path.c_str(), W_OK | X_OK) != 0) return "it can't be written in";
        return std::nullopt;
    case Kind::projectTarget:
        if (auto free = ostrel::ProjectPackage::replaceable(path); !free) return free.error().description;
        return std::nullopt;
    default: break;
    }
    if (!fs::exists(path, ec)) return "there is nothing there";
    if (::access(path.c_str(), R_OK) != 0) return "it can't be read";
    if (c.kind == Kind::sound && files->soundProblem)
        if (auto why = files->soundProblem(path)) return *why;
    if (c.kind == Kind::picture && files->isPicture && !files->isPicture(path)) return "it is no picture this system reads";
    return std::nullopt;
}

}  // namespace shot_options

std::vector<OptionRow> optionRows() {
    std::vector<OptionRow> out;
    for (const shot_options::Check& c : shot_options::optionChecks()) out.push_back({c.variable, c.takes});
    return out;
}

std::optional<std::string> optionRefusal(const ShotEnv& env, const FileChecks* files) {
    for (const shot_options::Check& c : shot_options::optionChecks()) {
        const auto value = env.text(c.variable);
        if (!value) continue;
        const auto why = shot_options::problem(c, *value, env.path(c.variable).value_or(std::filesystem::path()), files);
        if (!why) continue;
        return c.variable + " is \"" + *value + "\", but it takes " + c.takes + (why->empty() ? "" : ": " + *why) + ".";
    }
    return std::nullopt;
}

}  // namespace nimbalo::ShotScript
