#pragma once
// What the project's fields send to the preview's renderer: each setter
// keeps its value and pushes it (or the whole list it is part of) to the
// renderer there is, and a new renderer gets every one of them. The
// background, the environment picture and the scene pack open on the
// workers; a later choice outdates one still opening. Caption pictures are
// drawn there too, and a frame waits for those it shows.
#include <QProperty>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "OstrelBindings/FrameRenderer.h"
#include "OstrelKit/export/ScenePlayback.h"
#include "OstrelKit/media/FrameSources.h"
#include "OstrelKit/platform/Geometry.h"
#include "OstrelKit/platform/Tasks.h"
#include "OstrelKit/preview/PreviewExtras.h"
#include "OstrelKit/preview/PreviewFrames.h"
#include "OstrelKit/preview/PreviewPlayback.h"
#include "OstrelKit/preview/PreviewState.h"
#include "OstrelKit/project/BackgroundChoice.h"
#include "OstrelKit/project/SceneChoice.h"
#include "OstrelKit/rendering/BackgroundResolver.h"
#include "OstrelKit/rendering/EnvironmentPicture.h"
#include "OstrelKit/rendering/SceneSetup.h"
#include "OstrelKit/timeline/Callout.h"
#include "OstrelKit/timeline/CameraShot.h"
#include "OstrelKit/timeline/CaptionTrack.h"
#include "OstrelKit/timeline/CardSettings.h"
#include "OstrelKit/timeline/Censor.h"
#include "OstrelKit/timeline/DeviceMarkers.h"
#include "OstrelKit/timeline/DevicePlacement.h"
#include "OstrelKit/timeline/EditList.h"
#include "OstrelKit/timeline/Title.h"
#include "OstrelKit/timeline/TouchSet.h"

namespace ostrel {

class PreviewPushes {
public:
    PreviewPushes(PreviewState& state, PreviewExtras& extras, PreviewFrames& frames, PreviewPlayback& playback);
    PreviewPushes(const PreviewPushes&) = delete;
    PreviewPushes& operator=(const PreviewPushes&) = delete;

    // ---- scene
    // The picture or movie of the choice opens on a worker; a later choice
    // outdates one still opening.
    void setBackground(const BackgroundChoice& choice);
    void setCrop(const CropSettings& crop);
    void setCensors(const std::vector<CensorRegion>& regions);
    void setEdits(const std::optional<EditList>& edits);
    void setCameraShots(const std::vector<CameraShot>& shots);
    void setTouches(const TouchSet& touches);
    void setPrimaryRotations(const std::vector<DeviceRotation>& rotations);
    void setPrimaryFolds(const std::vector<DeviceFold>& folds);
    void setPrimaryPlacement(const PrimaryPlacement& placement);
    void setPrimaryVisibleEnd(std::optional<double> end);

    // ---- overlays
    void setTitles(const std::vector<Title>& titles, const CardSettings& cards);
    void setCallouts(const std::vector<Callout>& callouts);
    void setCaptions(const CaptionTrack& captions);

    // ---- motion, look, environment and photographic scene
    MotionPreset motion() const { return motion_; }
    const Style& style() const { return style_; }
    std::optional<std::filesystem::path> environment() const { return environment_.value(); }
    std::optional<SceneOptions> scene() const { return scene_.value(); }
    bool hasScenePlayback() const { return scenePlayback_ != nullptr; }
    // The motion preset as an editable keyframe shot of the device; none
    // without a renderer or when the motion has no keys.
    std::optional<CameraShot> bakeMotion(double length);
    void setMotion(MotionPreset preset);
    void setStyle(const Style& style);
    // A picture is decoded on a worker; a radiance file goes to the engine's
    // reader first.
    void setEnvironment(const std::optional<std::filesystem::path>& file);
    // The pack opens on a worker; a later call outdates an open still running.
    void setScene(const std::optional<SceneOptions>& options);
    // Where the motion preset comes to rest, in seconds after the trim's start.
    double settledTime() const;

    // ---- a load and a new renderer
    const BackgroundChoice& backgroundChoice() const { return backgroundChoice_; }
    // The background a load made; `poster` is what it was made from (none:
    // made again by the next choice, even the same one).
    void setLoadedBackground(ResolvedBackground background, std::shared_ptr<const VideoFrame> poster);
    // The background of a new cut of the same media, made from its poster:
    // set up on the renderer there is (a new one is made only if that
    // cannot be).
    void setRecutBackground(ResolvedBackground background, std::shared_ptr<const VideoFrame> poster);
    // What the renderer for the media, size, crop, background and look now is
    // made from; none without media.
    std::optional<RenderSettings> rendererSettings() const;
    // A new renderer is in: every field goes to it, the look or motion it
    // was made from may have changed meanwhile.
    void installed(const RenderSettings& settings);
    PreviewFrames::Look look() const { return {scenePlayback_, scene_.value(), crop_, backgroundVideo_}; }

    // ---- pushes: each sends its whole list from the stored state
    void pushExtraDevices();
    void pushTrimDependents();

