// A tool's arguments read once from its rows: every argument of a tool read
// that way has a field, each field reads what its row says (range, default,
// type), and a field its row can't back fails before any request.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "AgentOpsKit.h"
#include "NimbaloApp/editing/agent/AudioOp.h"
#include "NimbaloApp/editing/agent/CalloutOp.h"
#include "NimbaloApp/editing/agent/CameraOp.h"
#include "NimbaloApp/editing/agent/DeviceListing.h"
#include "NimbaloApp/editing/agent/DeviceTracksOp.h"
#include "NimbaloApp/editing/agent/MakeOp.h"
#include "NimbaloApp/editing/agent/ParsedArgs.h"
#include "NimbaloApp/editing/agent/StoryboardPlan.h"
#include "NimbaloApp/editing/agent/StyleFaceCam.h"
#include "NimbaloApp/editing/agent/StyleOp.h"
#include "NimbaloApp/editing/agent/TimelineOp.h"
#include "NimbaloApp/editing/agent/TitleOp.h"
#include "OstrelKit/agentlink/AgentVocabulary.h"

namespace nimbalo {
// Named for the file: its names meet other tests' in one joined compile.
namespace parsed_args_test {

using nlohmann::json;
using ostrel::AgentToolId;
using test::refusalText;

// What every list-style tool reads before its own arguments: the project and
// its revision, the undo group, the sub-op and the targets.
const std::set<std::string_view> kEnvelope = {"project", "undo_group", "expected_revision", "op", "id", "ids"};

template <class... Args>
std::set<std::string_view> keysOf() {
    const auto keys = AgentArgs::fieldKeys<Args...>();
    return {keys.begin(), keys.end()};
}

TEST(AgentParsedArgs, EveryArgumentOfAParsedToolHasAField) {
    const std::vector<std::string_view> styleKeys = StyleOp::fieldKeys();
    struct Case {
        AgentToolId tool;
        std::set<std::string_view> fields;
        std::set<std::string_view> unadvertised;  // names a field reads by another's row
    } cases[] = {
        {AgentToolId::editTitle, keysOf<TitleOp::Look, TitleOp::Added>(), {"start"}},
        {AgentToolId::editCamera, keysOf<CameraOp::Move, CameraOp::Added>(), {"start"}},
        {AgentToolId::editCallout, keysOf<CalloutOp::Mark, CalloutOp::Labelling>(), {"start"}},
        {AgentToolId::setStyle, {styleKeys.begin(), styleKeys.end()}, {}},
        {AgentToolId::editAudio, keysOf<AudioOp::Sound, AudioOp::Added, AudioOp::Recording>(), {"start"}},
        {AgentToolId::editTimeline, keysOf<TimelineOp::Asked, TimelineOp::Speed>(), {"pose"}},
        {AgentToolId::applyBoard, keysOf<StoryboardPlan::Board>(), {}},
        {AgentToolId::makeVideo, keysOf<MakeOp::Asked>(), {}},
        {AgentToolId::editDevices,
         keysOf<DeviceListing::Placement, DeviceTracksOp::Clip, DeviceTracksOp::Added, DeviceTracksOp::Named,
                DeviceTracksOp::Arranged, DeviceTracksOp::Removed, DeviceTracksOp::Reordered, DeviceTracksOp::Cut,
                DeviceTracksOp::Speed, DeviceTracksOp::Freeze, DeviceTracksOp::Move>(),
         {}},
    };
    for (const Case& c : cases) {
        const auto& row = ostrel::AgentVocabulary::tool(c.tool);
        std::set<std::string_view> rows;
        for (const auto& p : row.properties) rows.insert(p.key);
        for (std::string_view key : rows)
            EXPECT_TRUE(kEnvelope.count(key) || c.fields.count(key)) << row.name << ": no field reads " << key;
        for (std::string_view key : c.fields)
            EXPECT_TRUE(rows.count(key) || c.unadvertised.count(key)) << row.name << ": " << key << " has no row";
    }
    // Each struct's rows are there and back its fields' types.
    EXPECT_NO_THROW(AgentArgs::parse<TitleOp::Look>(json::object()));
    EXPECT_NO_THROW(AgentArgs::parse<TitleOp::Added>(json::object()));
    EXPECT_NO_THROW(AgentArgs::parse<CameraOp::Move>(json::object()));
    EXPECT_NO_THROW(AgentArgs::parse<CameraOp::Added>(json::object()));
    EXPECT_NO_THROW(AgentArgs::parse<CalloutOp::Mark>(json::object()));
    EXPECT_NO_THROW(AgentArgs::parse<CalloutOp::Labelling>(json::object()));
    EXPECT_NO_THROW(AgentArgs::parse<StyleFaceCam::Keys>(json::object()));
    EXPECT_NO_THROW(AgentArgs::parse<AudioOp::Sound>(json::object()));
    EXPECT_EQ(AgentArgs::parse<AudioOp::Added>(json::object()).lane, ostrel::AudioLane::music);
    EXPECT_NO_THROW(AgentArgs::parse<AudioOp::Recording>(json::object()));
    EXPECT_NO_THROW(AgentArgs::parse<TimelineOp::Asked>(json::object()));
    EXPECT_NO_THROW(AgentArgs::parse<StoryboardPlan::Board>(json::object()));
    EXPECT_NO_THROW(AgentArgs::parse<MakeOp::Asked>(json::object()));
    EXPECT_NO_THROW(AgentArgs::parse<DeviceListing::Placement>(json::object()));
    EXPECT_NO_THROW(AgentArgs::parse<DeviceTracksOp::Clip>(json::object()));
    EXPECT_NO_THROW(AgentArgs::parse<DeviceTracksOp::Added>(json::object()));
    EXPECT_NO_THROW(AgentArgs::parse<DeviceTracksOp::Named>(json::object()));
    EXPECT_NO_THROW(AgentArgs::parse<DeviceTracksOp::Arranged>(json::object()));
    EXPECT_NO_THROW(AgentArgs::parse<DeviceTracksOp::Removed>(json::object()));
    EXPECT_NO_THROW(AgentArgs::parse<DeviceTracksOp::Reordered>(json::object()));
    EXPECT_NO_THROW(AgentArgs::parse<DeviceTracksOp::Cut>(json::object()));
    EXPECT_NO_THROW(AgentArgs::parse<DeviceTracksOp::Freeze>(json::object()));
    EXPECT_NO_THROW(AgentArgs::parse<DeviceTracksOp::Move>(json::object()));
}

// The row, not the op, says whether a number past its range is held or
// refused, and what an absent one reads as.
TEST(AgentParsedArgs, TheRowDecidesRangeAndDefault) {
    struct Case {
        json args;
        double size;
    } sizes[] = {{json::object(), 0.5}, {{{"size", 0.3}}, 0.3}, {{{"size", 5}}, 1}, {{{"size", -1}}, 0.1},
                 {{{"size", "wide"}}, 0.5}};
    for (const Case& c : sizes) EXPECT_DOUBLE_EQ(AgentArgs::parse<CameraOp::Move>(c.args).size, c.size) << c.args;
    EXPECT_EQ(AgentArgs::parse<CameraOp::Added>(json::object()).kind, ostrel::CameraMoveKind::zoomToArea);
    EXPECT_EQ(AgentArgs::parse<CameraOp::Added>({{"kind", "sweep"}}).kind, ostrel::CameraMoveKind::sweep);
    EXPECT_EQ(refusalText([] { AgentArgs::parse<CameraOp::Added>({{"kind", "keyframes"}}); }),
              "BAD_REQUEST kind is zoom, orbit, push-in, pull-back or sweep");

    EXPECT_DOUBLE_EQ(*AgentArgs::parse<TitleOp::Look>({{"x", 1.5}}).x, 1.0);
    EXPECT_EQ(refusalText([] { AgentArgs::parse<TitleOp::Look>({{"rotation", 200}}); }),
              "BAD_REQUEST rotation is -180 to 180 (degrees).");
    // An older name is read by the row of the one it stands for.
    const TitleOp::Look both = AgentArgs::parse<TitleOp::Look>({{"start", "4"}, {"time", 2}});
    EXPECT_EQ(both.start, 4.0);
    EXPECT_EQ(both.time, 2.0);
}

// The devices' angles are floats, refused past what one holds; whether x was
// sent at all is kept apart from the number it holds; the rows hold or refuse.
TEST(AgentParsedArgs, DeviceArgumentsReadAsTheirRowsSay) {
    const double big = 1e300;
    EXPECT_EQ(refusalText([&] { AgentArgs::parse<DeviceListing::Placement>({{"x", 1}, {"pitch", big}}); }),
              "BAD_REQUEST pitch is too large a number.");
    EXPECT_EQ(refusalText([&] { AgentArgs::parse<DeviceTracksOp::Move>({{"pan_y", -big}}); }),
              "BAD_REQUEST pan_y is too large a number.");
    EXPECT_EQ(AgentArgs::parse<DeviceTracksOp::Move>({{"roll", "-5"}}).roll, -5.0f);

    const auto wide = AgentArgs::parse<DeviceListing::Placement>({{"x", "wide"}}).x;
    EXPECT_TRUE(wide.sent);
    EXPECT_FALSE(wide.value);
    EXPECT_FALSE(AgentArgs::parse<DeviceListing::Placement>(json::object()).x.sent);
    const auto start = AgentArgs::parse<DeviceTracksOp::Move>({{"start", nullptr}, {"time", 3}});
    EXPECT_TRUE(start.start.sent);
    EXPECT_FALSE(start.start.value);

    EXPECT_DOUBLE_EQ(*AgentArgs::parse<DeviceTracksOp::Move>({{"zoom", 9}}).zoom, 3);
    EXPECT_DOUBLE_EQ(*AgentArgs::parse<DeviceTracksOp::Freeze>({{"seconds", 0}}).seconds, 0.1);
    EXPECT_DOUBLE_EQ(AgentArgs::parse<DeviceTracksOp::Speed>({{"rate", "2"}}).rate, 2);
    for (const json& rate : {json(8.5), json("fast"), json(nullptr)})
        EXPECT_EQ(refusalText([&] { AgentArgs::parse<DeviceTracksOp::Speed>({{"rate", rate}}); }),
                  "BAD_REQUEST rate is 0.1 to 8 (1 is as recorded).")
            << rate;
    // "paths" counts only when it is all texts, even none.
    const auto none = AgentArgs::parse<DeviceTracksOp::Added>({{"paths", json::array()}}).paths;
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->empty());
    EXPECT_FALSE(AgentArgs::parse<DeviceTracksOp::Added>({{"paths", json::array({"a", 1})}}).paths);
}

// Fields the rows can't back, each caught at the first parse.
struct Mistyped {
    static constexpr AgentToolId tool = AgentToolId::editTitle;
    std::optional<bool> x;
    static const AgentArgs::Fields<Mistyped>& fields() {
        static const AgentArgs::Fields<Mistyped> all = {AgentArgs::field("x", &Mistyped::x)};
        return all;
    }
};
struct Unlisted {
    static constexpr AgentToolId tool = AgentToolId::editTitle;
    std::optional<double> depth;
    static const AgentArgs::Fields<Unlisted>& fields() {
        static const AgentArgs::Fields<Unlisted> all = {AgentArgs::field("depth", &Unlisted::depth)};
        return all;
    }
};
struct NoDefault {
    static constexpr AgentToolId tool = AgentToolId::editTitle;
    double x = 0;
    static const AgentArgs::Fields<NoDefault>& fields() {
        static const AgentArgs::Fields<NoDefault> all = {AgentArgs::field("x", &NoDefault::x)};
        return all;
    }
};
struct NoChoices {
    static constexpr AgentToolId tool = AgentToolId::editTitle;
    std::optional<ostrel::TitleAlign> align;
    static const AgentArgs::Fields<NoChoices>& fields() {
        static const AgentArgs::Fields<NoChoices> all = {AgentArgs::field("font", &NoChoices::align)};
        return all;
    }
};

TEST(AgentParsedArgs, AFieldItsRowCannotBackFailsEveryParse) {
    EXPECT_THROW(AgentArgs::parse<Mistyped>(json::object()), std::logic_error);
    EXPECT_THROW(AgentArgs::parse<Unlisted>(json::object()), std::logic_error);
    EXPECT_THROW(AgentArgs::parse<NoDefault>(json::object()), std::logic_error);
    EXPECT_THROW(AgentArgs::parse<NoChoices>(json::object()), std::logic_error);
}

}  // namespace parsed_args_test
}  // namespace nimbalo
