#include "NimbaloApp/editing/agent/TitleOp.h"

#include <algorithm>

#include "NimbaloApp/editing/EditRefusal.h"
#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/editing/agent/AgentArgs.h"
#include "NimbaloApp/editing/agent/EngineNames.h"
#include "NimbaloApp/editing/agent/ListEdits.h"
#include "NimbaloApp/editing/items/NewTitles.h"
#include "NimbaloApp/model/AppModel.h"
#include "OstrelKit/overlay/TitleRenderer.h"
#include "OstrelKit/platform/TextUnits.h"

namespace nimbalo::TitleOp {

namespace json = ostrel::json;
using ostrel::Title;

namespace {

constexpr double kShortestTitle = 0.3;

void checkFont(const std::string& name, const Ports& ports) {
    if (name == "SF Pro") return;
    // The alias table gives these names a face on every machine.
    const auto& aliased = ostrel::TitleRenderer::fontChoices();
    if (std::find(aliased.begin(), aliased.end(), name) != aliased.end() || name == "Helvetica") return;
    if (ports.fontFamilies) {
        const auto installed = ports.fontFamilies();
        if (std::find(installed.begin(), installed.end(), name) != installed.end()) return;
    }
    throw Refusal("BAD_REQUEST", "No font family “" + name + "” on this Mac.");
}

constexpr ostrel::AgentToolId kTitleTool = ostrel::AgentToolId::editTitle;

ostrel::TextAnim animation(const std::string& key, const std::string& name) {
    if (auto a = AgentArgs::engineNamed<ostrel::TextAnim>(name)) return *a;
    throw Refusal("BAD_REQUEST", key + " is one of " + AgentArgs::engineNameList<ostrel::TextAnim>());
}

}  // namespace

void apply(const json::Value& args, Title& t, double content, const Ports& ports) {
    using AgentArgs::number;
    using AgentArgs::text;
    if (auto s = AgentArgs::words(args, "text", "A title's text"); s && !t.isPicture()) t.text = *s;
    if (auto v = number(args, "start") ? number(args, "start") : number(args, "time")) {
        t.start = std::min(std::max(*v, 0.0), std::max(content - kShortestTitle, 0.0));
        t.duration = std::min(t.duration, std::max(content - t.start, kShortestTitle));
    }
    if (auto v = number(args, "duration")) t.duration = *v;
    if (auto v = number(args, "end")) t.duration = *v - t.start;
    if (!(t.duration >= kShortestTitle)) throw Refusal("BAD_REQUEST", "A title shows for at least 0.3 s.");
    t.duration = std::min(t.duration, std::max(content - t.start, kShortestTitle));
    if (auto v = AgentArgs::held(args, kTitleTool, "x")) t.x = float(*v);
    if (auto v = AgentArgs::held(args, kTitleTool, "y")) t.y = float(*v);
    if (auto v = AgentArgs::held(args, kTitleTool, "size")) t.size = float(*v);
    // Points on a 1080 frame, held to the size's range.
    if (auto v = number(args, "font_size")) {
        const auto& sizes = ostrel::AgentVocabulary::rangeOf(ostrel::AgentVocabulary::property(kTitleTool, "size"));
        t.size = float(std::clamp(*v / 1080.0, sizes.low, sizes.high));
    }
    if (auto s = text(args, "font")) {
        checkFont(*s, ports);
        t.font = *s;
    }
    if (auto w = AgentArgs::rawChoice<ostrel::TitleWeight>(args, kTitleTool, "weight", {.oneOf = true})) t.weight = *w;
    if (auto a = AgentArgs::rawChoice<ostrel::TitleAlign>(args, kTitleTool, "align")) t.align = *a;
    if (auto b = AgentArgs::boolean(args, "italic")) t.italic = *b;
    if (auto s = text(args, "color")) t.color = AgentArgs::rgb(*s);
    if (auto s = text(args, "gradient_color")) {
        t.gradient = *s != "none";
        if (t.gradient) t.color2 = AgentArgs::rgb(*s);
    }
    if (auto b = AgentArgs::rawChoice<ostrel::TitleBackground>(args, kTitleTool, "backing")) t.background = *b;
    if (auto s = text(args, "backing_color")) t.backgroundColor = AgentArgs::rgb(*s);
    if (auto b = AgentArgs::boolean(args, "outline")) t.stroke = *b;
    if (auto s = text(args, "outline_color")) t.strokeColor = AgentArgs::rgb(*s);
    if (auto b = AgentArgs::boolean(args, "shadow")) t.shadow = *b;
    // The project keeps a title's turn within half a circle either way.
    if (auto v = AgentArgs::within(args, kTitleTool, "rotation", "degrees")) t.rotation = float(*v);
    if (auto depth = AgentArgs::choice(args, kTitleTool, "layer", [](const std::string& s) {
            return AgentArgs::engineNamed<ostrel::LayerDepth>(s == "3d" ? "scene" : s);
        }))
        t.depth = *depth;
    if (auto s = text(args, "animation_in")) t.animIn = animation("animation_in", *s);
    if (auto s = text(args, "animation_out")) t.animOut = animation("animation_out", *s);
}

Change read(const AppModel& model, const json::Value& args, const Ports& ports) {
    Change change;
    using Op = ostrel::SubOp::Title;
    const Op op = AgentArgs::listEditOp<Op>(model, args, ostrel::TrackLane::titles);
    const double content = model.outputLength();
    const std::vector<Title>& titles = model.titles();

    switch (op) {
    case Op::list: return change;
    case Op::add: {
        change.kind = Change::Kind::add;
        const auto picture = AgentArgs::text(args, "picture");
        const auto words = AgentArgs::words(args, "text", "A title's text");
        // Placed as the window places a new one; "time" stands for its playhead.
        const NewItemSpan span = NewTitles::spanAt(AgentArgs::number(args, "time").value_or(0.0), content);
        Title t;
        if (picture) {
            std::error_code ec;
            const std::filesystem::path file(*picture);
            if (!std::filesystem::exists(file, ec)) throw Refusal("NOT_FOUND", "No picture at " + *picture + ".");
            t = NewTitles::picture(file, ports.pictureAspect ? ports.pictureAspect(file) : std::nullopt, span);
            change.name = "Add Picture";
        } else if (words && !ostrel::TextUnits::trimmed(*words).empty()) {
            t = NewTitles::text(model, span);
            t.text = *words;
            change.name = "Add Title";
        } else {
            throw Refusal("BAD_REQUEST", "add needs text (or picture: a path)");
        }
        apply(args, t, content, ports);
        change.result = t.id;
        change.keepDeviceSize = AgentArgs::boolean(args, "keep_device_size") == true;
        change.titles.push_back(std::move(t));
        return change;
    }
    case Op::set:
        change.kind = Change::Kind::set;
        change.titles = AgentArgs::namedItems(args, titles);
        for (Title& t : change.titles) apply(args, t, content, ports);
        change.name = change.titles.size() == 1 && change.titles.front().isPicture() ? "Picture Change" : "Title Change";
        if (change.titles.size() == 1) change.result = change.titles.front().id;
        return change;
    case Op::remove: {
        change.kind = Change::Kind::remove;
        change.titles = AgentArgs::namedItems(args, titles);
        // The step counts the targets as the request names them, twice for an id named twice.
        std::vector<ostrel::Uuid> ids;
        for (const Title& t : titles) ids.push_back(t.id);
        const size_t n = AgentArgs::targets(args, ids).size();
        change.name = n == 1 ? "Delete Title" : "Delete " + std::to_string(n) + " Titles";
        return change;
    }
    }
    return change;
}

json::Value title(const Title& t) {
    json::Value j = {{"id", t.id.string()},
                     {"start", t.start},
                     {"end", t.start + t.duration},
                     {"x", double(t.x)},
                     {"y", double(t.y)},
                     {"size", double(t.size)},
                     {"layer", t.depth == ostrel::LayerDepth::scene ? std::string("3d") : std::string(ostrel::json::nameOf(t.depth))},
                     {"animation_in", std::string(ostrel::json::nameOf(t.animIn))},
                     {"animation_out", std::string(ostrel::json::nameOf(t.animOut))},
                     {"backing", std::string(ostrel::rawValue(t.background))},
                     {"font", t.font},
                     {"weight", std::string(ostrel::rawValue(t.weight))}};
    if (t.isPicture())
        j["picture"] = t.image->string();
    else
        j["text"] = t.text;
    return j;
}

json::Value run(Features& window, const json::Value& args, const std::string& agent) {
    AppModel& model = window.model;
    Ports ports;
    ports.fontFamilies = window.items.ports.fontFamilies;
    if (AudioFiles* files = window.items.ports.audioFiles)
        ports.pictureAspect = [files](const std::filesystem::path& p) { return files->pictureAspect(p); };
    const Change change = read(model, args, ports);
    if (change.kind == Change::Kind::list) {
        json::Value all = json::Value::array();
        for (const Title& t : model.titles()) all.push_back(title(t));
        return {{"titles", std::move(all)}};
    }
    bool shrunk = false;
    model.agentStep(change.name, agent, AgentArgs::group(args), [&] {
        switch (change.kind) {
        case Change::Kind::add:
            shrunk = accepted(window.items.addTitle({change.titles.front(), change.keepDeviceSize})).deviceShrunk;
            break;
        case Change::Kind::set: accepted(window.items.editTitles(ListEdit<Title>::changing(change.titles))); break;
        case Change::Kind::remove: accepted(window.items.editTitles(ListEdit<Title>::removing(change.titles))); break;
        case Change::Kind::list: break;
        }
    });
    json::Value keys = json::Value::object();
    if (change.result)
        for (const Title& t : model.titles())
            if (t.id == *change.result) keys["title"] = title(t);
    if (shrunk)
        keys["note"] = "The device was made smaller (64%) to leave room above it, as Trevanta does for a first "
                       "headline; pass keep_device_size to keep its size.";
    return keys;
}

}  // namespace nimbalo::TitleOp
