#pragma once
// The style keys of the brand kit and of the intro and outro cards. The kit
// is the application's, so "save_brand" stores it while the arguments are
// read (a later refusal keeps it); "apply_brand" queues the branding of the
// project. The cards' logo is a picture named by the agent or an area cut
// out of the recording, found before anything is queued.
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "NimbaloApp/editing/agent/StyleChanges.h"
#include "OstrelKit/platform/Json.h"
#include "OstrelKit/platform/Tasks.h"
#include "OstrelKit/timeline/CardSettings.h"

namespace nimbalo {

class AppModel;

namespace StyleBrandCards {

// "title", "features", "stat", "end_card" or "endCard"; none for anything else.
std::optional<ostrel::CardStyle> cardStyle(const std::string& text);

// Reads the brand keys when "apply_brand" or "save_brand" is true: saves the
// kit at once for "save_brand", queues the branding for "apply_brand".
void readBrand(const ostrel::json::Value& args, Features& window, StyleChanges& out);

// The cards' new logo, and whether it was cut out of the recording.
struct CardLogo {
    std::filesystem::path file;
    bool cut = false;
};
// "logo" when it names a picture, else the area "logo_from_recording" cuts
// out of the recording, else none.
ostrel::Task<std::optional<CardLogo>> cardLogo(ostrel::json::Value args, AppModel& model);

// Queues the card keys' change when any of them is present.
void readCards(const ostrel::json::Value& args, const std::optional<std::filesystem::path>& logo,
               StyleChanges& out);

// The set_style members these readers' fields read.
std::vector<std::string_view> fieldKeys();

}  // namespace StyleBrandCards
}  // namespace nimbalo
