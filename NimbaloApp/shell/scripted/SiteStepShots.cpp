#include <QStandardPaths>
#include <QString>
#include <QVariant>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/model/Defaults.h"
#include "NimbaloApp/model/Template.h"
#include "NimbaloApp/shell/scripted/Scenarios.h"

namespace nimbalo::ShotScript {

namespace {

constexpr const char* kTrayTab = "presetTrayTab";
constexpr const char* kSecondLine = "A second line about it";

// The tray's tab as it was, put back when the run is over.
class TrayTab {
public:
    explicit TrayTab(Defaults* defaults) : defaults_(defaults) {
        if (!defaults_) return;
        if (const auto value = defaults_->object(kTrayTab); value && value->typeId() == QMetaType::QString)
            before_ = value->toString().toStdString();
    }
    void show(const char* tab) const {
        if (defaults_) defaults_->set(kTrayTab, QString::fromUtf8(tab));
    }
    void restore() const {
        if (!defaults_) return;
        if (before_)
            defaults_->set(kTrayTab, QString::fromStdString(*before_));
        else
            defaults_->remove(kTrayTab);
    }

private:
    Defaults* defaults_;
    std::optional<std::string> before_;
};

// The template's headline over the whole movie, its second line gone.
void setHeadline(ShotRun& run) {
    AppModel& m = run.model;
    const std::vector<ostrel::Title> titles = m.titles();
    ListEdit<ostrel::Title> edit;
    const auto headline = std::find_if(titles.begin(), titles.end(),
                                       [](const ostrel::Title& t) { return t.text != kSecondLine; });
    if (headline != titles.end()) {
        ostrel::Title set = *headline;
        set.text = run.env().text("NIMBALO_HEADLINE").value_or("Your week, at a glance");
        set.start = 0.2;
        set.duration = std::max(6.0, m.outputLength() - 0.4);
        edit.changed.push_back(std::move(set));
    }
    for (const ostrel::Title& t : titles)
        if (t.text == kSecondLine) edit.removed.push_back(t.id);
    run.edited(run.window.items.editTitles(edit));
}

}  // namespace

ostrel::Task<> siteStepShots(ShotRun& run) {
    AppModel& m = run.model;
    Features& w = run.window;
    const auto& surface = run.ports().surface;
    if (surface) surface->ignoreMouse(true);
    const TrayTab tab(m.settingsStore());
    tab.show("Templates");
    const std::filesystem::path file = run.env().path("NIMBALO_SITE_STEPS").value_or(std::filesystem::path());
    if (!co_await run.openRecording(file)) {
        tab.restore();
        co_return;
    }
    co_await run.wait(0.8);
    const auto& templates = Template::all();
    const auto chosen =
        std::find_if(templates.begin(), templates.end(), [](const Template& t) { return t.name == "Headline"; });
    if (chosen != templates.end()) w.styles.apply(*chosen, std::string("Pace"));
    co_await run.wait(0.8);
    setHeadline(run);
    run.edited(run.window.items.editShots(ListEdit<ostrel::CameraShot>::removing(run.cameraMoves())));
    w.selection.setSelectedTitle(std::nullopt);
    m.window().setEditingTitle(std::nullopt);
    w.modes.switchMode(AppMode::style);
    const double at = run.env().number("NIMBALO_AT").value_or(3.45);
    co_await run.wait(0.6);
    w.hover.endTemplatePreview();
    m.transport().pause();
    m.transport().seek(at);
    if (surface) surface->scrollInspector(0);
    co_await run.wait(0.6);
    co_await run.shot("step-style");
    tab.show("Motion");
    co_await run.wait(0.5);
    w.hover.previewMotion(std::nullopt);
    m.transport().pause();
    m.transport().seek(at);
    if (surface) surface->scrollInspector(1);
    co_await run.wait(0.6);
    co_await run.shot("step-motion");
    w.exports.setBatchPresets({"youtube-4k", "web-1080", "reels"});
    const QString movies = QStandardPaths::writableLocation(QStandardPaths::MoviesLocation);
    if (!movies.isEmpty()) w.exports.setExportFolder(std::filesystem::path(movies.toStdString()));
    w.modes.switchMode(AppMode::share);
    m.transport().pause();
    m.transport().seek(at);
    co_await run.wait(0.8);
    co_await run.shot("step-share");
    tab.restore();
    if (surface) surface->ignoreMouse(false);
    run.end();
}

}  // namespace nimbalo::ShotScript
