#include "NimbaloApp/editing/agent/TimelineOp.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <memory>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/editing/clips/ClipEdits.h"
#include "NimbaloApp/editing/agent/AgentArgs.h"
#include "NimbaloApp/editing/agent/EngineNames.h"
#include "NimbaloApp/editing/agent/FoldOp.h"
#include "NimbaloApp/editing/agent/OpSteps.h"
#include "NimbaloApp/editing/commands/Commands.h"
#include "NimbaloApp/model/AppModel.h"
#include "OstrelKit/platform/NumText.h"

namespace nimbalo::TimelineOp {

namespace json = ostrel::json;
using ostrel::EditList;
using ostrel::TransitionKind;

namespace {

constexpr double kShortestTrim = 0.5;
constexpr double kShortestRange = 0.05;
constexpr double kShortestKept = 0.1;
constexpr double kKeptEndSlack = 0.01;
constexpr double kTrimSettle = 0.1;
constexpr double kEndingSettle = 0.2;

uint64_t fnv(std::string_view text, uint64_t hash) {
    for (unsigned char c : text) hash = (hash ^ c) * 0x100000001b3ull;
    return hash;
}

// A move argument: absent, the still word (no move), or a move's file name.
Move moveArgument(const json::Value& args, const char* key, const std::string& still) {
    const auto name = AgentArgs::text(args, key);
    if (!name) return Move{};
    if (*name == still) return Move{true, std::nullopt};
    if (const auto kind = ostrel::named<TransitionKind>(*name)) return Move{true, *kind};
    throw Refusal("BAD_REQUEST",
                  std::string(key) + " is " + still + ", " + AgentArgs::engineNameList<TransitionKind>());
}

double needed(const json::Value& args, const char* key) {
    if (const auto v = AgentArgs::number(args, key)) return *v;
    throw Refusal("BAD_REQUEST", std::string(key) + " is needed (seconds of the video from its in point)");
}

int clipIndex(const EditList& cut, const json::Value& args) {
    const auto text = AgentArgs::text(args, "id");
    const auto id = text ? ostrel::Uuid::parse(*text) : std::nullopt;
    for (size_t i = 0; id && i < cut.segments.size(); ++i)
        if (cut.segments[i].id == *id) return int(i);
    throw Refusal("NOT_FOUND", "Say which clip: id, from describe_project's clips.");
}

// The recording's stretches to play, checked whole before any is used.
std::vector<ostrel::EditSegment> keptRanges(const json::Value& args, double recording) {
    const Refusal refusal("BAD_REQUEST", "ranges are [[start, end], …] in seconds of the recording (0 to " +
                                             ostrel::NumText::fixed(recording, 2) +
                                             "), each at least 0.1 s, played in that order.");
    const auto ranges = args.is_object() ? args.find("ranges") : args.end();
    if (ranges == args.end() || !ranges->is_array() || ranges->empty()) throw refusal;
    std::vector<ostrel::EditSegment> kept;
    for (const auto& range : *ranges) {
        if (!range.is_array() || range.size() != 2 || !range[0].is_number() || !range[1].is_number()) throw refusal;
        const double start = range[0].get<double>(), end = range[1].get<double>();
        if (!std::isfinite(start) || !std::isfinite(end)) throw refusal;
        if (!(end - start >= kShortestKept) || start < 0 || end > recording + kKeptEndSlack) throw refusal;
        kept.push_back(ostrel::EditSegment::make(start, std::min(end, recording)));
    }
    return kept;
}

using Op = ostrel::SubOp::Timeline;

// The sub-ops that cut the recording, on a working copy of the cut.
Change cutting(const AppModel& model, const json::Value& args, std::optional<Op> op) {
    if (!model.canEdit()) throw Refusal("NOT_A_RECORDING", "A screenshot has no timeline to cut; only recordings do.");
    const ostrel::PreviewQuery& preview = model.preview();
    const double trimStart = preview.trimStart();
    const double recording = model.sourceDuration();
    Change change;
    change.kind = Change::Kind::cut;
    EditList cut = workingCut(model);
    const std::vector<double> starts = cut.starts();
    if (op == Op::split) {
        const double time = needed(args, "time");
        if (!cut.split(trimStart + time))
            throw Refusal("BAD_REQUEST", shortest(time) + " s is on a cut or an end: split inside a clip.");
        change.name = "Split";
    } else if (op == Op::deleteRange) {
        const double farthest = std::max(std::max(preview.trimEnd() - trimStart, 0.1), preview.duration() - trimStart);
        const double from = needed(args, "from");
        const double to = std::min(needed(args, "to"), farthest);
        if (!(from >= 0 && to - from > kShortestRange))
            throw Refusal("BAD_REQUEST", "from and to are within the video, at least 0.05 s apart.");
        cut.cut(trimStart + from, trimStart + to);
        change.name = "Cut";
    } else if (op == Op::deleteClip) {
        const int i = clipIndex(cut, args);
        if (cut.segments.size() < 2)
            throw Refusal("BAD_REQUEST", "That's the only clip: delete_range takes a part of it.");
        cut.deleteSegment(i);
        change.name = "Delete Clip";
    } else if (op == Op::keep) {
        cut.segments = keptRanges(args, recording);
        change.name = "Keep Ranges";
    } else if (op == Op::speed) {
        const int i = clipIndex(cut, args);
        const auto rate = AgentArgs::number(args, "rate");
        if (!rate || *rate < 0.1 || *rate > 8) throw Refusal("BAD_REQUEST", "rate is 0.1 to 8 (1 is as recorded).");
        accepted(ClipEdits::setSpeed(cut, i, *rate));
        change.name = "Speed Change";
    } else if (op == Op::freeze) {
        const double time = needed(args, "time");
        const double seconds = std::clamp(AgentArgs::number(args, "seconds").value_or(1.0), 0.1, 10.0);
        cut.freeze(trimStart + time, seconds);
        change.name = "Freeze Frame";
    } else if (op == Op::slip) {
        const int i = clipIndex(cut, args);
        const auto by = AgentArgs::number(args, "by");
        if (!by)
            throw Refusal("BAD_REQUEST",
                          "by is needed: recording seconds to shift the clip's footage (negative for earlier).");
        if (!cut.slip(i, *by, recording))
            throw Refusal("BAD_REQUEST", std::string("The recording has no footage that far ") +
                                             (*by < 0 ? "before" : "after") + " this clip that isn't in another clip.");
        change.name = "Slip";
    } else if (op == Op::roll) {
        const int i = clipIndex(cut, args);
        if (i == 0)
            throw Refusal("BAD_REQUEST", "The first clip has no cut before it: name the clip after the cut to move.");
        const double at = starts[size_t(i)] - trimStart;
        const auto by = AgentArgs::number(args, "by");
        const auto to = AgentArgs::number(args, "to");
        if (!by && !to) throw Refusal("BAD_REQUEST", "to (where the cut goes, in video seconds) or by is needed.");
        if (!cut.roll(i - 1, by ? *by : *to - at, recording))
            throw Refusal("BAD_REQUEST", "The footage either side of the cut doesn't reach that far.");
        change.name = "Roll Cut";
    } else {
        throw AgentArgs::unknownSubOp<Op>();
    }
    change.cut = std::move(cut);
    return change;
}

// The agent steps' changes: each ends once what it changed has settled.
ostrel::Task<> installCut(AppModel* model, EditList cut) {
    co_await model->applyEdits(std::move(cut), model->tasks().token());
}

// The window's Snap to the Beat.
ostrel::Task<> lineUp(Features* window, std::shared_ptr<std::vector<std::string>> said) {
    const std::optional<CommandSaid> lined = co_await Commands::runAndWait(*window, CommandId::snapToBeat, {});
    *said = lined.value_or(CommandSaid{});
}

ostrel::Task<> trimTo(AppModel* model, double in, double out) {
    model->checkpoint();
    model->preview().setTrim(in, out);
    co_await ostrel::sleep(model->scheduler(), model->tasks().token(), kTrimSettle);
}

ostrel::Task<> moveEnds(AppModel* model, Move entrance, Move exit) {
    if (entrance.given) model->setEntrance(entrance.kind);
    // The entrance's checkpoint already opened the step: one more would count twice.
    if (exit.given) model->setExit(exit.kind, !entrance.given);
    co_await ostrel::sleep(model->scheduler(), model->tasks().token(), kEndingSettle);
}

}  // namespace

std::string shortest(double seconds) {
    char buf[40];
    const auto r = std::to_chars(buf, buf + sizeof buf, seconds);
    std::string text(buf, r.ptr);
    if (text.find_first_of(".en") == std::string::npos) text += ".0";
    return text;
}

ostrel::Uuid identityClip(const AppModel& model) {
    // Made from the window's own id, so every read of the uncut recording names its clip alike.
    const std::string seed = "uncut clip of " + model.agentID();
    const uint64_t a = fnv(seed, 0xcbf29ce484222325ull), b = fnv(seed, a ^ 0x9e3779b97f4a7c15ull);
    std::array<uint8_t, 16> bytes{};
    for (int i = 0; i < 8; ++i) {
        bytes[size_t(i)] = uint8_t(a >> (8 * i));
        bytes[size_t(8 + i)] = uint8_t(b >> (8 * i));
    }
    bytes[6] = uint8_t((bytes[6] & 0x0f) | 0x40);
    bytes[8] = uint8_t((bytes[8] & 0x3f) | 0x80);
    return ostrel::Uuid(bytes);
}

EditList workingCut(const AppModel& model) {
    if (const auto& cut = model.edits()) return *cut;
    EditList identity = EditList::identity(model.sourceDuration());
    for (auto& clip : identity.segments) clip.id = identityClip(model);
    return identity;
}

Change read(const AppModel& model, const json::Value& args, bool beatFound) {
    Change change;
    const auto op = AgentArgs::subOp<Op>(args);
    if (op == Op::list) return change;
    if (op == Op::fold || op == Op::deleteFold) {
        AgentArgs::unlocked(model, ostrel::TrackLane::rotation);
        change.kind = Change::Kind::fold;
        return change;
    }
    AgentArgs::unlocked(model, ostrel::TrackLane::video);
    const ostrel::PreviewQuery& preview = model.preview();
    if (op == Op::trim) {
        const double length = preview.duration();
        change.kind = Change::Kind::trim;
        change.in = std::max(AgentArgs::number(args, "in_point").value_or(preview.trimStart()), 0.0);
        const double out = std::min(AgentArgs::number(args, "out_point").value_or(preview.trimEnd()), length);
        if (!(out - change.in >= kShortestTrim))
            throw Refusal("BAD_REQUEST", "in_point and out_point are seconds of the edited timeline (0 to " +
                                             ostrel::NumText::fixed(length, 2) + "), at least 0.5 s apart.");
        change.out = out;
        change.name = "Trim";
        return change;
    }
    if (op == Op::snapToBeat) {
        AgentArgs::unlocked(model, ostrel::TrackLane::music);
        if (!beatFound) {
            const auto& clips = model.audio().clips;
            const bool music = std::any_of(clips.begin(), clips.end(),
                                           [](const ostrel::AudioClip& c) { return c.lane == ostrel::AudioLane::music; });
            throw Refusal("NO_BEAT", music ? "The music has no steady beat (or it's still being found: try again in a "
                                             "moment)."
                                           : "Add music with a beat first (edit_audio op add).");
        }
        change.kind = Change::Kind::beat;
        change.name = "Snap to the Beat";
        return change;
    }
    if (op == Op::ending) {
        change.kind = Change::Kind::ending;
        change.exit = moveArgument(args, "exit", "hold");
        change.entrance = moveArgument(args, "entrance", "none");
        if (!change.exit.given && !change.entrance.given)
            throw Refusal("BAD_REQUEST",
                          "Say exit (hold, slide, flip, tumble, drop, push) or entrance (none, or the same moves).");
        change.name = change.exit.given && change.entrance.given ? "Entrance & Ending"
                      : change.exit.given                         ? "Ending"
                                                                  : "Entrance";
        return change;
    }
    return cutting(model, args, op);
}

json::Value clips(const AppModel& model) {
    const EditList cut = workingCut(model);
    const std::vector<double> starts = cut.starts();
    const double trimStart = model.preview().trimStart();
    const double visible = std::max(model.preview().trimEnd() - trimStart, 0.1);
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
    const double trimStart = model.preview().trimStart();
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
    // Snapping is the window's command: its rule says whether the beat is there.
    const Change change = read(m, args, Commands::get(CommandId::snapToBeat).canRun(window, {}));
    const std::optional<std::string> group = AgentArgs::group(args);
    AppModel* model = &m;
    switch (change.kind) {
    case Change::Kind::list: co_return json::Value{{"clips", clips(m)}, {"folds", folds(m)}};
    case Change::Kind::fold: co_return FoldOp::run(window, args, agent);
    case Change::Kind::trim: {
        const double in = change.in, out = change.out;
        const OpSteps::Body trimming = [model, in, out] { return trimTo(model, in, out); };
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
        const OpSteps::Body moving = [model, entrance, exit] { return moveEnds(model, entrance, exit); };
        co_await OpSteps::awaitStep(m, change.name, agent, group, moving);
        const auto now = m.exitMove();
        co_return json::Value{{"exit", now ? std::string(ostrel::json::nameOf(*now)) : std::string("hold")}};
    }
    case Change::Kind::cut: {
        const EditList cut = change.cut;
        const OpSteps::Body installing = [model, cut] { return installCut(model, cut); };
        co_await OpSteps::awaitStep(m, change.name, agent, group, installing);
        co_return json::Value{{"clips", clips(m)}};
    }
    }
    co_return json::Value::object();
}

}  // namespace nimbalo::TimelineOp
