#include "NimbaloApp/styles/PresetTraySession.h"

#include <QString>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/model/AppWide.h"
#include "NimbaloApp/model/Defaults.h"
#include "NimbaloApp/model/Prompter.h"

namespace nimbalo {

namespace PresetTrayRules {

namespace {

bool holds(const std::string& text, const std::string& part) {
    return QString::fromStdString(text).contains(QString::fromStdString(part), Qt::CaseInsensitive);
}

}  // namespace

TrayTab tabNamed(const std::string& stored) {
    if (stored == templatesTab) return TrayTab::templates;
    if (stored == motionTab) return TrayTab::motion;
    return TrayTab::looks;
}

std::string search(TrayTab tab, const std::string& query) {
    if (tab != TrayTab::motion) return {};
    return QString::fromStdString(query).trimmed().toStdString();
}

std::vector<ostrel::MotionPresetInfo> presets(const std::string& search) {
    std::vector<ostrel::MotionPresetInfo> out;
    const auto keep = [&](const ostrel::MotionPresetInfo& info) {
        return search.empty() || holds(info.title, search) || holds(info.summary, search);
    };
    for (const auto& info : ostrel::motionPresets())
        if (info.preset == ostrel::MotionPreset::static_ && keep(info)) out.push_back(info);
    for (const auto& info : ostrel::motionPresets())
        if (info.preset != ostrel::MotionPreset::static_ && keep(info)) out.push_back(info);
    return out;
}

std::vector<SavedMotion> savedMotions(const PresetLibrary& library, const std::string& search) {
    std::vector<SavedMotion> out;
    for (const auto& saved : library.motions)
        if (search.empty() || holds(saved.name, search)) out.push_back(saved);
    return out;
}

std::string hint(bool hasRecording, TrayTab tab) {
    if (!hasRecording) return "Choose how it looks now: your recording opens with it";
    if (tab == TrayTab::templates)
        return "A template sets the look, motion, placement and ending together. Rest the pointer on one to "
               "preview it.";
    return "Rest the pointer on a card to preview it on your recording";
}

std::string noMatch(const std::string& search) { return "No motion is called \u201C" + search + "\u201D"; }

namespace {

// Waits in the window's tasks, so the window's going ends the wait.
ostrel::Task<> askAppNameThenApply(Features* window, Prompter* prompter, Template chosen, ostrel::CancelToken token) {
    const NameQuestion question{askAppName, askAppNameMessage, "", std::nullopt};
    const NameAnswer answer = co_await prompter->named(question, token);
    if (answer.saved) window->styles.apply(chosen, answer.text);
}

}  // namespace

void clickTemplate(Features& window, Prompter* prompter, const Template& chosen) {
    if (!chosen.cards || !window.model.cards().name.empty()) {
        window.styles.apply(chosen, std::nullopt);
        return;
    }
    if (!prompter) return;  // nobody to ask: as if cancelled
    window.model.tasks().keep(askAppNameThenApply(&window, prompter, chosen, window.model.tasks().token()));
}

}  // namespace PresetTrayRules

PresetTraySession::PresetTraySession(Features& window, Defaults* defaults, AppWide* app)
    : window_(window), defaults_(defaults), app_(app) {
    if (defaults_) tabWatch_ = defaults_->watch(PresetTrayRules::tabKey, [this] { tabChanged(); });
}

PresetTraySession::~PresetTraySession() {
    tabWatch_.reset();
    window_.model.window().setTrayHasFocus(false);
}

std::string PresetTraySession::tabName() const {
    if (!defaults_) return localTab_;
    const auto stored = defaults_->object(PresetTrayRules::tabKey);
    if (!stored || stored->typeId() != QMetaType::QString) return PresetTrayRules::templatesTab;
    return stored->toString().toStdString();
}

void PresetTraySession::setTab(const std::string& name) {
    if (name == tabName()) return;
    if (defaults_) {
        defaults_->set(PresetTrayRules::tabKey, QString::fromStdString(name));  // the watch reports it
        return;
    }
    localTab_ = name;
    tabChanged();
}

void PresetTraySession::tabChanged() {
    endBrowse();
    if (tabHeard_) tabHeard_();
}

void PresetTraySession::setQuery(const std::string& text) {
    if (text == query_) return;
    query_ = text;
    endBrowse();
}

std::vector<SavedMotion> PresetTraySession::savedMotions() const {
    if (!app_) return {};
    return PresetTrayRules::savedMotions(app_->presets(), search());
}

std::vector<SavedLook> PresetTraySession::savedLooks() const {
    if (!app_) return {};
    return app_->presets().looks;
}

std::string PresetTraySession::hint() const { return PresetTrayRules::hint(window_.modes.hasRecording(), tab()); }

void PresetTraySession::setFocused(bool focused) {
    window_.model.window().setTrayHasFocus(focused);
    if (!focused) endBrowse();
}

int PresetTraySession::browseCount() const {
    switch (tab()) {
        case TrayTab::motion: return static_cast<int>(presets().size());
        case TrayTab::looks: return static_cast<int>(Look::all().size());
        case TrayTab::templates: break;
    }
    return 0;
}

std::optional<int> PresetTraySession::currentIndex() const {
    if (tab() == TrayTab::motion) {
        const auto list = presets();
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i].preset == window_.model.motion()) return static_cast<int>(i);
        return std::nullopt;
    }
    const auto& looks = Look::all();
    for (size_t i = 0; i < looks.size(); ++i)
        if (window_.modes.isCurrent(looks[i])) return static_cast<int>(i);
    return std::nullopt;
}

void PresetTraySession::browse(int step) {
    if (tab() == TrayTab::templates) return;
    const int count = browseCount();
    if (count == 0) return;
    const int start = browsing_ ? *browsing_ : currentIndex().value_or(0);
    const int next = ((start + step) % count + count) % count;
    browsing_ = next;
    if (tab() == TrayTab::motion) {
        const auto info = presets()[static_cast<size_t>(next)];
        window_.hover.previewMotion(info.preset, info.title);
    } else {
        window_.hover.previewLook(Look::all()[static_cast<size_t>(next)]);
    }
}

bool PresetTraySession::commitBrowse() {
    if (!browsing_) return false;
    const int index = *browsing_;
    if (index >= browseCount()) return true;
    browsing_.reset();
    if (tab() == TrayTab::motion) {
        window_.hover.applyMotion(presets()[static_cast<size_t>(index)].preset);
    } else if (tab() == TrayTab::looks) {
        window_.inspection.apply(Look::all()[static_cast<size_t>(index)]);
        window_.hover.previewLook(std::nullopt);
    }
    return false;
}

void PresetTraySession::endBrowse() {
    if (!browsing_) return;
    browsing_.reset();
    window_.hover.previewMotion(std::nullopt, std::nullopt);
    window_.hover.previewLook(std::nullopt);
}

}  // namespace nimbalo
