#pragma once
// A project window with the editor's content over a model whose preview is
// the shared fake: documents on a stepped clock, the desktop's reduce-motion
// wish under the test's hand, and helpers to give the window a recording.
#include <QApplication>

#include <memory>

#include "../WidgetApp.h"
#include "../documents/DocumentTestKit.h"
#include "NimbaloApp/documents/ProjectWindowController.h"
#include "NimbaloApp/shell/ToolbarItems.h"
#include "NimbaloApp/shell/widgets/ProjectContent.h"
#include "NimbaloApp/shell/widgets/ProjectToolbar.h"
#include "support/FakeReduceMotion.h"

namespace nimbalo::test {

struct ShellRig {
    DocumentRig docs;
    fakes::FakeReduceMotion motion{true};
    ShellPorts ports;
    ProjectDocument* document = nullptr;
    ProjectWindowController* window = nullptr;

    explicit ShellRig(bool recording = true, bool sandboxed = false) {
        ensureWidgetApplication();
        ports.reduceMotion = &motion;
        ports.sandboxed = sandboxed;
        docs.controller->services().makeWindow = [this](ProjectDocument& d) {
            return std::make_unique<ProjectWindowController>(d, docs.controller.get(), nullptr, &docs.prompts,
                                                             nullptr, ports);
        };
        docs.controller->ensureWindow();
        document = docs.controller->projects().at(0);
        window = dynamic_cast<ProjectWindowController*>(document->window());
        // Look pictures never render here.
        f().pictures.ports.makeThumbnailRenderer = [](int w, int h) {
            return std::make_unique<ostrel::ThumbnailRenderer>(
                w, h, [](const ostrel::RenderSettings&) { return std::unique_ptr<ostrel::FrameRendererProtocol>(); });
        };
        if (recording) record();
        QApplication::processEvents();
    }

    Features& f() const { return document->features(); }
    AppModel& m() const { return document->model(); }
    WindowState& w() const { return m().window(); }
    fakes::FakePreview& preview() const { return static_cast<fakes::FakePreview&>(m().query()); }
    ProjectContent& content() const { return *window->content(); }
    ProjectToolbar& toolbar() const { return *window->toolbar(); }
    void record() const { m().setFootage(ostrel::Footage::single("/clips/Take 3.mov", 10)); }
    // Whether a toolbar item is on screen (its widget shown in the shown toolbar).
    bool shows(ToolbarItemId id) const {
        QWidget* item = toolbar().widget(id);
        return item && item->isVisibleTo(window);
    }
};

}  // namespace nimbalo::test
