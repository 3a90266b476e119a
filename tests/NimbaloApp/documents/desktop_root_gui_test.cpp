// The application's documents end to end over a live preview controller: a
// recording opened as the command line opens one shows in a project window
// whose canvas slot plays it.
#include <gtest/gtest.h>

#include "../WidgetApp.h"

#include "NimbaloApp/documents/DesktopRoot.h"
#include "NimbaloApp/documents/ProjectWindowController.h"
#include "NimbaloApp/preview/PreviewWidget.h"
#include "NimbaloApp/shell/ControllerPreview.h"
#include "NimbaloApp/shell/widgets/CanvasSlot.h"
#include "NimbaloApp/shell/widgets/ModePages.h"
#include "NimbaloApp/shell/widgets/ProjectContent.h"
#include "support/EventPump.h"
#include "support/MediaFixtures.h"
#include "support/PreviewFakes.h"

namespace nimbalo {
namespace {

TEST(DesktopRoot, AnOpenedRecordingPlaysInTheProjectWindowsCanvas) {
    ensureWidgetApplication();
    fixtures::MediaFolder folder;
    fixtures::MovieSpec spec;
    spec.frames = 30;
    ASSERT_EQ(fixtures::writeMovie(folder / "Demo take.mov", spec), "");

    static ostrel::InlineWorkers workers;
    WindowParts parts;
    parts.workers = &workers;
    auto services = std::make_shared<fakes::FakeServices>();
    auto documents = makeDesktopDocuments(desktopWindowParts(std::move(parts), services), ShellPorts{});
    documents->openFile(folder / "Demo take.mov");
    ASSERT_EQ(documents->projects().size(), 1u);
    ProjectDocument* document = documents->projects()[0];
    AppModel& model = document->model();
    const auto controller = ControllerPreview::controllerOf(model.preview());
    ASSERT_NE(controller, nullptr);
    ASSERT_TRUE(fakes::pumpUntil([&] { return model.sourceDuration() > 0 && controller->isPlaying(); }))
        << controller->error().value_or("");
    EXPECT_NEAR(model.sourceDuration(), 3.0, 0.05);

    auto* window = dynamic_cast<ProjectWindowController*>(document->window());
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->windowTitle().startsWith("Demo take[*]"));
    ProjectContent& content = *window->content();
    EXPECT_EQ(content.page(), content.stylePage());  // a new recording starts in the style mode
    // Each mode's canvas stands over a live preview of its own.
    ASSERT_NE(content.stylePage()->canvas()->canvas(), nullptr);
    auto* stage = content.stylePage()->canvas()->stage()->findChild<PreviewWidget*>();
    ASSERT_NE(stage, nullptr);
    EXPECT_NE(content.editPage()->canvas()->stage()->findChild<PreviewWidget*>(), nullptr);

    // The canvas ticks the preview: frames are rendered and the playhead runs.
    for (int i = 0; i < 6; ++i) {
        services->clock_.advance(1.0 / 30);
        stage->step();
        (void)stage->grab();
    }
    EXPECT_TRUE(stage->hostsPreview());
    EXPECT_GT(stage->ticks(), 0);
    EXPECT_NE(controller->lastOutput(), nullptr);
    EXPECT_GT(controller->time(), 0.0);
    documents.reset();
}

}  // namespace
}  // namespace nimbalo
