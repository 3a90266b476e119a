#pragma once
// Videos of an app with nobody at the controls: the request's arguments read
// by type, the checks in their order, the app got onto the simulator and
// staged, its first-run screens passed, and the outside language model (or
// the rules) exploring it move by move. The recording, the videos and the
// rules past their first step are the later phases, reached through ports.
//
// One object per call, on the interface thread; every wait is a sleep on the
// scheduler. The take's clean-up runs when its ZeroTouchTake goes.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <QByteArray>

#include "NimbaloApp/agent/zerotouch/ZeroTouchTake.h"
#include "OstrelKit/platform/Json.h"
#include "OstrelKit/platform/Scheduler.h"
#include "OstrelKit/platform/Tasks.h"
#include "OstrelKit/simulator/SimulatorApps.h"
#include "OstrelKit/simulator/SimulatorDevice.h"
#include "OstrelKit/simulator/SimulatorHands.h"
#include "OstrelKit/simulator/SimulatorTree.h"
#include "OstrelKit/simulator/TakePlanner.h"

namespace nimbalo {

// The request's arguments; a value of another type than expected is absent,
// and so is an empty text where one must say something.
struct AppTakeRequest {
    std::optional<std::string> source;
    std::optional<std::filesystem::path> project;  // "~/" expanded, absolute
    std::optional<std::string> scheme;
    std::optional<std::filesystem::path> appPath;  // "~/" expanded, absolute
    std::optional<std::string> bundleID;
    std::optional<std::string> location;
    bool fresh = false;
    bool keepChanges = false;
    std::optional<std::string> show;
    std::optional<std::string> explorer;
    bool look = false;
    std::optional<std::string> headline;
    std::optional<std::vector<std::string>> destinations;
    std::optional<std::string> folder;  // begins with "/"

    static AppTakeRequest read(const ostrel::json::Value& args);
    // A path with a leading "~/" (or "~" alone) put in the home folder, made absolute.
    static std::filesystem::path expanded(std::string_view path, const std::optional<std::string>& home);
    // "lat, long": two finite numbers among the comma-separated parts that read.
    static std::optional<ostrel::SimulatorApps::Location> coordinates(std::string_view text);
    // Where a project's builds go and their log: <caches>/Builds/<N> and <N>.log.
    struct BuildPlace {
        std::filesystem::path folder;
        std::filesystem::path log;
    };
    static BuildPlace buildPlace(const std::filesystem::path& caches, const std::filesystem::path& project);
};

// One question to the language model and its answer; none when it failed.
using TakeAsk =
    std::function<ostrel::Task<std::optional<std::string>>(std::string question, std::optional<std::string> picture)>;

// What exploring knows beside the take's shared state.
struct Exploration {
    ostrel::SimulatorTree current;
    std::optional<std::string> plannerHeadline;
    std::optional<std::string> modelHeadline;
    std::optional<std::string> brief;
    std::optional<std::string> last;  // the word on the last move
    bool pictureNoted = false;
    bool noMove = false;
    bool chosenByRules = false;
    std::set<std::string> tried;          // the main buttons the rules tapped
    std::optional<std::string> headline;  // the videos', once exploring ended
    std::vector<std::string> exported;
};

// The app opened afresh and `steps` played again, a second apart: every one
// when `whole`, else only the taps. The screen it ends on.
ostrel::Task<ostrel::SimulatorTree> replayByPlaying(ZeroTouchTake* take, ostrel::Scheduler* scheduler,
                                                    ostrel::CancelToken token,
                                                    std::vector<ostrel::TakePlanner::Step> steps, bool whole);

// What one take reaches outside itself.
struct AppTakePorts {
    AppTakePorts(ostrel::SimulatorTools& tools, ostrel::Scheduler& scheduler, ostrel::Workers& workers,
                 ostrel::TaskScope& keeper, std::set<std::string>& busy)
        : tools(tools), scheduler(scheduler), workers(workers), keeper(keeper), busy(busy) {}

