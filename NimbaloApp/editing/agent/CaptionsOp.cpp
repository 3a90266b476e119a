#include "NimbaloApp/editing/agent/CaptionsOp.h"

#include <QStringDecoder>

#include "NimbaloApp/editing/EditRefusal.h"
#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/editing/agent/ParsedArgs.h"
#include "NimbaloApp/editing/agent/OpSteps.h"
#include "NimbaloApp/model/AppModel.h"
#include "OstrelKit/platform/SafeFs.h"
#include "OstrelKit/timeline/CaptionSRT.h"

namespace nimbalo::CaptionsOp {

namespace json = ostrel::json;

namespace {

bool readsAsUtf8(const std::string& bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    // The decoding is lazy: only making the text finds a bad sequence.
    const QString text = decoder.decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    return !decoder.hasError();
}

constexpr ostrel::AgentToolId kCaptionsTool = ostrel::AgentToolId::editCaptions;

// What set_srt reads.
struct Srt {
    static constexpr ostrel::AgentToolId tool = kCaptionsTool;
    std::optional<std::string> srt;
    std::optional<std::string> path;
    static const AgentArgs::Fields<Srt>& fields() {
        static const AgentArgs::Fields<Srt> all = {AgentArgs::field("srt", &Srt::srt),
                                                   AgentArgs::field("path", &Srt::path)};
        return all;
    }
};

// What style reads.
struct Styled {
    static constexpr ostrel::AgentToolId tool = kCaptionsTool;
    std::optional<ostrel::CaptionPreset> preset;
    static const AgentArgs::Fields<Styled>& fields() {
        static const AgentArgs::Fields<Styled> all = {AgentArgs::field("preset", &Styled::preset, {.oneOf = true})};
        return all;
    }
};

// "srt" when it is a text, else the file "path" names; none when neither gives one.
std::optional<std::string> captionText(const Srt& asked) {
    if (asked.srt) return asked.srt;
    const auto& path = asked.path;
    if (!path || path->empty()) return std::nullopt;
    auto read = ostrel::SafeFs::readAll(*path);
    if (!read.ok() || !readsAsUtf8(*read)) return std::nullopt;
    return std::move(*read);
}

// The window's Auto-Generate Captions; while a transcription runs already,
// that one is awaited.
ostrel::Task<> transcribe(Features* window) {
    accepted(window->captions.generate());
    co_await window->captions.generated(window->model.tasks().token());
}

}  // namespace

Change read(const AppModel& model, const json::Value& args) {
    Change change;
    using Op = ostrel::SubOp::Captions;
    const auto op = AgentArgs::subOp<Op>(args);
    if (op == Op::list) return change;
    // The captions' forms refuse a locked row inside the step; a misspelt op,
    // which no form reads, is told the lock first as every list edit's is.
    if (!op) {
        accepted(laneOpen(model, ostrel::TrackLane::captions));
        throw AgentArgs::unknownSubOp<Op>();
    }
    switch (*op) {
    case Op::list: break;
    case Op::transcribe:
        change.kind = Change::Kind::transcribe;
        change.name = "Add Captions";
        break;
    case Op::setSrt: {
        const auto text = captionText(AgentArgs::parse<Srt>(args));
        if (!text) throw Refusal("BAD_REQUEST", "srt (SRT or WebVTT text) or path to a .srt/.vtt file is needed.");
        const double in = model.query().trimStart();
        change.cues = ostrel::CaptionSRT::parse(*text);
        if (change.cues.empty()) throw Refusal("BAD_REQUEST", "No captions could be read from that.");
        for (auto& cue : change.cues) {
            AgentArgs::shortWords(cue.text, "A caption's text");
            cue.start += in;
            cue.end += in;
            for (auto& w : cue.words) {
                w.start += in;
                w.end += in;
            }
        }
        change.kind = Change::Kind::srt;
        change.name = "Add Captions";
        break;
    }
    case Op::style: {
        const auto preset = AgentArgs::parse<Styled>(args).preset;
        if (!preset) throw AgentArgs::unlisted(kCaptionsTool, "preset", {.oneOf = true});
        change.kind = Change::Kind::style;
        change.preset = *preset;
        change.name = "Caption Style";
        break;
    }
    case Op::on:
    case Op::off:
        change.kind = Change::Kind::show;
        change.on = *op == Op::on;
        change.name = change.on ? "Show Captions" : "Hide Captions";
        break;
    case Op::clear:
        change.kind = Change::Kind::clear;
        change.name = "Delete Captions";
        break;
    }
    return change;
}

json::Value captions(const AppModel& model, bool listing) {
    const ostrel::CaptionTrack& track = model.captions();
    json::Value c = {{"on", track.enabled}};
    if (!listing) {
        c["cues"] = track.cues.size();
        return c;
    }
    const double in = model.query().trimStart();
    json::Value cues = json::Value::array();
    for (const auto& cue : track.cues) cues.push_back({{"start", cue.start - in}, {"end", cue.end - in}, {"text", cue.text}});
    c["cues"] = std::move(cues);
    return c;
}

ostrel::Task<json::Value> run(Features& window, json::Value args, std::string agent) {
    AppModel& m = window.model;
    const Change change = read(m, args);
    if (change.kind == Change::Kind::list) co_return json::Value{{"captions", captions(m, true)}};
    const std::optional<std::string> group = AgentArgs::group(args);
    if (change.kind == Change::Kind::transcribe) {
        Features* w = &window;
        OpSteps::Body transcribing = [w] { return transcribe(w); };
        co_await OpSteps::awaitStep(m, change.name, agent, group, transcribing);
        if (m.captions().cues.empty()) {
            const std::string status = m.captionStatus();
            throw Refusal("NO_SPEECH", status.empty() ? "No speech was found." : status);
        }
        co_return json::Value{{"captions", captions(m, false)}};
    }
    m.agentStep(change.name, agent, group, [&] {
        Captions& c = window.captions;
        switch (change.kind) {
        case Change::Kind::srt: accepted(c.showCues(change.cues)); break;
        case Change::Kind::style: accepted(c.applyLook(change.preset)); break;
        case Change::Kind::show: accepted(c.setShown(change.on)); break;
        case Change::Kind::clear: accepted(c.removeAllCues()); break;
        case Change::Kind::list:
        case Change::Kind::transcribe: break;
        }
    });
    co_return json::Value{{"captions", captions(m, false)}};
}

}  // namespace nimbalo::CaptionsOp
