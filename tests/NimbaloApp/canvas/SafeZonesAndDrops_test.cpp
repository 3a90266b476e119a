// The platform bands of each output shape, and what a drop on the canvas does.
#include <gtest/gtest.h>

#include "CanvasRig.h"
#include "NimbaloApp/canvas/CanvasDrop.h"
#include "NimbaloApp/canvas/SafeZones.h"

namespace nimbalo {
namespace {

using ostrel::OutputAspect;
using Plan = CanvasDrop::Plan;
using Paths = std::vector<std::filesystem::path>;

TEST(SafeZones, TallShapesGetTheDeeperBands) {
    const SafeZones::Bands tall{{0.1, "Platform UI"}, {0.2, "Captions and buttons"}};
    const SafeZones::Bands other{{0.06, "Platform UI"}, {0.08, "Platform UI"}};
    for (auto aspect : {OutputAspect::portrait, OutputAspect::social}) EXPECT_EQ(SafeZones::bands(aspect), tall);
    for (auto aspect : {OutputAspect::landscape, OutputAspect::square, OutputAspect::appStore886,
                        OutputAspect::appStore1080})
        EXPECT_EQ(SafeZones::bands(aspect), other);
}

TEST(CanvasDrop, PlansByWhatIsDroppedAndWhetherThereIsARecording) {
    using K = Plan::Kind;
    struct Case {
        Paths dropped;
        bool recording;
        Plan plan;
    };
    const Case cases[] = {
        {{"/m/a.mov", "/p/Demo.KESTRUNE", "/p/b.nimbalo"}, true, {K::openProject, {"/p/Demo.KESTRUNE"}}},
        {{"/m/a.mov", "/p/old.nimbalo"}, false, {K::openProject, {"/p/old.nimbalo"}}},
        {{"/s/song.mp3"}, false, {K::refuse, {}}},
        {{"/s/song.mp3", "/i/shot.png", "/m/a.mov"}, false, {K::openMedia, {"/i/shot.png"}}},
        {{"/m/a.mp4", "/i/shot.png"}, false, {K::openMedia, {"/m/a.mp4"}}},
        {{"/s/song.mp3", "/m/a.mov"}, true, {K::import, {"/s/song.mp3", "/m/a.mov"}}},
    };
    for (const auto& c : cases) EXPECT_EQ(CanvasDrop::plan(c.dropped, c.recording), c.plan) << c.dropped[0];
}

class OpenedDocuments final : public DocumentPort {
public:
    std::vector<std::filesystem::path> opened;
    void projectLoaded() override {}
    void openFailed() override {}
    void openProject(const std::filesystem::path&) override {}
    void openDocument(const std::filesystem::path& file) override { opened.push_back(file); }
};

TEST(CanvasDrop, AProjectOpensOnALaterTurnAndSoundAloneFailsOnAnEmptyWindow) {
    test::CanvasRig rig;
    OpenedDocuments documents;
    rig.f().loading.ports().document = &documents;
    EXPECT_TRUE(CanvasDrop::carryOut(rig.f(), CanvasDrop::plan({"/p/Demo.kestrune", "/m/a.mov"}, true)));
    EXPECT_TRUE(documents.opened.empty());  // the drop answers first
    rig.clock.turn();
    EXPECT_EQ(documents.opened, (Paths{"/p/Demo.kestrune"}));

    EXPECT_FALSE(CanvasDrop::carryOut(rig.f(), CanvasDrop::plan({"/s/song.mp3"}, false)));
    EXPECT_FALSE(CanvasDrop::carryOut(rig.f(), CanvasDrop::plan({"/x/notes.txt"}, true)));
}

}  // namespace
}  // namespace nimbalo
