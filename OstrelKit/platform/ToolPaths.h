#pragma once
// Where the simulator's outside tools are: each at its usual path unless
// its variable names another (tests point them at a fake).
#include <filesystem>
#include <string>
#include <vector>

namespace ostrel::ToolPaths {

// KESTRUNE_XCRUN when set and not empty, else "/usr/bin/xcrun".
std::string xcrun();
// KESTRUNE_DU when set and not empty, else "/usr/bin/du" (GNU du prints the
// same "-sk" lines).
std::string du();
// The whole command that copies the folder `from` into the folder `to`,
// which the caller has made: KESTRUNE_DITTO FROM TO when that is set, else
// "cp -a FROM/. TO" (no ditto here; the "/." copies the contents, hidden
// entries included, into the existing folder).
std::vector<std::string> ditto(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace ostrel::ToolPaths
