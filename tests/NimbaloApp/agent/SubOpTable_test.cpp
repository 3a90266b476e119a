// The sub-ops the tool list advertises are the ones the editor answers:
// every value of every tool's "op" reaches its handler, and any other value
// is read as the tool declares (absent, or refused in its one sentence).
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "OstrelKit/agentlink/AgentVocabulary.h"
#include "OstrelKit/agentlink/SubOps.h"
#include "AgentRig.h"
#include "SimulatorOpsRig.h"

namespace sub_op_table_test {

using nlohmann::json;
using ostrel::AgentToolId;
using ostrel::SubOpSet;
namespace vocabulary = ostrel::AgentVocabulary;
using nimbalo::test::AgentRig;
using simulator_ops_rig::Rig;

// The request's args with `sub` as its "op" (none: no "op").
json withOp(const json& sub) {
    json args{{"project", "live"}, {"text", "Hi"}, {"time", 1}};
    if (!sub.is_null()) args["op"] = sub;
    return args;
}

// The editor's answer to the tool's op with `sub`; a few seconds of the
// clock are enough for any sub-op to answer or to refuse. The window ops
// run on a window with a recording, the simulator ops with one booted.
json asked(const SubOpSet& set, const json& sub) {
    const std::string op(vocabulary::opName(vocabulary::tool(set.tool).use.ops.front()));
    if (set.tool == AgentToolId::record || set.tool == AgentToolId::gesture) {
        Rig rig;
        return rig.ask(op, withOp(sub), 5);
    }
    AgentRig rig;
    const auto out = rig.asks.ask(*rig.bridge, json{{"op", op}, {"args", withOp(sub)}, {"agent", "Claude"}}.dump());
    rig.rig.clock.advance(5);
    return out->value_or(json());
}

bool refusedAsUnknown(const json& reply, const SubOpSet& set) {
    return reply.value("code", "") == "BAD_REQUEST" && reply.value("error", "") == ostrel::SubOps::refusal(set);
}

TEST(SubOpTable, EveryAdvertisedSubOpReachesItsHandler) {
    int tools = 0;
    for (const SubOpSet& set : ostrel::SubOps::all()) {
        const auto& row = vocabulary::tool(set.tool);
        // The agent server answers simulator_app itself and turns undo's op into the
        // editor's undo or redo; both are held to their sets beside their tools.
        if (row.use.route != ostrel::ToolRoute::forwarded || set.tool == AgentToolId::undo) continue;
        ++tools;
        for (std::string_view name : set.names) {
            const json reply = asked(set, std::string(name));
            EXPECT_FALSE(refusedAsUnknown(reply, set)) << row.name << " op " << name << ": " << Rig::outcome(reply);
        }
        // A value the tool doesn't take, in another case or with a space, is refused in the tool's sentence.
        for (const std::string& other : {std::string("LIST"), std::string(set.names.front()) + " ", std::string("nope")}) {
            const json reply = asked(set, other);
            EXPECT_TRUE(refusedAsUnknown(reply, set)) << row.name << " op \"" << other << "\": " << Rig::outcome(reply);
        }
        // An op of another type counts as absent: the tool's default, or the same refusal.
        for (const json& absent : {json(), json(5), json::array({"list"})}) {
            const json reply = asked(set, absent);
            if (set.absent) {
                EXPECT_EQ(Rig::outcome(reply), "ok") << row.name << " op " << absent.dump();
            } else {
                EXPECT_TRUE(refusedAsUnknown(reply, set)) << row.name << " op " << absent.dump() << ": "
                                                          << Rig::outcome(reply);
            }
        }
    }
    EXPECT_EQ(tools, 9);
}

// How a name on the link spells its enumerator: "snap_to_beat" or
// "long-press" for snapToBeat, longPress; "delete" for remove, a word C++ keeps.
std::string spelled(std::string_view enumerator, char joiner) {
    if (enumerator == "remove") return "delete";
    std::string out;
    for (char c : enumerator) {
        if (c >= 'A' && c <= 'Z') {
            out += joiner;
            out += char(c - 'A' + 'a');
        } else {
            out += c;
        }
    }
    return out;
}

// Each name reads as the enumerator declared beside it, the one the handler's
// switch answers: a set whose names were swapped would send "delete" to set.
TEST(SubOpTable, EachNameReadsAsTheEnumeratorItSpells) {
    for (const SubOpSet& set : ostrel::SubOps::all()) {
        const std::string tool(vocabulary::tool(set.tool).name);
        ASSERT_EQ(set.enumerators.size(), set.names.size()) << tool;
        for (size_t i = 0; i < set.names.size(); ++i) {
            const std::string name(set.names[i]);
            EXPECT_TRUE(name == spelled(set.enumerators[i], '_') || name == spelled(set.enumerators[i], '-'))
                << tool << ": \"" << name << "\" reads as " << set.enumerators[i];
            EXPECT_EQ(ostrel::SubOps::read(set, &name), std::optional<size_t>(i)) << tool << " " << name;
        }
    }
}

}  // namespace sub_op_table_test
