#pragma once
// The copy of the process environment a scripted run reads, taken once at
// its start: a variable is set when present, even empty; a number is the
// whole text read as a decimal or exponent number, anything else unset.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "OstrelKit/records/OutputChoices.h"

namespace nimbalo::ShotScript {

struct ShotEnv {
    std::map<std::string, std::string> vars;

    // The process's environment now.
    static ShotEnv fromProcess();

    bool set(const std::string& name) const { return vars.count(name) != 0; }
    std::optional<std::string> text(const std::string& name) const;
    std::optional<double> number(const std::string& name) const;
    // The value as a path, a relative one made absolute against the current folder.
    std::optional<std::filesystem::path> path(const std::string& name) const;
    // The shape whose case name ("portrait", "appStore886") the value is exactly.
    std::optional<ostrel::OutputAspect> aspect(const std::string& name) const;
};

// The case name of a shape, as scripted runs name shapes.
std::string aspectCaseName(ostrel::OutputAspect aspect);
// Every shape's case name, in the order the editor lists shapes.
std::vector<std::string> aspectCaseNames();

}  // namespace nimbalo::ShotScript
