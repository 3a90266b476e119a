// The agent's "make it for me": the checks in their order, each refusing
// before anything changes, the whole run as one step whose files outlive its
// undo, and a window busy for the whole of a make.
#include <gtest/gtest.h>

#include <QImage>
#include <fstream>
#include <functional>
#include <set>
#include <vector>

#include "../EditingRig.h"
#include "AgentOpsKit.h"
#include "NimbaloApp/editing/agent/MakeOp.h"
#include "NimbaloApp/editing/agent/PolishOp.h"
#include "NimbaloApp/editing/commands/Commands.h"
#include "NimbaloApp/editing/exports/ExportServices.h"
#include "UprightTake.h"
#include "support/FixedTitleMeasure.h"
#include "support/MediaFixtures.h"

namespace nimbalo {
namespace make_op_test {

using nlohmann::json;
using test::refusalText;

// Each export writes a few bytes where it was told, at once or when the test lets it.
class WritingRunner final : public ExportRunner {
public:
    using Done = std::function<void(Outcome)>;
    bool hold = false;
    // As the exporter does: the file appears only once the movie is whole.
    bool writeWhenDone = false;
    std::vector<Done> held;
    std::vector<std::filesystem::path> outputs;

    ostrel::Task<Outcome> run(std::shared_ptr<ostrel::Exporter>, ostrel::Footage, std::filesystem::path output,
                              ostrel::ExportOptions, Progress, ostrel::CancelToken token) override {
        if (!writeWhenDone) std::ofstream(output) << "movie";
        outputs.push_back(output);
        if (!hold) co_return ostrel::ExportStats{};
        auto holding = [this](Done done) { held.push_back(std::move(done)); };
        Outcome outcome = co_await ostrel::answered<Outcome>(std::move(token), holding);
        if (writeWhenDone) std::ofstream(output) << "movie";
        co_return outcome;
    }
};

using Op = ostrel::Task<json> (*)(Features&, json, std::string);

// A 20 s upright phone recording whose exports write small files.
struct MakeOpRig : test::ModelRig {
    fixtures::MediaFolder folder;
    test::FakeIdleDetector idle;
    std::shared_ptr<WritingRunner> runner = std::make_shared<WritingRunner>();

