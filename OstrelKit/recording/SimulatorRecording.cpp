#include "OstrelKit/recording/SimulatorRecording.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <system_error>

#include <QDir>
#include <QLoggingCategory>
#include <QString>

#include <nlohmann/json.hpp>

#include "OstrelKit/platform/SafeFs.h"
#include "OstrelKit/platform/ToolPaths.h"
#include "OstrelKit/platform/Uuid.h"
#include "OstrelKit/recording/PieceJoin.h"

namespace ostrel {

namespace fs = std::filesystem;

// What one recorder has said on its standard error, and whether it ended.
struct SimulatorRecording::Said {
    std::string value;
    bool ended = false;
    bool late = false;
    std::function<void()> wake;
    void poke() {
        auto w = std::move(wake);
        wake = nullptr;
        if (w) w();
    }
};

namespace {

Q_LOGGING_CATEGORY(simulatorRecordingLog, "com.quillane.kestrune.recording")

std::string trimmedText(const std::string& text) {
    const char* space = " \t\r\n\v\f";
    const size_t first = text.find_first_not_of(space);
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

}  // namespace

std::string SimulatorRecording::driver() { return ToolPaths::xcrun(); }

std::vector<SimulatorDevice> SimulatorRecording::bootedIn(std::string_view listing) {
    const nlohmann::json root = nlohmann::json::parse(listing, nullptr, false);
    if (!root.is_object()) return {};
    auto runtimes = root.find("devices");
    if (runtimes == root.end() || !runtimes->is_object()) return {};
    std::vector<SimulatorDevice> out;
    for (const auto& [runtime, devices] : runtimes->items()) {
        if (!devices.is_array()) return {};
        for (const auto& d : devices) {
            if (!d.is_object()) continue;
            auto state = d.find("state");
            auto udid = d.find("udid");
            auto name = d.find("name");
            if (state == d.end() || !state->is_string() || state->get<std::string>() != "Booted") continue;
            if (udid == d.end() || !udid->is_string() || name == d.end() || !name->is_string()) continue;
            out.push_back({udid->get<std::string>(), name->get<std::string>()});
        }
    }
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    return out;
}

Task<std::vector<SimulatorDevice>> SimulatorRecording::booted(Scheduler& scheduler, CancelToken token) {
    ProcessSpec spec = ProcessSpec::of(driver(), {"simctl", "list", "devices", "booted", "-j"});
    spec.timeLimit = kQueryLimit;
    spec.keep = size_t(16) << 20;
    const ProcessResult result = co_await Process::run(scheduler, token, spec);
    if (!result.started || result.timedOut || result.truncated) co_return std::vector<SimulatorDevice>{};
    co_return bootedIn(result.out);
}

fs::path SimulatorRecording::piece(const fs::path& url, int index) {
    return url.parent_path() / (url.stem().string() + "-piece" + std::to_string(index + 1) + ".mov");
}

std::vector<std::string> SimulatorRecording::recordArguments(const SimulatorDevice& device,
                                                             const std::optional<std::string>& screen,
                                                             const fs::path& to) {
    std::vector<std::string> args{"simctl", "io", device.id, "recordVideo"};
    if (screen) args.push_back("--display=" + *screen);
    args.insert(args.end(), {"--codec=h264", "--force", to.string()});
    return args;
}

Task<SimulatorRecording::Ending> SimulatorRecording::launch(Scheduler& scheduler, CancelToken token,
                                                            const SimulatorDevice& device,
                                                            std::optional<std::string> screen, fs::path to) {
    Ending ending{std::make_unique<Process>(scheduler), std::make_shared<Said>()};
    auto said = ending.said;
    ending.process->onErrChunk([said](const std::string& chunk) {
        said->value += QString::fromUtf8(chunk.data(), qsizetype(chunk.size())).toStdString();
        said->poke();
    });
    ending.process->onEnded([said](const ProcessResult&) {
        said->ended = true;
        said->poke();
    });
    if (!ending.process->start(ProcessSpec::of(driver(), recordArguments(device, screen, to))))
        throw SimulatorError::noTools();
    const TimerHandle deadline = scheduler.after(kStartLimit, [said] {
        said->late = true;
        said->poke();
    });
    for (;;) {
        if (said->value.find("Recording started") != std::string::npos) break;
        if (said->ended) {
            deadline.cancel();
            const std::string text = trimmedText(said->value);
            throw SimulatorError::failed(text.empty() ? "The Simulator couldn't be recorded." : text);
        }
        if (said->late) {
            // The process goes with `ending`, killed and reaped.
            throw SimulatorError::failed("The Simulator didn't start recording. Is it still open?");
        }
        auto wait = [said](std::function<void()> answer) { said->wake = std::move(answer); };
        co_await answered<void>(token, wait);
    }
    deadline.cancel();
    co_return ending;
}

Task<> SimulatorRecording::finish(Ending& ending) {
    if (!ending.process || ending.process->hasEnded()) co_return;
    // A recorder deaf to the interrupt is ended after the limit; the movie
    // keeps what it wrote. A cancel of the caller does not cut this short.
    ending.process->interrupt(kFinishLimit);
    co_await ending.process->ended(CancelToken{});
}

Task<std::unique_ptr<SimulatorRecording>> SimulatorRecording::start(Scheduler& scheduler, CancelToken token,
                                                                    SimulatorDevice device, fs::path url) {
    fs::create_directories(url.parent_path());
    if (device.isDuo()) {
        const std::optional<std::string> listed = co_await displays(scheduler, token, device);
        const std::optional<DisplayList::Lit> first = listed ? DisplayList::duoScreen(*listed) : std::nullopt;
        if (first) {
            const fs::path firstPiece = piece(url, 0);
            // Named: this compiler mis-copies a temporary passed to a coroutine.
            const std::optional<std::string> screen = first->id;
            Ending ending = co_await launch(scheduler, token, device, screen, firstPiece);
            std::unique_ptr<SimulatorRecording> recording(
                new SimulatorRecording(scheduler, device, url, std::move(ending)));
            recording->pieces_.push_back({firstPiece, first->inner, 0});
            recording->screenID_ = first->id;
            std::optional<std::string> again;
            try {
                again = co_await displays(scheduler, token, device);
            } catch (const Cancelled&) {
                recording->cancel();
                throw;
            }
            if (again) recording->screens_ = DisplayList::duoScreens(*again);
            recording->hinge_ = DuoHinge::start(scheduler, device);
            recording->following_ = true;
            recording->follower_.emplace(recording->followTheFold(recording->followerToken_));
            co_return recording;
        }
    }
    const std::optional<std::string> anyScreen;
    Ending ending = co_await launch(scheduler, token, device, anyScreen, url);
    co_return std::unique_ptr<SimulatorRecording>(
        new SimulatorRecording(scheduler, std::move(device), std::move(url), std::move(ending)));
}

std::optional<bool> SimulatorRecording::lights(Foldcast pose) {
    switch (pose) {
    case Foldcast::closed:
        return false;
    case Foldcast::tent:
        return std::nullopt;
    default:
        return true;
    }
}

Task<std::optional<std::string>> SimulatorRecording::displays(Scheduler& scheduler, CancelToken token,
                                                              const SimulatorDevice& device) {
    const fs::path file =
        fs::path(QDir::tempPath().toStdString()) / ("displays-" + Uuid::random().string() + ".json");
    ProcessSpec spec = ProcessSpec::of(
        driver(), {"devicectl", "device", "info", "displays", "--device", device.id, "--json-output", file.string()});
    spec.timeLimit = kQueryLimit;
    spec.keep = size_t(64) * 1024;
    std::optional<std::string> data;
    std::exception_ptr cancelled;
    try {
        const ProcessResult result = co_await Process::run(scheduler, token, spec);
        if (result.started && !result.timedOut) {
            std::ifstream in(file, std::ios::binary);
            if (in) data = std::string(std::istreambuf_iterator<char>(in), {});
        }
    } catch (const Cancelled&) {
        cancelled = std::current_exception();
    }
    std::error_code ignored;
    fs::remove(file, ignored);
    if (cancelled) std::rethrow_exception(cancelled);
    co_return data;
}

double SimulatorRecording::sinceStart() const { return scheduler_.now() - startedAt_; }

void SimulatorRecording::triggerFoldcast(Foldcast pose) {
    if (hinge_ && following_) {
        asked_ = pose;
        return;
    }
    folds_.push_back(DeviceFold::make(std::max(0.0, sinceStart()), pose, FoldcastInfo::defaultFoldDeg(pose)));
}

std::optional<bool> SimulatorRecording::showsInner() const {
    if (pieces_.empty()) return std::nullopt;
    return pieces_.back().inner;
}

void SimulatorRecording::note(const std::vector<GesturePoint>& touch, bool inner) {
    if (touch.empty() || (isDuo() && !inner)) return;
    const double t0 = sinceStart();
    for (size_t k = 0; k < touch.size(); ++k) {
        const GesturePoint& p = touch[k];
        std::string phase = k == 0 ? "began" : k + 1 == touch.size() ? "ended" : "moved";
        touched_.push_back({std::max(0.0, t0 + p.after), float(std::clamp(p.x, 0.0, 1.0)),
                            float(std::clamp(p.y, 0.0, 1.0)), std::move(phase)});
    }
}

std::optional<TouchSet> SimulatorRecording::recordedTouches() const {
    if (touched_.empty()) return std::nullopt;
    return touchesFromSamples(touched_);
}

std::optional<fs::path> SimulatorRecording::outerURL() const {
    if (!hasValidOuter_) return std::nullopt;
    return outerFileURL_;
}

Task<bool> SimulatorRecording::switchTo(std::string screen, bool inner, CancelToken token) {
    co_await finish(process_);
    const fs::path next = piece(url_, int(pieces_.size()));
    std::exception_ptr failure;
    try {
        const std::optional<std::string> display = screen;
        Ending ending = co_await launch(scheduler_, token, device_, display, next);
        process_ = std::move(ending);
        screenID_ = screen;
        followError_.clear();
        pieces_.push_back({next, inner, sinceStart()});
        co_return true;
    } catch (const SimulatorError& e) {
        // No recorder runs now: the recording says so, and a later pass
        // tries again while the lit screen differs.
        followError_ = e.what();
        screenID_.reset();
        qCWarning(simulatorRecordingLog, "switching to display %s failed: %s", screen.c_str(), e.what());
        if (toldFollowError_) toldFollowError_(followError_);
    } catch (const Cancelled&) {
        failure = std::current_exception();
    }
    std::error_code ignored;
    fs::remove(next, ignored);
    if (failure) std::rethrow_exception(failure);
    co_return false;
}

Task<> SimulatorRecording::fold(Foldcast pose, CancelToken token) {
    if (!hinge_ || made_ == pose) co_return;
    const float angle = FoldcastInfo::defaultFoldDeg(pose);
    const std::optional<bool> lit = lights(pose);
    const std::optional<std::set<int64_t>> before = lastLit_;
    if (screens_) {
        std::string record = screens_->inner;
        if (pose == Foldcast::closed) record = screens_->cover;
        if (pose == Foldcast::tent && screenID_ != screens_->inner) record = screens_->cover;
        const bool inner = record == screens_->inner;
        if (record != screenID_) co_await switchTo(record, inner, token);
    }
    const double t = sinceStart();
    const bool landscape = FoldcastInfo::isTurned(pose);
    const bool turned = hinge_->turn(landscape);
    const bool moved = hinge_->move(angle);
    folds_.push_back(DeviceFold::make(std::max(0.0, t), pose, angle, 0.75,
                                      landscape && turned ? std::optional<bool>(true) : std::nullopt));
    if (!moved) co_return;
    double quiet = 5;
    if (!lit) {
        quiet = 1.5;
    } else if (screens_ && before) {
        const std::string& shown = *lit ? screens_->inner : screens_->cover;
        if (*before == std::set<int64_t>{std::stoll(shown)}) {
            made_ = pose;
            co_return;
        }
    }
    const double now = scheduler_.now();
    awaited_ = Awaited{pose, lit, before, false, now + quiet, now + 12};
}

Task<> SimulatorRecording::followTheFold(CancelToken token) {
    int counted = 0;
    while (!token.isCancelled()) {
        try {
            co_await sleep(scheduler_, token, kPass);
        } catch (const Cancelled&) {
            // Ended between passes: no pose begins and no piece starts.
            break;
        }
        if (!awaited_ && asked_) {
            const Foldcast pose = *asked_;
            asked_.reset();
            try {
                co_await fold(pose, token);
            } catch (const Cancelled&) {
                break;
            }
            continue;
        }
        if (++counted % kPassesPerQuery != 0) continue;
        std::optional<std::string> data;
        try {
            data = co_await displays(scheduler_, token, device_);
        } catch (const Cancelled&) {
            break;
        }
        if (!data) continue;
        const std::optional<DisplayList::Lit> lit = DisplayList::duoScreen(*data);
        if (!lit) continue;
        lastLit_ = DisplayList::litScreens(*data);
        const bool wasAwaited = awaited_.has_value();
        if (awaited_) {
            Awaited& a = *awaited_;
            const double now = scheduler_.now();
            const bool tookEffect = !a.inner ? now >= a.still : DisplayList::onlyLit(*data) == a.inner;
            if (!a.changed && lastLit_ != a.before) a.changed = true;
            if (tookEffect) {
                made_ = a.ruvi;
                awaited_.reset();
            } else if (now >= a.until || (!a.changed && now >= a.still)) {
                awaited_.reset();
                made_.reset();
            }
        }
        if (screenID_ == lit->id || asked_) continue;
        bool needsMarker = false;
        if (!wasAwaited) {
            made_.reset();
            if (folds_.empty()) {
                needsMarker = true;
            } else {
                const Foldcast last = folds_.back().ruvi;
                needsMarker = last == Foldcast::tent || (last == Foldcast::closed ? lit->inner : !lit->inner);
            }
        }
        const double t = sinceStart();
        bool switched = false;
        try {
            const std::string screen = lit->id;
            switched = co_await switchTo(screen, lit->inner, token);
        } catch (const Cancelled&) {
            break;
        }
        if (switched && needsMarker) {
            folds_.push_back(DeviceFold::make(std::max(0.0, t - 0.35), lit->inner ? Foldcast::open : Foldcast::closed,
                                              lit->inner ? 180.0f : 0.0f));
        }
    }
    following_ = false;
}

Task<> SimulatorRecording::endFollower() {
    if (!follower_) co_return;
    followerToken_.cancel();
    co_await *follower_;
    follower_.reset();
}

void SimulatorRecording::removePieces() {
    std::error_code ignored;
    for (const Piece& p : pieces_) fs::remove(p.url, ignored);
}

Task<> SimulatorRecording::joinPieces() {
    struct Kept {
        Piece piece;
        double duration = 0;
        std::optional<double> cut;    // where its dark tail begins
        std::optional<double> first;  // its first lit instant
    };
    // The piece files are read on a worker: lengths, then where each one's
    // screen lit and went dark when there is more than one.
    auto examine = [pieces = pieces_]() {
        std::vector<Kept> found;
        for (const Piece& p : pieces) {
            const std::optional<double> length = PieceJoin::length(p.url);
            if (length && *length > 0.05) found.push_back({p, *length, std::nullopt, std::nullopt});
        }
        if (found.size() < 2) return found;
        for (size_t k = 0; k < found.size(); ++k) {
            // The last piece is never trimmed.
            if (k + 1 < found.size()) found[k].cut = PieceJoin::lastLit(found[k].piece.url, found[k].duration);
            found[k].first = PieceJoin::firstLit(found[k].piece.url, found[k].duration);
        }
        return found;
    };
    const std::vector<Kept> kept = co_await onWorker(Workers::shared(), CancelToken{}, examine);
    if (kept.empty()) {
        removePieces();
        co_return;
    }
    std::error_code ignored;
    fs::remove(url_, ignored);
    // A failed join keeps the pieces, so that the take is not lost, and names them.
    auto keptPieces = [&](const std::string& why) {
        std::string names;
        for (const Kept& k : kept) names += (names.empty() ? "" : ", ") + k.piece.url.filename().string();
        return SimulatorError::failed(why + " Its pieces are kept: " + names + ".");
    };
    if (kept.size() == 1) {
        if (!SafeFs::moveInto(kept.front().piece.url, url_))
            throw keptPieces("The recording couldn't be moved into place.");
        if (kept.front().piece.inner) {
            auto upright = [main = url_]() { PieceJoin::turnUpright(main); };
            co_await onWorker(Workers::shared(), CancelToken{}, upright);
        }
        removePieces();
        co_return;
    }
    double whole = 0;
    bool hasInner = false;
    bool hasCover = false;
    std::vector<PieceJoin::Lit> lit;
    for (const Kept& k : kept) {
        whole = std::max(whole, k.piece.start + k.duration);
        (k.piece.inner ? hasInner : hasCover) = true;
        lit.push_back({k.piece.inner, k.piece.start, k.first});
    }
    const fs::path outer = url_.parent_path() / (url_.stem().string() + "-outer.mov");
    PieceJoin::moveFolds(folds_, lit);
    const std::vector<bool> shown = PieceJoin::shown(lit);
    auto sourcesOf = [&](bool inner) {
        std::vector<PieceJoin::Source> sources;
        for (size_t k = 0; k < kept.size(); ++k)
            if (shown[k] && kept[k].piece.inner == inner)
                sources.push_back({kept[k].piece.url, kept[k].piece.start, kept[k].cut});
        return sources;
    };
    const std::vector<PieceJoin::Source> innerSources = sourcesOf(true);
    const std::vector<PieceJoin::Source> coverSources = sourcesOf(false);
    const fs::path main = url_;
    auto work = [innerSources, coverSources, whole, main, outer]() -> std::string {
        try {
            std::error_code gone;
            if (!innerSources.empty()) {
                fs::remove(main, gone);
                PieceJoin::write(innerSources, whole, true, main);
            }
            if (!coverSources.empty()) {
                fs::remove(outer, gone);
                PieceJoin::write(coverSources, whole, false, outer);
            }
        } catch (const std::exception& e) {
            return e.what();
        }
        return {};
    };
    const std::string failed = co_await onWorker(Workers::shared(), CancelToken{}, work);
    if (!failed.empty()) throw keptPieces(failed);
    if (!hasInner) {
        if (!SafeFs::moveInto(outer, url_)) throw keptPieces("The recording couldn't be moved into place.");
    } else if (hasCover) {
        outerFileURL_ = outer;
        hasValidOuter_ = true;
        if (!kept.front().piece.inner) folds_.insert(folds_.begin(), DeviceFold::make(0, Foldcast::closed, 0.0f));
    }
    removePieces();
}

SimulatorRecording::SimulatorRecording(Scheduler& scheduler, SimulatorDevice device, fs::path url, Ending ending)
    : scheduler_(scheduler), device_(std::move(device)), url_(std::move(url)), process_(std::move(ending)),
      startedAt_(scheduler.now()) {}

SimulatorRecording::~SimulatorRecording() {
    // The follower stops at its next await and never touches this again.
    followerToken_.cancel();
}

Task<fs::path> SimulatorRecording::stop() {
    ended_ = true;
    co_await endFollower();
    if (hinge_) hinge_->end();
    co_await finish(process_);
    if (!pieces_.empty()) co_await joinPieces();
    std::error_code error;
    const auto size = fs::file_size(url_, error);
    if (error || size == 0) throw SimulatorError::failed("Nothing was recorded. Was the Simulator closed?");
    co_return fs::path(url_);  // a copy: co_return of a member moves it away
}

void SimulatorRecording::cancel() {
    if (ended_) return;
    ended_ = true;
    // The follower stops at its next await; what runs is ended and reaped
    // now, and what was written is thrown away.
    followerToken_.cancel();
    if (hinge_) hinge_->end();
    process_.process.reset();
    removePieces();
    std::error_code ignored;
    fs::remove(url_, ignored);
}

}  // namespace ostrel
