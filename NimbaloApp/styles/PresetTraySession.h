#pragma once
// What the preset tray does, apart from drawing: its tab (one setting every
// window follows), the motion search, which cards each tab lists and in what
// order, the hint, keyboard browsing with the arrow keys, and clicking a
// template that wants an app name. Nothing here writes a project field: it
// calls the model's operations and previews. Interface thread only.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "NimbaloApp/model/PresetLibrary.h"
#include "NimbaloApp/model/Template.h"
#include "OstrelKit/records/MotionPresetInfo.h"

namespace nimbalo {

struct Features;
class AppWide;
class Defaults;
class Prompter;

namespace PresetTrayRules {

inline constexpr const char* tabKey = "presetTrayTab";
inline constexpr const char* templatesTab = "Templates";
inline constexpr const char* motionTab = "Motion";
inline constexpr const char* looksTab = "Looks";

enum class TrayTab : uint8_t { templates, motion, looks };
// Any stored value but the first two shows the looks.
TrayTab tabNamed(const std::string& stored);

// The motion query without white space at its ends; empty on other tabs.
std::string search(TrayTab tab, const std::string& query);
// The built-in motions, the no-motion one first, those whose title or
// summary holds `search` (any case).
std::vector<ostrel::MotionPresetInfo> presets(const std::string& search);
// The saved motions whose name holds `search`.
std::vector<SavedMotion> savedMotions(const PresetLibrary& library, const std::string& search);
std::string hint(bool hasRecording, TrayTab tab);
std::string noMatch(const std::string& search);

// A carded template asks for the app's name first when the cards have none;
// every other click applies at once. Cancel applies nothing.
void clickTemplate(Features& window, Prompter* prompter, const Template& chosen);
inline constexpr const char* askAppName = "What's your app called?";
inline constexpr const char* askAppNameMessage =
    "The name goes on the cards that open and close the video. Leave it empty for no cards.";

}  // namespace PresetTrayRules

class PresetTraySession {
public:
    using TrayTab = PresetTrayRules::TrayTab;

    // `defaults` none: the tab is kept by this tray alone.
    PresetTraySession(Features& window, Defaults* defaults, AppWide* app);
    // The tray going clears the window's tray focus.
    ~PresetTraySession();
    PresetTraySession(const PresetTraySession&) = delete;
    PresetTraySession& operator=(const PresetTraySession&) = delete;

    std::string tabName() const;
    TrayTab tab() const { return PresetTrayRules::tabNamed(tabName()); }
    void setTab(const std::string& name);
    // Runs after the tab changed, here or in another window.
    void onTabChanged(std::function<void()> heard) { tabHeard_ = std::move(heard); }

    const std::string& query() const { return query_; }
    void setQuery(const std::string& text);
    std::string search() const { return PresetTrayRules::search(tab(), query_); }
    std::vector<ostrel::MotionPresetInfo> presets() const { return PresetTrayRules::presets(search()); }
    std::vector<SavedMotion> savedMotions() const;
    std::vector<SavedLook> savedLooks() const;
    std::string hint() const;

    void setFocused(bool focused);
    std::optional<int> browsing() const { return browsing_; }
    // Previews the neighbouring motion or look, wrapping at the ends.
    void browse(int step);
    // Applies what is previewed. True when the key counts as handled: only
    // while a preview stays, because its index no longer fitted the list.
    bool commitBrowse();
    void endBrowse();
    // Escape: drops a keyboard preview.
    void escape() { endBrowse(); }

private:
    Features& window_;
    Defaults* defaults_;
    AppWide* app_;
    std::string localTab_ = PresetTrayRules::templatesTab;
    std::string query_;
    std::optional<int> browsing_;
    std::shared_ptr<void> tabWatch_;
    std::function<void()> tabHeard_;

    int browseCount() const;
    std::optional<int> currentIndex() const;
    void tabChanged();
};

}  // namespace nimbalo
