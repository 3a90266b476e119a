// The request's arguments read by type: outside values reach commands only
// as paths made absolute, numbers that are finite, and texts passed as values.
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "NimbaloApp/agent/zerotouch/AppTake.h"
#include "OstrelKit/platform/SafeFs.h"

namespace nimbalo {

namespace {

const ostrel::json::Value* requestMember(const ostrel::json::Value& args, const char* key) {
    if (!args.is_object() || !args.contains(key)) return nullptr;
    return &args.at(key);
}

std::optional<std::string> requestText(const ostrel::json::Value& args, const char* key, bool nonEmpty) {
    const auto* v = requestMember(args, key);
    if (!v || !v->is_string()) return std::nullopt;
    std::string text = v->get<std::string>();
    if (nonEmpty && text.empty()) return std::nullopt;
    return text;
}

bool requestFlag(const ostrel::json::Value& args, const char* key) {
    const auto* v = requestMember(args, key);
    return v && v->is_boolean() && v->get<bool>();
}

std::string_view requestTrimmed(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

std::optional<double> requestNumber(std::string_view s) {
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    double v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

}  // namespace

std::filesystem::path AppTakeRequest::expanded(std::string_view path, const std::optional<std::string>& home) {
    std::string text(path);
    if (home && (text == "~" || text.rfind("~/", 0) == 0)) text = *home + text.substr(1);
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(text, ec);
    return (ec ? std::filesystem::path(text) : absolute).lexically_normal();
}

std::optional<ostrel::SimulatorApps::Location> AppTakeRequest::coordinates(std::string_view text) {
    std::vector<double> numbers;
    while (true) {
        const size_t comma = text.find(',');
        const std::string_view part = requestTrimmed(text.substr(0, comma));
        if (!part.empty())
            if (const auto n = requestNumber(part)) numbers.push_back(*n);
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    if (numbers.size() != 2) return std::nullopt;
    return ostrel::SimulatorApps::Location{numbers[0], numbers[1]};
}

AppTakeRequest::BuildPlace AppTakeRequest::buildPlace(const std::filesystem::path& caches,
                                                      const std::filesystem::path& project) {
    const std::string name = ostrel::SafeFs::cleanName(project.stem().string(), "Project");
    const std::filesystem::path builds = caches / "Builds";
    return {builds / name, builds / (name + ".log")};
}

AppTakeRequest AppTakeRequest::read(const ostrel::json::Value& args) {
    AppTakeRequest r;
    const char* home = std::getenv("HOME");
    const std::optional<std::string> homeFolder = home && *home ? std::optional<std::string>(home) : std::nullopt;
    r.source = requestText(args, "source", false);
    if (const auto p = requestText(args, "project", true)) r.project = expanded(*p, homeFolder);
    r.scheme = requestText(args, "scheme", false);
    if (const auto p = requestText(args, "app_path", true)) r.appPath = expanded(*p, homeFolder);
    r.bundleID = requestText(args, "bundle_id", true);
    r.location = requestText(args, "location", false);
    r.fresh = requestFlag(args, "fresh");
    r.keepChanges = requestFlag(args, "keep_changes");
    r.show = requestText(args, "show", false);
    r.explorer = requestText(args, "explorer", false);
    r.look = requestFlag(args, "look");
    r.headline = requestText(args, "headline", true);
    if (const auto* d = requestMember(args, "destinations"); d && d->is_array()) {
        std::vector<std::string> names;
        bool texts = true;
        for (const auto& e : *d) {
            if (!e.is_string()) {
                texts = false;
                break;
            }
            names.push_back(e.get<std::string>());
        }
        if (texts) r.destinations = std::move(names);
    }
    if (const auto f = requestText(args, "folder", false); f && f->rfind('/', 0) == 0) r.folder = f;
    return r;
}

}  // namespace nimbalo
