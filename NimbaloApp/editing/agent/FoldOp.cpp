#include "NimbaloApp/editing/agent/FoldOp.h"

#include <algorithm>

#include "NimbaloApp/editing/EditRefusal.h"
#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/editing/agent/AgentArgs.h"
#include "NimbaloApp/editing/agent/EngineNames.h"
#include "NimbaloApp/editing/agent/TimelineOp.h"
#include "NimbaloApp/model/AppModel.h"

namespace nimbalo::FoldOp {

namespace json = ostrel::json;
using ostrel::DeviceFold;
using ostrel::Foldcast;

namespace {

constexpr double kFoldSeconds = 0.75;

}  // namespace

Change read(const AppModel& model, const json::Value& args) {
    Change change;
    using Op = ostrel::SubOp::Timeline;
    const auto op = AgentArgs::subOp<Op>(args);
    const TimelineOp::Asked a = AgentArgs::parse<TimelineOp::Asked>(args);
    const auto& idText = a.id;
    const std::optional<ostrel::Uuid> id = idText ? ostrel::Uuid::parse(*idText) : std::nullopt;
    const bool adding = op == Op::fold && !id;
    if (!adding) {
        const auto& markers = model.foldMarkers();
        if (!std::any_of(markers.begin(), markers.end(), [&](const DeviceFold& f) { return f.id == *id; }))
            throw Refusal("NOT_FOUND", "Say which fold: id, from describe_project's folds.");
        change.id = *id;
    }
    // "ruvi", or "pose", the name the refusals ask for.
    if (const auto pose = a.ruvi ? a.ruvi : a.pose) {
        change.ruvi = ostrel::named<Foldcast>(*pose);
        if (!change.ruvi) throw Refusal("BAD_REQUEST", "ruvi is " + AgentArgs::engineNameList<Foldcast>() + ".");
    }
    if (const auto time = a.time)
        change.at = std::max(std::min(model.query().trimStart() + *time, model.query().duration()), 0.0);
    if (const auto deg = a.foldDeg) change.foldDeg = float(*deg);
    if (const auto seconds = a.seconds) change.seconds = std::clamp(*seconds, 0.1, 5.0);

    if (op == Op::deleteFold) {
        change.kind = Change::Kind::remove;
        change.name = "Delete Fold";
    } else if (adding) {
        const auto& footage = model.footage();
        if (!footage || !footage->first()) throw Refusal("BAD_REQUEST", "There's nothing on the timeline to fold.");
        if (!change.ruvi || !change.at)
            throw Refusal("BAD_REQUEST", "fold needs time (seconds of the video from its in point) and pose; or id, "
                                         "to change a fold that's there.");
        change.kind = Change::Kind::add;
        change.id = ostrel::Uuid::random();
        change.name = "Add Fold";
    } else {
        if (!change.at && !change.ruvi && !change.foldDeg && !change.seconds)
            throw Refusal("BAD_REQUEST", "Say what to change: time, pose, fold_deg or seconds.");
        change.kind = Change::Kind::change;
        change.name = "Change Fold";
    }
    return change;
}

std::vector<DeviceFold> applied(std::vector<DeviceFold> markers, const Change& c) {
    switch (c.kind) {
    case Change::Kind::add:
        markers.push_back(DeviceFold::make(*c.at, *c.ruvi, c.foldDeg, c.seconds.value_or(kFoldSeconds), std::nullopt,
                                           c.id));
        break;
    case Change::Kind::change:
        for (DeviceFold& f : markers) {
            if (f.id != c.id) continue;
            if (c.at) f.at = *c.at;
            if (c.ruvi && *c.ruvi != f.ruvi) {
                f.ruvi = *c.ruvi;
                f.foldDeg = ostrel::FoldcastInfo::defaultFoldDeg(*c.ruvi);
                f.turned.reset();
            }
            if (c.foldDeg) f.foldDeg = *c.foldDeg;
            if (c.seconds) f.duration = *c.seconds;
            break;
        }
        break;
    case Change::Kind::remove:
        std::erase_if(markers, [&](const DeviceFold& f) { return f.id == c.id; });
        break;
    }
    std::stable_sort(markers.begin(), markers.end(), [](const DeviceFold& a, const DeviceFold& b) { return a.at < b.at; });
    return markers;
}

json::Value run(Features& window, const json::Value& args, const std::string& agent) {
    AppModel& m = window.model;
    const Change change = read(m, args);
    m.agentStep(change.name, agent, AgentArgs::group(args), [&] {
        ListEdit<DeviceFold> edit;
        if (change.kind == Change::Kind::remove) {
            edit.removed.push_back(change.id);
        } else {
            const std::vector<DeviceFold> next = applied(m.foldMarkers(), change);
            const auto made = std::find_if(next.begin(), next.end(), [&](const DeviceFold& f) { return f.id == change.id; });
            if (made != next.end()) (change.kind == Change::Kind::add ? edit.added : edit.changed).push_back(*made);
        }
        accepted(window.multiDevice.editFolds(edit));
    });
    return {{"folds", TimelineOp::folds(m)}};
}

}  // namespace nimbalo::FoldOp
