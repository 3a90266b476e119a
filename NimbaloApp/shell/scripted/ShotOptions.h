#pragma once
// What each variable of a scripted run takes, read and checked before the
// run's first step: a value it does not take ends the run at once, with one
// sentence naming the variable, the value and what it takes.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "NimbaloApp/shell/scripted/ShotEnv.h"

namespace nimbalo::ShotScript {

// How the files a run names are looked into. Without it the files are taken
// as named (a test's fake preview opens any name).
struct FileChecks {
    // Why the file's sound cannot be played (words after "can't be used as a sound: "); none when it can.
    std::function<std::optional<std::string>(const std::filesystem::path&)> soundProblem;
    std::function<bool(const std::filesystem::path&)> isPicture;
};

struct OptionRow {
    std::string variable;
    std::string takes;  // "a number of seconds from 0 to 3600", "one of the looks: ..."
};

// Every variable checked, with what it takes, in the order checked.
std::vector<OptionRow> optionRows();

// The first variable set to a value it does not take, as one sentence; none
// when every value is taken. Files are looked into only with `files`.
std::optional<std::string> optionRefusal(const ShotEnv& env, const FileChecks* files);

}  // namespace nimbalo::ShotScript
