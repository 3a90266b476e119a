#include "NimbaloApp/timeline/ToolRules.h"

#include "OstrelKit/platform/NumText.h"

namespace nimbalo::tools {

std::string spokenName(const std::string& help) { return help.substr(0, help.find(':')); }

std::string clipSpeedText(double speed) { return ostrel::NumText::general(speed) + "×"; }

std::string freezeText(double seconds) { return "Hold " + ostrel::NumText::general(seconds) + " s"; }

std::string selectedCount(size_t count) { return count >= 2 ? std::to_string(count) + " selected" : std::string(); }

std::string switchTooltip(const std::string& help, bool on) { return help + (on ? " · On" : " · Off"); }

std::string switchValue(bool on) { return on ? "On" : "Off"; }

}  // namespace nimbalo::tools