    ostrel::SimulatorTools& tools;
    ostrel::Scheduler& scheduler;
    ostrel::Workers& workers;
    ostrel::TaskScope& keeper;
    // Whether a window records or is starting to.
    std::function<bool()> recording;
    // The booted simulator "source" means; refuses as the bridge does.
    std::function<ostrel::Task<ostrel::SimulatorDevice>(std::optional<std::string>)> simulator;
    std::function<ostrel::Task<std::shared_ptr<ostrel::SimulatorHands>>(ostrel::SimulatorDevice)> hands;
    // Simulator ids with a take under way; shared by every call.
    std::set<std::string>& busy;
    std::function<bool(const ostrel::SimulatorApp&)> usesLocation = ostrel::SimulatorApps::usesLocation;
    // The application's caches folder; none: AppFolders::caches.
    std::function<std::optional<std::filesystem::path>()> caches;
    // The conversation for one take; none: the rules explore.
    std::function<ostrel::Task<std::optional<TakeAsk>>()> conversation;
    // The note for the simulator take recording now (ZeroTouchTake's port).
    std::function<TouchNote()> simulatorRecording;
    // The spot check of a tap by place (ZeroTouchTake's port).
    std::function<std::optional<std::string>(double, double, QByteArray, bool)> spotRefusal;
    // A project window is open for the take.
    std::function<void()> ensureWindow;
    // Puts the app back where the steps lead; none: opened afresh and
    // the steps played again once each.
    std::function<ostrel::Task<ostrel::SimulatorTree>(ZeroTouchTake&, std::vector<ostrel::TakePlanner::Step>,
                                                      bool whole)>
        replay;
    // The rules past their first step, from `exploring.current`.
    std::function<ostrel::Task<>(ZeroTouchTake&, Exploration&)> rules;
    // The recording and the videos, once the app is open for the take;
    // they add to the result.
    std::function<ostrel::Task<>(ZeroTouchTake&, Exploration&, const AppTakeRequest&, std::string agent,
                                 ostrel::json::Value& result)>
        record;
};

class AppTake {
public:
    using Step = ostrel::TakePlanner::Step;
    using Tree = ostrel::SimulatorTree;

    using Ports = AppTakePorts;

    // The take's result; refuses as its checks and phases say.
    static ostrel::Task<ostrel::json::Value> make(Ports ports, ostrel::json::Value args, std::string agent,
                                                  std::function<void(const std::string&)> progress,
                                                  ostrel::CancelToken token);

    AppTake(Ports ports, AppTakeRequest request, std::function<void(const std::string&)> progress,
            ostrel::CancelToken token);
    ~AppTake();
    AppTake(const AppTake&) = delete;
    AppTake& operator=(const AppTake&) = delete;

    std::unique_ptr<ZeroTouchTake> take;
    Exploration exploring;

    // The road, in order.
    ostrel::Task<ostrel::json::Value> run(std::string agent);
    // The app installed, touchable and staged, and its first screen.
    ostrel::Task<Tree> ready();
    // Past the first-run screens; refuses at a wall.
    ostrel::Task<Tree> firstScreen(Tree tree);
    // The app's data kept aside unless changes are kept; the tree to explore.
    ostrel::Task<Tree> keepAside(Tree tree);
    // The explorer chosen and run, then the end of exploring.
    ostrel::Task<> explore(Tree tree);
    // A question on the current tree; its picture and whether one went.
    struct Asked {
        std::optional<std::string> answer;
        std::optional<QByteArray> picture;
        bool pictured = false;
    };
    ostrel::Task<Asked> question();
    // The model's moves, from the answer to the first question.
    ostrel::Task<> modelLoop(Asked first);
    // One step played and judged.
    ostrel::Task<> judge(Step step, std::string why, std::optional<QByteArray> picture, bool pictured);
    // The rules' first step (a choice looked for on `choiceOn`), then theirs.
    ostrel::Task<> rulesFirst(Tree choiceOn);
    // The app opened for the take and the later phases.
    ostrel::Task<ostrel::json::Value> finish(std::string agent);

    // The take's result so far.
    ostrel::json::Value result() const;

private:
    Ports ports_;
    AppTakeRequest request_;
    std::function<void(const std::string&)> progress_;
    ostrel::CancelToken token_;
    std::shared_ptr<ostrel::SimulatorHands> hands_;
    std::optional<TakeAsk> ask_;
    std::optional<std::string> claimed_;  // the simulator this call holds

    void tell(const std::string& text) const;
    std::string words(const Step& step) const;
    ostrel::Task<> wait(double seconds);
    ostrel::Task<Tree> replay(std::vector<Step> steps, bool whole);
    ostrel::Task<std::optional<QByteArray>> picture();
    ostrel::Task<> headlineQuestion();
};

}  // namespace nimbalo
