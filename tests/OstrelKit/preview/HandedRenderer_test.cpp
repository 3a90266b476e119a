// The preview's lighter renderers are set up as its full one: what was
// given before one joins reaches it on joining (the latest of each kind, in
// the order of their calls), what comes after reaches all, and what waited
// for a frame reaches all once it is drawn.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "OstrelBindings/RenderError.h"
#include "OstrelKit/preview/HandedRenderer.h"
#include "support/PreviewFakes.h"

using namespace ostrel;

namespace handed_renderer_test {

struct Rig {
    std::vector<std::string> fullLog, lighterLog;
    fakes::RecordingRenderer* full = nullptr;
    std::shared_ptr<fakes::RecordingRenderer> lighter = std::make_shared<fakes::RecordingRenderer>(lighterLog);
    HandedRenderer handed{[this] {
        auto r = std::make_unique<fakes::RecordingRenderer>(fullLog);
        full = r.get();
        return r;
    }()};
};

Style styleWithBlur(float blur) {
    Style s;
    s.motionBlur = blur;
    return s;
}

}  // namespace handed_renderer_test

TEST(HandedRenderer, ALighterRendererIsSetUpAsTheFullOne) {
    using namespace handed_renderer_test;
    Rig rig;
    rig.handed.setStyle(styleWithBlur(0.2f));
    rig.handed.setCensors({});
    rig.handed.setStyle(styleWithBlur(0.7f));  // the latest style counts, after the censors
    rig.handed.setEnvironmentImage(2, 1, std::vector<uint8_t>(8, 255));
    rig.handed.addLighter(rig.lighter);
    EXPECT_EQ(rig.lighterLog, (std::vector<std::string>{"setCensors", "setStyle", "setEnvironmentImage"}));
    EXPECT_FLOAT_EQ(rig.lighter->style.motionBlur, 0.7f);
    EXPECT_EQ(rig.lighter->environment, (std::vector<uint32_t>{2, 1, 8}));
    ASSERT_EQ(rig.handed.lighters(), 1u);
    EXPECT_EQ(rig.handed.drawer(1), rig.lighter);

    rig.lighterLog.clear();
    rig.handed.setPreset(MotionPreset::tiltSlide);
    EXPECT_EQ(rig.lighterLog, (std::vector<std::string>{"setPreset"}));

    // While a frame draws, set-ups wait for it, for every renderer.
    rig.handed.beginDraw();
    rig.handed.setStyle(styleWithBlur(0.1f));
    EXPECT_FLOAT_EQ(rig.lighter->style.motionBlur, 0.7f);
    EXPECT_FLOAT_EQ(rig.full->style.motionBlur, 0.7f);
    rig.handed.endDraw();
    EXPECT_FLOAT_EQ(rig.lighter->style.motionBlur, 0.1f);
    EXPECT_FLOAT_EQ(rig.full->style.motionBlur, 0.1f);
}

TEST(HandedRenderer, AnEnvironmentTheFullRendererRefusesReachesNoLighterOne) {
    using namespace handed_renderer_test;
    Rig rig;
    rig.handed.addLighter(rig.lighter);
    rig.full->hdrFails = true;
    EXPECT_THROW(rig.handed.setEnvironmentHdr("missing.hdr"), RenderError);
    EXPECT_TRUE(rig.lighterLog.empty());
    std::vector<std::string> laterLog;
    rig.handed.addLighter(std::make_shared<fakes::RecordingRenderer>(laterLog));
    EXPECT_TRUE(laterLog.empty()) << "not given to one that joins later either";
}
