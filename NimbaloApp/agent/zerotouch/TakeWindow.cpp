#include "NimbaloApp/agent/zerotouch/TakeWindow.h"

#include <functional>
#include <memory>
#include <utility>

#include "NimbaloApp/agent/AgentDescribe.h"
#include "NimbaloApp/direction/MakeVideo.h"
#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/editing/agent/OpSteps.h"
#include "NimbaloApp/editing/agent/Refusal.h"
#include "NimbaloApp/model/AppModel.h"

namespace nimbalo {

namespace {

ostrel::Task<> takeWindowMake(Features* window, MakeVideoRequest request, std::shared_ptr<MadeVideo> made) {
    MakeVideoResult result = co_await nimbalo::makeVideo(*window, std::move(request));
    // Thrown inside the step, so whatever the run changed is taken back.
    if (!result.ok()) throw Refusal(result.error().code, result.error().message);
    *made = std::move(result.value());
}

class FeaturesTakeWindow final : public TakeWindow {
public:
    FeaturesTakeWindow(AgentWindow window, std::function<const AppModel*()> front)
        : window_(std::move(window)), front_(std::move(front)) {}

    std::optional<std::filesystem::path> firstClip() const override { return model().input(); }
    bool detectingTaps() const override { return f().scans.detectingTaps(); }
    bool restoring() const override { return model().restoring(); }
    bool directed() const override { return f().scans.directedSummary().has_value(); }
    std::string recordingStatus() const override { return f().recording.recordingStatus(); }
    void setKnownControls(std::vector<ostrel::KnownControl> controls) override {
        f().director.knownControls = std::move(controls);
    }
    ostrel::Task<> findTapTargets() override { co_await f().director.findTapTargets(model().tasks().token()); }
    void undoFirstPass() override { f().scans.undoFirstPass(); }
    Snapshot snapshot() const override { return model().snapshot(); }
    void restore(const Snapshot& base) override { model().restore(base); }
    ostrel::Task<MadeVideo> makeVideo(std::string step, std::string agent, MakeVideoRequest request) override {
        auto made = std::make_shared<MadeVideo>();
        Features* window = window_.features;
        OpSteps::Body body = [window, request, made] { return takeWindowMake(window, request, made); };
        co_await OpSteps::awaitStep(model(), std::move(step), std::move(agent), std::nullopt, body);
        co_return MadeVideo(*made);
    }
    ostrel::json::Value describe() const override {
        return AgentDescribe::describe(window_, front_ ? front_() : nullptr);
    }

private:
    AgentWindow window_;
    std::function<const AppModel*()> front_;
    Features& f() const { return *window_.features; }
    AppModel& model() const { return *window_.model; }
};

}  // namespace

std::shared_ptr<TakeWindow> takeWindowOf(AgentWindow window, std::function<const AppModel*()> front) {
    return std::make_shared<FeaturesTakeWindow>(std::move(window), std::move(front));
}

}  // namespace nimbalo
