#pragma once
// State of the whole application rather than of one window: the saved
// presets, the recently opened files (with the bookmarks that reopen them in
// a sandboxed run) and the answer of the last name prompt. Interface thread
// only.
#include <QProperty>
#include <filesystem>
#include <optional>
#include <vector>

#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/model/PresetLibrary.h"

namespace nimbalo {

class Defaults;

class AppWide {
public:
    using Files = std::vector<std::filesystem::path>;
    static constexpr size_t kMaxRecents = 10;

    // The one instance of the running application, over Defaults::shared().
    static AppWide& shared();
    // An instance over other settings and presets (tests, scripted runs).
    AppWide(Defaults& defaults, PresetLibrary presets);
    AppWide(const AppWide&) = delete;
    AppWide& operator=(const AppWide&) = delete;

    const PresetLibrary& presets() const { return presets_.value().value; }
    // Every assignment notifies, equal or not.
    void setPresets(PresetLibrary p) { presets_.setValue(Always<PresetLibrary>{std::move(p)}); }
    QBindable<Always<PresetLibrary>> bindablePresets() { return QBindable<Always<PresetLibrary>>(&presets_); }

    // Newest first. An equal list is stored without notifying.
    const Files& recentFiles() const { return recentFiles_.value(); }
    void setRecentFiles(const Files& files) { recentFiles_.setValue(files); }
    QBindable<Files> bindableRecentFiles() { return QBindable<Files>(&recentFiles_); }

    bool lastNameCheckbox = false;

    // The file was opened or saved: it goes to the front, once.
    void noteRecent(const std::filesystem::path& file);
    // The file leaves the list (for example, it no longer exists).
    void forgetRecent(const std::filesystem::path& file);
    void clearRecents();

private:
    Defaults& defaults_;
    QProperty<Always<PresetLibrary>> presets_;
    QProperty<Files> recentFiles_;

    void writeRecents();
    void saveRecentBookmarks(const std::optional<std::filesystem::path>& adding);
};

}  // namespace nimbalo
