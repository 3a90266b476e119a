#include "NimbaloApp/canvas/RecordingSourceItems.h"

#include "NimbaloApp/canvas/RecordFace.h"
#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/model/Defaults.h"
#include "NimbaloApp/model/KeyMap.h"
#include "NimbaloApp/model/Prompter.h"

#include <cstdlib>

namespace nimbalo::RecordingSourceItems {

namespace {

std::string sourceShortcutsHelp() {
    return "Shows the shortcuts pressed in a recorded Mac window (" + KeyMap::text("\u2318K") + ", " +
           KeyMap::text("\u21A9") + ") as keycaps. Never what's typed.";
}

std::function<void()> sourceItemAction(const Inputs& in, std::function<void(Features&)> op) {
    return in.onWindow ? in.onWindow(std::move(op)) : std::function<void()>{};
}

MenuSpec sourceItemButton(const Inputs& in, const RecordingSource& source) {
    return MenuSpec::item("file.record." + source.id(), RecordFace::displayName(source), "", true,
                          sourceItemAction(in, [source](Features& w) { w.recording.record(source); }));
}

}  // namespace

bool shortcutsOn(const Defaults* defaults) {
    if (!defaults) return false;
    const auto v = defaults->object(kShortcutsKey);
    return v && v->typeId() == QMetaType::Bool && v->toBool();
}

Trust displayTrust(std::function<Prompter*()> prompter) {
    Trust t;
    t.trusted = [] {
        const char* display = std::getenv("DISPLAY");
        return display && *display;
    };
    t.request = [prompter = std::move(prompter)] {
        if (Prompter* p = prompter ? prompter() : nullptr)
            p->tell("Keyboard shortcuts can't be recorded here",
                    "Trevanta records the shortcuts pressed in a window through the X display, and this session "
                    "has none. The window is still recorded, without keycaps.");
    };
    return t;
}

void setShortcuts(Defaults* defaults, bool on, const Trust& trust) {
    if (defaults) defaults->set(kShortcutsKey, on);
    if (!on) return;
    if (trust.trusted && !trust.trusted() && trust.request) trust.request();
}

std::vector<MenuSpec> items(const Inputs& in) {
    std::vector<MenuSpec> out;
    auto section = [&](const std::string& title) {
        if (!out.empty()) out.push_back(MenuSpec::separator());
        out.push_back(MenuSpec::item("", title, "", false, {}));
    };
    auto addSources = [&](auto isKind, const std::string& heading) {
        bool first = true;
        for (const auto& source : in.sources) {
            if (!std::holds_alternative<decltype(isKind)>(source.value)) continue;
            if (first) section(heading);
            first = false;
            out.push_back(sourceItemButton(in, source));
        }
    };
    addSources(SimulatorDevice{}, "Simulators");
    addSources(IPhoneDevice{}, "Connected by Cable");
    section("This Mac");
    if (!in.windowsAllowed) {
        out.push_back(MenuSpec::item("file.record.ask", "Mac Window\u2026", "", true,
                                     sourceItemAction(in, [](Features& w) { w.recording.askToRecordWindows(); })));
        return out;
    }
    std::vector<MenuSpec> windows;
    for (const auto& source : in.sources)
        if (std::holds_alternative<MacWindow>(source.value)) windows.push_back(sourceItemButton(in, source));
    if (windows.empty())
        out.push_back(MenuSpec::item("file.record.none", "No Windows Open", "", false, {}));
    else
        out.push_back(MenuSpec::menu("file.record.windows", "Mac Window", std::move(windows)));
    out.push_back(MenuSpec::item("file.record.keys", "Show Keyboard Shortcuts", "", true,
                                 [defaults = in.defaults, on = !in.shortcuts, trust = in.trust] {
                                     setShortcuts(defaults, on, trust);
                                 })
                      .withCheck(in.shortcuts)
                      .withHelp(sourceShortcutsHelp()));
    return out;
}

}  // namespace nimbalo::RecordingSourceItems
