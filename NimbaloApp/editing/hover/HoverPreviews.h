#pragma once
// Previews of a value while the pointer rests on it (motions, looks, templates, backgrounds, transitions, device tracks, title animations) and skimming the timeline; the committed project comes back when the preview ends.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "NimbaloApp/model/Look.h"
#include "NimbaloApp/model/Observed.h"
#include "NimbaloApp/model/Template.h"
#include "OstrelBindings/MotionPreset.h"
#include "OstrelBindings/OverlayLayer.h"
#include "OstrelBindings/ScreenRecords.h"
#include "OstrelKit/platform/Uuid.h"
#include "OstrelKit/project/BackgroundChoice.h"
#include "OstrelKit/timeline/DeviceTrack.h"
#include "OstrelKit/timeline/EditList.h"
#include "OstrelKit/timeline/Title.h"

namespace nimbalo {

class AppModel;

class HoverPreviews {
public:
    using OptionalText = std::optional<std::string>;
    using OptionalNumber = std::optional<double>;
    // Where the playhead was, and whether it played, before the first
    // preview that replays the video.
    struct HoverResume {
        double time = 0;
        bool playing = false;
        bool operator==(const HoverResume&) const = default;
    };
    // How a device-track preview replays: from the track's start, or its last 1.6 s.
    enum class TrackPreviewPlay : uint8_t { enter, leave };
    using TrackChange = std::function<void(ostrel::DeviceTrack&)>;

    explicit HoverPreviews(AppModel& model);
    HoverPreviews(const HoverPreviews&) = delete;
    HoverPreviews& operator=(const HoverPreviews&) = delete;

    // The resume point, kept across previews until one gives it back.
    const std::optional<HoverResume>& hoverResume() const { return hoverResume_; }
    void setHoverResume(std::optional<HoverResume> resume) { hoverResume_ = resume; }
    bool skimWasPlaying() const { return skimWasPlaying_; }
    // The built-in looks that templates name.
    const std::vector<Look>& builtInLooks() const { return builtInLooks_; }
    void setBuiltInLooks(std::vector<Look> looks) { builtInLooks_ = std::move(looks); }
    // The recording is a computer screen, so templates lay titles beside it.
    bool deviceIsWide() const;
    // The styles' fuller answer (a laptop or monitor body counts too); none:
    // the recording's pixel size alone.
    std::function<bool()> wideDevice;

    // Each previews its value while given one and puts the committed
    // project back when given none.
    void previewMotion(std::optional<ostrel::MotionPreset> preset, OptionalText name = std::nullopt);
    void previewLook(const std::optional<Look>& look);
    void previewTemplate(const std::optional<Template>& chosen);
    void endTemplatePreview();
    void applyMotion(ostrel::MotionPreset preset);
    void previewBackground(const std::optional<ostrel::BackgroundChoice>& choice, OptionalText name = std::nullopt);
    void previewStyle(const std::optional<ostrel::Style>& shown, OptionalText name = std::nullopt);
    // The outer none ends the preview; an inner none previews no transition.
    void previewTransition(std::optional<std::optional<ostrel::TransitionKind>> kind, bool leaving,
                           OptionalText name = std::nullopt);
    void previewDeviceTrack(const ostrel::Uuid& track, OptionalText name, std::optional<TrackPreviewPlay> play,
                            const TrackChange& change);
    void previewTitleAnim(std::optional<ostrel::TextAnim> anim, const ostrel::Uuid& title, bool leaving,
                          OptionalText name = std::nullopt);
    // Moves the playhead while the pointer is over the timeline; none puts it back.
    void skim(OptionalNumber to);
    // Ends a skim where it is.
    void commitSkim();

    NIMBALO_OBSERVED(OptionalText, livePreviewName, LivePreviewName)
    NIMBALO_OBSERVED(OptionalNumber, skimAnchor, SkimAnchor)

private:
    AppModel& model_;
    std::optional<HoverResume> hoverResume_;
    bool skimWasPlaying_ = false;
    std::vector<Look> builtInLooks_ = Look::all();

    void takeResumePoint();
    void giveBackResumePoint();
};

}  // namespace nimbalo
