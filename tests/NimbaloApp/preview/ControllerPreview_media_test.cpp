// A live preview controller as a window's model reaches it: loads answered
// to their awaits (an outdated one never), its failures in the model's
// words, its poster as one picture, timing changes heard, and scene pushes
// older than one already given dropped.
#include <gtest/gtest.h>

#include <QPropertyNotifier>

#include <deque>
#include <fstream>

#include "NimbaloApp/preview/ControllerPreview.h"
#include "support/EventPump.h"
#include "support/FakePreview.h"
#include "support/GuiApp.h"
#include "support/MediaFixtures.h"
#include "support/PreviewFakes.h"

namespace nimbalo {
namespace controller_preview_test {

ostrel::Task<> noteLoad(ostrel::Task<bool> load, std::optional<bool>* answer) { *answer = co_await std::move(load); }
ostrel::Task<> countLoad(ostrel::Task<bool> load, int* answers) {
    co_await std::move(load);
    ++*answers;
}
ostrel::Task<> noteReload(ostrel::Task<> load, bool* reloaded) {
    co_await std::move(load);
    *reloaded = true;
}

}  // namespace controller_preview_test
namespace {

using controller_preview_test::countLoad;
using controller_preview_test::noteLoad;
using controller_preview_test::noteReload;

struct AdapterRig {
    fixtures::MediaFolder folder;
    std::shared_ptr<fakes::FakeServices> services;
    std::shared_ptr<ostrel::PreviewController> controller;
    std::unique_ptr<ControllerPreview> preview;
    // The test's own tasks, awaiting the preview's.
    ostrel::TaskScope tasks;