    // ---- overlays near the frames drawn
    // The renderer holds the titles', captions' and callouts' pictures of the
    // output times from a little before the playhead to some seconds after
    // it; a frame about to be drawn at output time `t` outside them has them
    // made for its time first.
    static constexpr double kOverlaysBefore = 1.0;
    static constexpr double kOverlaysAfter = 6.0;
    // At most this many titles, captions (a caption's word pictures each) and
    // callouts a push (more only when more show at one frame): the stretch
    // shrinks where they crowd.
    static constexpr size_t kMostOverlayItems = 24;
    // A blurred frame's sub-frames lie around its time, half a frame either side.
    static constexpr double kFrameReach = 1.0 / 30;
    void showing(double t);
    // Caption pictures are drawn on the push workers, the frame's own first;
    // a frame of output time `t` waits here until those it shows are drawn
    // and handed to the renderer.
    Task<> picturesFor(double t);
    // Caption pictures a push could not hand yet: being drawn on the workers.
    size_t captionCuesDrawing() const { return captionsDrawing_.size(); }
    // Caption pictures kept between pushes: those of the cues shown, and
    // more up to this many bytes, the longest unused going first.
    static constexpr size_t kCaptionCacheBytes = size_t(24) << 20;
    size_t cachedCaptionCues() const { return captionCache_.entries.size(); }
    size_t cachedCaptionBytes() const {
        size_t bytes = 0;
        for (const auto& [id, entry] : captionCache_.entries) bytes += entry.bytes;
        return bytes;
    }

private:
    // The background now set up on the renderer there is, its titles pushed
    // again and a frame asked for; false when it needs a renderer made.
    // Throws the renderer's RenderError.
    bool backgroundSetUp();
    struct CaptionCache {
        std::optional<CaptionStyle> style;
        int width = 0;
        int height = 0;
        struct Entry {
            CaptionCue cue;
            std::vector<OverlayLayer> layers;  // timeline seconds, before the trim
            uint64_t used = 0;                 // the push that last took them
            size_t bytes = 0;
        };
        std::map<Uuid, Entry> entries;
        uint64_t pushes = 0;
    };

    Style rendered(const Style& style) const;
    void pushTransitions();
    void pushShots();
    void pushTouches();
    void pushRotations();
    void pushFolds();
    void pushPrimaryVisibleEnd();
    void pushTimed();
    void pushOverlays();
    // The overlays of the output times around `t`.
    void pushOverlaysAt(double t);
    // The pictures of the cues in `span` drawn so far; those missing are
    // handed to the workers (the cues meeting the reach of `t` on their own).
    std::vector<OverlayLayer> captionLayers(Size frame, const SceneSetup::OverlaySpan& span, double t);
    void drawCaptionsLater(std::vector<CaptionCue> cues);
    Task<> drawCaptions(LatestWork::Ticket ticket, std::vector<CaptionCue> cues, CaptionStyle style, int width,
                        int height);
    // Whether the last push handed every picture a frame at `t` shows.
    bool handedAt(double t) const;
    void trimCaptionCache(uint64_t push);
    void wakePictureWaiters();
    Task<> resolveBackground(LatestWork::Ticket ticket, BackgroundChoice choice);
    // Goes back to the background and renderer a new background replaced
    // last, when `choice` is the one they were made for; answers whether it did.
    bool takeBackReplaced(const BackgroundChoice& choice);
    Task<> openScene(LatestWork::Ticket ticket, std::filesystem::path pack);
    void applyEnvironment();
    Task<> decodeEnvironment(LatestWork::Ticket ticket, std::filesystem::path file);

    PreviewState& s_;
    PreviewExtras& extras_;
    PreviewFrames& frames_;
    PreviewPlayback& playback_;
    LatestWork backgrounds_{s_.scope};
    LatestWork scenes_{s_.scope};
    LatestWork environments_{s_.scope};

    MotionPreset motion_ = MotionPreset::tiltSlide;
    Style style_;
    TouchSet touches_;
    std::vector<Title> titles_;
    std::vector<Callout> callouts_;
    CaptionTrack captions_;
    std::vector<CameraShot> shots_;
    CropSettings crop_;
    std::vector<CensorRegion> censors_;
    BackgroundChoice backgroundChoice_;
    std::shared_ptr<LoopingFrameSource> backgroundVideo_;
    std::optional<ResolvedBackground> background_;
    std::shared_ptr<const VideoFrame> backgroundPoster_;  // what background_ was resolved from
    std::optional<BackgroundChoice> backgroundOf_;        // and the choice it was resolved for
    // The background the renderer a new background replaced was made with.
    struct ReplacedBackground {
        BackgroundChoice choice;
        ResolvedBackground resolved;
        std::shared_ptr<const VideoFrame> poster;
    };
    std::optional<ReplacedBackground> replacedBackground_;
    // The environment the renderer replaced last was given; none when unknown
    // (its picture was still decoding).
    std::optional<std::optional<std::filesystem::path>> replacedEnvironment_;
    PrimaryPlacement primaryPlacement_;
    std::vector<DeviceRotation> primaryRotations_;
    std::vector<DeviceFold> primaryFolds_;
    std::optional<double> primaryVisibleEnd_;
    QProperty<std::optional<std::filesystem::path>> environment_;
    std::shared_ptr<const EnvironmentPicture::Decoded> environmentPicture_;  // the environment, once decoded
    bool environmentDecoding_ = false;
    QProperty<std::optional<SceneOptions>> scene_;
    std::shared_ptr<ScenePlayback> scenePlayback_;  // while `scene_` names a pack that could be opened
    CaptionCache captionCache_;
    // The cache's style and size: a new one outdates pictures still drawing.
    LatestWork captionPictures_{s_.scope};
    std::optional<LatestWork::Ticket> captionTicket_;
    std::map<Uuid, CaptionCue> captionsDrawing_;  // handed to the workers for the cache's style and size
    int captionJobs_ = 0;
    std::vector<std::function<void()>> pictureWaiters_;  // frames waiting for caption pictures
    std::optional<SceneSetup::OverlaySpan> overlaysSpan_;
    std::vector<std::pair<double, double>> missingAt_;  // output times of the cues the last push lacked
    size_t captionsDrawnSincePush_ = 0;
    bool extraHadMoves_ = false;
};

}  // namespace ostrel
