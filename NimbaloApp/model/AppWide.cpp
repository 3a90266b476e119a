#include "NimbaloApp/model/AppWide.h"

#include <QStringList>
#include <QVariantMap>
#include <algorithm>

#include "NimbaloApp/model/Defaults.h"
#include "NimbaloApp/model/FileAccess.h"

namespace nimbalo {

namespace {

const std::string kRecentFiles = "recentFiles";
const std::string kRecentBookmarks = "recentBookmarks";

std::filesystem::path standardizedRecent(const std::filesystem::path& p) { return p.lexically_normal(); }

}  // namespace

AppWide& AppWide::shared() {
    static AppWide instance(Defaults::shared(), PresetLibrary::load());
    return instance;
}

AppWide::AppWide(Defaults& defaults, PresetLibrary presets) : defaults_(defaults) {
    presets_.setValue(Always<PresetLibrary>{std::move(presets)});
    // Taken as stored: no test of existence, duplicates or count.
    Files files;
    if (const auto paths = defaults_.stringArray(kRecentFiles))
        for (const auto& p : *paths) files.emplace_back(p);
    recentFiles_.setValue(files);
    // Opens the listed files again for a sandboxed run; what moved is not used.
    (void)FileAccess::regain(defaults_.dataDictionary(kRecentBookmarks));
}

void AppWide::noteRecent(const std::filesystem::path& file) {
    Files next{file};
    const auto key = standardizedRecent(file);
    for (const auto& f : recentFiles())
        if (standardizedRecent(f) != key) next.push_back(f);
    if (next.size() > kMaxRecents) next.resize(kMaxRecents);
    setRecentFiles(next);
    writeRecents();
    saveRecentBookmarks(file);
}

void AppWide::forgetRecent(const std::filesystem::path& file) {
    Files next = recentFiles();
    const auto key = standardizedRecent(file);
    std::erase_if(next, [&](const std::filesystem::path& f) { return standardizedRecent(f) == key; });
    setRecentFiles(next);
    writeRecents();
    saveRecentBookmarks(std::nullopt);
}

void AppWide::clearRecents() {
    setRecentFiles({});
    defaults_.remove(kRecentFiles);
    defaults_.remove(kRecentBookmarks);
    defaults_.sync();
}

void AppWide::writeRecents() {
    QStringList paths;
    for (const auto& f : recentFiles()) paths.append(QString::fromStdString(f.string()));
    defaults_.set(kRecentFiles, QVariant(paths).toList());
    defaults_.sync();
}

void AppWide::saveRecentBookmarks(const std::optional<std::filesystem::path>& adding) {
    if (!FileAccess::sandboxed()) return;
    auto marks = defaults_.dataDictionary(kRecentBookmarks).value_or(std::map<std::string, QByteArray>{});
    if (adding)
        if (const auto data = FileAccess::bookmark(*adding)) marks[adding->string()] = *data;
    QVariantMap kept;
    for (const auto& [path, data] : marks) {
        const bool listed = std::any_of(recentFiles().begin(), recentFiles().end(),
                                        [&](const std::filesystem::path& f) { return f.string() == path; });
        if (listed) kept.insert(QString::fromStdString(path), data);
    }
    defaults_.set(kRecentBookmarks, kept);
    defaults_.sync();
}

}  // namespace nimbalo
