#include "NimbaloApp/documents/AppInfo.h"

#include "OstrelKit/platform/AppFolders.h"
#include "OstrelKit/platform/SafeFs.h"

namespace nimbalo::AppInfo {

ostrel::json::Value infoEntries() {
    const auto resources = ostrel::AppFolders::resources();
    if (!resources) return ostrel::json::Value::object();
    const auto bytes = ostrel::SafeFs::readAll(*resources / "Info.json", 1 << 20);
    if (!bytes) return ostrel::json::Value::object();
    auto v = ostrel::json::parse(*bytes);
    if (!v || !v->is_object()) return ostrel::json::Value::object();
    return std::move(v).value();
}

std::string nameFrom(const ostrel::json::Value& info) {
    for (const char* key : {"CFBundleDisplayName", "CFBundleName"}) {
        if (!info.is_object()) break;
        const auto it = info.find(key);
        if (it != info.end() && it->is_string() && !it->get_ref<const std::string&>().empty())
            return it->get<std::string>();
    }
    return "Trevanta";
}

std::string shortVersionFrom(const ostrel::json::Value& info) {
    if (!info.is_object()) return {};
    const auto it = info.find("CFBundleShortVersionString");
    return it != info.end() && it->is_string() ? it->get<std::string>() : std::string();
}

const std::string& name() {
    // A function-local static is made once even when threads race to it.
    static const std::string kept = nameFrom(infoEntries());
    return kept;
}

}  // namespace nimbalo::AppInfo
