#include "NimbaloApp/editing/agent/CameraOp.h"

#include <algorithm>

#include "NimbaloApp/editing/EditRefusal.h"
#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/editing/agent/AgentArgs.h"
#include "NimbaloApp/editing/agent/EngineNames.h"
#include "NimbaloApp/editing/agent/ListEdits.h"
#include "NimbaloApp/model/AppModel.h"
#include "OstrelKit/platform/NumText.h"

namespace nimbalo::CameraOp {

namespace json = ostrel::json;
using ostrel::CameraMoveKind;
using ostrel::CameraShot;

namespace {

constexpr double kShortestMove = 0.5;

}  // namespace

const AgentArgs::Fields<Move>& Move::fields() {
    using AgentArgs::field;
    static const AgentArgs::Fields<Move> all = {
        field("start", &Move::start).as("time"),
        field("time", &Move::time),
        field("duration", &Move::duration),
        field("end", &Move::end),
        field("amount", &Move::amount),
        field("hold", &Move::hold),
        field("area", &Move::area),
        field("target_x", &Move::targetX),
        field("target_y", &Move::targetY),
        field("size", &Move::size),
    };
    return all;
}

const AgentArgs::Fields<Added>& Added::fields() {
    static const AgentArgs::Fields<Added> all = {
        // A keyframed move is made in the window, key by key.
        AgentArgs::namedField("kind", &Added::kind,
                              [](const std::string& s) {
                                  const auto kind = AgentArgs::engineNamed<CameraMoveKind>(s);
                                  return kind == CameraMoveKind::keyframes ? std::nullopt : kind;
                              }),
    };
    return all;
}

void apply(const Move& m, CameraShot& s, double content) {
    if (const auto v = m.start ? m.start : m.time)
        s.start = std::min(std::max(*v, 0.0), std::max(content - kShortestMove, 0.0));
    if (m.duration) s.duration = *m.duration;
    if (m.end) s.duration = *m.end - s.start;
    if (!(s.duration >= kShortestMove)) throw Refusal("BAD_REQUEST", "A camera move lasts at least 0.5 s.");
    s.duration = std::min(s.duration, std::max(content - s.start, kShortestMove));
    if (m.amount) s.amount = float(*m.amount);
    if (m.hold) s.hold = *m.hold;
    if (auto area = m.area.value) {
        for (double& v : *area) v = std::clamp(v, 0.0, 1.0);
        const double x = (*area)[0], y = (*area)[1], w = (*area)[2], h = (*area)[3];
        if (!(w > 0.02 && h > 0.02)) throw Refusal("BAD_REQUEST", "area is [x, y, w, h] with w and h above 0.02");
        s.rect = {float(x), float(y), float(std::min(w, 1 - x)), float(std::min(h, 1 - y))};
        return;
    }
    if (!m.targetX.value || !m.targetY) return;
    const float w = float(m.size);
    const float h = 0.6f * w;
    // Held to the frame as doubles: a float of 1e300 would be no number at all.
    const float x = float(std::clamp(*m.targetX.value - double(w) / 2, 0.0, double(1 - w)));
    const float y = float(std::clamp(*m.targetY - double(h) / 2, 0.0, double(1 - h)));
    s.rect = {x, y, w, h};
}

std::optional<std::string> waitForPointer(CameraShot& s, const ReadyStart& ready) {
    const auto t = ready ? ready(s) : std::nullopt;
    if (!t) return std::nullopt;
    const double oldStart = s.start;
    s.duration = std::max(oldStart + s.duration - *t, kShortestMove);
    s.start = *t;
    return "The zoom starts at " + ostrel::NumText::fixed(*t, 2) + " s, not " + ostrel::NumText::fixed(oldStart, 2) +
           " s: before then its area is empty (nothing has come into it yet).";
}

Change read(const AppModel& model, const json::Value& args, const ReadyStart& ready) {
    Change change;
    using Op = ostrel::SubOp::Camera;
    const Op op = AgentArgs::listEditOp<Op>(model, args, ostrel::TrackLane::camera);
    const double content = model.outputLength();
    const std::vector<CameraShot>& shots = model.shots();

    switch (op) {
    case Op::list: return change;
    case Op::add: {
        change.kind = Change::Kind::add;
        const CameraMoveKind kind = AgentArgs::parse<Added>(args).kind;
        const Move m = AgentArgs::parse<Move>(args);
        const double start = std::min(std::max(m.time.value_or(0.0), 0.0), std::max(content - kShortestMove, 0.0));
        CameraShot s = CameraShot::make(kind, start, 3.0);
        s.duration = std::min(std::max(content - start, kShortestMove), 3.0);
        apply(m, s, content);
        if (kind == CameraMoveKind::zoomToArea && !m.area.sent && !m.targetX.sent)
            throw Refusal("BAD_REQUEST",
                          "A zoom needs where: area [x, y, w, h] or target_x, target_y (fractions of the recorded "
                          "screen, from its top left; taps from describe_project are good targets).");
        change.name = kind == CameraMoveKind::zoomToArea ? "Add Zoom" : "Add Camera Move";
        change.result = s.id;
        change.shots.push_back(std::move(s));
        return change;
    }
    case Op::set: {
        change.kind = Change::Kind::set;
        change.shots = AgentArgs::namedItems(args, shots);
        const Move m = AgentArgs::parse<Move>(args);
        for (CameraShot& s : change.shots) apply(m, s, content);
        for (CameraShot& s : change.shots)
            if (auto note = waitForPointer(s, ready)) change.note = note;
        change.name = "Camera Move Change";
        if (change.shots.size() == 1) change.result = change.shots.front().id;
        return change;
    }
    case Op::remove: {
        change.kind = Change::Kind::remove;
        change.shots = AgentArgs::namedItems(args, shots);
        const size_t n = change.shots.size();
        change.name = n == 1 ? "Delete Camera Move" : "Delete " + std::to_string(n) + " Camera Moves";
        return change;
    }
    case Op::direct:
        change.kind = Change::Kind::direct;
        change.name = "Direct Camera";
        return change;
    }
    return change;
}

json::Value move(const CameraShot& s) {
    json::Value j = {{"id", s.id.string()},
                     {"kind", std::string(json::nameOf(s.kind))},
                     {"on", s.isDevice() ? "device" : "camera"},
                     {"start", s.start},
                     {"end", s.start + s.duration},
                     {"amount", double(s.amount)}};
    if (s.kind == CameraMoveKind::zoomToArea) {
        json::Value area = json::Value::array();
        for (float v : s.rect) area.push_back(double(v));
        j["area"] = std::move(area);
    }
    if (s.hold) j["hold"] = true;
    return j;
}

ostrel::Task<json::Value> run(Features& window, json::Value args, std::string agent) {
    AppModel& model = window.model;
    CameraDirector& director = window.director;
    const ReadyStart ready = [&director](const CameraShot& s) { return director.pointerReadyStart(s); };
    Change change = read(model, args, ready);
    if (change.kind == Change::Kind::list) {
        json::Value all = json::Value::array();
        for (const CameraShot& s : model.shots()) all.push_back(move(s));
        co_return json::Value{{"camera_moves", std::move(all)}};
    }
    const bool needsTargets = change.kind == Change::Kind::add || change.kind == Change::Kind::direct;
    if (needsTargets && director.tapTargets().size() < model.touches().tracks.size())
        co_await director.findTapTargets(model.tasks().token());
    if (change.kind == Change::Kind::add) change.note = waitForPointer(change.shots.front(), ready);

    model.agentStep(change.name, agent, AgentArgs::group(args), [&] {
        ItemEdits& items = window.items;
        switch (change.kind) {
        case Change::Kind::add: accepted(items.editShots(ListEdit<CameraShot>::adding(change.shots.front()))); break;
        case Change::Kind::set: accepted(items.editShots(ListEdit<CameraShot>::changing(change.shots))); break;
        case Change::Kind::remove: accepted(items.editShots(ListEdit<CameraShot>::removing(change.shots))); break;
        case Change::Kind::direct:
            // Thrown inside the step, so whatever the director began is taken back.
            if (!director.applyDirector())
                throw Refusal("NOTHING_TO_DIRECT", "There are no taps to direct the camera to.");
            return;
        case Change::Kind::list: return;
        }
    });
    json::Value keys = json::Value::object();
    if (change.kind == Change::Kind::add || change.kind == Change::Kind::set) {
        if (change.result)
            for (const CameraShot& s : model.shots())
                if (s.id == *change.result) keys["camera_move"] = move(s);
        if (change.note) keys["note"] = *change.note;
    }
    co_return keys;
}

}  // namespace nimbalo::CameraOp
