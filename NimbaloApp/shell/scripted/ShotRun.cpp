#include "NimbaloApp/shell/scripted/ShotRun.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <variant>
#include <vector>
#include <system_error>
#include <utility>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/shell/scripted/PreviewProbe.h"
#include "NimbaloApp/shell/scripted/ScriptedPrompter.h"

namespace nimbalo::ShotScript {

ShotRun::ShotRun(Features& w, ShotEnv env, ShotPorts ports, ostrel::CancelToken token)
    : window(w), model(w.model), env_(std::move(env)), ports_(std::move(ports)), token_(std::move(token)) {
    folder_ = env_.path("NIMBALO_SHOTS").value_or(std::filesystem::path());
    // Counted as they end, however briefly a scan ran between two looks.
    tapScanWatch_ = window.scans.bindableDetectingTaps().addNotifier([this] {
        if (!window.scans.detectingTaps()) ++tapScansEnded_;
    });
}

ostrel::Task<> ShotRun::wait(double seconds) { co_await ostrel::sleep(model.scheduler(), token_, seconds); }

namespace {

// A playing window held at its playhead for as long as it is pictured.
class HeldPlayback {
public:
    explicit HeldPlayback(const ShotRun& run)
        : hold_(run.model.query().isPlaying() ? run.ports().holdPlayback : nullptr) {
        if (hold_) hold_(true);
    }
    ~HeldPlayback() {
        if (hold_) hold_(false);
    }
    HeldPlayback(const HeldPlayback&) = delete;
    HeldPlayback& operator=(const HeldPlayback&) = delete;

private:
    std::function<void(bool)> hold_;
};

// The picture shows the state the scenario has made, however long the
// preview takes to draw it; a playing one, the frame of the time it shows
// (its playhead runs on past every frame begun before).
ostrel::Task<> takeShot(ShotRun& run, std::string name) {
    co_await run.wait(0.6);
    const HeldPlayback held(run);
    co_await currentFrame(run);
    if (run.ended()) co_return;
    const std::filesystem::path file = run.folder() / (name + ".png");
    if (run.ports().surface && !run.ports().surface->writeSnapshot(file)) {
        run.fail("couldn't write the picture " + file.string() + ".");
        co_return;
    }
    run.print("shot " + name);
}

}  // namespace

ostrel::Task<> ShotRun::shot(std::string name) { co_await takeShot(*this, std::move(name)); }

ostrel::Task<> ShotRun::appearance(bool dark) {
    if (ports_.surface) ports_.surface->setAppearance(dark);
    co_await wait(0.4);
}

std::vector<double> ShotRun::workSigns() const {
    const auto activity = model.activity();
    const auto& state = window.exports.exportState().value;
    const auto* running = std::get_if<ExportState::Running>(&state);
    return {double(model.readBack().framesRendered()),
            model.query().duration(),
            double(state.index()),
            running ? running->progress : -1,
            activity ? activity->progress.value_or(-1) : -2,
            window.scans.detectingTaps() ? 1.0 : 0.0,
            model.loadingProject() ? 1.0 : 0.0};
}

std::vector<double> ShotRun::tapScanSigns() const {
    const auto activity = model.activity();
    return {double(tapScansEnded_), window.scans.detectingTaps() ? 1.0 : 0.0,
            window.scans.detectingTaps() && activity ? activity->progress.value_or(-1) : -2};
}

ostrel::Task<bool> ShotRun::until(std::function<bool()> ready, double every, double bound, std::string what) {
    Awaited anyWork;
    co_return co_await until(std::move(ready), every, bound, std::move(what), std::move(anyWork));
}

ostrel::Task<bool> ShotRun::until(std::function<bool()> ready, double every, double bound, std::string what,
                                  Awaited awaited) {
    const std::function<std::vector<double>()> progress =
        awaited.progress ? awaited.progress : std::function<std::vector<double>()>([this] { return workSigns(); });
    double start = model.scheduler().now();
    std::vector<double> signs = progress();
    while (true) {
        if (ended_) co_return false;
        // A file the window could not open is never ready.
        if (openFailure_) {
            fail(*openFailure_);
            co_return false;
        }
        if (ready()) co_return true;
        if (awaited.lost && awaited.lost()) {
            print("timed out: " + what);
            fail("");
            co_return false;
        }
        if (std::vector<double> now = progress(); now != signs) {
            signs = std::move(now);
            start = model.scheduler().now();
        } else if (model.scheduler().now() - start >= bound) {
            print("timed out: " + what);
            fail("");
            co_return false;
        }
        co_await wait(every);
    }
}

ostrel::Task<> ShotRun::pausedAt(double t, double seconds) {
    // A new recording starts playing once its first frame is on screen,
    // which on a slow machine comes after a pause asked for meanwhile: pause
    // again until a whole wait goes by still.
    for (int tries = 0; tries < 20; ++tries) {
        model.transport().pause();
        model.transport().seek(t);
        co_await wait(seconds);
        if (!model.query().isPlaying()) co_return;
    }
}

void ShotRun::open(const std::filesystem::path& file) {
    watchOpening(file);
    if (ports_.open)
        ports_.open(file);
    else
        window.loading.open(file);
}

void ShotRun::watchOpening(const std::filesystem::path& file) {
    openFailure_.reset();
    // The window tells of a file it cannot open with an alert, which a
    // scripted run's prompter answers by itself.
    auto* prompter = dynamic_cast<ScriptedPrompter*>(model.prompter());
    if (!prompter) return;
    watched_ = prompter;
    prompter->setWatcher([this, file](const AlertQuestion& alert) {
        if (!openFailure_ && ScriptedPrompter::isOpenFailure(alert))
            openFailure_ = "couldn't open " + file.string() + ": " + alert.informative;
    });
}

bool ShotRun::recordingReady() const {
    // A load still settling has yet to start its playback, which a scenario's
    // pause must follow. The preview knows a movie's length before the model
    // takes it as the source's, and until then no clip edit is allowed.
    const bool sourceKnown = model.sourceDuration() > 0 || model.query().isStill();
    return model.query().duration() != 0 && sourceKnown && !window.scans.detectingTaps() &&
           !model.loadingProject();
}

ostrel::Task<bool> ShotRun::openRecording(std::filesystem::path file) {
    open(file);
    // Named first: GCC 12 destroys temporaries of a co_await expression twice.
    std::function<bool()> ready = [this] { return recordingReady(); };
    std::string what = "opening " + file.string();
    co_return co_await until(ready, 0.1, kOpeningBound, what);
}

ostrel::Task<bool> ShotRun::openProject(std::filesystem::path file) {
    open(file);
    std::error_code ec;
    const std::filesystem::path wanted = std::filesystem::weakly_canonical(file, ec);
    std::function<bool()> ready = [this, wanted] {
        const auto& url = model.projectURL();
        std::error_code ec;
        return url && std::filesystem::weakly_canonical(*url, ec) == wanted && recordingReady();
    };
    std::string what = "opening " + file.string();
    co_return co_await until(ready, 0.1, kOpeningBound, what);
}

void ShotRun::print(const std::string& line) const {
    if (ports_.out) ports_.out(line);
}

void ShotRun::printError(const std::string& line) const {
    if (ports_.err) ports_.err(line);
}

void ShotRun::check(const std::string& line, bool passes) {
    print(line);
    if (!passes) failedChecks_.push_back(line);
}

void ShotRun::end() {
    if (ended_) return;
    if (!failedChecks_.empty()) return fail("");
    ended_ = true;
    if (ports_.quit) ports_.quit();
}

void ShotRun::edited(const EditStatus& status) {
    if (!status) check("refused: " + status.error().message, false);
}

void ShotRun::trim(double in, double out) {
    out = std::min(out, model.query().duration());
    in = std::max(std::min(in, out - ClipEdits::kShortestTrim), 0.0);
    edited(window.clips.trim(in, out));
}

std::vector<ostrel::CameraShot> ShotRun::cameraMoves() const {
    std::vector<ostrel::CameraShot> moves;
    for (const ostrel::CameraShot& s : model.shots())
        if (s.target == ostrel::ShotTarget::camera) moves.push_back(s);
    return moves;
}

void ShotRun::editNewestTitle(const std::function<void(ostrel::Title&)>& change) {
    if (model.titles().empty()) return;
    const auto title = window.inspection.binding(model.titles().back().id);
    if (!title) return;
    ostrel::Title t = title->get();
    change(t);
    title->set(t);
}

void ShotRun::fail(const std::string& reason) {
    if (ended_) return;
    ended_ = true;
    failed_ = true;
    if (!reason.empty()) printError(reason);
    if (!failedChecks_.empty()) {
        std::string named;
        for (const std::string& line : failedChecks_) named += (named.empty() ? "\"" : "; \"") + line + "\"";
        printError(std::to_string(failedChecks_.size()) + (failedChecks_.size() == 1 ? " check line" : " check lines") +
                   " failed: " + named);
    }
    if (ports_.fail)
        ports_.fail(kFailedStatus);
    else if (ports_.quit)
        ports_.quit();
}

ShotRun::~ShotRun() {
    if (watched_ && watched_ == dynamic_cast<ScriptedPrompter*>(model.prompter())) watched_->setWatcher({});
}

}  // namespace nimbalo::ShotScript