    MakeOpRig() : ModelRig(false) { test::openUprightTake(*this, idle, "/clips/Demo.mov", runner); }
    // Runs an op's task on the rig's clock; its answer fills in once it has one.
    std::shared_ptr<test::OpAnswer> start(Op op, json args) {
        auto answer = test::started(op, f(), std::move(args));
        clock.advance(0.1);
        return answer;
    }
    json ran(Op op, json args) {
        const auto answer = start(op, std::move(args));
        clock.advance(30);
        return answer->get();
    }
    json make(json args) { return ran(&MakeOp::run, std::move(args)); }
    std::filesystem::path logo() const {
        const auto path = folder / "logo.png";
        QImage picture(8, 8, QImage::Format_ARGB32);
        picture.fill(Qt::blue);
        picture.save(QString::fromStdString(path.string()));
        return path;
    }
};

TEST(MakeOp, EachCheckRefusesInItsTurnBeforeAnythingChanges) {
    MakeOpRig rig;
    const std::string out = rig.folder.path().string();
    const std::string destinations = "BAD_REQUEST destination is one of reels, appStore, website, launch, walkthrough.";
    struct Case {
        json args;
        bool findingTaps;
        std::string refusal;
    } cases[] = {
        {{{"destination", "appstore"}, {"music", "song.m4a"}}, true, destinations},
        {{{"music", "/song.m4a"}}, false, destinations},
        {{{"destination", "reels"}, {"music", "song.m4a"}, {"folder", "out"}},
         true,
         "BUSY Trevanta is still looking at the recording (or polishing): try again in a moment."},
        {{{"destination", "reels"}, {"music", "song.m4a"}, {"folder", "out"}},
         false,
         "NOT_FOUND No file at song.m4a (an absolute path is needed)."},
        {{{"destination", "reels"}, {"music", out}},
         false,
         "NOT_FOUND No file at " + out + " (an absolute path is needed)."},
        {{{"destination", "reels"}, {"folder", "out"}, {"logo", "/nowhere/logo.png"}},
         false,
         "BAD_REQUEST folder is an absolute path."},
        {{{"destination", "reels"}, {"folder", out}, {"logo", "/nowhere/logo.png"}},
         false,
         "NOT_FOUND No picture at /nowhere/logo.png."},
    };
    const test::Untouched before(rig.m());
    for (const Case& c : cases) {
        rig.f().scans.setDetectingTaps(c.findingTaps);
        EXPECT_EQ(refusalText([&] { rig.make(c.args); }), c.refusal) << c.args.dump();
    }
    rig.f().scans.setDetectingTaps(false);
    // A logo cut from a malformed value is refused as well, still before the step.
    EXPECT_NE(refusalText([&] { rig.make({{"destination", "reels"}, {"logo_from_recording", {1, 2}}}); }), "none");
    EXPECT_EQ(test::Untouched(rig.m()), before);
    EXPECT_TRUE(rig.runner->outputs.empty());
}

TEST(MakeOp, TheWholeRunIsOneStepAndItsFilesOutliveTheUndo) {
    MakeOpRig rig;
    const auto before = rig.m().snapshot();
    const json reply = rig.make({{"destination", "reels"},
                                 {"folder", rig.folder.path().string()},
                                 {"music", ""},
                                 {"app_name", "Tally"},
                                 {"logo", rig.logo().string()},
                                 {"logo_from_recording", "not a logo"}});
    ASSERT_FALSE(reply["exported"].empty());
    EXPECT_FALSE(reply["did"].get<std::string>().empty());
    EXPECT_TRUE(reply["notes"].is_array());
    EXPECT_TRUE(reply["left_to_check"].is_array());
    EXPECT_EQ(rig.m().history().size(), 2u);
    EXPECT_EQ(rig.m().autoSteps().back().name, "Claude: Make It for Me");
    EXPECT_EQ(rig.m().cards().logo, rig.folder / "logo.png");

    rig.m().undo();
    rig.settle();
    EXPECT_TRUE(rig.m().snapshot() == before);
    for (const auto& file : reply["exported"]) EXPECT_TRUE(std::filesystem::exists(file.get<std::string>())) << file;
}

TEST(MakeOp, AWindowIsBusyForTheWholeOfAMake) {
    MakeOpRig rig;
    rig.runner->hold = true;
    const Command& polish = Commands::get(CommandId::refineVideo);
    ASSERT_TRUE(polish.enabled(rig.f()));
    const auto first = rig.start(&MakeOp::run, {{"destination", "reels"}, {"folder", rig.folder.path().string()}});
    rig.clock.advance(5);
    ASSERT_EQ(rig.runner->held.size(), 1u);  // exporting now
    EXPECT_EQ(refusalText([&] {
                  rig.make({{"destination", "reels"}});
              }),
              "BUSY Trevanta is still looking at the recording (or polishing): try again in a moment.");
    EXPECT_EQ(refusalText([&] { rig.ran(&PolishOp::run, json::object()); }),
              "BUSY Trevanta is still looking at the recording (or polishing already): try again in a moment.");
    // The editor's own polish waits its turn as well.
    EXPECT_FALSE(polish.enabled(rig.f()));
    while (!rig.runner->held.empty()) {
        auto done = std::move(rig.runner->held.front());
        rig.runner->held.erase(rig.runner->held.begin());
        done(ostrel::ExportStats{});
        rig.clock.advance(5);
    }
    ASSERT_FALSE(first->error);
    ASSERT_TRUE(first->reply);
    EXPECT_FALSE(MakeOp::making(rig.m()));
    EXPECT_TRUE(polish.enabled(rig.f()));
}

TEST(MakeOp, EveryMakeWritesAMovieOfItsOwn) {
    namespace fs = std::filesystem;
    MakeOpRig rig;
    const json args = {{"destination", "website"}, {"folder", rig.folder.path().string()}};
    auto movie = [](json reply) {
        const json files = reply["exported"];
        EXPECT_EQ(files.size(), 1u) << reply.dump();
        return files.empty() ? fs::path() : fs::path(files[0].get<std::string>());
    };
    const fs::path first = movie(rig.make(args));
    const fs::path second = movie(rig.make(args));
    EXPECT_EQ(second, first.parent_path() / (first.stem().string() + " 2.mp4"));
    EXPECT_EQ(rig.runner->outputs, (std::vector<fs::path>{first, second}));

    // Another window's make still writing its movie, not yet on disk, keeps its name too.
    MakeOpRig other;
    other.runner->hold = true;
    other.runner->writeWhenDone = true;
    const auto writing = other.start(&MakeOp::run, args);
    other.clock.advance(30);
    ASSERT_EQ(other.runner->held.size(), 1u);
    const fs::path third = other.runner->outputs.at(0);
    EXPECT_FALSE(fs::exists(third));
    const fs::path fourth = movie(rig.make(args));
    other.runner->held.front()(ostrel::ExportStats{});
    other.clock.advance(30);
    ASSERT_TRUE(writing->reply);
    EXPECT_EQ(movie(*writing->reply), third);
    for (const fs::path& file : {first, second, third, fourth}) EXPECT_TRUE(fs::is_regular_file(file)) << file;
    EXPECT_EQ((std::set<fs::path>{first, second, third, fourth}).size(), 4u);
}

}  // namespace make_op_test
}  // namespace nimbalo
