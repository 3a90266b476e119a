// Stopping, abandoning and starting recordings from the model: the take is
// let go at once, its movie opens once the recorder has finished, and what
// the recorder noted besides the picture is kept by file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../../model/ModelTestKit.h"
#include "NimbaloApp/editing/recording/RecordingPorts.h"
#include "OstrelKit/platform/SafeFs.h"
#include "support/HeldAnswers.h"

namespace nimbalo {
namespace {

using test::ModelRig;

// A take whose stop answers when the test says so.
class HeldTake : public ScreenRecording {
public:
    std::filesystem::path file;
    std::optional<std::string> failure;
    bool window = false;
    std::optional<ostrel::TouchSet> touches;
    std::vector<Keystroke> keys;
    std::optional<std::filesystem::path> outer;
    std::vector<ostrel::DeviceFold> folds;
    int stops = 0;
    std::function<void(Stopped)> pending;

    ostrel::Task<Stopped> stop(ostrel::CancelToken token) override {
        ++stops;
        return fakes::answerLater<Stopped>(token, &pending);
    }
    void finish() {
        auto done = std::move(pending);
        if (failure)
            done(Stopped(ostrel::fail(*failure)));
        else
            done(file);
    }
    bool isWindowRecording() const override { return window; }
    std::optional<ostrel::TouchSet> recordedTouches() const override { return touches; }
    std::vector<Keystroke> recordedKeys() const override { return keys; }
    std::optional<std::filesystem::path> outerURL() const override { return outer; }
    std::vector<ostrel::DeviceFold> recordedFolds() const override { return folds; }
    std::function<void(const std::string&)> trouble;
    void onTrouble(std::function<void(const std::string&)> told) override { trouble = std::move(told); }
};

class CancellableTake final : public HeldTake {
public:
    int cancels = 0;
    void cancel() override { ++cancels; }
};

class SimulatorRecorders final : public Recorders {
public:
    std::vector<std::pair<std::string, std::filesystem::path>> started;  // simulator id, file
    std::shared_ptr<HeldTake> last;
    ostrel::Task<std::vector<SimulatorDevice>> bootedSimulators(ostrel::CancelToken) override {
        return fakes::answerNow(std::vector<SimulatorDevice>{});
    }
    std::vector<IPhoneDevice> connectedDevices() override { return {}; }
    bool windowsAllowed() override { return false; }
    ostrel::Task<std::vector<MacWindow>> windows(ostrel::CancelToken token) override {
        return fakes::answerNever<std::vector<MacWindow>>(token);
    }
    bool requestWindowAccess() override { return false; }
    void observeDevices(std::function<void()>) override {}
    RecorderFactory simulator(const SimulatorDevice& device) override {
        return [this, id = device.id](std::filesystem::path file, ostrel::CancelToken) {
            started.push_back({id, file});
            last = std::make_shared<HeldTake>();
            return fakes::answerNow<StartedTake>(std::shared_ptr<ScreenRecording>(last));
        };
    }
    RecorderFactory device(const IPhoneDevice&) override { return nullptr; }
    RecorderFactory window(const MacWindow&) override { return nullptr; }
};

struct TakeRig : ModelRig {
    std::filesystem::path folder = std::filesystem::temp_directory_path() / ("takes-" + ostrel::Uuid::random().string());
    std::filesystem::path movie = folder / "Take.mov";
    TakeRig() : ModelRig(false) {
        std::filesystem::create_directories(folder);
        std::ofstream(movie) << "movie";
        preview->holdLoads = true;
        f().recording.setRecordingStatus("recording");
    }
    ~TakeRig() {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    template <class Take>
    std::shared_ptr<Take> running() {
        auto take = std::make_shared<Take>();
        take->file = movie;
        f().recording.setScreenRecording(take);
        f().recording.setRecordingStarted(100.0);
        return take;
    }
    bool opened() const {
        return std::count(preview->log.begin(), preview->log.end(), "loadFile Take.mov") > 0;
    }
};

TEST(RecordingOperations, WithoutARunningTakeStopAndCancelDoNothing) {
    TakeRig r;
    r.preview->log.clear();  // the window's own look, told when it was made
    r.f().recording.setRecordingStarted(100.0);
    r.f().recording.stopRecording();
    r.f().recording.cancelRecording();
    r.clock.turn();
    EXPECT_EQ(r.f().recording.recordingStarted(), std::optional<double>(100.0));
    EXPECT_EQ(r.f().recording.recordingStatus(), "recording");
    EXPECT_TRUE(r.preview->log.empty());
}

TEST(RecordingOperations, StoppingLetsGoAtOnceAndOpensTheMovieWhenTheRecorderHasFinished) {
    TakeRig r;
    auto take = r.running<HeldTake>();
    take->window = true;
    take->touches = ostrel::TouchSet{};
    take->keys = {Keystroke{1.5, "cmd+k"}};
    take->outer = r.folder / "Outer.mov";
    take->folds = {ostrel::DeviceFold{}};
    r.f().recording.stopRecording();
    EXPECT_FALSE(r.f().recording.screenRecording());
    EXPECT_FALSE(r.f().recording.recordingStarted());
    EXPECT_EQ(take->stops, 1);
    r.clock.turn();
    EXPECT_FALSE(r.opened());  // the recorder has not finished yet

    take->finish();
    r.clock.turn();
    EXPECT_TRUE(r.opened());
    EXPECT_TRUE(AppModel::recordedTouches().contains(r.movie));
    EXPECT_TRUE(AppModel::recordedWindows().contains(r.movie));
    EXPECT_EQ(Recording::recordedKeys()[r.movie], take->keys);
    EXPECT_EQ(AppModel::recordedDuoOuter()[r.movie], *take->outer);
    EXPECT_EQ(AppModel::recordedDuoFolds()[r.movie].size(), 1u);
    AppModel::recordedTouches().erase(r.movie);
    AppModel::recordedWindows().erase(r.movie);
    Recording::recordedKeys().erase(r.movie);
    AppModel::recordedDuoOuter().erase(r.movie);
    AppModel::recordedDuoFolds().erase(r.movie);
}

TEST(RecordingOperations, ARecorderThatFailsToStopLeavesItsErrorAndOpensNothing) {
    TakeRig r;
    auto take = r.running<HeldTake>();
    take->failure = "The disk is full.";
    take->touches = ostrel::TouchSet{};
    r.f().recording.stopRecording();
    take->finish();
    r.clock.turn();
    EXPECT_FALSE(r.f().recording.screenRecording());
    EXPECT_EQ(r.f().recording.recordingStatus(), "The disk is full.");
    EXPECT_FALSE(r.opened());
    EXPECT_FALSE(AppModel::recordedTouches().contains(r.movie));
}

TEST(RecordingOperations, CancellingAbandonsTheTakeWithoutOpeningIt) {
    TakeRig r;
    auto take = r.running<CancellableTake>();
    r.f().recording.cancelRecording();
    EXPECT_FALSE(r.f().recording.screenRecording());
    EXPECT_FALSE(r.f().recording.recordingStarted());
    EXPECT_EQ(take->cancels, 1);
    EXPECT_EQ(take->stops, 0);
    r.clock.turn();
    EXPECT_FALSE(r.opened());

    // A recorder that cannot throw a take away still ends it; nothing opens.
    TakeRig plain;
    auto ended = plain.running<HeldTake>();
    plain.f().recording.cancelRecording();
    EXPECT_EQ(ended->stops, 1);
    ended->finish();
    plain.clock.turn();
    EXPECT_FALSE(plain.opened());
    EXPECT_EQ(plain.f().recording.recordingStatus(), "recording");
}

TEST(RecordingOperations, ASimulatorTakeIsNamedByTheCallerOrAfterTheSimulator) {
    const struct {
        std::optional<std::string> named;
        std::string file;
    } cases[] = {
        {std::nullopt, "iPhone 16 Pro"},
        {"Checkout flow", "Checkout flow"},
    };
    for (const auto& c : cases) {
        TakeRig r;
        SimulatorRecorders recorders;
        r.f().recording.ports().recorders = &recorders;
        r.f().recording.ports().moviesFolder = [&] { return std::optional<std::filesystem::path>(r.folder); };
        r.f().recording.recordSimulator(SimulatorDevice{"A1B2", "iPhone 16 Pro"}, c.named);
        r.clock.turn();
        ASSERT_EQ(recorders.started.size(), 1u);
        EXPECT_EQ(recorders.started[0].first, "A1B2");
        const std::string name = recorders.started[0].second.filename().string();
        EXPECT_EQ(name.rfind(c.file + " ", 0), 0u) << name;
        EXPECT_EQ(recorders.started[0].second.parent_path(), r.folder / "Kestrune");
        EXPECT_TRUE(r.f().recording.screenRecording());
        EXPECT_TRUE(r.f().recording.recordingStarted());
    }
}

TEST(RecordingOperations, TroubleATakeGoesOnThroughReachesTheStatusWhileItRuns) {
    TakeRig r;
    SimulatorRecorders recorders;
    r.f().recording.ports().recorders = &recorders;
    r.f().recording.ports().moviesFolder = [&] { return std::optional<std::filesystem::path>(r.folder); };
    r.f().recording.recordSimulator(SimulatorDevice{"A1B2", "Pixel Duo"});
    r.clock.turn();
    ASSERT_TRUE(recorders.last);
    ASSERT_TRUE(recorders.last->trouble);
    EXPECT_EQ(r.f().recording.recordingStatus(), "");
    recorders.last->trouble("The Simulator couldn't be recorded.");
    EXPECT_EQ(r.f().recording.recordingStatus(), "The Simulator couldn't be recorded.");
    // Once the take is stopped it tells this window nothing more.
    r.f().recording.stopRecording();
    EXPECT_FALSE(recorders.last->trouble);
}

// A device's or window's name comes from outside: it becomes one file name
// in the takes folder, whatever it holds.
TEST(RecordingOperations, ATakeFromAHostileNameStaysInTheTakesFolder) {
    const std::filesystem::path movies = "/home/u/Movies";
    const std::time_t when = 1740837909;
    const std::vector<std::string> names = {"../../etc/evil", "/etc/passwd", "..",  ".hidden",
                                            "a/b:c",          "tab\there\n", "",    std::string(400, 'x')};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const std::filesystem::path file = takeFile(movies, name, when);
        EXPECT_EQ(file.parent_path(), movies / "Kestrune");
        const std::string leaf = file.filename().string();
        EXPECT_TRUE(ostrel::SafeFs::validName(leaf)) << leaf;
        EXPECT_LE(leaf.size(), 255u);
        EXPECT_TRUE(leaf.ends_with(".mov")) << leaf;
    }
    // A plain name is kept as it is.
    EXPECT_TRUE(takeFile(movies, "iPhone 16 Pro", when).filename().string().starts_with("iPhone 16 Pro "));
}

}  // namespace
}  // namespace nimbalo
