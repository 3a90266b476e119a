#include "NimbaloApp/editing/agent/StoryboardPlan.h"

#include <algorithm>
#include <cmath>

#include "NimbaloApp/editing/agent/AgentArgs.h"
#include "OstrelKit/platform/NumText.h"
#include "OstrelKit/platform/TextUnits.h"
#include "OstrelKit/timeline/TouchSet.h"

namespace nimbalo::StoryboardPlan {

namespace json = ostrel::json;
namespace AgentVocabulary = ostrel::AgentVocabulary;
using ostrel::TouchTrack;

namespace {

// Seconds typed as decimals rarely subtract exactly: 3.0 - 2.7 is a hair under 0.3.
constexpr double kBoardSlack = 1e-9;

constexpr const char* kBoardShots =
    "shots is a list of 1-40 shots, in the order they play: {from, to, frame, words, speed}.";
constexpr const char* kBoardWideHint =
    " s of wide shots: what's tapped is small and the camera doesn't move. frame \"auto\" closes in on each tap "
    "and pulls back to show what it did.";

std::string boardShot(size_t n) { return "Shot " + std::to_string(n); }

std::string boardQuoted(const std::string& text) { return "“" + text + "”"; }

std::string boardJoined(const std::vector<std::string>& parts, const std::string& by) {
    std::string out;
    for (const std::string& p : parts) out += (out.empty() ? "" : by) + p;
    return out;
}

// A list of exactly four readable numbers.
std::optional<ostrel::Rect> boardFour(const json::Value& object, const char* key) {
    const auto v = AgentArgs::four(object, key);
    if (!v) return std::nullopt;
    return ostrel::Rect{(*v)[0], (*v)[1], (*v)[2], (*v)[3]};
}

ostrel::Point boardMiddle(const ostrel::Rect& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }

// The taps of one shot, in the order they start.
struct BoardTaps {
    const Shot& shot;
    const Recording& recording;
    std::vector<TouchTrack> taps;

    BoardTaps(const Shot& s, const Recording& r) : shot(s), recording(r) {
        for (const TouchTrack& t : r.touches) {
            const double begin = ostrel::beginTime(t);
            if (begin >= s.from && begin < s.to) taps.push_back(t);
        }
        std::stable_sort(taps.begin(), taps.end(), [](const TouchTrack& a, const TouchTrack& b) {
            return ostrel::beginTime(a) < ostrel::beginTime(b);
        });
    }

    const ostrel::TapTarget* target(const TouchTrack& tap) const {
        const double begin = ostrel::beginTime(tap);
        for (const ostrel::TapTarget& t : recording.tapTargets)
            if (std::fabs(t.sourceTime - begin) < 0.25) return &t;
        return nullptr;
    }
    std::optional<std::string> name(const TouchTrack& tap) const {
        const ostrel::TapTarget* t = target(tap);
        if (!t || !t->text || t->text->empty()) return std::nullopt;
        return t->text;
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const TouchTrack& tap : taps)
            if (auto n = name(tap)) out.push_back(*n);
        return out;
    }
    // The name of the first tap that starts at `at`.
    std::optional<std::string> nameAt(double at) const {
        for (const TouchTrack& tap : taps)
            if (ostrel::beginTime(tap) == at) return name(tap);
        return std::nullopt;
    }
    double defaultMoment() const { return shot.from + std::min((shot.to - shot.from) / 3, 0.4); }

    PlannedBeat beat(double at) const {
        PlannedBeat b;
        b.from = shot.from;
        b.to = shot.to;
        b.at = at;
        return b;
    }

