#pragma once
// The timed items over the video: taps, camera and device moves, zoom and blur areas, titles and pictures, audio clips, deleting, the clipboard and importing files.
#include <QProperty>
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "NimbaloApp/editing/EditRefusal.h"
#include "NimbaloApp/model/EditingPorts.h"
#include "NimbaloApp/model/TimelineItem.h"
#include "NimbaloApp/model/Observed.h"
#include "NimbaloApp/model/Selection.h"
#include "OstrelKit/platform/Tasks.h"
#include "OstrelKit/platform/Uuid.h"
#include "OstrelKit/timeline/AudioSettings.h"
#include "OstrelKit/timeline/CameraShot.h"
#include "OstrelKit/timeline/Censor.h"
#include "OstrelKit/timeline/Title.h"

namespace nimbalo {

class AppModel;
class ClipEdits;
class PausesAndBeats;
class Scans;

class ItemEdits {
public:
    using Path = std::filesystem::path;
    using Paths = std::vector<Path>;
    using OptionalUuid = std::optional<ostrel::Uuid>;
    using OptionalNumber = std::optional<double>;
    using Lengths = std::map<Path, double>;
    using Peaks = std::map<Path, std::vector<float>>;

    // What the editor wires in; none set: the answer is "nothing".
    struct Ports {
        CanvasPoints* canvasPoints = nullptr;
        AudioFiles* audioFiles = nullptr;
        // The installed font families, as the window's font menu lists them.
        std::function<std::vector<std::string>()> fontFamilies = {};
    };

    ItemEdits(AppModel& model, Scans& scans, PausesAndBeats& timing, ClipEdits& clips);
    ItemEdits(const ItemEdits&) = delete;
    ItemEdits& operator=(const ItemEdits&) = delete;

    Ports ports;
    // The ports above still unset, by their names.
    void missingPorts(std::vector<std::string>& out) const;

    // ---- taps, the focus point, camera and device moves
    void importTapLog();
    void focus(double x, double y);
    void addTap(double previewX, double previewY);
    void removeTaps(const std::vector<int64_t>& indices, bool step);
    void editAsKeyframes(const ostrel::Uuid& id);
    void addShot(ostrel::CameraMoveKind kind);
    void addDeviceMove();
    void removeShot(const ostrel::Uuid& id);
    OptionalUuid selectedShot() const;

    // ---- zoom and blur areas drawn on the canvas
    void redrawZoom(const ostrel::Uuid& id);
    bool finishZoomArea(CanvasPoints::Point from, CanvasPoints::Point to);
    bool finishCensorArea(CanvasPoints::Point from, CanvasPoints::Point to);
    void drawCensor();
    void removeCensor(const ostrel::Uuid& id);

    // ---- titles, pictures and the logo
    void addTitle();
    void addPicture();
    // The picture chosen, once it reads as one; a file that does not is told.
    ostrel::Task<std::optional<Path>> choosePicture(std::string message, ostrel::CancelToken token);
    void replacePicture(const ostrel::Uuid& id);
    void toggleBoldOfEditedTitle();
    void removeTitle(const ostrel::Uuid& id);
    void chooseLogo();
    OptionalNumber titleOverZoomedScreen(const ostrel::Title& title) const;

    // ---- audio clips and the facts of their files
    double length(const ostrel::AudioClip& clip) const;
    void loadAudioInfo(const Path& url);
    OptionalUuid selectedAudio() const;
    void setSelectedAudio(OptionalUuid id);
    bool splitAudioAtPlayhead(OptionalUuid only = std::nullopt);
    void addAudio(ostrel::AudioLane lane);
    // Each file that is no playable sound is left out with a notice saying why.
    void addAudio(const Paths& urls, ostrel::AudioLane lane);
    // Refused, with the reason, for a file whose sound cannot be decoded; every
    // way a sound joins the audio lanes asks this first.
    EditStatus soundUsable(const Path& url) const;
    void updateAudio(const ostrel::Uuid& id, const std::function<void(ostrel::AudioClip&)>& change);
    void removeAudio(const ostrel::Uuid& id);
    void placeOnEveryTap(const ostrel::Uuid& id);

    // ---- importing a mix of recordings, screenshots and sounds
    // The type names offered when choosing sounds, in order.
    static const std::vector<std::string>& audioTypes();
    void importMedia();
    // Recordings and screenshots join the footage, sounds the audio lanes;
    // false when no file was of either kind.
    bool importFiles(const Paths& urls);

    // ---- the same edits with every argument given, as the controls above,
    // the agents and the scripted runs make them. None records an undo step
    // (the caller's step holds it); a refused one changes nothing.
    struct NewTitle {
        ostrel::Title title;
        // A first headline otherwise makes a larger device smaller, to leave it room.
        bool keepDeviceSize = false;
    };
    struct AddedTitle {
        ostrel::Uuid id;
        bool deviceShrunk = false;
    };
    // The device scale a first headline leaves at most.
    static constexpr float kFirstHeadlineScale = 0.64f;
    // Refused on a locked titles lane.
    Edited<AddedTitle> addTitle(const NewTitle& spec);
    EditStatus editTitles(const ListEdit<ostrel::Title>& edit);
    // Every title at once (a storyboard's, the review's refit), handed to the preview.
    EditStatus setTitles(std::vector<ostrel::Title> titles);
    // The camera and device moves; refused when a move it touches lies on a locked lane.
    EditStatus editShots(const ListEdit<ostrel::CameraShot>& edit);
    // The audio clips, refused as the moves are; the facts of an added clip's file are read.
    EditStatus editAudioClips(const ListEdit<ostrel::AudioClip>& edit);
    // Refused on a locked Video lane.
    EditStatus setRecordingVolume(float volume);
    // A blur area, handed to the preview; refused on a locked blur lane.
    EditStatus addCensor(ostrel::Censor censor);

    // ---- deleting and the clipboard
    void deleteAllSelected();
    void deleteSelection();
    // Shared by every window of the application.
    static std::vector<TimelineItem>& timelineClipboard();
    void copyTimelineSelection();
    void cutTimelineSelection();
    bool canPasteTimeline() const;
    void pasteTimeline();
    void duplicateTimelineSelection();

    NIMBALO_OBSERVED(Lengths, audioLengths, AudioLengths)
    NIMBALO_OBSERVED(Peaks, audioPeaks, AudioPeaks)

private:
    AppModel& model_;
    Scans& scans_;
    PausesAndBeats& timing_;
    ClipEdits& clips_;
    // The zoom move a zoom drawing redraws; none: the drawing makes a new one.
    OptionalUuid redrawShot_;

    double recordingTimeAtPlayhead() const;
    void seekToNewItem(double start, double duration);
    void deleteOf(const Selection& item, std::vector<int64_t>& taps);
    std::pair<double, double> videoSpan(const TimelineItem& item) const;
    void place(const std::vector<TimelineItem>& items, double at);
    ostrel::Task<> audioInfoTask(Path url);
    ostrel::Task<> addAudioTask(ostrel::AudioLane lane, ostrel::CancelToken token);
    ostrel::Task<> importMediaTask(ostrel::CancelToken token);
    ostrel::Task<> importTapLogTask(ostrel::CancelToken token);
    ostrel::Task<> chooseLogoTask(ostrel::CancelToken token);
    ostrel::Task<> addPictureTask(ostrel::CancelToken token);
    ostrel::Task<> replacePictureTask(ostrel::Uuid id, ostrel::CancelToken token);
    ostrel::Task<> dropAudio(Paths urls);
};

}  // namespace nimbalo
