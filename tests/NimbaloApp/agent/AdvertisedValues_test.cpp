// Every choice the tool list advertises is one the editor takes: each value
// of each argument row that lists its choices, sent on its own, is taken and
// changes the project in a way no other choice of that argument does.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "AgentRig.h"
#include "NimbaloApp/model/Snapshot.h"
#include "OstrelKit/agentlink/AgentVocabulary.h"

namespace advertised_values_test {

using nlohmann::json;
using ostrel::AgentToolId;
namespace vocabulary = ostrel::AgentVocabulary;
using nimbalo::test::AgentRig;

// How a request's effect is seen: the project as a whole, or (for a request
// that adds an item, whose new id differs run to run) the tool's own list
// with the ids left out.
enum class Seen { project, list };

// A request each choice is added to, per tool and argument ("" for every
// other argument of the tool).
struct Base {
    AgentToolId tool;
    std::string key;
    json args;
    Seen seen = Seen::list;
};

const std::vector<Base>& bases() {
    static const std::vector<Base> all{
        {AgentToolId::editTitle, "", {{"op", "add"}, {"text", "Hi"}, {"time", 1}}},
        {AgentToolId::editCallout,
         "",
         {{"op", "add"}, {"area", {0.1, 0.1, 0.2, 0.1}}, {"text", "Tap here"}, {"time", 1}}},
        {AgentToolId::editCamera, "", {{"op", "add"}, {"time", 1}, {"area", {0.2, 0.2, 0.3, 0.3}}}},
        {AgentToolId::setStyle, "", json::object(), Seen::project},
        {AgentToolId::editTimeline, "exit", {{"op", "ending"}}, Seen::project},
        {AgentToolId::editTimeline, "entrance", {{"op", "ending"}}, Seen::project},
        {AgentToolId::editTimeline, "ruvi", {{"op", "fold"}, {"time", 1}}},
        {AgentToolId::editTimeline, "fold_deg", {{"op", "fold"}, {"time", 1}, {"ruvi", "book"}}},
        {AgentToolId::editCaptions, "", {{"op", "style"}}, Seen::project},
    };
    return all;
}

const Base* baseFor(AgentToolId tool, std::string_view key) {
    const Base* any = nullptr;
    for (const Base& b : bases()) {
        if (b.tool != tool) continue;
        if (b.key == key) return &b;
        if (b.key.empty()) any = &b;
    }
    return any;
}

// The arguments this rig can't send a choice of, each with why; every other
// argument that lists its choices has a base above.
const std::map<std::pair<AgentToolId, std::string>, const char*> kOutOfReach{
    {{AgentToolId::editDevices, "layout"}, "a device track plays a recording on disk"},
    {{AgentToolId::editDevices, "style"}, "a device track plays a recording on disk"},
    {{AgentToolId::editDevices, "device"}, "a device track plays a recording on disk"},
    {{AgentToolId::editDevices, "device_color"}, "a device track plays a recording on disk"},
    {{AgentToolId::editAudio, "lane"}, "a sound is a file on disk"},
    {{AgentToolId::makeVideo, "destination"}, "a whole video made by the coding agent"},
    {{AgentToolId::makeVideosForApp, "explorer"}, "a whole video made by the coding agent"},
    {{AgentToolId::exportProject, "quality"}, "an export renders the video"},
    {{AgentToolId::record, "ruvi"}, "a take on a simulator"},
    {{AgentToolId::gesture, "key"}, "a gesture on a simulator"},
    {{AgentToolId::gesture, "screen"}, "a gesture on a simulator"},
    {{AgentToolId::editDevices, "rate"}, "a device track plays a recording on disk"},
    {{AgentToolId::editDevices, "seconds"}, "a device track plays a recording on disk"},
    {{AgentToolId::editDevices, "zoom"}, "a device track plays a recording on disk"},
    {{AgentToolId::editAudio, "volume"}, "a sound is a file on disk"},
    {{AgentToolId::editTimeline, "rate"}, "a clip's id differs run to run"},
};

// The ranges taken only with something the rig has no way to give, each with what.
const std::map<std::pair<AgentToolId, std::string>, const char*> kRangeNeedsMore{
    {{AgentToolId::setStyle, "scene_brightness"}, "a scene, a pack on disk"},
};

// The ranges whose op refuses a number past an end rather than holding it there.
const std::set<std::pair<AgentToolId, std::string>> kRefusedPast{
    {AgentToolId::editTitle, "rotation"},
};

// The arguments whose op still reads a word outside the choices as nothing
// asked, rather than refusing it.
const std::set<std::pair<AgentToolId, std::string>> kLenient{
    {AgentToolId::setStyle, "intro_style"},
    {AgentToolId::setStyle, "outro_style"},
    {AgentToolId::setStyle, "card_background"},
};

// The arguments whose choices are taken only with something else the rig
// has no way to give (a phone's finish with the phone it comes on): those
// are held only to not being refused as outside the choices.
const std::set<std::pair<AgentToolId, std::string>> kDependent{
    {AgentToolId::setStyle, "device_color"},
};

// The arguments whose choices change what only something the rig doesn't
// have shows (a face cam, which needs a movie): held to being taken alone.
const std::set<std::pair<AgentToolId, std::string>> kEffectUnseen{
    {AgentToolId::setStyle, "face_cam_corner"},
    {AgentToolId::setStyle, "face_cam_shape"},
};

// The ids an item is given, left out of what is compared.
json withoutIds(json value) {
    if (value.is_object()) {
        value.erase("id");
        for (auto& [key, member] : value.items()) member = withoutIds(member);
    } else if (value.is_array()) {
        for (json& member : value) member = withoutIds(member);
    }
    return value;
}

// What one choice, sent on its base, did.
struct Effect {
    std::string outcome;
    std::optional<nimbalo::Snapshot> project;
    json listed;
    bool same(const Effect& other) const { return project == other.project && listed == other.listed; }
};

Effect sent(const vocabulary::ToolRow& row, const Base& base, std::string_view key, const json& value) {
    AgentRig rig;
    json args = base.args;
    args["project"] = "live";
    args[std::string(key)] = value;
    const std::string op(vocabulary::opName(row.use.ops.front()));
    Effect effect{AgentRig::outcome(rig.answer(op, args, 5)), std::nullopt, json()};
    if (base.seen == Seen::project)
        effect.project = rig.m().snapshot();
    else
        effect.listed = withoutIds(rig.answer(op, {{"project", "live"}, {"op", "list"}})["result"]);
    return effect;
}

bool listsChoices(const vocabulary::PropertyRow& property) {
    return !property.values.empty() && property.key != "op" && property.type == "string";
}

bool ranged(const vocabulary::PropertyRow& property) { return property.range.has_value(); }

// Every argument that lists its choices, and every one with a range, is
// either sent below or named as out of the rig's reach, so a new row can't
// go untried unseen.
TEST(AdvertisedValues, EveryArgumentWithChoicesOrARangeIsTriedOrNamedOutOfReach) {
    for (const vocabulary::ToolRow& row : vocabulary::tools())
        for (const vocabulary::PropertyRow& property : row.properties) {
            if (!listsChoices(property) && !ranged(property)) continue;
            const bool based = baseFor(row.id, property.key) != nullptr;
            const bool named = kOutOfReach.contains({row.id, std::string(property.key)});
            EXPECT_NE(based, named) << row.name << " " << property.key
                                    << (based ? " is both tried and named out of reach"
                                              : " is neither tried nor named out of reach");
        }
}

// Each value of each argument that lists its choices, sent on its own, is
// taken, and each has an effect of its own: two choices ending in the same
// project would mean one of them reads as the other.
TEST(AdvertisedValues, EveryChoiceIsTakenAndDoesWhatNoOtherDoes) {
    int tried = 0;
    for (const vocabulary::ToolRow& row : vocabulary::tools()) {
        for (const vocabulary::PropertyRow& property : row.properties) {
            if (!listsChoices(property)) continue;
            const Base* base = baseFor(row.id, property.key);
            if (!base) continue;
            const std::pair<AgentToolId, std::string> argument{row.id, std::string(property.key)};
            std::vector<std::pair<std::string, Effect>> effects;
            for (std::string_view value : property.values) {
                Effect effect = sent(row, *base, property.key, std::string(value));
                const std::string asked = std::string(row.name) + " " + std::string(property.key) + " " +
                                          std::string(value) + ": " + effect.outcome;
                ++tried;
                // The refusal of a value outside the row's choices names the argument first.
                EXPECT_EQ(effect.outcome.find("BAD_REQUEST " + std::string(property.key) + " is "), std::string::npos)
                    << asked;
                if (kDependent.contains(argument)) continue;
                EXPECT_EQ(effect.outcome, "ok") << asked;
                if (kEffectUnseen.contains(argument)) continue;
                for (const auto& [other, earlier] : effects)
                    EXPECT_FALSE(effect.same(earlier))
                        << row.name << " " << property.key << ": " << value << " does what " << other << " does";
                effects.emplace_back(std::string(value), std::move(effect));
            }
        }
    }
    EXPECT_GT(tried, 100);
}

// Whether two effects are the same but for the live project's name, which
// each rig gives its own.
bool heldTo(const Effect& effect, const Effect& end) {
    auto unnamed = [](json listed) {
        if (listed.is_object()) listed.erase("project");
        return listed;
    };
    return effect.project == end.project && unnamed(effect.listed) == unnamed(end.listed);
}

// Both ends of each range the rows declare are taken and do different
// things; a number past an end does what the end does, or, where the op
// refuses it, is refused naming the range.
TEST(AdvertisedValues, ARangesEndsAreTakenAndANumberPastOneIsHeldToIt) {
    for (const vocabulary::ToolRow& row : vocabulary::tools()) {
        for (const vocabulary::PropertyRow& property : row.properties) {
            if (!ranged(property)) continue;
            const Base* base = baseFor(row.id, property.key);
            if (!base || kRangeNeedsMore.contains({row.id, std::string(property.key)})) continue;
            const std::string asked = std::string(row.name) + " " + std::string(property.key);
            const auto [low, high] = *property.range;
            const Effect atLow = sent(row, *base, property.key, low);
            const Effect atHigh = sent(row, *base, property.key, high);
            EXPECT_EQ(atLow.outcome, "ok") << asked << " " << low;
            EXPECT_EQ(atHigh.outcome, "ok") << asked << " " << high;
            if (atLow.outcome != "ok" || atHigh.outcome != "ok") continue;
            EXPECT_FALSE(atLow.same(atHigh)) << asked << ": its two ends do the same";
            const double span = high - low;
            for (const auto& [end, past] : {std::pair{&atLow, low - span}, std::pair{&atHigh, high + span}}) {
                const Effect effect = sent(row, *base, property.key, past);
                if (kRefusedPast.contains({row.id, std::string(property.key)})) {
                    // The row's sentence, less its full stop: the op may add a note.
                    const std::string range = vocabulary::rangeRefusal(property);
                    EXPECT_EQ(effect.outcome.rfind("BAD_REQUEST " + range.substr(0, range.size() - 1), 0), 0u)
                        << asked << " " << past << ": " << effect.outcome;
                } else {
                    EXPECT_EQ(effect.outcome, "ok") << asked << " " << past;
                    EXPECT_TRUE(heldTo(effect, *end)) << asked << ": " << past << " isn't held to its end: "
                                                      << effect.listed.dump() << " against " << end->listed.dump();
                }
            }
        }
    }
}

// Whether a sentence names `value` as a word of its own ("open" isn't named
// by "open-portrait").
bool names(const std::string& sentence, std::string_view value) {
    for (size_t at = sentence.find(value); at != std::string::npos; at = sentence.find(value, at + 1)) {
        const size_t end = at + value.size();
        const bool starts = at > 0 && (sentence[at - 1] == ' ' || sentence[at - 1] == '(');
        const bool ends =
            end == sentence.size() || std::string_view(",.) ").find(sentence[end]) != std::string_view::npos;
        if (starts && ends) return true;
    }
    return false;
}

// A value outside an argument's choices is refused in a sentence that names
// every choice the row lists, so the two can't tell an agent apart.
TEST(AdvertisedValues, AValueOutsideTheChoicesIsRefusedWithTheRowsList) {
    for (const vocabulary::ToolRow& row : vocabulary::tools()) {
        for (const vocabulary::PropertyRow& property : row.properties) {
            if (property.values.empty() || property.key == "op" || property.type != "string") continue;
            const Base* base = baseFor(row.id, property.key);
            const std::pair<AgentToolId, std::string> argument{row.id, std::string(property.key)};
            if (!base || kDependent.contains(argument) || kLenient.contains(argument)) continue;
            AgentRig rig;
            json args = base->args;
            args["project"] = "live";
            args[std::string(property.key)] = "no-such-choice";
            const json reply = rig.answer(std::string(vocabulary::opName(row.use.ops.front())), args, 5);
            const std::string error = reply.value("error", "");
            const std::string asked = std::string(row.name) + " " + std::string(property.key) + ": " + error;
            EXPECT_EQ(reply.value("code", ""), "BAD_REQUEST") << asked;
            EXPECT_EQ(error.rfind(std::string(property.key) + " is ", 0), 0u) << asked;
            if (error.empty()) continue;
            for (std::string_view value : property.values)
                EXPECT_TRUE(names(error, value)) << asked << " (no " << value << ")";
        }
    }
}

// A sample of what the choices set, as the title the reply gives back shows it.
TEST(AdvertisedValues, ATitlesChoicesSetItsFields) {
    for (const char* key : {"weight", "backing", "layer"}) {
        for (std::string_view value : vocabulary::property(AgentToolId::editTitle, key).values) {
            AgentRig rig;
            const json reply =
                rig.answer("edit_title", {{"project", "live"}, {"op", "add"}, {"text", "Hi"}, {key, value}});
            ASSERT_EQ(AgentRig::outcome(reply), "ok") << key << " " << value;
            EXPECT_EQ(reply["result"]["title"][key], value) << key;
        }
    }
}

}  // namespace advertised_values_test
