#include "NimbaloApp/model/PresetLibrary.h"

#include <QLoggingCategory>
#include <fstream>
#include <sstream>

#include "OstrelKit/platform/AppFolders.h"

Q_DECLARE_LOGGING_CATEGORY(documentLog)

namespace nimbalo {

std::optional<std::filesystem::path> PresetLibrary::file() {
    const auto support = ostrel::AppFolders::applicationSupport();
    if (!support) return std::nullopt;
    return *support / "Presets.json";
}

PresetLibrary PresetLibrary::load() {
    const auto path = file();
    return path ? load(*path) : PresetLibrary{};
}

PresetLibrary PresetLibrary::load(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::stringstream text;
    text << in.rdbuf();
    try {
        const auto v = ostrel::json::Value::parse(text.str());
        if (!v.is_object()) ostrel::json::typeMismatch("object", v);
        PresetLibrary out;
        auto list = [&](const char* key, std::vector<ostrel::json::Value>& into) {
            if (!v.contains(key) || v[key].is_null()) return;
            if (!v[key].is_array()) ostrel::json::typeMismatch("array", v[key]);
            into.assign(v[key].begin(), v[key].end());
        };
        list("looks", out.looks);
        list("motions", out.motions);
        if (v.contains("brand") && !v["brand"].is_null()) {
            ostrel::BrandKit brand;
            fromJson(v["brand"], brand);
            out.brand = brand;
        }
        return out;
    } catch (const std::exception& e) {
        std::filesystem::path copy = path;
        copy.replace_extension("unreadable.json");
        std::error_code ec;
        std::filesystem::remove(copy, ec);
        std::filesystem::copy_file(path, copy, ec);
        qCWarning(documentLog, "[presets] couldn't read %s: %s; kept a copy at %s", path.c_str(), e.what(),
                  copy.c_str());
        return {};
    }
}

}  // namespace nimbalo
