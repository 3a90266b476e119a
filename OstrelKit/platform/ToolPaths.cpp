#include "OstrelKit/platform/ToolPaths.h"

#include <cstdlib>

namespace ostrel::ToolPaths {

namespace {

std::string fromEnvironment(const char* name, const char* fallback) {
    if (const char* env = std::getenv(name); env && *env) return env;
    return fallback;
}

}  // namespace

std::string xcrun() { return fromEnvironment("KESTRUNE_XCRUN", "/usr/bin/xcrun"); }

std::string du() { return fromEnvironment("KESTRUNE_DU", "/usr/bin/du"); }

std::vector<std::string> ditto(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (const char* env = std::getenv("KESTRUNE_DITTO"); env && *env) return {env, from.string(), to.string()};
    return {"/bin/cp", "-a", (from / ".").string(), to.string()};
}

}  // namespace ostrel::ToolPaths
