#include "NimbaloApp/editing/agent/CalloutOp.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "NimbaloApp/editing/EditRefusal.h"
#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/editing/agent/AgentArgs.h"
#include "NimbaloApp/editing/agent/ListEdits.h"
#include "NimbaloApp/model/AppModel.h"
#include "OstrelKit/platform/TextUnits.h"
#include "OstrelKit/simulator/ScreenTextWords.h"

namespace nimbalo::CalloutOp {

namespace json = ostrel::json;
using ostrel::Callout;

namespace {

constexpr double kShortestCallout = 0.3;
constexpr double kLongestAdded = 2.5;
constexpr double kTapReach = 0.5;
constexpr int kScreenPictureSize = 1400;

using Op = ostrel::SubOp::Callout;

// Where an added callout starts: "time", held within the content.
double addedStart(const Mark& m, double content) {
    const double t = std::max(m.time.value_or(0.0), 0.0);
    return std::min(t, std::max(content - kShortestCallout, 0.0));
}

// When the words of a callout starting at `t` are read: "time" as given, else t.
double wordsMoment(const Mark& m, double t) { return m.time.value_or(t); }

bool pointsAnew(const Mark& m) { return m.area.sent || m.words.sent || m.tapTime.sent; }

std::string calloutHex(const ostrel::Rgb& colour) {
    std::string out = "#";
    for (float channel : {colour.r, colour.g, colour.b}) {
        // NaN goes to the low end; components past 0...1 come only from a hand-edited file.
        const int v = int(std::fmin(std::fmax(std::round(double(channel) * 255.0), 0.0), 255.0));
        out.push_back("0123456789ABCDEF"[v >> 4]);
        out.push_back("0123456789ABCDEF"[v & 15]);
    }
    return out;
}

double thousandths(double v) { return std::round(v * 1000.0) / 1000.0; }

// The words' box on the screen at `moment` (content seconds); unread when no
// reader is wired or no picture comes back.
ostrel::Task<ScreenRead> readScreenWords(AppModel& model, std::shared_ptr<const ostrel::WordsOnScreen> finder,
                                         std::string words, double moment, ostrel::CancelToken token) {
    if (!finder) co_return ScreenRead{};
    using Picture = ostrel::PreviewPicture;
    const double at = moment + model.query().trimStart();
    const std::vector<double> times{at};
    const std::vector<Picture> pictures = co_await model.readBack().videoFrames(times, kScreenPictureSize, token);
    const Picture picture = pictures.empty() ? nullptr : pictures.front();
    if (!picture) co_return ScreenRead{};
    auto work = [finder, words, picture] { return finder->find(words, *picture); };
    const std::optional<ostrel::Rect> box = co_await ostrel::onWorker(model.workers(), token, work);
    if (!box) co_return ScreenRead{ScreenRead::Outcome::missing, {}};
    co_return ScreenRead{ScreenRead::Outcome::found, *box};
}

}  // namespace

std::shared_ptr<const ostrel::WordsOnScreen>& screenWords() {
    static std::shared_ptr<const ostrel::WordsOnScreen> reader = std::make_shared<ostrel::ScreenTextWords>();
    return reader;
}

const AgentArgs::Fields<Mark>& Mark::fields() {
    using AgentArgs::field;
    static const AgentArgs::Fields<Mark> all = {
        AgentArgs::wordsField("text", &Mark::text, "A callout's text"),
        field("area", &Mark::area),
        field("words", &Mark::words),
        field("tap_time", &Mark::tapTime),
        field("start", &Mark::start).as("time"),
        field("time", &Mark::time),
        field("duration", &Mark::duration),
        field("end", &Mark::end),
        field("style", &Mark::style),
        field("side", &Mark::side),
        field("color", &Mark::color),
    };
    return all;
}

const AgentArgs::Fields<Labelling>& Labelling::fields() {
    static const AgentArgs::Fields<Labelling> all = {AgentArgs::field("style", &Labelling::style)};
    return all;
}

Needs needs(const AppModel& model, const json::Value& args) {
    Needs out;
    const Op op = AgentArgs::listEditOp<Op>(model, args, ostrel::TrackLane::titles);
    switch (op) {
    case Op::list:
        out.listing = true;
        return out;
    case Op::labelTaps:
        out.taps = true;
        return out;
    case Op::remove: AgentArgs::namedItems(args, model.callouts()); return out;
    case Op::add:
    case Op::set: break;
    }
    const auto named = op == Op::add ? std::vector<Callout>{} : AgentArgs::namedItems(args, model.callouts());
    const Mark& m = out.mark.emplace(AgentArgs::parse<Mark>(args));
    std::vector<double> starts;
    if (op == Op::add) starts.push_back(addedStart(m, model.outputLength()));
    if (op == Op::set && pointsAnew(m))
        for (const Callout& c : named) starts.push_back(c.start);
    if (starts.empty() || m.area.value) return out;
    if (m.words.value) {
        out.words = m.words.value;
        for (double t : starts) out.moments.push_back(wordsMoment(m, t));
    } else if (m.tapTime.value) {
        out.taps = true;
    }
    return out;
}

ostrel::Rect area(const Mark& m, double t, const Found& found) {
    if (m.area.value) {
        std::vector<double> n;
        for (const auto& x : *m.area.value)
            if (x) n.push_back(*x);
        // Its numbers are finite; the screen fit comes with clamp().
        if (n.size() == 4 && n[2] > 0 && n[3] > 0) return {n[0], n[1], n[2], n[3]};
        throw Refusal("BAD_REQUEST",
                      "area is [x, y, width, height], fractions of the recorded screen from its top left.");
    }
    if (const auto& words = m.words.value) {
        const double w = wordsMoment(m, t);
        const auto it = found.screens.find(w);
        const ScreenRead read = it == found.screens.end() ? ScreenRead{} : it->second;
        if (read.outcome == ScreenRead::Outcome::found) return read.box;
        if (read.outcome == ScreenRead::Outcome::missing)
            throw Refusal("NOT_FOUND", "“" + *words + "” isn't on the screen at " + json::numberText(w) +
                                           " s (analyze_recording lists what each screen says).");
        throw Refusal("NOT_FOUND", "Couldn't read the screen at " + json::numberText(w) + " s.");
    }
    if (const auto& at = m.tapTime.value) {
        const TimedTap* pick = nullptr;
        for (const TimedTap& tap : found.taps)
            if (!pick || std::fabs(tap.time - *at) < std::fabs(pick->time - *at)) pick = &tap;
        if (pick && std::fabs(pick->time - *at) < kTapReach) return pick->target.rect;
        throw Refusal("NOT_FOUND",
                      "No tap on a control near " + json::numberText(*at) + " s (describe_project lists the taps).");
    }
    throw Refusal("BAD_REQUEST", "Say what it points at: area, words (on screen at time) or tap_time.");
}

void apply(const Mark& m, Callout& c, double content) {
    if (const auto v = m.start.sent ? m.start.value : m.time) {
        c.start = std::min(std::max(content - kShortestCallout, 0.0), std::max(*v, 0.0));
        c.duration = std::min(c.duration, std::max(content - c.start, kShortestCallout));
    }
    if (m.duration) c.duration = *m.duration;
    if (m.end) c.duration = *m.end - c.start;
    if (!(c.duration >= kShortestCallout)) throw Refusal("BAD_REQUEST", "A callout shows for at least 0.3 s.");
    c.duration = std::min(c.duration, std::max(content - c.start, kShortestCallout));
    if (m.style) c.style = *m.style;
    if (m.side) c.side = *m.side;
    if (m.color) c.color = *m.color;
    if (c.style != ostrel::CalloutStyle::outline && ostrel::TextUnits::trimmed(c.text).empty())
        throw Refusal("BAD_REQUEST",
                      "A " + std::string(ostrel::rawValue(c.style)) + " callout needs text (or style outline).");
    c.clamp();
}

namespace {

// `read`, with the marks as `needs` read them, if it did.
Change readMarked(const AppModel& model, const json::Value& args, const Found& found,
                  const std::optional<Mark>& marked) {
    Change change;
    auto marks = [&] { return marked ? *marked : AgentArgs::parse<Mark>(args); };
    const Op op = AgentArgs::listEditOp<Op>(model, args, ostrel::TrackLane::titles);
    const double content = model.outputLength();

    switch (op) {
    case Op::list: return change;
    case Op::labelTaps: {
        change.kind = Change::Kind::labelTaps;
        change.name = "Label Every Tap";
        change.callouts = ostrel::CalloutRenderer::fromTaps(found.taps, content);
        const auto style = AgentArgs::parse<Labelling>(args).style;
        if (const auto chosen = style ? ostrel::fromRawValue<ostrel::CalloutStyle>(*style) : std::nullopt)
            for (Callout& c : change.callouts)
                if (c.style != ostrel::CalloutStyle::outline) c.style = *chosen;
        if (change.callouts.empty())
            throw Refusal("NOTHING_TO_DO", model.touches().tracks.empty()
                                               ? "The recording has no taps (edit_timeline can add them)."
                                               : "None of the taps landed on a control a callout can point at.");
        return change;
    }
    case Op::add: {
        change.kind = Change::Kind::add;
        change.name = "Add Callout";
        const Mark m = marks();
        Callout c;
        c.start = addedStart(m, content);
        c.duration = std::min(kLongestAdded, std::max(content - c.start, kShortestCallout));
        c.rect = area(m, c.start, found);
        if (m.text) c.text = *m.text;
        apply(m, c, content);
        change.callouts.push_back(std::move(c));
        return change;
    }
    case Op::set: {
        change.kind = Change::Kind::set;
        change.name = "Callout Change";
        change.callouts = AgentArgs::namedItems(args, model.callouts());
        const Mark m = marks();
        for (Callout& c : change.callouts) {
            if (pointsAnew(m)) c.rect = area(m, c.start, found);
            if (m.text) c.text = *m.text;
            apply(m, c, content);
        }
        return change;
    }
    case Op::remove: {
        change.kind = Change::Kind::remove;
        std::vector<ostrel::Uuid> ids;
        for (const Callout& c : model.callouts()) ids.push_back(c.id);
        const size_t named = AgentArgs::targets(args, ids).size();  // an id named twice counts twice
        change.name = named == 1 ? "Delete Callout" : "Delete " + std::to_string(named) + " Callouts";
        change.callouts = AgentArgs::namedItems(args, model.callouts());
        return change;
    }
    }
    return change;
}

}  // namespace

Change read(const AppModel& model, const json::Value& args, const Found& found) {
    return readMarked(model, args, found, std::nullopt);
}

json::Value callout(const Callout& c) {
    ostrel::Rect r = c.rect;
    if (r.width < 0) r.x += r.width, r.width = -r.width;
    if (r.height < 0) r.y += r.height, r.height = -r.height;
    return {{"id", c.id.string()},
            {"text", c.text},
            {"time", c.start},
            {"duration", c.duration},
            {"style", std::string(ostrel::rawValue(c.style))},
            {"side", std::string(ostrel::rawValue(c.side))},
            {"area", {thousandths(r.x), thousandths(r.y), thousandths(r.width), thousandths(r.height)}},
            {"color", calloutHex(c.color)}};
}

ostrel::Task<json::Value> run(Features& window, json::Value args, std::string agent) {
    co_return co_await run(window, std::move(args), std::move(agent), screenWords());
}

ostrel::Task<json::Value> run(Features& window, json::Value args, std::string agent,
                              std::shared_ptr<const ostrel::WordsOnScreen> words) {
    AppModel& model = window.model;
    const Needs needed = needs(model, args);
    if (needed.listing) {
        json::Value all = json::Value::array();
        for (const Callout& c : model.callouts()) all.push_back(callout(c));
        co_return json::Value{{"callouts", std::move(all)}};
    }
    Found found;
    const ostrel::CancelToken token = model.tasks().token();
    if (needed.taps) found.taps = co_await window.callouts.tapsWithControls(token);
    for (double moment : needed.moments)
        if (!found.screens.count(moment))
            found.screens[moment] = co_await readScreenWords(model, words, *needed.words, moment, token);

    // Read once the waits are over, and applied by id, so what the user did
    // to other callouts meanwhile stays.
    const Change change = readMarked(model, args, found, needed.mark);
    model.agentStep(change.name, agent, AgentArgs::group(args), [&] {
        Callouts& c = window.callouts;
        switch (change.kind) {
        case Change::Kind::add: accepted(c.editCallouts(ListEdit<Callout>::adding(change.callouts.front()))); break;
        case Change::Kind::set: accepted(c.editCallouts(ListEdit<Callout>::changing(change.callouts))); break;
        case Change::Kind::remove: accepted(c.editCallouts(ListEdit<Callout>::removing(change.callouts))); break;
        case Change::Kind::labelTaps: accepted(c.setCallouts(change.callouts)); break;
        case Change::Kind::list: return;
        }
    });
    json::Value listed = json::Value::array();
    if (change.kind != Change::Kind::remove)
        for (const Callout& c : model.callouts()) {
            const bool mine =
                change.kind == Change::Kind::labelTaps || std::any_of(change.callouts.begin(), change.callouts.end(),
                                                                      [&](const Callout& m) { return m.id == c.id; });
            if (mine) listed.push_back(callout(c));
        }
    co_return json::Value{{"callouts", std::move(listed)}};
}

}  // namespace nimbalo::CalloutOp