    // What happens in the shot: taps 1.4 s apart (a drag only first), else its first screen change.
    std::vector<PlannedBeat> happening(bool first) const {
        std::vector<PlannedBeat> beats;
        for (const TouchTrack& tap : taps) {
            const double begin = ostrel::beginTime(tap);
            const bool drag = ostrel::isDrag(tap);
            if (drag && !beats.empty()) continue;
            if (!drag && !beats.empty() && begin - beats.back().at < 1.4) continue;
            PlannedBeat b = beat(begin);
            if (!tap.points.empty()) b.point = ostrel::Point{tap.points.front().x, tap.points.front().y};
            if (const ostrel::TapTarget* t = drag ? nullptr : target(tap)) b.target = t->rect;
            b.result = !first;
            beats.push_back(b);
            if (first) break;
        }
        if (!beats.empty()) return beats;
        for (const ostrel::Activity& a : recording.activities) {
            if (!(a.start >= shot.from && a.start < shot.to)) continue;
            const ostrel::Rect r{a.rect[0], a.rect[1], a.rect[2], a.rect[3]};
            PlannedBeat b = beat(a.start);
            b.point = boardMiddle(r);
            if (r.width > 0.15 && r.height > 0.08) b.target = r;
            beats.push_back(b);
            break;
        }
        return beats;
    }
};

struct BoardFramed {
    std::vector<PlannedBeat> beats;
    std::string text;
};

BoardFramed boardAuto(const BoardTaps& s) {
    BoardFramed f{s.happening(false), {}};
    if (f.beats.empty()) {
        PlannedBeat b = s.beat(s.defaultMoment());
        b.wide = true;
        return {{b}, "wide (nothing happens to close in on)"};
    }
    std::vector<std::string> names;
    for (const PlannedBeat& b : f.beats)
        if (auto n = s.nameAt(b.at)) names.push_back(boardQuoted(*n));
    f.text = names.empty() ? "close on what happens" : "close on " + boardJoined(names, ", then ");
    return f;
}

BoardFramed boardClose(const BoardTaps& s) {
    std::vector<PlannedBeat> beats = s.happening(true);
    if (beats.empty()) {
        PlannedBeat b = s.beat(s.defaultMoment());
        b.point = ostrel::Point{0.5, 0.45};
        return {{b}, "close on the middle of the screen"};
    }
    const auto name = s.nameAt(beats.front().at);
    return {beats, name ? "close on " + boardQuoted(*name) : "close on what happens"};
}

BoardFramed boardControl(const BoardTaps& s, const std::string& control, const json::Value& frame, size_t n) {
    const std::string wanted = ostrel::TextUnits::lowercased(control);
    for (const TouchTrack& tap : s.taps) {
        const auto name = s.name(tap);
        if (!name || ostrel::TextUnits::lowercased(*name).find(wanted) == std::string::npos) continue;
        const ostrel::TapTarget* t = s.target(tap);
        PlannedBeat b = s.beat(ostrel::beginTime(tap));
        b.target = t->rect;
        b.point = t->point;
        return {{b}, "close on " + boardQuoted(*name) + ", tapped"};
    }
    if (const auto found = boardFour(frame, "found")) {
        PlannedBeat b = s.beat(s.defaultMoment());
        b.target = *found;
        b.point = boardMiddle(*found);
        return {{b}, "close on " + boardQuoted(control)};
    }
    std::vector<std::string> names;
    for (const std::string& name : s.names()) names.push_back(boardQuoted(name));
    throw Refusal("NOT_FOUND", boardShot(n) + ": " + boardQuoted(control) + " isn't on the screen in that stretch" +
                                   (names.empty() ? "." : ". Tapped there: " + boardJoined(names, ", ") + ".") +
                                   " analyze_recording lists each screen's words.");
}

BoardFramed boardArea(const BoardTaps& s, const ostrel::Rect& r, size_t n) {
    const bool inside = r.x >= -0.001 && r.y >= -0.001 && r.x + r.width <= 1.001 && r.y + r.height <= 1.001 &&
                        r.width >= 0.05 && r.height >= 0.03;
    if (!inside)
        throw Refusal("BAD_REQUEST",
                      boardShot(n) + ": area is [x, y, width, height], 0...1 of the screen from its top left.");
    PlannedBeat b = s.beat(s.taps.empty() ? s.defaultMoment() : ostrel::beginTime(s.taps.front()));
    b.target = r;
    b.point = boardMiddle(r);
    b.area = true;
    return {{b}, "close on the area"};
}

BoardFramed boardFramed(const BoardTaps& s, size_t n) {
    const json::Value& frame = s.shot.frame;
    if (frame.is_null() || frame == "auto") return boardAuto(s);
    if (frame == "wide") {
        PlannedBeat b = s.beat(s.defaultMoment());
        b.wide = true;
        return {{b}, "wide"};
    }
    if (frame == "close") return boardClose(s);
    if (frame.is_object()) {
        const auto control = frame.find("control");
        if (control != frame.end() && control->is_string())
            return boardControl(s, control->get<std::string>(), frame, n);
        if (const auto area = boardFour(frame, "area")) return boardArea(s, *area, n);
    }
    throw Refusal("BAD_REQUEST", boardShot(n) +
                                     ": frame is \"auto\", \"wide\", \"close\", {\"control\": \"words on screen\"} or "
                                     "{\"area\": [x, y, w, h]}.");
}

std::optional<std::string> boardWideHint(const std::vector<Shot>& shots, size_t i, const BoardTaps& s) {
    double seconds = 0;
    for (size_t j = i + 1; j-- > 0 && shots[j].frame == "wide";)
        seconds += (shots[j].to - shots[j].from) / shots[j].speed;
    if (s.taps.empty() || seconds < 3) return std::nullopt;
    std::string hint = s.taps.size() == 1 ? "A tap" : std::to_string(s.taps.size()) + " taps";
    std::vector<std::string> names = s.names();
    if (!names.empty()) {
        names.resize(std::min<size_t>(names.size(), 2));
        for (std::string& n : names) n = boardQuoted(n);
        hint += " (" + boardJoined(names, ", ") + ")";
    }
    return hint + " in " + ostrel::NumText::fixed(seconds, 0) + kBoardWideHint;
}

}  // namespace

