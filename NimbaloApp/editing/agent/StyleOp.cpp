#include "NimbaloApp/editing/agent/StyleOp.h"

#include <algorithm>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/editing/agent/ParsedArgs.h"
#include "NimbaloApp/editing/scene/SceneEdits.h"
#include "NimbaloApp/editing/agent/StyleBackground.h"
#include "NimbaloApp/editing/agent/StyleBrandCards.h"
#include "NimbaloApp/editing/agent/StyleDevice.h"
#include "NimbaloApp/editing/agent/StyleFaceCam.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/model/Look.h"
#include "NimbaloApp/model/Template.h"
#include "OstrelKit/platform/TextUnits.h"
#include "OstrelKit/records/MotionPresetInfo.h"
#include "OstrelKit/records/NamedEnumCodable.h"
#include "OstrelKit/records/OutputChoices.h"
#include "OstrelKit/timeline/TrackLane.h"

namespace nimbalo::StyleOp {

using ostrel::json::Value;
using ostrel::TextUnits::lowercased;
using StyleKeys::badRequest;

namespace {

template <class Row>
std::string joinedNames(const std::vector<Row>& rows) {
    std::string text;
    for (const Row& row : rows) text += (text.empty() ? "" : ", ") + row.name;
    return text;
}

// The row of `all` named `text` in any case; refuses another naming them all.
template <class Row>
const Row& rowNamed(const std::vector<Row>& all, const std::string& text, const char* key) {
    const auto found =
        std::find_if(all.begin(), all.end(), [&](const Row& row) { return lowercased(row.name) == lowercased(text); });
    if (found == all.end()) throw badRequest(std::string(key) + " is one of " + joinedNames(all));
    return *found;
}

// Template, look, motion and output shape, each refused in words of its own.
struct FirstKeys {
    static constexpr ostrel::AgentToolId tool = StyleKeys::kStyleTool;
    std::optional<Template> chosen;
    std::optional<std::string> cardName;
    std::optional<std::string> look;  // its name
    std::optional<ostrel::MotionPreset> motion;
    std::optional<ostrel::OutputAspect> aspect;
    static const AgentArgs::Fields<FirstKeys>& fields() {
        using AgentArgs::namedField;
        static const AgentArgs::Fields<FirstKeys> all = {
            namedField("template", &FirstKeys::chosen,
                       [](const std::string& text) { return std::optional(rowNamed(Template::all(), text, "template")); }),
            AgentArgs::field("card_name", &FirstKeys::cardName),
            namedField("look", &FirstKeys::look,
                       [](const std::string& text) { return std::optional(rowNamed(Look::all(), text, "look").name); }),
            namedField("motion", &FirstKeys::motion,
                       [](const std::string& text) {
                           std::optional<ostrel::MotionPreset> preset = ostrel::named<ostrel::MotionPreset>(text);
                           if (!preset)
                               for (const auto& row : ostrel::motionPresets())
                                   if (row.name == text || lowercased(row.title) == lowercased(text)) {
                                       preset = row.preset;
                                       break;
                                   }
                           if (!preset)
                               throw badRequest("motion is a preset name from list_presets (tilt-slide, float, …)");
                           return preset;
                       }),
            namedField("aspect", &FirstKeys::aspect,
                       [](const std::string& text) {
                           const auto aspect = ostrel::fromRawValue<ostrel::OutputAspect>(text);
                           if (!aspect)
                               throw badRequest("aspect is one of " + AgentArgs::rawNameList<ostrel::OutputAspect>());
                           return aspect;
                       }),
        };
        return all;
    }
};

void readFirstKeys(const Value& args, StyleChanges& out) {
    const FirstKeys keys = AgentArgs::parse<FirstKeys>(args);
    if (keys.chosen) {
        const Template chosen = *keys.chosen;
        const std::optional<std::string> cardName = keys.cardName;
        out.push_back({"Template", [chosen, cardName](Features& f) { f.styles.apply(chosen, cardName); }});
    }
    if (keys.look) {
        const std::string name = *keys.look;
        // Looks hold code, so the change finds its look again by name.
        out.push_back({"Look", [name](Features& f) {
                           for (const Look& l : Look::all())
                               if (l.name == name) return f.inspection.apply(l);
                       }});
    }
    if (keys.motion) {
        const ostrel::MotionPreset motion = *keys.motion;
        out.push_back({"Motion Preset", [motion](Features& f) { SceneEdits::setMotion(f.model, motion); }});
    }
    if (keys.aspect) {
        const ostrel::OutputAspect shape = *keys.aspect;
        out.push_back({"Format", [shape](Features& f) { SceneEdits::setOutputShape(f.model, shape); }});
    }
}

StyleDevice::Current deviceCurrent(const AppModel& m) {
    StyleDevice::Current c;
    c.style = m.style();
    c.scene = m.scene();
    c.hasPointer = m.touches().pointer.has_value();
    c.installedScenes = [] { return ostrel::SceneLibrary::installed(); };
    return c;
}

// Single-precision fields widen as stored, never through the shortest float text.
Value widened(float value) { return Value(static_cast<double>(value)); }

// The step's change: it ends once the window has settled after it.
ostrel::Task<> applyStyle(Features* window, StyleChanges changes) {
    for (const StyleChange& c : changes) c.apply(*window);
    AppModel& m = window->model;
    co_await ostrel::sleep(m.scheduler(), m.tasks().token(), kSettleSeconds);
}

}  // namespace

std::vector<std::string_view> fieldKeys() {
    std::vector<std::string_view> keys = AgentArgs::fieldKeys<FirstKeys, StyleFaceCam::Keys>();
    for (const auto& more : {StyleBackground::fieldKeys(), StyleBrandCards::fieldKeys(), StyleDevice::fieldKeys()})
        keys.insert(keys.end(), more.begin(), more.end());
    return keys;
}

ostrel::Task<Asked> read(Value args, Features& window) {
    Asked asked;
    StyleChanges& out = asked.changes;
    AppModel& m = window.model;
    if (args.is_object()) {
        readFirstKeys(args, out);
        StyleBackground::read(args, out);
        StyleBrandCards::readBrand(args, window, out);
        std::optional<StyleFaceCam::Movie> movie;
        if (const auto file = StyleFaceCam::movieAsked(args))
            movie = co_await StyleFaceCam::open(*file, m.workers(), m.tasks().token());
        // The trim is read once the movie is known, as it stands then.
        StyleFaceCam::read(args, movie, {m.query().trimStart(), m.query().trimEnd()}, out);
        StyleBackground::readEffects(args, out);
        const std::optional<StyleBrandCards::CardLogo> logo = co_await StyleBrandCards::cardLogo(args, m);
        asked.cardLogo = logo ? std::optional(logo->file) : std::nullopt;
        asked.logoCut = logo && logo->cut;
        StyleBrandCards::readCards(args, asked.cardLogo, out);
        StyleDevice::read(args, deviceCurrent(m), out);
    }
    if (out.empty())
        throw badRequest(
            "Say what to change: template, look, motion, aspect, background (with color1, color2), device, "
            "device_scale, lid_opens, pointer_scale, or the cards (intro, outro, card_name, tagline, outro_name, "
            "outro_tagline, logo).");
    co_return asked;
}

std::string stepName(const StyleChanges& changes) {
    return changes.size() == 1 ? changes.front().name : "Style Change";
}

Value reply(const AppModel& m) {
    const ostrel::Style& s = m.style();
    Value r = Value::object();
    for (const auto& row : ostrel::motionPresets())
        if (row.preset == m.motion()) {
            r["motion"] = row.name;
            break;
        }
    r["background"] = std::string(ostrel::rawValue(m.backgroundMode()));
    r["device_scale"] = widened(s.deviceScale);
    r["device"] = s.screenOnly ? std::string("screen") : StyleDevice::deviceName(s.deviceSize);
    if (!s.screenOnly && s.deviceSize != ostrel::DeviceSize::laptop && s.deviceSize != ostrel::DeviceSize::duo)
        r["device_color"] = std::string(ostrel::json::nameOf(s.deviceColor));
    if (s.deviceSize == ostrel::DeviceSize::duo) {
        const std::string_view pose = ostrel::json::nameOf(s.foldcast);
        r["foldcast"] = pose.empty() ? std::string("open") : std::string(pose);
        r["duo_fold_deg"] = widened(s.duoFoldDeg);
    }
    if (s.deviceSize == ostrel::DeviceSize::laptop && !s.flat && !s.screenOnly) r["lid_opens"] = s.lidIntro;
    if (const auto& pointer = m.touches().pointer) r["pointer_scale"] = widened(pointer->scale);
    if (const auto& scene = m.scene())
        r["scene"] = {{"id", scene->id},
                      {"brightness", widened(scene->brightness)},
                      {"screen", scene->mainScreen.value_or("auto")}};
    if (s.stage != ostrel::Stage::none) {
        r["stage"] = std::string(ostrel::json::nameOf(s.stage));
        r["stage_props"] = s.stageProps;
        r["stage_mood"] = std::string(ostrel::json::nameOf(s.stageMood));
        r["stage_prop_mask"] = s.stagePropMask;
    }
    r["camera"] = {{"orbit", widened(s.cameraYawDeg)},         {"tilt", widened(s.cameraPitchDeg)},
                   {"pan_x", widened(s.cameraPanX)},           {"pan_y", widened(s.cameraPanY)},
                   {"distance", widened(s.cameraDistance)},    {"focal", widened(s.cameraLens * 50.0f)}};
    r["lens_blur"] = widened(s.lensBlur);
    r["focus"] = widened(s.focusOffset);
    r["grain"] = widened(s.bgGrain);
    if (s.bgGrain > 0) r["grain_whole_frame"] = s.grainWholeFrame;
    r["vignette"] = widened(s.vignette);
    if (s.vignette > 0) r["vignette_softness"] = widened(s.vignetteSoftness);
    Value lighting = {{"brightness", widened(s.envIntensity)}, {"contrast", widened(s.envContrast)},
                      {"turn", widened(s.envYawDeg)},          {"tilt", widened(s.envPitchDeg)},
                      {"as_background", s.envBackground}};
    if (const auto picture = m.environmentImage()) lighting["picture"] = picture->string();
    else lighting["studio"] = std::string(ostrel::json::nameOf(s.studio));
    r["lighting"] = std::move(lighting);
    return r;
}

ostrel::Task<Value> run(Features& window, Value args, std::string agent) {
    const Asked asked = co_await read(args, window);
    const StyleChanges& changes = asked.changes;
    AppModel& m = window.model;
    Features* f = &window;
    const std::string name = stepName(changes);
    const std::optional<std::string> group = AgentArgs::group(args);
    const AppModel::AgentChange change = [f, changes] { return applyStyle(f, changes); };
    // The model's step: closing the window ends the wait with it.
    co_await m.agentStepAsync(name, agent, group, change);
    Value r = reply(m);
    if (asked.cardLogo) {
        r["logo"] = asked.cardLogo->string();
        // The picture stays where it was written: say what was made and where.
        if (asked.logoCut)
            r["made"] = Value::array({"The cards' logo, cut out of the recording and rounded like an app icon, as a "
                                      "PNG at " + asked.cardLogo->string() + "."});
    }
    co_return r;
}

}  // namespace nimbalo::StyleOp