    explicit AdapterRig(std::shared_ptr<ostrel::Workers> workers = std::make_shared<ostrel::InlineWorkers>()) {
        ensureGuiApplication();
        services = std::make_shared<fakes::FakeServices>(std::move(workers));
        controller = std::make_shared<ostrel::PreviewController>(320, 180, services);
        preview = std::make_unique<ControllerPreview>(controller);
        fixtures::MovieSpec spec;
        spec.frames = 20;  // 2 s
        EXPECT_EQ(fixtures::writeMovie(folder / "clip.mov", spec), "");
    }
};

TEST(ControllerPreview, LoadsAnswerTheirAwaits) {
    AdapterRig r;
    std::optional<bool> loaded;
    r.tasks.keep(noteLoad(r.preview->loadFile(r.folder / "clip.mov", r.tasks.token()), &loaded));
    ASSERT_TRUE(fakes::pumpUntil([&] { return loaded.has_value(); }));
    EXPECT_TRUE(*loaded);
    EXPECT_TRUE(r.preview->isPlaying());
    EXPECT_NEAR(r.preview->duration(), 2.0, 0.05);
    EXPECT_EQ(r.preview->videoSize(), (ostrel::Size{64, 128}));
    EXPECT_EQ(r.preview->controller(), r.controller);
    EXPECT_TRUE(r.preview->drawsFrames());
    EXPECT_FALSE(fakes::FakePreview().drawsFrames());

    // The poster is one picture while the recording stays.
    const auto poster = r.preview->poster();
    ASSERT_TRUE(poster.has_value());
    EXPECT_EQ(poster->size(), QSize(64, 128));
    EXPECT_EQ(r.preview->poster()->cacheKey(), poster->cacheKey());

    bool reloaded = false;
    r.tasks.keep(noteReload(r.preview->loadCut(ostrel::Footage::single(r.folder / "clip.mov", 2),
                                               ostrel::EditList::identity(2.0), r.tasks.token()),
                            &reloaded));
    EXPECT_TRUE(fakes::pumpUntil([&] { return reloaded; }));

    std::optional<bool> missing;
    r.preview->setErrorDescriber([](std::exception_ptr e) {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& x) {
            return std::string("Worded: ") + x.what();
        }
    });
    r.tasks.keep(noteLoad(r.preview->loadFile(r.folder / "gone.mov", r.tasks.token()), &missing));
    ASSERT_TRUE(fakes::pumpUntil([&] { return missing.has_value(); }));
    EXPECT_FALSE(*missing);
    ASSERT_TRUE(r.controller->error().has_value());
    // A file that is not there is a refusal: the status line's own sentence, not the describer's.
    EXPECT_EQ(r.controller->error()->rfind("Couldn't open \u201Cgone.mov\u201D.", 0), 0u) << *r.controller->error();
}

// Jobs wait until the test runs them.
class HeldWorkers final : public ostrel::Workers {
public:
    void post(std::function<void()> job) override { jobs.push_back(std::move(job)); }
    void runAll() {
        while (!jobs.empty()) {
            auto job = std::move(jobs.front());
            jobs.pop_front();
            job();
        }
    }
    std::deque<std::function<void()>> jobs;
};

TEST(ControllerPreview, AnOutdatedLoadNeverAnswersAndTheNewerOneDoes) {
    auto workers = std::make_shared<HeldWorkers>();
    AdapterRig r(workers);
    int firstAnswers = 0;
    std::optional<bool> second;
    r.tasks.keep(countLoad(r.preview->loadFile(r.folder / "clip.mov", r.tasks.token()), &firstAnswers));
    r.tasks.keep(noteLoad(r.preview->loadFile(r.folder / "clip.mov", r.tasks.token()), &second));
    ASSERT_TRUE(fakes::pumpUntil([&] { return second.has_value(); }, std::chrono::seconds(30),
                                 [&] { workers->runAll(); }));
    EXPECT_TRUE(*second);
    EXPECT_EQ(firstAnswers, 0);

    // Going away with a load under way answers nothing either.
    std::optional<bool> orphan;
    r.tasks.keep(noteLoad(r.preview->loadFile(r.folder / "clip.mov", r.tasks.token()), &orphan));
    r.preview.reset();
    r.controller.reset();
    workers->runAll();
    QCoreApplication::processEvents();
    EXPECT_EQ(orphan, std::nullopt);
}

TEST(ControllerPreview, TimingChangesAreHeardAndOlderScenePushesDropped) {
    AdapterRig r;
    std::optional<bool> loaded;
    r.tasks.keep(noteLoad(r.preview->loadFile(r.folder / "clip.mov", r.tasks.token()), &loaded));
    ASSERT_TRUE(fakes::pumpUntil([&] { return loaded.has_value(); }));
    int heard = 0;
    r.preview->setTimingObserver([&] { ++heard; });
    r.preview->setTrim(0.5, 1.5);
    EXPECT_GT(heard, 0);
    EXPECT_DOUBLE_EQ(r.preview->trimStart(), 0.5);
    r.preview->setTrimEnds(std::nullopt, 1.25);
    EXPECT_DOUBLE_EQ(r.preview->trimEnd(), 1.25);
    r.preview->setTimingObserver({});
    const int before = heard;
    r.preview->setTrim(0, 2);
    EXPECT_EQ(heard, before);

    ostrel::SceneOptions newer, older;
    newer.pack = r.folder / "newer";
    older.pack = r.folder / "older";
    r.preview->setScene(newer, 2);
    r.preview->setScene(older, 1);  // came late: dropped
    EXPECT_EQ(r.controller->pushes().scene(), std::optional<ostrel::SceneOptions>(newer));
    r.preview->setScene(std::nullopt, 3);
    EXPECT_EQ(r.controller->pushes().scene(), std::nullopt);
}

TEST(ControllerPreview, TheFrameSizeFollowsTheOutputAspectAndIsHeard) {
    AdapterRig r;
    EXPECT_EQ(r.preview->bindableWidth().value(), 320);
    EXPECT_EQ(r.preview->bindableHeight().value(), 180);
    int heard = 0;
    const QPropertyNotifier watch = r.preview->bindableHeight().addNotifier([&] { ++heard; });
    r.preview->setAspect(ostrel::OutputAspect::portrait);  // 1080 x 1920, at most 1280 on its longer side
    EXPECT_EQ(r.preview->bindableWidth().value(), 720);
    EXPECT_EQ(r.preview->bindableHeight().value(), 1280);
    EXPECT_EQ(heard, 1);
    r.preview->setAspect(ostrel::OutputAspect::square);
    EXPECT_EQ(r.preview->bindableWidth().value(), 1080);
    EXPECT_EQ(r.preview->bindableHeight().value(), 1080);
}

// A refused recording is worded in the user's words, the file named first;
// one that plays leaves no failure.
TEST(ControllerPreview, RefusedRecordingsSayWhyInTheUsersWords) {
    AdapterRig r;
    fixtures::MovieSpec blink;
    blink.fps = 20;
    blink.frames = 1;  // a twentieth of a second
    ASSERT_EQ(fixtures::writeMovie(r.folder / "blink.mov", blink), "");
    fixtures::MovieSpec turned;
    turned.transform = fixtures::matrix(0, 1, -1, 0);  // recorded on its side
    ASSERT_EQ(fixtures::writeMovie(r.folder / "turned.mov", turned), "");
    std::ofstream(r.folder / "notes.mov") << "not a movie";
    const std::string folderName = r.folder.path().filename().string();
    r.preview->setErrorDescriber([](std::exception_ptr) { return std::string("Not a refusal."); });
    struct Case {
        const char* file;
        std::optional<std::string> says;
    };
    const std::vector<Case> cases{
        {"missing.mov", "Couldn't open \u201Cmissing.mov\u201D. There's no file of that name in \u201C" + folderName +
                            "\u201D. Check the name and the folder."},
        {"notes.mov", "Couldn't open \u201Cnotes.mov\u201D. It isn't a video or picture Trevanta can read, or the file "
                      "is damaged. Try a MOV or MP4 screen recording, or a PNG, JPEG or HEIC screenshot."},
        {"blink.mov",
         "Couldn't open \u201Cblink.mov\u201D. It's 0.05 s long, too short to play: a recording needs at least 0.1 s."},
        {"turned.mov", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::optional<bool> loaded;
        r.tasks.keep(noteLoad(r.preview->loadFile(r.folder / c.file, r.tasks.token()), &loaded));
        ASSERT_TRUE(fakes::pumpUntil([&] { return loaded.has_value(); }));
        EXPECT_EQ(*loaded, !c.says);
        EXPECT_EQ(r.preview->isPlaying(), !c.says);
        EXPECT_EQ(r.controller->error(), c.says);
    }
}

}  // namespace
}  // namespace nimbalo
