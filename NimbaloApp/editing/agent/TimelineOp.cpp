#include "NimbaloApp/editing/agent/TimelineOp.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/editing/clips/ClipEdits.h"
#include "NimbaloApp/editing/agent/AgentArgs.h"
#include "NimbaloApp/editing/agent/EngineNames.h"
#include "NimbaloApp/editing/agent/FoldOp.h"
#include "NimbaloApp/editing/agent/OpSteps.h"
#include "NimbaloApp/model/AppModel.h"
#include "OstrelKit/platform/NumText.h"

namespace nimbalo::TimelineOp {

namespace json = ostrel::json;
using ostrel::EditList;
using ostrel::TransitionKind;

namespace {

constexpr double kTrimSettle = 0.1;
constexpr double kEndingSettle = 0.2;

// A move argument: absent, the still word (no move), or a move's file name.
Move moveArgument(const std::optional<std::string>& name, const char* key, const std::string& still) {
    if (!name) return Move{};
    if (*name == still) return Move{true, std::nullopt};
    if (const auto kind = ostrel::named<TransitionKind>(*name)) return Move{true, *kind};
    throw Refusal("BAD_REQUEST",
                  std::string(key) + " is " + still + ", " + AgentArgs::engineNameList<TransitionKind>());
}

double needed(const std::optional<double>& v, const char* key) {
    if (v) return *v;
    throw Refusal("BAD_REQUEST", std::string(key) + " is needed (seconds of the video from its in point)");
}

int clipIndex(const EditList& cut, const std::optional<std::string>& text) {
    const auto id = text ? ostrel::Uuid::parse(*text) : std::nullopt;
    for (size_t i = 0; id && i < cut.segments.size(); ++i)
        if (cut.segments[i].id == *id) return int(i);
    throw Refusal("NOT_FOUND", "Say which clip: id, from describe_project's clips.");
}

// The recording's stretches to play, as given; one that is no pair of
// numbers is no stretch, which the cut's Keep refuses with the rest.
std::vector<ostrel::EditSegment> keptRanges(const std::optional<json::Value>& ranges) {
    std::vector<ostrel::EditSegment> kept;
    if (!ranges || !ranges->is_array()) return kept;
    for (const auto& range : *ranges) {
        const bool pair = range.is_array() && range.size() == 2 && range[0].is_number() && range[1].is_number();
        const double nan = std::numeric_limits<double>::quiet_NaN();
        ostrel::EditSegment r = ostrel::EditSegment::make(0, 0);
        r.sourceStart = pair ? range[0].get<double>() : nan;
        r.sourceEnd = pair ? range[1].get<double>() : nan;
        kept.push_back(r);
    }
    return kept;
}

using Op = ostrel::SubOp::Timeline;

// The sub-ops that cut the recording: each the cut's own edit, which checks
// the lock and the range and changes nothing when it refuses.
Change cutting(const AppModel& model, const json::Value& args, const Asked& a, std::optional<Op> op) {
    Change change;
    change.kind = Change::Kind::cut;
    const EditList cut = ClipEdits::workingCut(model);
    if (op == Op::split) {
        const double time = needed(a.time, "time");
        change.edit = [time](ClipEdits& clips) { return clips.split(time); };
        change.name = "Split";
    } else if (op == Op::deleteRange) {
        const double from = needed(a.from, "from"), to = needed(a.to, "to");
        change.edit = [from, to](ClipEdits& clips) { return clips.deleteRange(from, to); };
        change.arguments = "from and to";
        change.name = "Cut";
    } else if (op == Op::deleteClip) {
        const int i = clipIndex(cut, a.id);
        change.edit = [i](ClipEdits& clips) -> EditStatus {
            auto deleted = clips.deleteClip(i);
            if (!deleted && deleted.error().kind == EditRefusal::Kind::badValue)
                return refuseEdit(EditRefusal::Kind::badValue, "That's the only clip: delete_range takes a part of it.");
            return deleted;
        };
        change.name = "Delete Clip";
    } else if (op == Op::keep) {
        change.edit = [kept = keptRanges(a.ranges)](ClipEdits& clips) { return clips.keep(kept); };
        change.arguments = "ranges ([[start, end], …] in seconds of the recording, played in that order)";
        change.name = "Keep Ranges";
    } else if (op == Op::speed) {
        const int i = clipIndex(cut, a.id);
        const double rate = AgentArgs::parse<Speed>(args).rate;
        change.edit = [i, r = rate](ClipEdits& clips) { return clips.speed(i, r); };
        change.name = "Speed Change";
    } else if (op == Op::freeze) {
        const double time = needed(a.time, "time");
        const double seconds = a.seconds.value_or(1.0);
        change.edit = [time, seconds](ClipEdits& clips) { return clips.freeze(time, seconds); };
        change.name = "Freeze Frame";
    } else if (op == Op::slip) {
        const int i = clipIndex(cut, a.id);
        const auto by = a.by;
        if (!by)
            throw Refusal("BAD_REQUEST",
                          "by is needed: recording seconds to shift the clip's footage (negative for earlier).");
        change.edit = [i, b = *by](ClipEdits& clips) { return clips.slip(i, b); };
        change.name = "Slip";
    } else if (op == Op::roll) {
        const int i = clipIndex(cut, a.id);
        const auto& by = a.by;
        const auto& to = a.to;
        if (!by && !to) throw Refusal("BAD_REQUEST", "to (where the cut goes, in video seconds) or by is needed.");
        const double at = cut.starts()[size_t(i)] - model.query().trimStart();
        change.edit = [i, b = by ? *by : *to - at](ClipEdits& clips) { return clips.roll(i, b); };
        change.name = "Roll Cut";
    } else {
        throw AgentArgs::unknownSubOp<Op>();
    }
    return change;
}

// The agent steps' changes: each ends once what it changed has settled.
ostrel::Task<> editCut(Features* window, TimelineOp::CutEdit edit, std::string arguments) {
    if (auto made = edit(window->clips); !made)
        throw refusalOf(made.error(), arguments);
    co_await window->clips.cutLoaded(window->model.tasks().token());
}

// What the window's Snap to the Beat does, every lane lined up.
ostrel::Task<> lineUp(Features* window, std::shared_ptr<std::vector<std::string>> said) {
    AppModel& model = window->model;
    auto lined = co_await window->timing.lineUpAllWithBeat(model.tasks().token());
    if (lined) {
        *said = std::move(*lined);
        co_return;
    }
    if (lined.error().kind != EditRefusal::Kind::notFound) throw refusalOf(lined.error());
    const auto& clips = model.audio().clips;
    const bool music = std::any_of(clips.begin(), clips.end(),
                                   [](const ostrel::AudioClip& c) { return c.lane == ostrel::AudioLane::music; });
    throw Refusal("NO_BEAT", music ? "The music has no steady beat (or it's still being found: try again in a moment)."
                                   : "Add music with a beat first (edit_audio op add).");
}

ostrel::Task<> trimTo(Features* window, double in, double out) {
    AppModel* model = &window->model;
    if (auto trimmed = window->clips.trim(in, out); !trimmed) throw refusalOf(trimmed.error(), "in_point and out_point");
    co_await ostrel::sleep(model->scheduler(), model->tasks().token(), kTrimSettle);
}

ostrel::Task<> moveEnds(Features* window, Move entrance, Move exit) {
    const auto end = [](const Move& m) { return m.given ? ClipEdits::EndMove(m.kind) : std::nullopt; };
    accepted(window->clips.setEnds(end(entrance), end(exit)));
    AppModel* model = &window->model;
    co_await ostrel::sleep(model->scheduler(), model->tasks().token(), kEndingSettle);
}

}  // namespace

const AgentArgs::Fields<Asked>& Asked::fields() {
    using AgentArgs::field;
    static const AgentArgs::Fields<Asked> all = {
        field("id", &Asked::id),
        field("time", &Asked::time),
        field("from", &Asked::from),
        field("to", &Asked::to),
        field("ranges", &Asked::ranges),
        field("seconds", &Asked::seconds),
        field("by", &Asked::by),
        field("in_point", &Asked::inPoint),
        field("out_point", &Asked::outPoint),
        field("exit", &Asked::exit),
        field("entrance", &Asked::entrance),
        field("ruvi", &Asked::ruvi),
        field("pose", &Asked::pose).as("ruvi"),
        field("fold_deg", &Asked::foldDeg),
    };
    return all;
}

const AgentArgs::Fields<Speed>& Speed::fields() {
    static const AgentArgs::Fields<Speed> all = {AgentArgs::neededField("rate", &Speed::rate, AgentArgs::kAsRecorded)};
    return all;
}

std::string shortest(double seconds) {
    char buf[40];
    const auto r = std::to_chars(buf, buf + sizeof buf, seconds);
    std::string text(buf, r.ptr);
    if (text.find_first_of(".en") == std::string::npos) text += ".0";
    return text;
}

Change read(const AppModel& model, const json::Value& args) {
    Change change;
    const auto op = AgentArgs::subOp<Op>(args);
    if (op == Op::list) return change;
    // The cut's, the trim's, the ending's, the folds' and the beat's forms
    // refuse a locked row when they are made.
    if (op == Op::fold || op == Op::deleteFold) {
        change.kind = Change::Kind::fold;
        return change;
    }
    const Asked a = AgentArgs::parse<Asked>(args);
    const ostrel::PreviewQuery& preview = model.query();
    if (op == Op::trim) {
        change.kind = Change::Kind::trim;
        change.in = a.inPoint.value_or(preview.trimStart());
        change.out = a.outPoint.value_or(preview.trimEnd());
        change.name = "Trim";
        return change;
    }
    if (op == Op::snapToBeat) {
        change.kind = Change::Kind::beat;
        change.name = "Snap to the Beat";
        return change;
    }
    if (op == Op::ending) {
        change.kind = Change::Kind::ending;
        change.exit = moveArgument(a.exit, "exit", "hold");
        change.entrance = moveArgument(a.entrance, "entrance", "none");
        if (!change.exit.given && !change.entrance.given)
            throw Refusal("BAD_REQUEST",
                          "Say exit (hold, slide, flip, tumble, drop, push) or entrance (none, or the same moves).");
        change.name = change.exit.given && change.entrance.given ? "Entrance & Ending"
                      : change.exit.given                         ? "Ending"
                                                                  : "Entrance";
        return change;
    }
    return cutting(model, args, a, op);
}

json::Value clips(const AppModel& model) {
    const EditList cut = ClipEdits::workingCut(model);
    const std::vector<double> starts = cut.starts();
    const double trimStart = model.query().trimStart();
    const double visible = std::max(model.query().trimEnd() - trimStart, 0.1);
    json::Value out = json::Value::array();
    for (size_t i = 0; i < cut.segments.size(); ++i) {
        const ostrel::EditSegment& clip = cut.segments[i];
        const double s = starts[i] - trimStart;
        const double d = clip.duration();
        if (!(s + d > 0 && s < visible)) continue;
        json::Value c = {{"id", clip.id.string()},
                         {"start", s},
                         {"end", s + d},
                         {"source_start", clip.sourceStart},
                         {"source_end", clip.sourceEnd}};
        if (std::abs(clip.speed - 1) > 0.0001) c["speed"] = clip.speed;
        if (clip.freeze) c["freeze"] = clip.hold;
        out.push_back(std::move(c));
    }
    return out;
}

json::Value folds(const AppModel& model) {
    const double trimStart = model.query().trimStart();
    json::Value out = json::Value::array();
    for (const ostrel::DeviceFold& f : model.foldMarkers()) {
        const auto name = ostrel::json::nameOf(f.ruvi);
        out.push_back({{"id", f.id.string()},
                       {"time", f.at - trimStart},
                       {"ruvi", name.empty() ? std::string("open") : std::string(name)},
                       {"fold_deg", double(f.foldDeg)},
                       {"seconds", f.duration}});
    }
    return out;
}

ostrel::Task<json::Value> run(Features& window, json::Value args, std::string agent) {
    AppModel& m = window.model;
    const Change change = read(m, args);
    const std::optional<std::string> group = AgentArgs::group(args);
    switch (change.kind) {
    case Change::Kind::list: co_return json::Value{{"clips", clips(m)}, {"folds", folds(m)}};
    case Change::Kind::fold: co_return FoldOp::run(window, args, agent);
    case Change::Kind::trim: {
        const double in = change.in, out = change.out;
        Features* w = &window;
        const OpSteps::Body trimming = [w, in, out] { return trimTo(w, in, out); };
        co_await OpSteps::awaitStep(m, change.name, agent, group, trimming);
        co_return json::Value{{"clips", clips(m)}};
    }
    case Change::Kind::beat: {
        auto said = std::make_shared<std::vector<std::string>>();
        Features* w = &window;
        const OpSteps::Body lining = [w, said] { return lineUp(w, said); };
        co_await OpSteps::awaitStep(m, change.name, agent, group, lining);
        json::Value did = json::Value::array();
        for (const std::string& s : *said) did.push_back(s);
        if (did.empty()) did.push_back("Everything was on the beat already.");
        co_return json::Value{{"did", std::move(did)}, {"clips", clips(m)}};
    }
    case Change::Kind::ending: {
        const auto entrance = change.entrance, exit = change.exit;
        Features* w = &window;
        const OpSteps::Body moving = [w, entrance, exit] { return moveEnds(w, entrance, exit); };
        co_await OpSteps::awaitStep(m, change.name, agent, group, moving);
        const auto now = m.exitMove();
        co_return json::Value{{"exit", now ? std::string(ostrel::json::nameOf(*now)) : std::string("hold")}};
    }
    case Change::Kind::cut: {
        Features* w = &window;
        const OpSteps::Body editing = [w, edit = change.edit, names = change.arguments] {
            return editCut(w, edit, names);
        };
        co_await OpSteps::awaitStep(m, change.name, agent, group, editing);
        co_return json::Value{{"clips", clips(m)}};
    }
    }
    co_return json::Value::object();
}

}  // namespace nimbalo::TimelineOp
