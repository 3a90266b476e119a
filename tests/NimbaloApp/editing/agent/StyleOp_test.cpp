// The style request as its catalogue row runs it: one undo step named for
// what changed, taken only after the preview's settle, refusals that leave
// the project and its history alone, and the look's keys in the reply.
#include <gtest/gtest.h>

#include <cctype>

#include "StyleRun.h"
#include "NimbaloApp/model/Look.h"
#include "NimbaloApp/model/Template.h"

namespace nimbalo {
namespace style_op_test {

using nlohmann::json;
using test::kStyleSayWhat;
using test::setStyleInto;
using test::setStyleOn;
using test::StyleOutcome;

TEST(StyleOp, OneStepNamedForWhatChanged) {
    const struct {
        json args;
        std::string step;
    } cases[] = {
        {{{"aspect", "9:16"}}, "Format"},
        {{{"look", Look::all().back().name}, {"aspect", "1:1"}}, "Style Change"},
        {{{"stage_lamp", false}, {"stage_plant", true}}, "Style Change"},
        {{{"device", "laptop"}}, "Device"},
        {{{"background", "solid"}, {"grain", 0.2}}, "Style Change"},
        {{{"template", Template::all().front().name}, {"card_name", "Nimbus"}}, "Style Change"},
        {{{"glow", 0.7}}, "Glow"},
    };
    for (const auto& c : cases) {
        test::ModelRig rig;
        const int64_t index = rig.m().historyIndex();
        const StyleOutcome out = setStyleOn(rig, c.args);
        ASSERT_TRUE(out.reply) << c.args.dump() << out.refusal;
        EXPECT_EQ(rig.m().historyIndex(), index + 1) << c.args.dump();
        ASSERT_FALSE(rig.m().autoSteps().empty());
        EXPECT_EQ(rig.m().autoSteps().back().name, "Claude: " + c.step);
    }
}

TEST(StyleOp, GroupsQueueTheirChangesInOrder) {
    test::ModelRig rig;
    EXPECT_EQ(test::stepsOf(rig, {{"grain", 0.2}, {"background", "solid"}}), "Background,Background");
    EXPECT_EQ(test::stepsOf(rig, {{"card_name", "Nimbus"}, {"template", Template::all().front().name}}),
              "Template,Intro & Outro");
    EXPECT_EQ(test::stepsOf(rig, {{"stage", "oak"}, {"face_cam_corner", "top_left"}, {"vignette", 1}}),
              "Vignette,Face Cam,Stage");
}

TEST(StyleOp, AnswersOnlyOnceThePreviewHadItsSettle) {
    test::ModelRig rig;
    StyleOutcome out;
    ostrel::TaskScope caller;
    caller.keep(setStyleInto(rig.f(), {{"aspect", "9:16"}}, &out));
    // The change is in place at once; the step and the answer wait.
    EXPECT_EQ(rig.m().aspect(), ostrel::OutputAspect::portrait);
    rig.clock.advance(StyleOp::kSettleSeconds * 0.9);
    EXPECT_FALSE(out.reply);
    rig.clock.advance(StyleOp::kSettleSeconds * 0.1);
    EXPECT_TRUE(out.reply);
}

TEST(StyleOp, RefusalsLeaveTheProjectAndHistoryAsTheyWere) {
    const struct {
        json args;
        std::string refusal;
    } cases[] = {
        {json::object(), kStyleSayWhat},
        {{{"color1", "#FF0000"}}, kStyleSayWhat},
        // Not-a-number is no number at all.
        {{{"camera_orbit", "nan"}}, kStyleSayWhat},
        {{{"aspect", 3}, {"device", false}}, kStyleSayWhat},
        {{{"template", Template::all().front().name}, {"device", "tablet"}},
         "BAD_REQUEST device is screen (the recording alone), laptop, studio-display, studio-display-xdr, iphone-pro, "
         "iphone-pro-max, iphone-duo, pixel-10-pro, pixel-10-pro-xl, galaxy-s26-ultra, watch or watch-ultra."},
        {{{"aspect", "16:10"}}, "BAD_REQUEST aspect is one of 16:9, 9:16, 4:5, 1:1, appstore-886x1920, appstore-1080x1920"},
        {{{"motion", "wobble"}}, "BAD_REQUEST motion is a preset name from list_presets (tilt-slide, float, …)"},
    };
    for (const auto& c : cases) {
        test::ModelRig rig;
        const int64_t revision = rig.m().revision();
        const size_t steps = rig.m().history().size();
        const ostrel::Style before = rig.m().style();
        const StyleOutcome out = setStyleOn(rig, c.args);
        EXPECT_FALSE(out.reply);
        EXPECT_EQ(out.refusal, c.refusal) << c.args.dump();
        EXPECT_EQ(rig.m().revision(), revision);
        EXPECT_EQ(rig.m().history().size(), steps);
        EXPECT_EQ(rig.m().style(), before);
    }
}

TEST(StyleOp, TemplatesMatchInAnyLetterCase) {
    const Template& chosen = Template::all().back();
    std::string upper = chosen.name;
    for (char& ch : upper) ch = char(std::toupper(static_cast<unsigned char>(ch)));
    test::ModelRig rig;
    const StyleOutcome out = setStyleOn(rig, {{"template", upper}});
    ASSERT_TRUE(out.reply) << out.refusal;
    EXPECT_EQ(rig.m().autoSteps().back().name, "Claude: Template");
}

TEST(StyleOp, ReplyNamesTheDeviceAndOnlyTheKeysThatApply) {
    const struct {
        json args;
        std::string device;
        bool colour;
    } cases[] = {
        {{{"device", "laptop"}}, "laptop", false},
        {{{"device", "iphone-duo"}}, "iphone-duo", false},
        {{{"device", "screen"}}, "screen", false},
        {{{"device", "galaxy-s26-ultra"}}, "galaxy-s26-ultra", true},
        {{{"device", "studio-display"}}, "studio-display", true},
    };
    for (const auto& c : cases) {
        test::ModelRig rig;
        const json reply = *setStyleOn(rig, c.args).reply;
        EXPECT_EQ(reply["device"], c.device);
        EXPECT_EQ(reply.contains("device_color"), c.colour) << c.device;
        EXPECT_EQ(reply.contains("foldcast"), c.device == "iphone-duo");
        EXPECT_EQ(reply.contains("lid_opens"), c.device == "laptop");
    }
    test::ModelRig rig;
    const json reply = *setStyleOn(rig, {{"device_scale", 0.3}}).reply;
    // Stored in single precision and widened as stored.
    EXPECT_EQ(reply["device_scale"].get<double>(), double(0.3f));
    EXPECT_EQ(reply["device_scale"].dump(), "0.30000001192092896");
    EXPECT_EQ(reply["grain"], 0.0);
    EXPECT_FALSE(reply.contains("grain_whole_frame"));
    EXPECT_FALSE(reply.contains("stage"));
    EXPECT_EQ(reply["background"], "auto");
    EXPECT_TRUE(reply["lighting"].contains("studio"));
}

}  // namespace style_op_test
}  // namespace nimbalo
