#include "NimbaloApp/editing/agent/StyleDevice.h"

#include <algorithm>
#include <array>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/editing/agent/ParsedArgs.h"
#include "NimbaloApp/editing/scene/SceneEdits.h"
#include "NimbaloApp/model/AppModel.h"
#include "OstrelKit/frames/Bezels.h"
#include "OstrelKit/media/DeviceRecognition.h"
#include "OstrelKit/platform/TextUnits.h"
#include "OstrelKit/records/NamedEnumCodable.h"

namespace nimbalo::StyleDevice {

using ostrel::DeviceColor;
using ostrel::DeviceSize;
using ostrel::json::Value;
using StyleKeys::badRequest;
using StyleKeys::editStyle;
using StyleKeys::kStyleTool;

namespace {

struct FoldPose {
    const char* name;
    ostrel::Foldcast pose;
    float foldDeg;
};

constexpr std::array kFoldPoses = {
    FoldPose{"open", ostrel::Foldcast::open, 180},         FoldPose{"book", ostrel::Foldcast::book, 132},
    FoldPose{"closed", ostrel::Foldcast::closed, 0},       FoldPose{"tabletop", ostrel::Foldcast::tabletop, 108},
    FoldPose{"tent", ostrel::Foldcast::tent, 68},          FoldPose{"open-portrait", ostrel::Foldcast::openPortrait, 180},
    FoldPose{"handheld", ostrel::Foldcast::handheld, 120},
};

struct DeskPropKey {
    const char* key;
    const char* step;
    uint32_t bit;
};

constexpr std::array kDeskPropKeys = {
    DeskPropKey{"stage_peripherals", "Peripherals", 1},
    DeskPropKey{"stage_lamp", "Lamp", 2},
    DeskPropKey{"stage_plant", "Plant", 4},
    DeskPropKey{"stage_wall_art", "Wall Art", 8},
};

// A stored name of `E`, in any case.
template <class E>
std::optional<E> lowerNamed(const std::string& s) {
    return ostrel::named<E>(ostrel::TextUnits::lowercased(s));
}

const std::vector<DeviceColor>& deviceFinishes(DeviceSize size) {
    static const std::vector<DeviceColor> fixed = {DeviceColor::silver,   DeviceColor::black, DeviceColor::glacier,
                                                   DeviceColor::burgundy, DeviceColor::blue,  DeviceColor::orange};
    return ostrel::isAndroid(size) ? ostrel::DeviceSizes::colors(size) : fixed;
}

template <class E>
std::string finishName(E value) {
    for (const auto& entry : ostrel::names<E>())
        if (entry.value == value) return std::string(entry.name);
    return {};
}

}  // namespace

const std::vector<DeviceChoice>& deviceChoices() {
    static const std::vector<DeviceChoice> rows = {
        {"screen", std::nullopt, true},
        {"laptop", DeviceSize::laptop, false},
        {"monitor", DeviceSize::monitor, false},
        {"studio-display", DeviceSize::monitor, false},
        {"monitor-xdr", DeviceSize::monitorXdr, false},
        {"studio-display-xdr", DeviceSize::monitorXdr, false},
        {"iphone-pro", DeviceSize::pro, false},
        {"iphone-pro-max", DeviceSize::proMax, false},
        {"iphone-duo", DeviceSize::duo, false},
        {"duo", DeviceSize::duo, false},
        {"android", DeviceSize::android, false},
        {"pixel-10-pro", DeviceSize::android, false},
        {"pixel-10-pro-xl", DeviceSize::pixelXl, false},
        {"galaxy-s26-ultra", DeviceSize::galaxy, false},
        {"watch", DeviceSize::watch, false},
        {"watch-ultra", DeviceSize::watchUltra, false},
    };
    return rows;
}

const DeviceChoice* deviceChoice(const std::string& name) {
    for (const DeviceChoice& row : deviceChoices())
        if (row.name == name) return &row;
    return nullptr;
}

std::string deviceName(DeviceSize size) {
    switch (size) {
        case DeviceSize::pro: return "iphone-pro";
        case DeviceSize::proMax: return "iphone-pro-max";
        case DeviceSize::duo: return "iphone-duo";
        case DeviceSize::android: return "pixel-10-pro";
        case DeviceSize::pixelXl: return "pixel-10-pro-xl";
        case DeviceSize::galaxy: return "galaxy-s26-ultra";
        case DeviceSize::laptop: return "laptop";
        case DeviceSize::monitor: return "studio-display";
        case DeviceSize::monitorXdr: return "studio-display-xdr";
        case DeviceSize::watch: return "watch";
        case DeviceSize::watchUltra: return "watch-ultra";
    }
    return "iphone-pro";
}

DeviceColor finish(const std::string& text, DeviceSize size) {
    const std::vector<DeviceColor>& allowed = deviceFinishes(size);
    const std::optional<DeviceColor> named = ostrel::named<DeviceColor>(text);
    if (named && std::find(allowed.begin(), allowed.end(), *named) != allowed.end()) return *named;
    std::string list;
    for (DeviceColor c : allowed) list += (list.empty() ? "" : ", ") + finishName(c);
    throw badRequest("This device comes in " + list + ".");
}

namespace {

using AgentArgs::field;
using AgentArgs::namedField;

struct DeviceKeys {
    static constexpr ostrel::AgentToolId tool = kStyleTool;
    std::optional<DeviceChoice> device;
    std::optional<std::string> finish;
    std::optional<FoldPose> foldcast;
    std::optional<double> foldDeg;
    std::optional<bool> lidOpens;
    std::optional<double> scale;
    std::optional<ostrel::Stage> stage;
    static const AgentArgs::Fields<DeviceKeys>& fields() {
        static const AgentArgs::Fields<DeviceKeys> all = {
            namedField("device", &DeviceKeys::device,
                       [](const std::string& s) {
                           const DeviceChoice* chosen = deviceChoice(s);
                           return chosen ? std::optional(*chosen) : std::nullopt;
                       },
                       {.firstGloss = "the recording alone", .fullStop = true}),
            field("device_color", &DeviceKeys::finish),
            namedField("foldcast", &DeviceKeys::foldcast,
                       [](const std::string& s) -> std::optional<FoldPose> {
                           for (const FoldPose& p : kFoldPoses)
                               if (s == p.name) return p;
                           return std::nullopt;
                       },
                       {.fullStop = true}),
            field("duo_fold_deg", &DeviceKeys::foldDeg),
            field("lid_opens", &DeviceKeys::lidOpens),
            field("device_scale", &DeviceKeys::scale),
            namedField("stage", &DeviceKeys::stage, lowerNamed<ostrel::Stage>, {.oneOf = true, .fullStop = true}),
        };
        return all;
    }
};

struct SceneKeys {
    static constexpr ostrel::AgentToolId tool = kStyleTool;
    std::optional<std::string> scene;
    std::optional<std::string> screen;
    std::optional<double> brightness;
    static const AgentArgs::Fields<SceneKeys>& fields() {
        static const AgentArgs::Fields<SceneKeys> all = {field("scene", &SceneKeys::scene),
                                                         field("scene_screen", &SceneKeys::screen),
                                                         field("scene_brightness", &SceneKeys::brightness)};
        return all;
    }
};

struct DeskKeys {
    static constexpr ostrel::AgentToolId tool = kStyleTool;
    std::optional<bool> props;
    std::optional<ostrel::StageMood> mood;
    std::array<std::optional<bool>, kDeskPropKeys.size()> each;  // in kDeskPropKeys' order
    static const AgentArgs::Fields<DeskKeys>& fields() {
        static const AgentArgs::Fields<DeskKeys> all = [] {
            AgentArgs::Fields<DeskKeys> fields = {
                field("stage_props", &DeskKeys::props),
                namedField("stage_mood", &DeskKeys::mood, lowerNamed<ostrel::StageMood>,
                           {.oneOf = true, .fullStop = true}),
            };
            for (size_t i = 0; i < kDeskPropKeys.size(); ++i)
                fields.push_back({kDeskPropKeys[i].key, [i](const Value& args, const AgentArgs::Row& row, DeskKeys& out) {
                                      out.each[i] = AgentArgs::rows::boolean(args, row.key, row);
                                  }});
            return fields;
        }();
        return all;
    }
};

struct PointerKeys {
    static constexpr ostrel::AgentToolId tool = kStyleTool;
    std::optional<double> scale;
    static const AgentArgs::Fields<PointerKeys>& fields() {
        static const AgentArgs::Fields<PointerKeys> all = {field("pointer_scale", &PointerKeys::scale)};
        return all;
    }
};

void readDeviceKeys(const Value& args, const ostrel::Style& current, StyleChanges& out) {
    const DeviceKeys asked = AgentArgs::parse<DeviceKeys>(args);
    const DeviceChoice* chosen = asked.device ? &*asked.device : nullptr;
    if (chosen) {
        const DeviceChoice row = *chosen;
        out.push_back({"Device", [row](Features& f) {
                           editStyle(f, [&](ostrel::Style& s) {
                               s.screenOnly = row.screenOnly;
                               if (!row.size) return;
                               s.deviceSize = *row.size;
                               s.deviceColor = ostrel::DeviceSizes::fitting(*row.size, s.deviceColor);
                               s.deviceModel.clear();
                           });
                           if (row.size && f.model.style().flat) f.model.pickBezel();
                       }});
    }
    if (const auto& text = asked.finish) {
        const DeviceSize size = chosen && chosen->size ? *chosen->size : current.deviceSize;
        const DeviceColor color = finish(*text, size);
        out.push_back({"Device Colour", [color](Features& f) {
                           editStyle(f, [&](ostrel::Style& s) { s.deviceColor = color; });
                           const ostrel::Style s = f.model.style();
                           const auto id = ostrel::Bezels::bezelID(s.deviceModel);
                           if (!s.flat || !id || !id->starts_with(ostrel::Bezels::builtInPrefix)) return;
                           editStyle(f, [](ostrel::Style& st) { st.deviceModel.clear(); });
                           f.model.pickBezel();
                       }});
    }
    if (asked.foldcast) {
        const FoldPose p = *asked.foldcast;
        out.push_back({"Foldcast", [p](Features& f) {
                           editStyle(f, [&](ostrel::Style& s) {
                               s.deviceSize = DeviceSize::duo;
                               s.foldcast = p.pose;
                               s.duoFoldDeg = p.foldDeg;
                           });
                       }});
    }
    if (const auto deg = asked.foldDeg) {
        const float fold = float(*deg);
        out.push_back({"Duo Fold", [fold](Features& f) {
                           editStyle(f, [&](ostrel::Style& s) {
                               s.deviceSize = DeviceSize::duo;
                               s.duoFoldDeg = fold;
                           });
                       }});
    }
    if (const auto opens = asked.lidOpens) {
        const bool lid = *opens;
        out.push_back({"Lid Opening",
                       [lid](Features& f) { editStyle(f, [&](ostrel::Style& s) { s.lidIntro = lid; }); }});
    }
    if (const auto scale = asked.scale) {
        const float size = float(*scale);
        out.push_back({"Device Size",
                       [size](Features& f) { editStyle(f, [&](ostrel::Style& s) { s.deviceScale = size; }); }});
    }
    if (asked.stage) {
        const ostrel::Stage st = *asked.stage;
        out.push_back({"Stage", [st](Features& f) {
                           editStyle(f, [&](ostrel::Style& s) { s.stage = st; });
                           // A desk stage and a rendered scene exclude each other.
                           if (st != ostrel::Stage::none) SceneEdits::clearRenderedScene(f.model);
                       }});
    }
}

// The scene to use and how the output shape follows it; see the change below.
void readSceneKeys(const Value& args, const Current& current, StyleChanges& out) {
    const SceneKeys asked = AgentArgs::parse<SceneKeys>(args);
    const std::optional<std::string>& sceneText = asked.scene;
    const std::optional<std::string>& screenText = asked.screen;
    const std::optional<double>& brightness = asked.brightness;
    if (!sceneText && !screenText && !brightness) return;
    const std::string withScene = "scene_brightness and scene_screen go with a scene: give scene too.";
    const std::optional<std::string> scene =
        sceneText ? std::optional(ostrel::TextUnits::lowercased(*sceneText)) : std::nullopt;
    const std::optional<std::string> screen =
        screenText ? std::optional(ostrel::TextUnits::lowercased(*screenText)) : std::nullopt;
    const std::optional<float> bright = brightness ? std::optional(float(*brightness)) : std::nullopt;
    std::string id;
    if (scene) id = *scene;
    else if (current.scene) id = current.scene->id;
    else throw badRequest(withScene);
    if (id == "none") {
        if (!scene) throw badRequest(withScene);
        out.push_back({"Rendered Scene", [](Features& f) { SceneEdits::clearRenderedScene(f.model); }});
        return;
    }
    const std::vector<ostrel::SceneLibrary::Shot> shots =
        current.installedScenes ? current.installedScenes() : std::vector<ostrel::SceneLibrary::Shot>{};
    const auto found = std::find_if(shots.begin(), shots.end(), [&](const auto& shot) { return shot.id == id; });
    if (found == shots.end()) {
        if (shots.empty()) throw badRequest("No scenes are on this Mac yet: download one under Scene › Rendered Scene.");
        std::string ids;
        for (const auto& shot : shots) ids += (ids.empty() ? "" : ", ") + shot.id;
        throw badRequest("scene is none or one of: " + ids + ".");
    }
    if (screen && *screen != "auto" &&
        std::find(found->screens.begin(), found->screens.end(), *screen) == found->screens.end()) {
        std::string names;
        for (const std::string& name : found->screens) names += (names.empty() ? "" : ", ") + name;
        throw badRequest("scene_screen is auto or one of: " + names + ".");
    }
    const std::string foundId = found->id;
    const bool portrait = found->portrait;
    out.push_back({"Rendered Scene", [foundId, portrait, bright, screen](Features& f) {
                       AppModel& m = f.model;
                       const std::optional<ostrel::SceneChoice> was = m.scene();
                       ostrel::SceneChoice next{foundId, 0.9f, std::nullopt};
                       std::optional<ostrel::OutputAspect> shape;
                       if (was) {
                           next.brightness = was->brightness;
                           if (was->id == foundId) next.mainScreen = was->mainScreen;
                           // Only a scene replacing another turns the shape.
                           else if (portrait && m.aspect() == ostrel::OutputAspect::landscape)
                               shape = ostrel::OutputAspect::portrait;
                           else if (!portrait && m.aspect() != ostrel::OutputAspect::landscape)
                               shape = ostrel::OutputAspect::landscape;
                       }
                       if (bright) next.brightness = *bright;
                       if (screen) next.mainScreen = *screen == "auto" ? std::nullopt : screen;
                       SceneEdits::setRenderedScene(m, next, shape);
                       if (m.style().stage != ostrel::Stage::none)
                           editStyle(f, [](ostrel::Style& s) { s.stage = ostrel::Stage::none; });
                   }});
}

void readDeskKeys(const Value& args, StyleChanges& out) {
    const DeskKeys asked = AgentArgs::parse<DeskKeys>(args);
    if (const auto props = asked.props) {
        const bool on = *props;
        out.push_back({"Desk Props",
                       [on](Features& f) { editStyle(f, [&](ostrel::Style& s) { s.stageProps = on; }); }});
    }
    if (asked.mood) {
        const ostrel::StageMood m = *asked.mood;
        out.push_back({"Desk Lighting",
                       [m](Features& f) { editStyle(f, [&](ostrel::Style& s) { s.stageMood = m; }); }});
    }
    for (size_t i = 0; i < kDeskPropKeys.size(); ++i) {
        const DeskPropKey& prop = kDeskPropKeys[i];
        const auto on = asked.each[i];
        if (!on) continue;
        const bool set = *on;
        const uint32_t bit = prop.bit;
        out.push_back({prop.step, [set, bit](Features& f) {
                           editStyle(f, [&](ostrel::Style& s) {
                               s.stagePropMask = set ? (s.stagePropMask | bit) : (s.stagePropMask & ~bit);
                           });
                       }});
    }
}

void readPointerKeys(const Value& args, const Current& current, StyleChanges& out) {
    const std::optional<double> scale = AgentArgs::parse<PointerKeys>(args).scale;
    if (!scale) return;
    if (!current.hasPointer)
        throw Refusal("NO_POINTER",
                      "This recording has no pointer path: only a Mac window recorded in Trevanta (1.2 on) has one.");
    const float value = static_cast<float>(*scale);
    out.push_back({"Pointer", [value](Features& f) { f.model.setPointerScale(value); }});
}

}  // namespace

std::vector<std::string_view> fieldKeys() {
    return AgentArgs::fieldKeys<DeviceKeys, SceneKeys, DeskKeys, PointerKeys>();
}

void read(const Value& args, const Current& current, StyleChanges& out) {
    if (!args.is_object()) return;
    readDeviceKeys(args, current.style, out);
    readSceneKeys(args, current, out);
    readDeskKeys(args, out);
    readPointerKeys(args, current, out);
}

}  // namespace nimbalo::StyleDevice