const AgentArgs::Fields<Board>& Board::fields() {
    static const AgentArgs::Fields<Board> all = {
        AgentArgs::field("shots", &Board::shots),
        AgentArgs::field("app_name", &Board::appName),
    };
    return all;
}

std::vector<Shot> readShots(const Board& board, double length) {
    const auto& list = board.shots;
    if (!list || !list->is_array() || list->empty() || list->size() > 40) throw Refusal("BAD_REQUEST", kBoardShots);
    for (const json::Value& entry : *list)
        if (!entry.is_object()) throw Refusal("BAD_REQUEST", kBoardShots);
    const auto& speedRow = AgentVocabulary::itemProperty(ostrel::AgentToolId::applyBoard, "shots", "speed");
    const AgentVocabulary::NumberRange& speeds = AgentVocabulary::rangeOf(speedRow);
    std::vector<Shot> shots;
    for (const json::Value& entry : *list) {
        const size_t n = shots.size() + 1;
        const auto from = AgentArgs::number(entry, "from");
        const auto to = AgentArgs::number(entry, "to");
        if (!from || !to || *from < 0 || *to > length + 0.01 + kBoardSlack || *to - *from < 0.3 - kBoardSlack)
            throw Refusal("BAD_REQUEST", boardShot(n) + ": from and to are seconds of the recording (0 to " +
                                             ostrel::NumText::fixed(length, 2) + "), at least 0.3 s apart.");
        const double speed = AgentArgs::number(entry, "speed").value_or(1);
        if (!(speed >= speeds.low && speed <= speeds.high))
            throw Refusal("BAD_REQUEST",
                          boardShot(n) + ": " + AgentVocabulary::rangeRefusal(speedRow, AgentArgs::kAsRecorded));
        Shot s;
        s.from = *from;
        s.to = std::min(*to, length);
        s.speed = speed;
        if (const auto words = AgentArgs::text(entry, "words")) {
            std::string trimmed = ostrel::TextUnits::trimmed(*words);
            if (!trimmed.empty()) s.words = std::move(trimmed);
        }
        if (const auto frame = entry.find("frame"); frame != entry.end()) s.frame = *frame;
        shots.push_back(std::move(s));
    }
    return shots;
}

Plan plan(std::vector<Shot> shots, const Recording& recording) {
    Plan p;
    for (size_t i = 0; i < shots.size(); ++i) {
        const BoardTaps s(shots[i], recording);
        BoardFramed f = boardFramed(s, i + 1);
        p.beats.insert(p.beats.end(), f.beats.begin(), f.beats.end());
        p.framing.push_back(std::move(f.text));
        if (shots[i].frame == "wide")
            if (auto hint = boardWideHint(shots, i, s)) p.hints[i] = std::move(*hint);
    }
    for (const Shot& s : shots)
        p.close.push_back(std::any_of(p.beats.begin(), p.beats.end(), [&](const PlannedBeat& b) {
            return !b.wide && b.from == s.from && b.to == s.to;
        }));
    p.shots = std::move(shots);
    return p;
}

bool uprightPortrait(ostrel::OutputAspect aspect, ostrel::Size video) {
    return aspect == ostrel::OutputAspect::portrait && video.width <= 1.1 * video.height;
}

std::optional<std::string> endCardName(const Ending& e) {
    const std::string name = ostrel::TextUnits::trimmed(e.appName.value_or(e.brandName));
    if (name.empty() || !uprightPortrait(e.aspect, e.video) || e.titlesLocked) return std::nullopt;
    return name;
}

}  // namespace nimbalo::StoryboardPlan
