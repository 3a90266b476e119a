#pragma once
// The cut and its clips: trims, slips, rolls, moves, speeds, freezes, transitions, splits, and the recordings that make up the footage.
#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "NimbaloApp/editing/EditRefusal.h"
#include "OstrelKit/media/ClipCheck.h"
#include "OstrelKit/media/Footage.h"
#include "OstrelKit/platform/Result.h"
#include "OstrelKit/platform/Tasks.h"
#include "OstrelKit/platform/Uuid.h"
#include "OstrelKit/timeline/EditList.h"

namespace nimbalo {

class AppModel;
class PausesAndBeats;
class Scans;
struct RecordingPorts;

class ClipEdits {
public:
    using Path = std::filesystem::path;
    using Paths = std::vector<Path>;
    using Clips = std::vector<ostrel::FootageClip>;
    using OptionalIndex = std::optional<int64_t>;
    using OptionalText = std::optional<std::string>;
    using OptionalNumber = std::optional<double>;
    using Range = std::pair<double, double>;
    // One clip of the video track: a segment of the cut in edited seconds.
    struct ClipCell {
        ostrel::Uuid id;
        double start = 0;
        double duration = 0;
        std::optional<std::string> label;
        bool operator==(const ClipCell&) const = default;
    };

    ClipEdits(AppModel& model, Scans& scans, PausesAndBeats& timing);
    ClipEdits(const ClipEdits&) = delete;
    ClipEdits& operator=(const ClipEdits&) = delete;

    // ---- the clips of the cut, as the window's gestures and rows name them.
    // Each is a form like those below: refused whole with the user's sentence
    // (which the caller shows, see `refused`), else made as one undo step.
    std::optional<ostrel::TransitionKind> transition(int64_t intoClip) const;
    EditStatus setTransition(std::optional<ostrel::TransitionKind> kind, int64_t intoClip);
    EditStatus setTransitionAtAllCuts(std::optional<ostrel::TransitionKind> kind);
    // How the device comes in (the first clip's transition) and goes at the
    // end: a move, or none (it holds). An end not given stays as it is;
    // both given are one undo step.
    using EndMove = std::optional<std::optional<ostrel::TransitionKind>>;
    EditStatus setEnds(EndMove entrance, EndMove exit);
    // No such clip changes nothing and is no refusal: a drag may end off the clips.
    EditStatus trimClip(int64_t clip, bool leading, double toEdited);
    std::optional<Range> slipPreview(int64_t clip, double by) const;
    bool canRoll(int64_t before) const;
    // The cut before `before` moved to `toEdited` seconds of the cut.
    EditStatus rollCut(int64_t before, double toEdited);
    // A move onto its own place changes nothing and is no refusal.
    EditStatus moveClip(int64_t clip, int64_t to);
    // The speed of the clip under the playhead.
    EditStatus setClipSpeed(double rate);
    // The clip's speed in `cut` (a working copy), held to 0.1 to 8 times;
    // refused for a held frame, which has none, and `cut` left as it was.
    static EditStatus setSpeed(ostrel::EditList& cut, int64_t clip, double rate);
    OptionalNumber speedAtPlayhead() const;
    EditStatus freezeAtPlayhead(double seconds);
    // A still's new length; one outside what a picture is held for is
    // refused with the sentence `stillLengthRefusal` gives.
    EditStatus setStillLength(double seconds);
    // Why `seconds` can't be a still's length; none when it can.
    static std::optional<std::string> stillLengthRefusal(double seconds);
    EditStatus splitAtPlayhead();

