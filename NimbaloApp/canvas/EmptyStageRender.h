#pragma once
// The picture behind the start screen: the window's device in its current
// look, background colours and output shape, rendered off the interface
// thread once those stayed unchanged for 0.12 s. Only the newest request's
// picture lands; going away or stopping renders nothing more.
#include <QImage>
#include <QSize>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "NimbaloApp/model/Scheduler.h"
#include "OstrelBindings/Rgb.h"
#include "OstrelBindings/Style.h"
#include "OstrelKit/export/ThumbnailRenderer.h"
#include "OstrelKit/platform/Tasks.h"
#include "OstrelKit/project/BackgroundChoice.h"
#include "OstrelKit/records/OutputChoices.h"

namespace nimbalo {

class AppModel;

namespace EmptyStageLook {

// The background's colours: a gradient's top and bottom, a solid colour
// twice, nothing for any other background.
std::vector<ostrel::Rgb> palette(const ostrel::BackgroundChoice& background);
// The output's 1080p size scaled so its longer side is 900, cut toward zero.
QSize pictureSize(ostrel::OutputAspect aspect);
// The window's look as the stage shows it: no shadow, no reflection, the
// device at rest in the middle. (Moved 40 across, the clamp to one frame's
// width would push the device out of the picture.)
ostrel::Style stageStyle(ostrel::Style style);

inline constexpr float kDeviceX = 0;
inline constexpr double kWait = 0.12;
inline constexpr double kSeconds = 2.0;

}  // namespace EmptyStageLook

class EmptyStageRender {
public:
    // What a render depends on, read from the model.
    struct Key {
        ostrel::Style style;
        ostrel::OutputAspect aspect = ostrel::OutputAspect::landscape;
        std::vector<ostrel::Rgb> palette;
        bool operator==(const Key&) const = default;
        static Key of(const AppModel& model);
    };
    using RendererMaker = std::function<std::unique_ptr<ostrel::ThumbnailRenderer>(int width, int height)>;
    // Runs on the interface thread with each new picture (none: it failed).
    using Landed = std::function<void(std::optional<QImage>)>;

    // `read` gives the key now; `make` (called on a worker) the renderer,
    // none: the engine's.
    EmptyStageRender(Scheduler& scheduler, ostrel::Workers& workers, std::function<Key()> read, RendererMaker make,
                     Landed landed);
    ~EmptyStageRender();
    EmptyStageRender(const EmptyStageRender&) = delete;
    EmptyStageRender& operator=(const EmptyStageRender&) = delete;

    // Starts a render after the wait (coming into view).
    void start();
    // The model changed: starts again when the key did, else nothing.
    void changed();
    // Leaving the screen: cancels what is waiting or rendering.
    void stop();

    // Renders begun on a worker so far.
    int renders() const { return renders_->load(); }
    bool pending() const { return scope_ && scope_->running() > 0; }

    // One render of `key` with a renderer from `make` (blocking; any thread).
    static std::optional<QImage> render(const Key& key, const RendererMaker& make);

private:
    Scheduler& scheduler_;
    ostrel::Workers& workers_;
    std::function<Key()> read_;
    RendererMaker make_;
    Landed landed_;
    std::optional<Key> started_;
    std::shared_ptr<std::atomic<int>> renders_ = std::make_shared<std::atomic<int>>(0);
    std::unique_ptr<ostrel::TaskScope> scope_;
    std::unique_ptr<ostrel::LatestWork> latest_;

    ostrel::Task<> run(ostrel::LatestWork::Ticket ticket);
};

}  // namespace nimbalo
