#pragma once
// A scheduler whose clock the test moves, a preview that records what the
// model pushes, and a model wired to both that runs its blocking work inline.
#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/model/AppModel.h"
#include "OstrelKit/media/MediaInput.h"
#include "support/FakePreview.h"
#include "support/VirtualScheduler.h"

namespace nimbalo::test {

// The tests' one stepped clock.
using VirtualScheduler = fakes::VirtualScheduler;

// Blocking work of the model runs at once, so a test reads its result
// without waiting.
inline ostrel::InlineWorkers& inlineWorkers() {
    static ostrel::InlineWorkers workers;
    return workers;
}

// A tap scan that finds the taps the test names (none unless it sets them).
class GivenTouches final : public TouchFinder {
public:
    ostrel::TouchSet set;
    ostrel::Result<ostrel::TouchSet, Failure> find(const ostrel::Footage&, const Progress&,
                                                   const std::atomic<bool>*) override {
        return set;
    }
};

// A screen-activity scan that finds the moments the test names.
class GivenActivities final : public ActivityFinder {
public:
    std::vector<ScreenActivity> found;
    ostrel::Result<std::vector<ScreenActivity>, Failure> find(const ostrel::Footage&,
                                                              const TouchFinder::Progress&) override {
        return found;
    }
};

class RecordingDocument final : public DocumentLink {
public:
    int changes = 0;
    int refreshes = 0;
    void updateChangeCount() override { ++changes; }
    void refreshWindow() override { ++refreshes; }
};

// A started model (its first history entry recorded) with footage, so that
// it can count as edited.
struct ModelRig {
    VirtualScheduler clock;
    fakes::FakePreview* preview = nullptr;
    std::unique_ptr<AppModel> model;
    // The window's features over the model, made with it.
    std::unique_ptr<Features> features;
    // The project fields written through their setters, in order.
    std::vector<ModelField> pushes;

    explicit ModelRig(bool withFootage = true, Defaults* defaults = nullptr) {
        auto p = std::make_unique<fakes::FakePreview>();
        preview = p.get();
        model = std::make_unique<AppModel>(
            AppModel::Services{std::move(p), &clock, defaults, nullptr, nullptr, &inlineWorkers()});
        features = std::make_unique<Features>(*model);
        model->onFieldWritten([this](ModelField field, const void*) { pushes.push_back(field); });
        // Look changes refresh the thumbnails: without an engine renderer
        // here, so model tests never render.
        features->pictures.ports.makeThumbnailRenderer = [](int w, int h) {
            return std::make_unique<ostrel::ThumbnailRenderer>(
                w, h, [](const ostrel::RenderSettings&) { return std::unique_ptr<ostrel::FrameRendererProtocol>(); });
        };
        if (withFootage) model->setFootage(ostrel::Footage::single("/clips/Take 3.mov", 10));
        clock.turn();
    }
    AppModel& m() { return *model; }
    Features& f() { return *features; }
    // Lets the debounce record whatever was changed.
    void settle() { clock.advance(1.0); }
};

}  // namespace nimbalo::test
