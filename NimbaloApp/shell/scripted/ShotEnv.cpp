#include "NimbaloApp/shell/scripted/ShotEnv.h"

#include <unistd.h>

#include <array>
#include <cstring>
#include <system_error>

#include "OstrelKit/platform/NumText.h"

namespace nimbalo::ShotScript {

namespace {

using Aspect = ostrel::OutputAspect;
constexpr std::array<std::pair<ostrel::OutputAspect, const char*>, 6> kAspectCases{
    {{Aspect::landscape, "landscape"},
     {Aspect::portrait, "portrait"},
     {Aspect::social, "social"},
     {Aspect::square, "square"},
     {Aspect::appStore886, "appStore886"},
     {Aspect::appStore1080, "appStore1080"}}};

}  // namespace

ShotEnv ShotEnv::fromProcess() {
    ShotEnv env;
    for (char** entry = ::environ; entry && *entry; ++entry) {
        const char* eq = std::strchr(*entry, '=');
        if (!eq) continue;
        env.vars.emplace(std::string(static_cast<const char*>(*entry), eq), std::string(eq + 1));
    }
    return env;
}

std::optional<std::string> ShotEnv::text(const std::string& name) const {
    const auto it = vars.find(name);
    if (it == vars.end()) return std::nullopt;
    return it->second;
}

std::optional<double> ShotEnv::number(const std::string& name) const {
    const auto value = text(name);
    return value ? ostrel::NumText::wholeNumber(*value) : std::nullopt;
}

std::optional<std::filesystem::path> ShotEnv::path(const std::string& name) const {
    const auto value = text(name);
    if (!value) return std::nullopt;
    const std::filesystem::path p(*value);
    if (p.is_absolute()) return p;
    std::error_code ec;
    const auto here = std::filesystem::current_path(ec);
    return ec ? p : here / p;
}

std::optional<ostrel::OutputAspect> ShotEnv::aspect(const std::string& name) const {
    const auto value = text(name);
    if (!value) return std::nullopt;
    for (const auto& [aspect, caseName] : kAspectCases)
        if (*value == caseName) return aspect;
    return std::nullopt;
}

std::string aspectCaseName(ostrel::OutputAspect aspect) {
    for (const auto& [a, caseName] : kAspectCases)
        if (a == aspect) return caseName;
    return {};
}

std::vector<std::string> aspectCaseNames() {
    std::vector<std::string> out;
    for (const auto& [a, caseName] : kAspectCases) out.emplace_back(caseName);
    return out;
}

}  // namespace nimbalo::ShotScript