    // ---- the cut's edits with every argument given, as the window's rows,
    // the agents and the scripted runs make them. Times are seconds of the
    // video from its In point. Each checks the Video lane's lock and its
    // range inside and is refused whole, changing nothing; else it is made as
    // one undo step (inside a caller's step, that step's part), and
    // `cutLoaded` ends once the preview holds it.
    EditStatus split(double at);
    EditStatus freeze(double at, double seconds);
    EditStatus slip(int64_t clip, double by);
    // Moves the cut before `clip` by `by` seconds.
    EditStatus roll(int64_t clip, double by);
    // The recording's stretches to play, in that order (seconds of the recording).
    EditStatus keep(std::vector<ostrel::EditSegment> ranges);
    // `to` past the end is held to it.
    EditStatus deleteRange(double from, double to);
    EditStatus deleteClip(int64_t clip);
    EditStatus speed(int64_t clip, double rate);
    // The In and Out points, seconds of the edited timeline, at least
    // kShortestTrim apart.
    static constexpr double kShortestTrim = 0.5;
    EditStatus trim(double in, double out);
    // A step of a drag of the In or Out point: the bound given moves (none:
    // it stays) by the preview's trim rule; refused, as `trim` is, while the
    // video lane is locked. The drag opens its undo step when it begins.
    EditStatus moveTrimBound(std::optional<double> start, std::optional<double> end);
    ostrel::Task<> cutLoaded(ostrel::CancelToken token);
    // The id the uncut recording's one clip has in this window, so a listed
    // id is found by the next request.
    static ostrel::Uuid identityClip(const AppModel& model);
    // The window's cut, or the identity cut whose clip has that id.
    static ostrel::EditList workingCut(const AppModel& model);

    std::vector<ClipCell> clipSegments() const;
    bool canDeleteClip() const;
    EditStatus deleteClipAtPlayhead();
    // Cuts out the stretch between the In and Out points and clears them.
    EditStatus cutTrimmedRange();

    // ---- the recordings in the footage
    static bool isStillFile(const Path& url);
    static Path shapeReference(const Clips& clips);
    static OptionalIndex recordingIndex(const ostrel::Footage& footage, double atSource);
    void chooseClipsToAdd();
    void addClips(const Paths& urls);
    void chooseClipsToInsert();
    void insertClips(const Paths& urls);
    void chooseReplacement(int64_t recording);
    void replaceRecording(int64_t recording, const Path& url);
    void moveRecording(int64_t recording, int64_t by);
    void removeRecording(int64_t recording);
    OptionalIndex recording(int64_t ofSegment) const;
    OptionalText recordingStartingAt(int64_t segment) const;
    std::string recordingName(int64_t recording) const;
    bool isScreenshot(int64_t recording) const;
    double hold(int64_t recording) const;
    void setHold(int64_t recording, double seconds);
    void rearrange(const Clips& clips, const std::vector<std::optional<int>>& sources, bool checkpointFirst,
                   const std::function<void(ostrel::EditList&)>& adjust = {});

    // The recording ports (the clip reader, the device-track offer), which a
    // later feature keeps; set by Features. None: the real reader, and every
    // problem shown as an alert.
    std::function<const RecordingPorts*()> recordingPorts;

private:
    AppModel& model_;
    Scans& scans_;
    PausesAndBeats& timing_;

    ostrel::Task<> stillLengthTask(Path url, double seconds);
    // The cut to edit, refused on a locked Video lane or without a recording.
    Edited<ostrel::EditList> editableCut() const;
    // Makes `cut` the project's cut as one step; `ripple`: what lies on the
    // timeline keeps to its frames.
    EditStatus install(const ostrel::EditList& cut, bool ripple = true);
    ostrel::Task<> loadCut(ostrel::EditList cut);
    int cutsLoading_ = 0;
    std::vector<std::function<void(std::exception_ptr)>> cutWaiters_;

    using CheckedClips = ostrel::Result<Clips, ostrel::ClipCheck::InfoError>;
    // The facts of `files` checked against `reference`, read on a worker.
    ostrel::Task<CheckedClips> checkClips(Paths files, Path reference);
    ostrel::Task<> addClipsTask(Paths urls);
    ostrel::Task<> insertClipsTask(Paths urls, double at);
    ostrel::Task<> replaceRecordingTask(int64_t recording, Path url);
    // Asks for clips to add (at the end, or at the playhead when `inserting`).
    ostrel::Task<> chooseClipsTask(bool inserting, ostrel::CancelToken token);
    ostrel::Task<> chooseReplacementTask(int64_t recording, ostrel::CancelToken token);
    void showClipProblem(const ostrel::ClipCheck::InfoError& error, size_t count);
    void refuseClips(const ostrel::ClipCheck::InfoError& error, const Paths& urls);
};

}  // namespace nimbalo
