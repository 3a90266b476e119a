#pragma once
// One take made without the user: it reads the app's screen as a person
// would (answering permission alerts, stopping at the App Store's sheet,
// waiting out loading), opens the app fresh and in front, and plays one step
// at a time by the words of its control. It reaches the simulator only
// through SimulatorTools and the hands, the recording and the spot check
// through ports the bridge wires.
//
// One object per call, on the interface thread; every wait is a sleep on the
// scheduler. Once the simulator was staged, its going away (the call's end,
// however it ends) starts the put-back of the app's data and the unstaging as
// tasks of the bridge's scope, not awaited.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QByteArray>

#include "NimbaloApp/agent/zerotouch/RunState.h"
#include "NimbaloApp/editing/agent/Refusal.h"
#include "OstrelKit/platform/Scheduler.h"
#include "OstrelKit/platform/Tasks.h"
#include "OstrelKit/simulator/SimulatorApps.h"
#include "OstrelKit/simulator/SimulatorGesture.h"
#include "OstrelKit/simulator/SimulatorTools.h"
#include "OstrelKit/simulator/SimulatorTree.h"
#include "OstrelKit/simulator/TakePlanner.h"

namespace nimbalo {

class AppModel;

// Notes one touch's finger path into a running simulator recording, with
// whether it is on the inner screen. Called off the interface thread, once
// the touch was sent; it only posts into the recording it was made for.
using TouchNote = std::function<void(std::vector<ostrel::SimulatorGesture::PathPoint> path, bool inner)>;

class ZeroTouchTake {
public:
    using Element = ostrel::SimulatorTree::Element;
    using Step = ostrel::TakePlanner::Step;

    struct Ports {
        ostrel::SimulatorTools& tools;
        ostrel::Scheduler& scheduler;
        ostrel::Workers& workers;  // the spot check's
        // The bridge's: the clean-up tasks outlive the call.
        ostrel::TaskScope& keeper;
        // The note for the recording of the window recording now, when that
        // is a simulator recording; none otherwise.
        std::function<TouchNote()> simulatorRecording;
        // Why a tap at (x, y) on that picture would be wrong, or none; runs
        // on a worker. `drawn`: the screen must be judged from its picture.
        std::function<std::optional<std::string>(double x, double y, QByteArray picture, bool drawn)> spotRefusal;
        // A step in words ("tap “Start”").
        std::function<std::string(const Step&)> words;
    };

    ZeroTouchTake(Ports ports, RunState state, ostrel::CancelToken token);
    ~ZeroTouchTake();
    ZeroTouchTake(const ZeroTouchTake&) = delete;
    ZeroTouchTake& operator=(const ZeroTouchTake&) = delete;

    RunState state;

    // --- log, screen checks and clean-up ---
    // Adds the line to the run log and writes "Zero touch: " and it to the
    // recording log.
    void say(const std::string& line);
    // A screen the exploration may work on: no wall, nothing sold, no failure.
    bool usable(const ostrel::SimulatorTree& screen) const;
    // A move changed nothing: the same screen with the same selection.
    bool unchanged(const ostrel::SimulatorTree& before, const ostrel::SimulatorTree& after) const;
    // A tap of the take that did not take: the screen the take showed after
    // step `index` of `steps` did not come and its element is still there.
    bool lost(const Step& step, size_t index, const std::vector<Step>& steps, const ostrel::SimulatorTree& now) const;
    // Puts the kept data back now, once.
    ostrel::Task<> leaveAsFound();
    // The simulator was staged: from now on the end of the call cleans up.
    void staged() { armed_ = true; }
    // Started after the put-back and the unstaging when set: stops a
    // recording the take started.
    std::function<ostrel::Task<>()> stopsRecording;

    // The screen just read is `earlier` again.
    static bool repeats(const ostrel::SimulatorTree& earlier, const ostrel::SimulatorTree& now);
    // Whether a window whose first clip is `first` holds the take's movie.
    static bool holdsTake(const std::optional<std::filesystem::path>& first, const std::filesystem::path& movie);
    static bool holdsTake(const AppModel& window, const std::filesystem::path& movie);
    // ", headline “…”".
    static std::string headlinePhrase(std::string_view headline);
    // "1. tap “A”; 2. scroll".
    std::string stepList() const;
    static std::optional<ostrel::SimulatorApp> app(const std::vector<ostrel::SimulatorApp>& installed,
                                                   std::string_view bundleID);
    // The stop's refusal with what the take did and what the windows say.
    Refusal stopRefused(const Refusal& refusal, const std::vector<std::string>& recordingStatuses) const;
    // "answered “Allow” to an alert".
    static std::string answered(const Element& button);

    // --- taps, strokes and the back button ---
    // Taps the element's centre; noted: a known control and a touch of the take.
    ostrel::Task<> tap(Element element, bool noted);
    // Any other gesture; noted: a touch of the take, never a known control.
    ostrel::Task<> stroke(ostrel::SimulatorGesture gesture, bool noted);
    static std::optional<Element> backButton(const ostrel::SimulatorTree& screen);

    // --- reading and settling the screen ---
    // The screen, past up to three permission alerts; refuses at the App
    // Store's sign-in or purchase sheet.
    ostrel::Task<ostrel::SimulatorTree> read();
    // The screen once it stopped loading, or after about 8 s.
    ostrel::Task<ostrel::SimulatorTree> settled();

    // --- opening the app ---
    // Starts the app from its kept data (wiped the first time when fresh),
    // in front, and gives its first steady screen.
    ostrel::Task<ostrel::SimulatorTree> open();

    // --- playing one step ---
    // Whether the step was acted out; the callers wait and read afterwards.
    ostrel::Task<bool> play(Step step, bool noted);
    // Why a tap at (x, y) is refused, or none.
    ostrel::Task<std::optional<std::string>> spotCheck(double x, double y, std::optional<QByteArray> picture,
                                                       bool drawn);

    // --- going back over the take, and what the later phases share ---
    // Starts the app fresh and plays `steps` again (only their taps unless
    // `whole`), tapping again a tap that didn't take; gives the screen it
    // ends on.
    ostrel::Task<ostrel::SimulatorTree> replay(std::vector<Step> steps, bool whole);
    ostrel::Task<> pause(double seconds) { return wait(seconds); }
    std::string words(const Step& step) const { return ports_.words(step); }

private:
    Ports ports_;
    ostrel::CancelToken token_;
    bool armed_ = false;

    ostrel::Task<ostrel::SimulatorTree> tree();
    ostrel::Task<> post(ostrel::SimulatorGesture gesture, bool noted);
    ostrel::Task<ostrel::SimulatorTree> frontPolls(ostrel::SimulatorTree last);
    ostrel::Task<std::optional<Element>> target(std::string label, int nth);
    ostrel::Task<bool> playTap(ostrel::TakePlanner::TapStep step, bool noted);
    ostrel::Task<bool> playTapAt(ostrel::TakePlanner::TapAtStep step, bool noted);
    ostrel::Task<bool> playType(ostrel::TakePlanner::TypeStep step, bool noted);
    ostrel::Task<bool> playBack(bool noted);
    ostrel::Task<> wait(double seconds);
    void cleanUp();
};

// Any failure but a refusal or a cancel as the FAILED refusal with its own
// text; call inside a catch block.
[[noreturn]] void rethrowAsFailed();

}  // namespace nimbalo
