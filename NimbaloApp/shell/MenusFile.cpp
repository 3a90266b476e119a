// The File menu: new and open, the recent files, the recording item, the
// media the project takes in, the document commands and Export….
#include <algorithm>
#include <cctype>
#include <system_error>

#include "NimbaloApp/canvas/RecordingSourceItems.h"
#include "NimbaloApp/editing/commands/Commands.h"
#include "NimbaloApp/model/AppWide.h"
#include "NimbaloApp/model/Defaults.h"
#include "NimbaloApp/model/KeyMap.h"
#include "NimbaloApp/shell/MenuActions.h"

namespace nimbalo::Menus {

namespace {

bool recentExists(const MenuInputs& in, const std::filesystem::path& file) {
    if (in.fileExists) return in.fileExists(file);
    std::error_code ec;
    return std::filesystem::exists(file, ec);
}

MenuSpec openRecentMenu(const MenuInputs& in) {
    std::vector<MenuSpec> items;
    AppWide* wide = in.appWide;
    // Observed: the list changes the menu as it changes.
    const AppWide::Files files = wide ? wide->bindableRecentFiles().value() : AppWide::Files{};
    int n = 0;
    for (const auto& file : files) {
        if (!recentExists(in, file)) continue;
        auto open = in.app.openFile;
        items.push_back(MenuSpec::item("file.recent." + std::to_string(n++), file.filename().string(), "", true,
                                       [open, file] {
                                           if (open) open(file);
                                       }));
    }
    if (!items.empty()) items.push_back(MenuSpec::separator());
    items.push_back(MenuSpec::item("file.recent.clear", "Clear Menu", "", !files.empty(), [wide] {
        if (wide) wide->clearRecents();
    }));
    return MenuSpec::menu("file.recent", "Open Recent", std::move(items));
}

bool containsIPad(const std::string& name) {
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return lower.find("ipad") != std::string::npos;
}

// "Simulator", "iPad" or "iPhone" (by the device's name), or "Window".
std::string kindOf(const RecordingSource& source) {
    if (std::holds_alternative<SimulatorDevice>(source.value)) return "Simulator";
    if (const auto* d = std::get_if<IPhoneDevice>(&source.value)) return containsIPad(d->name) ? "iPad" : "iPhone";
    return "Window";
}

bool captureAllowed(const MenuInputs& in, Features& w) {
    if (in.screenCaptureAllowed) return in.screenCaptureAllowed(w);
    Recorders* recorders = w.recording.ports().recorders;
    return recorders && recorders->windowsAllowed();
}

// The record button's own list of sources.
std::vector<MenuSpec> sourceItems(const MenuInputs& in, const MenuState& s, const std::vector<RecordingSource>& sources,
                                  bool allowed, bool keyboardShortcuts) {
    std::weak_ptr<AppModel> model = s.model;
    RecordingSourceItems::Inputs items{sources, allowed, keyboardShortcuts, in.defaults,
                                       RecordingSourceItems::displayTrust([model]() -> Prompter* {
                                           const auto m = model.lock();
                                           return m ? m->prompter() : nullptr;
                                       }),
                                       [&in, &s](std::function<void(Features&)> op) { return onWindow(in, s, op); }};
    return RecordingSourceItems::items(items);
}

bool settingOn(const MenuInputs& in, const char* key) {
    if (!in.defaults) return false;
    const auto v = in.defaults->object(key);
    return v && v->typeId() == QMetaType::Bool && v->toBool();
}

// A document row's item: it acts on the project active when chosen, which
// need not be the one the menu was built for.
MenuSpec documentItem(const MenuInputs& in, const MenuState& s, CommandId id, std::string menuId) {
    MenuSpec item = commandItem(in, s, id, std::move(menuId));
    const MenuInputs* inputs = &in;
    item.action = [inputs, id] {
        const std::shared_ptr<AppModel> m = inputs->activeProject().model();
        if (!m) return;
        if (Features* w = inputs->features(*m)) Commands::runIfAllowed(*w, id);
    };
    return item;
}

}  // namespace

std::optional<MenuSpec> recordingItem(const MenuInputs& in, const MenuState& s) {
    if (in.sandboxed || !s.model || !s.window) return std::nullopt;
    Recording& rec = s.window->recording;
    // Observed: the start time is set exactly while a take runs.
    const bool running = rec.bindableRecordingStarted().value().has_value() || rec.screenRecording();
    if (running)
        return MenuSpec::item("file.record", "Stop Recording and Open", "\u21E7\u2318R", true,
                              onWindow(in, s, [](Features& w) { w.recording.stopRecording(); }));
    const std::vector<RecordingSource> sources = rec.recordingSources();
    const bool allowed = captureAllowed(in, *s.window);
    if (sources.size() <= 1 && allowed) {
        const std::string title = sources.empty() ? "Record" : "Record " + kindOf(sources.front());
        const bool enabled = !sources.empty() && !rec.startingRecording();
        return MenuSpec::item("file.record", title, "\u21E7\u2318R", enabled, onWindow(in, s, [](Features& w) {
                                  // The list may have changed since the menu was built.
                                  const auto now = w.recording.recordingSources();
                                  if (!now.empty()) w.recording.record(now.front());
                              }));
    }
    const bool keys = settingOn(in, "recordKeyboardShortcuts");
    std::vector<MenuSpec> items = in.later.recordingSourceItems
                                      ? in.later.recordingSourceItems(*s.window, sources, keys)
                                      : sourceItems(in, s, sources, allowed, keys);
    return MenuSpec::menu("file.record", "Record", std::move(items));
}

MenuSpec fileMenu(const MenuInputs& in, const MenuState& s) {
    const AppCommands& app = in.app;
    const bool video = s.videoLoaded;
    std::vector<MenuSpec> items;

    // ---- new and open
    items.push_back(MenuSpec::item("file.new", "New", "\u2318N", true, app.newDocument));
    items.push_back(MenuSpec::item("file.open", "Open\u2026", std::string(KeyMap::kOpen), true, [choose = app.chooseFile, open = app.openFile] {
        if (choose && open) choose([open](const std::filesystem::path& file) { open(file); });
    }));
    items.push_back(openRecentMenu(in));
    items.push_back(MenuSpec::separator());

    // ---- recording and media
    if (auto record = recordingItem(in, s)) {
        items.push_back(std::move(*record));
        items.push_back(MenuSpec::separator());
    }
    items.push_back(commandItem(in, s, CommandId::importMedia, "file.import"));
    items.push_back(commandItem(in, s, CommandId::addDeviceTrack, "file.deviceTrack"));
    items.push_back(commandItem(in, s, CommandId::addClip, "file.addClip"));
    items.push_back(commandItem(in, s, CommandId::insertClip, "file.insertClip"));
    std::vector<MenuSpec> audio;
    const std::pair<CommandId, ostrel::AudioLane> lanes[] = {{CommandId::addMusic, ostrel::AudioLane::music},
                                                             {CommandId::addVoiceOver, ostrel::AudioLane::voice},
                                                             {CommandId::addSound, ostrel::AudioLane::effects}};
    for (const auto& [command, lane] : lanes)
        audio.push_back(commandItem(in, s, command, "file.audio." + std::to_string(int(lane))));
    items.push_back(MenuSpec::menu("file.audio", "Add Audio", std::move(audio), video));
    items.push_back(MenuSpec::separator());

    // ---- the document
    items.push_back(MenuSpec::item("file.close", "Close", "\u2318W", true, app.closeFrontWindow));
    items.push_back(documentItem(in, s, CommandId::saveDocument, "file.save"));
    items.push_back(documentItem(in, s, CommandId::duplicateDocument, "file.duplicate"));
    items.push_back(documentItem(in, s, CommandId::saveDocumentAs, "file.saveAs"));
    items.push_back(documentItem(in, s, CommandId::renameDocument, "file.rename"));
    items.push_back(documentItem(in, s, CommandId::moveDocument, "file.move"));
    items.push_back(MenuSpec::menu("file.revert", "Revert To",
                                   {documentItem(in, s, CommandId::revertToSaved, "file.revert.saved"),
                                    documentItem(in, s, CommandId::browseVersions, "file.revert.versions")},
                                   s.hasFile));

    // ---- export
    items.push_back(MenuSpec::separator());
    items.push_back(commandItem(in, s, CommandId::exportVideo, "file.export"));
    return MenuSpec::menu("file", "File", std::move(items));
}

}  // namespace nimbalo::Menus
