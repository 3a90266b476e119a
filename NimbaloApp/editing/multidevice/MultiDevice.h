#pragma once
// Multi-device scenes: bringing further devices, clips, a cover recording
// and a face cam in from files, the main device's rotation and fold markers,
// and the clip edits of a device track at the playhead. The edits that need
// nothing but the model are plain functions (DeviceRowOps.h,
// DeviceClipEdits.h, DeviceMarkerOps.h); this class adds the panels, the
// file checks and the tasks. Each change is one undo step; the tasks change
// the model once, at their end, and go with the window.
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "NimbaloApp/editing/EditRefusal.h"
#include "NimbaloApp/editing/multidevice/DeviceClipEdits.h"
#include "NimbaloApp/editing/multidevice/DeviceMedia.h"
#include "NimbaloApp/editing/recording/RecordingPorts.h"
#include "NimbaloApp/model/Prompter.h"
#include "NimbaloApp/model/Selection.h"
#include "OstrelKit/media/ClipCheck.h"
#include "OstrelKit/platform/Result.h"
#include "OstrelKit/platform/Tasks.h"
#include "OstrelKit/timeline/AudioSettings.h"
#include "OstrelKit/timeline/DevicePlacement.h"
#include "OstrelKit/timeline/DeviceTrack.h"
#include "OstrelKit/timeline/FaceCam.h"

namespace nimbalo {

class AppModel;
class Modes;
class ItemEdits;

class MultiDevice {
public:
    using Path = std::filesystem::path;
    using Paths = std::vector<Path>;
    using Tracks = std::vector<ostrel::DeviceTrack>;
    using Made = ostrel::Result<ostrel::DeviceTrack, ostrel::ClipCheck::InfoError>;
    using MadeClips = ostrel::Result<Tracks, ostrel::ClipCheck::InfoError>;

    struct Ports {
        // Reads a file's clip facts; none: the recording ports' reader, else the real one.
        ostrel::ClipCheck::InfoReader clipReader;
        // Pixel size and sound; none: read from the files.
        DeviceMedia* media = nullptr;
        // A device track's media length, once the preview knows it.
        DeviceMediaLength mediaLength;
    };

    MultiDevice(AppModel& model, Modes& modes, ItemEdits& items);
    MultiDevice(const MultiDevice&) = delete;
    MultiDevice& operator=(const MultiDevice&) = delete;

    Ports ports;
    // The recording ports whose clip reader is used when ours is unset.
    std::function<const RecordingPorts*()> recordingPorts;
    // Makes the main recording's refused files of another shape offer a device track.
    void offerInto(RecordingPorts& ports);

    // ---- adding devices and clips
    void chooseDeviceTrack();
    void chooseCompanionDeviceForDesk();
    // The alert: "Add Side by Side" (the angled pair), "Add in Sequence", "Cancel".
    void offerDifferentShapeAsDeviceTrack(const Paths& files, const ostrel::ClipCheck::Problem& problem);
    void addDeviceTracks(const Paths& files, std::optional<ostrel::MultiDeviceLayout> layout);
    // A new device for `file`, coloured by its position `index`; not added.
    ostrel::Task<Made> makeDeviceTrack(Path file, int index, ostrel::CancelToken token);
    void chooseClip(const ostrel::Uuid& after);
    void addClips(const Paths& files, const ostrel::Uuid& after);
    // Clips to play on `after`'s device one after another from its row's end; not added.
    ostrel::Task<MadeClips> makeClips(Paths files, ostrel::Uuid after, ostrel::CancelToken token);

    // ---- the main device's markers (refused on a locked rotation lane)
    void addRotationMarker(std::optional<float> angleDeg, bool rotateContent);
    void addFoldMarker(std::optional<ostrel::Foldcast> pose, std::optional<float> foldDeg);

    // ---- with every argument given (agents): no undo step of their own
    // The fold markers edited and kept by time; one added makes the main device a duo first.
    // Refused on a locked Rotation lane.
    EditStatus editFolds(const ListEdit<ostrel::DeviceFold>& edit);
    // Device tracks added at the end of the list, or one replaced by id.
    void appendTracks(const Tracks& tracks);
    EditStatus replaceTrack(const ostrel::DeviceTrack& changed);
    // The face cam as asked: the old ones gone (with their sound on the voice
    // lane and their selection) when `replace`, `track` (and its `voice`)
    // added, then every face cam's corner, size and shape. Each of the tracks
    // and the sound is written once, and only when it changed.
    struct FaceCamChange {
        bool replace = false;
        std::optional<ostrel::DeviceTrack> track;
        std::optional<ostrel::AudioClip> voice;
        std::optional<ostrel::FaceCam::Corner> corner;
        std::optional<float> size;
        std::optional<bool> rounded;
    };
    void changeFaceCam(const FaceCamChange& change);

    // ---- the clip edits at the playhead
    void editDeviceTrack(const ostrel::Uuid& id, const std::string& verb, const DeviceClipChange& change);
    std::variant<ostrel::DeviceTrack, DeviceEditRefusal> editedDeviceTrack(const ostrel::Uuid& id, double at,
                                                                           const std::string& verb,
                                                                           const DeviceClipChange& change) const;

    // ---- the cover recording and the face cam
    void chooseOuterVideo();
    void clearOuterVideo();
    // The stretches in which the foldable is shut, its cover toward the camera.
    std::vector<std::pair<double, double>> coverInView() const;
    void chooseFaceCam();
    // Replaces a face cam already there, with its voice clip.
    void addFaceCam(const Path& file);

private:
    AppModel& model_;
    Modes& modes_;
    ItemEdits& items_;
    // The media lengths the clip checks found, by track, for tracks the
    // preview has not measured yet.
    std::map<ostrel::Uuid, double> checkedLengths_;

    bool hasRecording() const;
    ostrel::ClipCheck::InfoReader reader() const;
    DeviceMedia& media() const { return ports.media ? *ports.media : DeviceMedia::files(); }
    std::optional<double> mediaLength(const ostrel::Uuid& id) const;
    void showNew(const Selection& item);
    ostrel::Task<> offerDeviceTrackTask(Paths files, AlertQuestion question);
    ostrel::Task<> addDeviceTracksTask(Paths files, std::optional<ostrel::MultiDeviceLayout> layout);
    ostrel::Task<> addClipsTask(Paths files, ostrel::Uuid after);
    ostrel::Task<> addFaceCamTask(Path file);
    ostrel::Task<> chooseDeviceTrackTask(bool companion, ostrel::CancelToken token);
    ostrel::Task<> chooseClipTask(ostrel::Uuid after, ostrel::CancelToken token);
    ostrel::Task<> chooseOuterVideoTask(ostrel::CancelToken token);
    ostrel::Task<> chooseFaceCamTask(ostrel::CancelToken token);
};

}  // namespace nimbalo
