#pragma once
// One project window over a model rig of a recording of the given length,
// and the agent bridge over it with the editor's own catalogue: a request is
// answered once the rig's clock has run the op's waits.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "../model/ModelTestKit.h"
#include "BridgeAsks.h"
#include "NimbaloApp/agent/AgentBridge.h"

namespace nimbalo::test {

struct AgentRig {
    ModelRig rig;
    BridgeAsks asks;  // ahead of the bridge: its end may still answer
    std::unique_ptr<AgentBridge> bridge;
    std::optional<SavePort> saving;

    explicit AgentRig(double seconds = 12, bool footage = true) : rig(footage) {
        if (footage) {
            rig.m().setFootage(ostrel::Footage::single("/clips/Take 3.mov", seconds));
            rig.m().setSourceDuration(seconds);
        }
        rig.preview->durationValue = seconds;
        rig.preview->trimEndValue = seconds;
        rig.preview->cardTimingValue = ostrel::CardTiming{seconds};
        rig.clock.turn();
        rig.m().startUndo();
        AgentBridgePorts ports;
        ports.windows = [this] {
            AgentWindow w{rig.model.get(), rig.features.get(), true, "", std::nullopt, std::nullopt};
            w.saving = saving;
            if (saving) w.file = saving->file;
            return AgentWindowList{w};
        };
        ports.front = [this] { return static_cast<const AppModel*>(rig.model.get()); };
        ports.socket = "/nonexistent/a.sock";
        ports.scheduler = &rig.clock;
        bridge = std::make_unique<AgentBridge>(std::move(ports));
    }
    AppModel& m() { return rig.m(); }

    // The reply line's object, after `seconds` of the rig's clock.
    nlohmann::json answer(const std::string& op, const nlohmann::json& args, double seconds = 1.0) {
        const std::string line = nlohmann::json{{"op", op}, {"args", args}, {"agent", "Claude"}}.dump();
        const auto out = asks.ask(*bridge, line);
        rig.clock.advance(seconds);
        // The preview follows the cut's length as the real one does.
        const double length = m().workingEdits().duration();
        if (rig.preview->trimEndValue >= rig.preview->durationValue - 1e-9) rig.preview->trimEndValue = length;
        rig.preview->durationValue = length;
        EXPECT_TRUE(*out) << line;
        return out->value_or(nlohmann::json());
    }
    // "ok", or the refusal as "CODE message".
    static std::string outcome(const nlohmann::json& reply) {
        if (reply.value("ok", false)) return "ok";
        return reply.value("code", "?") + " " + reply.value("error", "?");
    }
};

}  // namespace nimbalo::test
