#pragma once
// The preview's extra device tracks and the foldable's outer screen: their
// media opened on the workers, their muted players kept in step with the
// playhead, their pictures for each frame, and the scene length they stretch.
#include <QProperty>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "OstrelKit/media/FrameSources.h"
#include "OstrelKit/media/MediaInput.h"
#include "OstrelKit/platform/Tasks.h"
#include "OstrelKit/preview/PreviewState.h"
#include "OstrelKit/timeline/DeviceTrack.h"
#include "OstrelKit/timeline/EditList.h"

namespace ostrel {

// An extra device's picture for one frame, read like the recording's.
struct PreviewExtraInput {
    Uuid track;
    std::shared_ptr<FrameCursor> cursor;
    double itemTime = 0;
    std::shared_ptr<Surface> held;
    bool shown = true;  // near the playhead
};

class PreviewExtras {
public:
    using Picture = PreviewPicture;
    struct Hooks {
        std::function<void()> devicesChanged;  // the shown devices or their media changed
        std::function<void()> trimChanged;     // the scene length moved the trim
    };
    // A shown track with open media, in track order.
    struct Shown {
        DeviceTrack track;
        const MediaInput* media = nullptr;
    };

    PreviewExtras(PreviewState& state, Hooks hooks);
    PreviewExtras(const PreviewExtras&) = delete;
    PreviewExtras& operator=(const PreviewExtras&) = delete;

    // No file removes the outer screen; the same file with a new offset only
    // moves it in time. A new file opens on a worker; a later call outdates it.
    void setOuterVideo(const std::optional<std::filesystem::path>& file, double offset);
    // Replaces the extra tracks; opens the media of new tracks and of tracks
    // whose file or cut changed (on a worker, the old media showing until
    // then), and drops the media of tracks that are gone.
    void setTracks(const std::vector<DeviceTrack>& tracks);

    std::vector<DeviceTrack> tracks() const { return tracks_.value(); }
    double outerVideoOffset() const { return outerVideoOffset_.value(); }
    bool hasOuterScreen() const { return outerScreen_ != nullptr; }
    std::map<Uuid, std::vector<Picture>> filmstrips() const { return filmstrips_.value(); }
    std::map<Uuid, Picture> posters() const { return posters_.value(); }
    std::map<Uuid, std::string> deviceNames() const { return deviceNames_.value(); }
    std::map<Uuid, double> mediaDurations() const { return mediaDurations_.value(); }
    bool hasState(const Uuid& id) const { return states_.count(id) > 0; }

    // The shown tracks whose media is open, and one's place among them.
    std::vector<Shown> shown() const;
    std::optional<int> visibleIndex(const Uuid& trackID) const;

    // ---- kept in step with the playhead
    void syncPlayers(double t);
    void followPlayers();
    void pausePlayers();
    void setRate(float rate);
    void fetchPausedFrames();

    // ---- the frames' pictures
    // What the devices' pictures are drawn from next; while playing, their
    // players' next pictures are read where the frame draws.
    std::vector<PreviewExtraInput> inputs();
    // Keeps what a frame read while the same players still play.
    void keepRead(const std::vector<PreviewExtraInput>& inputs, const std::vector<std::shared_ptr<Surface>>& read);
    std::shared_ptr<Surface> outerSurface(std::optional<std::string>& failure);
    void pushOuterScreenInfo();
    // The scene is as long as the recording or the last shown track.
    void updateSceneDuration();

private:
    // The opened media of one extra track; dropping it stops its player.
    struct TrackState {
        std::filesystem::path url;
        std::optional<EditList> edits;
        MediaInput media;
        std::unique_ptr<MoviePlayer> player;  // muted; none for a picture
        Generation pausedFetch;               // only the latest paused fetch may store its frame
        std::shared_ptr<Surface> lastInput;   // the frame given to the renderer next
    };

    Task<> openOuterScreen(LatestWork::Ticket ticket, std::filesystem::path file);
    // The open of one track's media; a newer one of the same track outdates it.
    LatestWork& work(const Uuid& id);
    bool isCurrent(const Uuid& id, const LatestWork::Ticket& ticket) const;
    Task<> openTrack(LatestWork::Ticket ticket, DeviceTrack track);
    Task<> showPausedFrame(std::weak_ptr<TrackState> state, Generation::Ticket ticket, double asked);

    PreviewState& s_;
    Hooks hooks_;
    LatestWork outerOpens_{s_.scope};
    std::map<Uuid, LatestWork> opens_;
    QProperty<std::vector<DeviceTrack>> tracks_;
    std::map<Uuid, std::shared_ptr<TrackState>> states_;
    QProperty<std::map<Uuid, std::vector<Picture>>> filmstrips_;
    QProperty<std::map<Uuid, Picture>> posters_;
    QProperty<std::map<Uuid, std::string>> deviceNames_;
    QProperty<std::map<Uuid, double>> mediaDurations_;
    std::shared_ptr<OuterScreenSource> outerScreen_;
    QProperty<double> outerVideoOffset_{0};
};

}  // namespace ostrel
