#pragma once
// One window's model and features over the real preview on the engine, its
// recording a generated 64 x 128 movie at 10 frames a second, its clock
// virtual and its blocking work inline.
#include <memory>
#include <string>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/preview/ControllerPreview.h"
#include "OstrelKit/preview/SystemServices.h"
#include "support/GuiApp.h"
#include "support/MediaFixtures.h"
#include "support/PreviewFakes.h"
#include "support/VirtualScheduler.h"

namespace nimbalo::test {

struct EngineWindow {
    fixtures::MediaFolder folder;
    std::filesystem::path movie = folder / "take.mov";
    std::shared_ptr<fakes::VirtualScheduler> clock = std::make_shared<fakes::VirtualScheduler>(1000);
    std::shared_ptr<ostrel::PreviewController> controller;
    ostrel::InlineWorkers workers;
    std::unique_ptr<AppModel> model;
    std::unique_ptr<Features> features;
    std::string failure;  // empty once the window holds its recording

    explicit EngineWindow(int frames) : EngineWindow(framesOf(frames)) {}
    explicit EngineWindow(const fixtures::MovieSpec& spec) {
        ensureGuiApplication();
        failure = fixtures::writeMovie(movie, spec);
        if (!failure.empty()) return;
        auto services =
            std::make_shared<ostrel::SystemPreviewServices>([] { return std::make_unique<ostrel::NullAudioOutput>(); },
                                                            clock, std::make_shared<ostrel::InlineWorkers>());
        controller = std::make_shared<ostrel::PreviewController>(480, 270, services);
        if (!fakes::finishedNow(controller->load(movie))) {
            failure = controller->error().value_or("the recording did not load");
            return;
        }
        model = std::make_unique<AppModel>(AppModel::Services{std::make_unique<ControllerPreview>(controller),
                                                              clock.get(), nullptr, nullptr, nullptr, &workers});
        features = std::make_unique<Features>(*model);
        model->setFootage(ostrel::Footage::single(movie, spec.frames / 10.0));
    }
    static fixtures::MovieSpec framesOf(int frames) {
        fixtures::MovieSpec spec;
        spec.frames = frames;
        return spec;
    }
    // A few frames of the clock, so the preview takes in what the model pushed.
    void settle() {
        for (int i = 0; i < 3; ++i) {
            clock->advance(1.0 / 60);
            controller->playback().tick();
            controller->playback().framePresented();
        }
    }
};

}  // namespace nimbalo::test
