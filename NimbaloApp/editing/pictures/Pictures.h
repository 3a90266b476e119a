#pragma once
// The look, template, studio and stage pictures and the motion-tile thumbnails, rendered from the preview's poster on workers.
#include <QImage>
#include <QProperty>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "NimbaloApp/model/LookPictures.h"
#include "NimbaloApp/model/ModelTypes.h"
#include "NimbaloApp/model/Observed.h"
#include "NimbaloApp/model/Scheduler.h"
#include "OstrelBindings/StyleEnums.h"
#include "OstrelKit/export/ThumbnailRenderer.h"
#include "OstrelKit/platform/Tasks.h"

namespace nimbalo {

class AppModel;

class Pictures {
public:
    using ImagesByName = std::map<std::string, QImage>;
    using StudioPictures = std::map<ostrel::Studio, QImage>;
    using StagePictures = std::map<ostrel::Stage, QImage>;
    using RendererMaker = std::function<std::unique_ptr<ostrel::ThumbnailRenderer>(int width, int height)>;

    // What the editor wires (documents/WindowParts).
    struct Ports {
        // Makes the short-lived renderers of the pictures; none: the engine's. Tests put doubles in.
        RendererMaker makeThumbnailRenderer;
        // The looks (saved ones first) and templates the pictures are made of;
        // the editor fills these from the presets library and its own tables.
        std::function<std::vector<LookPicture>()> pictureLooks;
        std::function<std::vector<TemplatePicture>()> pictureTemplates;
        std::function<bool()> pictureWideDevice;  // a computer screen is recorded; none: false
        // The pictures render on threads of the window's own, joined when it
        // goes (the editor's windows); else on the model's workers (tests).
        bool ownThreads = false;
    };

    explicit Pictures(AppModel& model);
    // Waits for the picture being rendered, if any: the window's tasks were
    // cancelled first, so its batch stops there.
    ~Pictures();
    Pictures(const Pictures&) = delete;
    Pictures& operator=(const Pictures&) = delete;

    Ports ports;
    void missingPorts(std::vector<std::string>& out) const;

    // Where the window's rendered pictures are made (these and the start
    // screen's stage), as `ports.ownThreads` says.
    ostrel::Workers& workers();

    // One refresh of the thumbnails 0.15 s after the last call (once the
    // window stands still, if it plays reduced then).
    void refreshThumbnails();
    // The motion-tile renderer, 320 x 240, made on the first refresh.
    const ostrel::ThumbnailRenderer* thumbnails() const { return thumbnails_.get(); }
    // The poster the look pictures were last made from (none before).
    const std::optional<QImage>& lookPoster() const { return lookPoster_; }
    // Takes the preview's poster as `lookPoster` and renders the look and
    // template pictures from it again; while the window plays lighter frames
    // than its still ones, once it stands still.
    void renderLooks();
    // What the look and template pictures are drawn from: the poster, its
    // palette, the device and the lists of looks and templates.
    std::string lookPicturesKey() const;
    // The window's exports, which the look pictures wait for: an export's
    // renderer and encoder start beside whatever a batch holds (its
    // renderers and the pipelines each look compiles), on the same cores.
    // A batch drawing as one begins stops at its next picture; the looks are
    // drawn once the export ends.
    void followExports(QBindable<ExportState> state);

    const std::optional<std::string>& studioImagesKey() const { return studioImagesKey_; }
    std::string studioImageKey() const;
    void refreshStudioImages();
    void refreshStageImages();
    void usePaletteAsGradient();

    NIMBALO_OBSERVED(ImagesByName, lookImages, LookImages)
    NIMBALO_OBSERVED(ImagesByName, templateImages, TemplateImages)
    NIMBALO_OBSERVED(StudioPictures, studioImages, StudioImages)
    NIMBALO_OBSERVED(StagePictures, stageImages, StageImages)

private:
    // One batch of pictures, rendered on a worker.
    struct Batch {
        ImagesByName looks;
        ImagesByName templates;
        StudioPictures studios;
        StagePictures stages;
        bool gaveWay = false;  // stopped for a window that plays reduced
    };
    // Stops between pictures once the token is cancelled.
    using PictureJob = std::function<Batch(const ostrel::CancelToken&)>;

    // Seconds from the window's stop to the pictures it held back: its exact
    // picture, drawn as it stops, comes first.
    static constexpr double kAfterStop = 1.0;

    AppModel& model_;
    std::optional<TaskHandle> thumbnailTask_;
    std::unique_ptr<ostrel::ThumbnailRenderer> thumbnails_;
    std::optional<QImage> lookPoster_;
    // Look pictures asked for while the window played reduced or exported,
    // drawn once it stops.
    bool looksWaitForStill_ = false;
    // The tiles' renderer asked for while the window played reduced, made once it stops.
    bool thumbnailsWaitForStill_ = false;
    std::optional<QPropertyNotifier> stillWatch_;
    bool exporting_ = false;
    std::optional<QPropertyNotifier> exportWatch_;
    // Set to stop the batch drawing now at its next picture.
    std::shared_ptr<std::atomic<bool>> giveWay_;
    std::optional<TaskHandle> looksAfterPlaying_;
    std::optional<TaskHandle> looksPoll_;  // asks, while a batch draws, whether the window plays reduced
    // The key of the look pictures being drawn, until they land: a refresh
    // meanwhile that would draw the same leaves them drawing.
    std::optional<std::string> looksDrawing_;
    std::optional<std::string> studioImagesKey_;
    std::optional<std::string> stageImagesKey_;
    // Only the newest request of each kind lands.
    ostrel::LatestWork lookWork_;
    ostrel::LatestWork studioWork_;
    ostrel::LatestWork stageWork_;
    ostrel::LatestWork thumbnailWork_;
    // Last: joined first, before what the tasks above refer to goes.
    std::unique_ptr<ostrel::WorkerPool> ownWorkers_;

    RendererMaker pictureRenderers() const;
    // Whether the pictures go through this build's kept ones (the engine's
    // own renderers draw them, not a test's).
    bool keepsPictures() const;
    ostrel::Task<> picturesTask(ostrel::LatestWork& kind, std::function<void(Batch)> land, PictureJob job);
    ostrel::Task<> lookPicturesTask(std::string key, PictureJob job);
    // Draws the look pictures again once the window stands still and no export runs.
    void looksAfterStill();
    void exportRuns(bool running);
    // Tells the batch drawing to stop once the window plays reduced.
    void giveWayWhenPlayingReduced(std::shared_ptr<std::atomic<bool>> giveWay);
    ostrel::Task<> thumbnailsTask();
    // The tiles' renderer now, or once the window stops if it plays reduced.
    void thumbnailsWhenStill();
    // Draws what waits for the window to stand still once it does.
    void watchForStill();
};

}  // namespace nimbalo
