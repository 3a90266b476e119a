#pragma once
// A project window made as the editor makes it: the documents' composition
// root with its makers, over a live preview controller whose players and
// renderer are the preview fakes, on one stepped clock and inline workers.
// Its recording is a small movie made here, opened as the File menu opens
// one; the look pictures render through `pictures` (none: never).
#include <QApplication>

#include <filesystem>
#include <memory>
#include <string>

#include "../WidgetApp.h"
#include "NimbaloApp/documents/DesktopRoot.h"
#include "NimbaloApp/documents/ProjectWindowController.h"
#include "NimbaloApp/shell/ToolbarItems.h"
#include "NimbaloApp/shell/widgets/ProjectContent.h"
#include "NimbaloApp/shell/widgets/ProjectToolbar.h"
#include "support/FakePrompter.h"
#include "support/FakeReduceMotion.h"
#include "support/MediaFixtures.h"
#include "support/PreviewFakes.h"

namespace nimbalo::test {

struct EditorWindowRig {
    using RendererMaker = std::function<std::unique_ptr<ostrel::ThumbnailRenderer>(int, int)>;

    // Pictures that never render: a renderer whose engine never starts.
    static RendererMaker noPictures() {
        return [](int w, int h) {
            return std::make_unique<ostrel::ThumbnailRenderer>(
                w, h, [](const ostrel::RenderSettings&) { return std::unique_ptr<ostrel::FrameRendererProtocol>(); });
        };
    }

    fixtures::MediaFolder folder;
    std::shared_ptr<fakes::FakeServices> services = std::make_shared<fakes::FakeServices>();
    FakePrompter prompts;
    fakes::FakeReduceMotion motion{true};
    std::unique_ptr<ProjectDocumentController> documents;
    ProjectDocument* document = nullptr;
    ProjectWindowController* window = nullptr;

    explicit EditorWindowRig(bool recording = true, RendererMaker pictures = noPictures()) {
        ensureWidgetApplication();
        static ostrel::InlineWorkers workers;
        WindowParts parts;
        parts.ui.prompter = &prompts;
        parts.ui.reduceMotion = &motion;
        parts.scheduler = &clock();
        parts.workers = &workers;
        parts.makeThumbnailRenderer = std::move(pictures);
        ShellPorts shell;
        shell.reduceMotion = &motion;
        documents = makeDesktopDocuments(desktopWindowParts(std::move(parts), services), std::move(shell));
        if (recording) {
            fixtures::MovieSpec spec;  // 64 x 128, two seconds
            EXPECT_EQ(fixtures::writeMovie(folder / "Take 3.mov", spec), "");
            documents->openFile(folder / "Take 3.mov");
        } else {
            documents->ensureWindow();
        }
        document = documents->projects().at(0);
        window = dynamic_cast<ProjectWindowController*>(document->window());
        settle();
    }
    ~EditorWindowRig() {
        documents.reset();
        clock().advance(1);
    }

    fakes::VirtualScheduler& clock() const { return services->clock_; }
    // Lets the opening, the pushes and the layouts run.
    void settle() const {
        for (int i = 0; i < 4; ++i) {
            clock().advance(0.25);
            QApplication::processEvents();
        }
    }
    Features& f() const { return document->features(); }
    AppModel& m() const { return document->model(); }
    WindowState& w() const { return m().window(); }
    ProjectContent& content() const { return *window->content(); }
    ProjectToolbar& toolbar() const { return *window->toolbar(); }
    // Whether a toolbar item is on screen (its widget shown in the shown toolbar).
    bool shows(ToolbarItemId id) const {
        QWidget* item = toolbar().widget(id);
        return item && item->isVisibleTo(window);
    }
};

}  // namespace nimbalo::test
