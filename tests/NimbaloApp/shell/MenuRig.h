#pragma once
// The menu bar over real project documents (with a scripted prompter and a
// stepped clock), an active project of its own, a focused text field the
// test sets, the desktop and settings in a folder of the test's own.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../documents/DocumentTestKit.h"
#include "NimbaloApp/documents/ActiveProject.h"
#include "NimbaloApp/model/AppWide.h"
#include "NimbaloApp/model/Defaults.h"
#include "NimbaloApp/shell/FieldUndo.h"
#include "NimbaloApp/shell/MenuTracker.h"
#include "NimbaloApp/shell/Menus.h"
#include "NimbaloApp/shell/TextFocus.h"
#include "support/FakeDesktop.h"
#include "support/HeldAnswers.h"

namespace nimbalo::test {

// A text field the test puts the focus in, with its own undo.
class FakeTextFocus final : public TextFocus {
public:
    bool focused = false;
    bool undoable = false;
    bool redoable = false;
    std::vector<TextCommand> performed;
    bool isText() const override { return focused; }
    bool canUndo() const override { return focused && undoable; }
    bool canRedo() const override { return focused && redoable; }
    void perform(TextCommand command) override {
        if (focused) performed.push_back(command);
    }
};

// Lists booted simulators, connected devices and windows the test sets, and
// starts takes that run until stopped.
class ListedRecorders final : public Recorders {
public:
    std::vector<SimulatorDevice> sims;
    std::vector<IPhoneDevice> devices;
    std::vector<MacWindow> shown;
    bool allowed = true;
    std::vector<std::string> started;  // the names of the recorded sources

    struct Take final : ScreenRecording {
        // Never finishes: the test only stops it.
        ostrel::Task<Stopped> stop(ostrel::CancelToken token) override { return fakes::answerNever<Stopped>(token); }
    };

    ostrel::Task<std::vector<SimulatorDevice>> bootedSimulators(ostrel::CancelToken) override {
        return fakes::answerNow(sims);
    }
    std::vector<IPhoneDevice> connectedDevices() override { return devices; }
    bool windowsAllowed() override { return allowed; }
    ostrel::Task<std::vector<MacWindow>> windows(ostrel::CancelToken) override { return fakes::answerNow(shown); }
    bool requestWindowAccess() override { return false; }
    void observeDevices(std::function<void()>) override {}
    RecorderFactory simulator(const SimulatorDevice& d) override { return take(d.name); }
    RecorderFactory device(const IPhoneDevice& d) override { return take(d.name); }
    RecorderFactory window(const MacWindow& w) override { return take(w.appName); }

private:
    RecorderFactory take(std::string name) {
        return [this, name](std::filesystem::path, ostrel::CancelToken) {
            started.push_back(name);
            return fakes::answerNow<StartedTake>(std::shared_ptr<ScreenRecording>(std::make_shared<Take>()));
        };
    }
};

struct MenuRig {
    TempFolder folder;
    DocumentRig docs;
    Defaults settings{folder / "settings.json"};
    AppWide wide{settings, PresetLibrary{}};
    ActiveProject active;
    FieldUndo fieldUndo;
    FakeTextFocus text;
    FakeDesktop desktop;
    ListedRecorders recorders;
    MenuInputs in;
    std::vector<std::string> appCalls;
    std::optional<std::filesystem::path> chosenFile;

    MenuRig() {
        in.active = &active;
        in.appWide = &wide;
        in.defaults = &settings;
        in.fieldUndo = &fieldUndo;
        in.text = &text;
        in.desktop = &desktop;
        in.siteAddress = "https://example.test/";
        in.app.newDocument = [this] { appCalls.push_back("new"); };
        in.app.chooseFile = [this](std::function<void(const std::filesystem::path&)> chosen) {
            appCalls.push_back("choose");
            if (chosenFile) chosen(*chosenFile);
        };
        in.app.openFile = [this](const std::filesystem::path& f) { appCalls.push_back("open " + f.filename().string()); };
        in.app.showWelcome = [this] { appCalls.push_back("welcome"); };
        in.app.showSettings = [this] { appCalls.push_back("settings"); };
        in.app.showAbout = [this] { appCalls.push_back("about"); };
        in.app.quit = [this] { appCalls.push_back("quit"); };
        in.app.closeFrontWindow = [this] { appCalls.push_back("close"); };
    }
    ~MenuRig() {
        for (auto* d : docs.controller->projects()) d->close();
        docs.turn();
    }

    // A project window, made main: empty, or holding `media` (a file of the test's folder).
    ProjectDocument* window(const std::optional<std::string>& media = std::nullopt, double seconds = 10) {
        if (media) {
            docs.controller->openFile(folder.file(*media));
        } else {
            auto d = docs.controller->makeUntitledDocument();
            docs.controller->addDocument(d);
            d->makeWindowControllers();
        }
        docs.turn();
        ProjectDocument* d = docs.controller->projects().back();
        AppModel& m = d->model();
        m.setPrompter(&docs.prompts);
        if (media) {
            // As a load would have it: the recording's length is where the history starts.
            m.setSourceDuration(seconds);
            m.resetHistory();
        }
        d->features().recording.ports().recorders = &recorders;
        active.becameMain(d->sharedModel());
        return d;
    }

    MenuSpec bar() const { return Menus::menuBar(in); }
    // One menu of the bar, as text.
    std::string dump(const std::string& menu) const {
        const MenuSpec b = bar();
        const MenuSpec* m = b.find(menu);
        return m ? Menus::dump(*m) : "(no " + menu + ")";
    }
    // Chooses the item `id` of the bar as built now; false when it could not run.
    bool choose(const std::string& id) const {
        const MenuSpec b = bar();
        const MenuSpec* item = b.find(id);
        return item && item->trigger();
    }
    const MenuSpec& item(const MenuSpec& b, const std::string& id) const {
        static const MenuSpec none = MenuSpec::item("absent", "(absent)", "", false, {});
        const MenuSpec* found = b.find(id);
        return found ? *found : none;
    }
};

}  // namespace nimbalo::test
