#pragma once
// A style request run as its catalogue row runs it, to its end: the step
// waits for the preview's settle on the rig's clock.
#include <functional>
#include <optional>
#include <string>

#include "../../model/ModelTestKit.h"
#include "NimbaloApp/editing/agent/Refusal.h"
#include "NimbaloApp/editing/agent/StyleOp.h"
#include "NimbaloApp/editing/commands/AgentCommands.h"

namespace nimbalo::test {

struct StyleOutcome {
    std::optional<nlohmann::json> reply;
    std::string refusal;  // "CODE message"
};

inline ostrel::Task<> setStyleInto(Features& f, nlohmann::json args, StyleOutcome* out) {
    const AgentCommand* row = findAgentCommand(agentCommands(), ostrel::toolOp(ostrel::AgentToolId::setStyle));
    try {
        out->reply = co_await row->handler(f, std::move(args), "Claude");
    } catch (const Refusal& r) {
        out->refusal = r.code() + " " + r.message();
    }
}

inline StyleOutcome setStyleOn(ModelRig& rig, const nlohmann::json& args) {
    StyleOutcome out;
    ostrel::TaskScope caller;
    caller.keep(setStyleInto(rig.f(), args, &out));
    rig.clock.advance(StyleOp::kSettleSeconds);
    return out;
}

// The step names a request queues, in order, or its refusal.
inline std::string stepsOf(ModelRig& rig, const nlohmann::json& args) {
    std::string text;
    ostrel::TaskScope caller;
    auto reading = [](Features& f, nlohmann::json a, std::string* out) -> ostrel::Task<> {
        try {
            const StyleOp::Asked asked = co_await StyleOp::read(std::move(a), f);
            for (const StyleChange& c : asked.changes) *out += (out->empty() ? "" : ",") + c.name;
        } catch (const Refusal& r) {
            *out = r.code() + " " + r.message();
        }
    };
    caller.keep(reading(rig.f(), args, &text));
    return text;
}

// Runs what `reader` queued, in order; the step names, or its refusal.
inline std::string readAndRun(ModelRig& rig, const std::function<void(StyleChanges&)>& reader) {
    StyleChanges queued;
    try {
        reader(queued);
    } catch (const Refusal& r) {
        return r.code() + " " + r.message();
    }
    std::string names;
    for (const StyleChange& c : queued) {
        names += (names.empty() ? "" : ",") + c.name;
        c.apply(rig.f());
    }
    return names;
}

inline const std::string kStyleSayWhat =
    "BAD_REQUEST Say what to change: template, look, motion, aspect, background (with color1, color2), device, "
    "device_scale, lid_opens, pointer_scale, or the cards (intro, outro, card_name, tagline, outro_name, "
    "outro_tagline, logo).";

}  // namespace nimbalo::test
