#pragma once
// The pauses the idle detector finds and trimming them, the music's beats and bars, and lining the cut up with the beat.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "NimbaloApp/editing/EditRefusal.h"
#include "NimbaloApp/model/EditingPorts.h"
#include "NimbaloApp/model/Observed.h"
#include "OstrelKit/analysis/ReviewInput.h"
#include "OstrelKit/analysis/BeatDetection.h"
#include "OstrelKit/analysis/IdleDetection.h"
#include "OstrelKit/platform/Tasks.h"
#include "OstrelKit/timeline/AudioSettings.h"
#include "OstrelKit/timeline/EditList.h"

namespace nimbalo {

class AppModel;

class PausesAndBeats {
public:
    using Path = std::filesystem::path;
    using OptionalNumber = std::optional<double>;
    using OptionalPauses = std::optional<std::vector<ostrel::Pause>>;
    using Range = std::pair<double, double>;
    using Texts = std::vector<std::string>;
    using BeatGrids = std::map<Path, ostrel::BeatGrid>;
    // A time on the timeline and the index of the file time it plays.
    using Play = std::pair<double, size_t>;
    struct MusicShape {
        double bpm = 0;
        std::vector<double> bars;
        std::string barEnergy;
        std::vector<double> drops;
        std::vector<std::pair<double, double>> quiet;
        bool operator==(const MusicShape&) const = default;
    };

    // What features made after this one lend it; Features sets these.
    struct Lent {
        // A clip's length on the timeline.
        std::function<double(const ostrel::AudioClip&)> clipLength;
        // A sound file's length once read; none before.
        std::function<std::optional<double>(const Path&)> fileLength;
        // The reader of sound files; none reads no beats.
        std::function<AudioFiles*()> audioFiles;
        // The summary with an Undo that lining up with the beat ends with.
        std::function<void(const std::string& text, OptionalNumber seconds, bool undoable,
                           std::optional<std::string> undoHelp)>
            showSummary;
    };

    explicit PausesAndBeats(AppModel& model);
    PausesAndBeats(const PausesAndBeats&) = delete;
    PausesAndBeats& operator=(const PausesAndBeats&) = delete;

    // None: no pauses are ever found.
    IdleDetector* idleDetector() const { return idleDetector_; }
    void setIdleDetector(IdleDetector* detector) { idleDetector_ = detector; }
    void lend(Lent lent) { lent_ = std::move(lent); }
    // The window's review input with no export shapes, which counts the
    // touches a cut clips; none: no cut counts as clipping one.
    std::function<ostrel::ReviewInput()> reviewInput;
    void missingPorts(std::vector<std::string>& out) const;

    // ---- pauses
    void findPauses();
    // Searches when no pauses are known; ends once they are (or the search
    // ended). The search is the model's: cancelling `token` ends the await
    // at once, never the search.
    ostrel::Task<> ensurePauses(ostrel::CancelToken token);
    std::vector<ostrel::Pause> pauseCuts(double keep) const;
    double durationAfterTrimmingPauses(double keep) const;
    std::vector<Range> pauseHighlights(double keep) const;
    void trimPauses(double keep);

    // ---- the music's beats
    void loadBeat(const Path& url);
    std::optional<ostrel::AudioClip> beatClip() const;
    std::vector<Play> plays(const ostrel::AudioClip& clip, const std::vector<double>& fileTimes) const;
    std::vector<double> beats(const ostrel::AudioClip& clip, bool bars) const;
    std::vector<double> musicBeats() const;
    std::vector<double> musicDrops() const;
    std::optional<MusicShape> musicShape() const;

    // ---- lining up with the beat
    // Phrases of what lining up with the beat changed, in stage order; the
    // lining up is the model's, as ensurePauses.
    ostrel::Task<Texts> lineUpWithBeat(ostrel::CancelToken token);
    void snapToBeat();
    // Whether there is a beat to line up with: a recording, and music whose beat is known.
    bool hasBeat() const;
    // Lining up with the beat as one form: refused while the Video or the
    // Music row is locked, then (not found) without a beat; the phrases of
    // what it moved. Titles and camera moves stay where their row is locked.
    ostrel::Task<Edited<Texts>> lineUpAllWithBeat(ostrel::CancelToken token);

    NIMBALO_OBSERVED(OptionalPauses, pauses, Pauses)
    NIMBALO_OBSERVED(bool, findingPauses, FindingPauses, false)
    NIMBALO_OBSERVED(OptionalNumber, pausePreviewKeep, PausePreviewKeep)
    NIMBALO_OBSERVED(BeatGrids, beatGrids, BeatGrids)

private:
    AppModel& model_;
    IdleDetector* idleDetector_ = nullptr;
    Lent lent_;
    // The files whose beats were asked for, so each is read once.
    std::set<Path> beatsSearched_;

    double clipLength(const ostrel::AudioClip& clip) const;

    // The pauses the idle detector finds in the footage; none without one.
    ostrel::Task<OptionalPauses> searchPauses(ostrel::CancelToken token);
    ostrel::Task<> findPausesTask(ostrel::Footage searched);
    ostrel::Task<> ensurePausesTask(ostrel::Footage searched);
    ostrel::Task<> beatTask(Path url);
    ostrel::Task<> snapToBeatTask();
    ostrel::Task<Texts> lineUp(ostrel::CancelToken token);
};

}  // namespace nimbalo
