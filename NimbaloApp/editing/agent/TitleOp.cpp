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

std::optional<ostrel::TextAnim> animation(const char* key, const std::string& name) {
    if (auto a = AgentArgs::engineNamed<ostrel::TextAnim>(name)) return a;
    throw Refusal("BAD_REQUEST", std::string(key) + " is one of " + AgentArgs::engineNameList<ostrel::TextAnim>());
}

}  // namespace

const AgentArgs::Fields<Look>& Look::fields() {
    using AgentArgs::field;
    using AgentArgs::namedField;
    static const AgentArgs::Fields<Look> all = {
        AgentArgs::wordsField("text", &Look::text, "A title's text"),
        field("start", &Look::start).as("time"),
        field("time", &Look::time),
        field("duration", &Look::duration),
        field("end", &Look::end),
        field("x", &Look::x),
        field("y", &Look::y),
        field("size", &Look::size),
        field("font_size", &Look::fontSize),
        field("font", &Look::font),
        field("weight", &Look::weight, {.oneOf = true}),
        field("align", &Look::align),
        field("italic", &Look::italic),
        field("color", &Look::color),
        namedField("gradient_color", &Look::gradient,
                   [](const std::string& s) {
                       return std::optional(Gradient{s == "none" ? std::nullopt : std::optional(AgentArgs::rgb(s))});
                   }),
        field("backing", &Look::backing),
        field("backing_color", &Look::backingColor),
        field("outline", &Look::outline),
        field("outline_color", &Look::outlineColor),
        field("shadow", &Look::shadow),
        // The project keeps a title's turn within half a circle either way.
        field("rotation", &Look::rotation),
        namedField("layer", &Look::layer,
                   [](const std::string& s) { return AgentArgs::engineNamed<ostrel::LayerDepth>(s == "3d" ? "scene" : s); }),
        namedField("animation_in", &Look::animationIn, [](const std::string& s) { return animation("animation_in", s); }),
        namedField("animation_out", &Look::animationOut,
                   [](const std::string& s) { return animation("animation_out", s); }),
    };
    return all;
}

const AgentArgs::Fields<Added>& Added::fields() {
    static const AgentArgs::Fields<Added> all = {
        AgentArgs::field("picture", &Added::picture),
        AgentArgs::field("keep_device_size", &Added::keepDeviceSize),
    };
    return all;
}

void apply(const Look& a, Title& t, double content, const Ports& ports) {
    if (a.text && !t.isPicture()) t.text = *a.text;
    if (const auto v = a.start ? a.start : a.time) {
        t.start = std::min(std::max(*v, 0.0), std::max(content - kShortestTitle, 0.0));
        t.duration = std::min(t.duration, std::max(content - t.start, kShortestTitle));
    }
    if (a.duration) t.duration = *a.duration;
    if (a.end) t.duration = *a.end - t.start;
    if (!(t.duration >= kShortestTitle)) throw Refusal("BAD_REQUEST", "A title shows for at least 0.3 s.");
    t.duration = std::min(t.duration, std::max(content - t.start, kShortestTitle));
    if (a.x) t.x = float(*a.x);
    if (a.y) t.y = float(*a.y);
    if (a.size) t.size = float(*a.size);
    // Points on a 1080 frame, held to the size's range.
    if (a.fontSize) {
        const auto& sizes = ostrel::AgentVocabulary::rangeOf(ostrel::AgentVocabulary::property(kTitleTool, "size"));
        t.size = float(std::clamp(*a.fontSize / 1080.0, sizes.low, sizes.high));
    }
    if (a.font) {
        checkFont(*a.font, ports);
        t.font = *a.font;
    }
    if (a.weight) t.weight = *a.weight;
    if (a.align) t.align = *a.align;
    if (a.italic) t.italic = *a.italic;
    if (a.color) t.color = *a.color;
    if (a.gradient) {
        t.gradient = a.gradient->to.has_value();
        if (t.gradient) t.color2 = *a.gradient->to;
    }
    if (a.backing) t.background = *a.backing;
    if (a.backingColor) t.backgroundColor = *a.backingColor;
    if (a.outline) t.stroke = *a.outline;
    if (a.outlineColor) t.strokeColor = *a.outlineColor;
    if (a.shadow) t.shadow = *a.shadow;
    if (a.rotation) t.rotation = float(*a.rotation);
    if (a.layer) t.depth = *a.layer;
    if (a.animationIn) t.animIn = *a.animationIn;
    if (a.animationOut) t.animOut = *a.animationOut;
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
        const auto added = AgentArgs::parse<Added>(args);
        const auto look = AgentArgs::parse<Look>(args);
        // Placed as the window places a new one; "time" stands for its playhead.
        const NewItemSpan span = NewTitles::spanAt(look.time.value_or(0.0), content);
        Title t;
        if (const auto& picture = added.picture) {
            std::error_code ec;
            const std::filesystem::path file(*picture);
            if (!std::filesystem::exists(file, ec)) throw Refusal("NOT_FOUND", "No picture at " + *picture + ".");
            t = NewTitles::picture(file, ports.pictureAspect ? ports.pictureAspect(file) : std::nullopt, span);
            change.name = "Add Picture";
        } else if (look.text && !ostrel::TextUnits::trimmed(*look.text).empty()) {
            t = NewTitles::text(model, span);
            t.text = *look.text;
            change.name = "Add Title";
        } else {
            throw Refusal("BAD_REQUEST", "add needs text (or picture: a path)");
        }
        apply(look, t, content, ports);
        change.result = t.id;
        change.keepDeviceSize = added.keepDeviceSize == true;
        change.titles.push_back(std::move(t));
        return change;
    }
    case Op::set: {
        change.kind = Change::Kind::set;
        change.titles = AgentArgs::namedItems(args, titles);
        const Look look = AgentArgs::parse<Look>(args);
        for (Title& t : change.titles) apply(look, t, content, ports);
        change.name = change.titles.size() == 1 && change.titles.front().isPicture() ? "Picture Change" : "Title Change";
        if (change.titles.size() == 1) change.result = change.titles.front().id;
        return change;
    }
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
