#include "OstrelKit/records/NamedEnumCodable.h"

#include <vector>

#include "OstrelKit/records/MotionPresetInfo.h"

namespace ostrel::json {

#define OSTREL_NAMES_TABLE(E, ...)                                   \
    std::span<const NameEntry<E>> Names<E>::table() {                \
        using enum E;                                                \
        static constexpr NameEntry<E> entries[] = {__VA_ARGS__};     \
        return entries;                                              \
    }

// Seven fixed entries, then every row of the motion preset table after its
// seventh, in that table's order: front-on therefore stands 26th.
std::span<const NameEntry<MotionPreset>> Names<MotionPreset>::table() {
    static const std::vector<NameEntry<MotionPreset>> entries = [] {
        using enum MotionPreset;
        std::vector<NameEntry<MotionPreset>> list = {
            {"tilt-slide", tiltSlide}, {"float", float_},     {"parallax-tilt", parallaxTilt},
            {"zoom-to-area", zoomToArea}, {"spin-reveal", spinReveal}, {"slide-in", slideIn},
            {"static", static_},
        };
        const auto& rows = motionPresets();
        for (size_t i = 7; i < rows.size(); ++i) list.push_back({rows[i].name, rows[i].preset});
        return list;
    }();
    return entries;
}

OSTREL_NAMES_TABLE(TextAnim, {"none", none}, {"fade", fade}, {"rise", rise}, {"descend", descend},
                   {"pop", pop}, {"slide", slide}, {"focus", focus}, {"zoom", zoom},
                   {"settle", settle}, {"squeeze", squeeze}, {"drift", drift}, {"swing", swing},
                   {"streak", streak}, {"reveal", reveal}, {"typewriter", typewriter},
                   {"cascade", cascade}, {"dissolve", dissolve}, {"ascend", ascend}, {"wave", wave},
                   {"tracking", tracking}, {"gather", gather}, {"words", words},
                   {"pop-words", popWords}, {"stack", stack}, {"fade-lines", fadeLines},
                   {"slide-lines", slideLines}, {"drop-lines", dropLines}, {"weave", weave},
                   {"slide-right", slideRight}, {"bounce", bounce}, {"punch", punch},
                   {"pulse", pulse}, {"wobble", wobble}, {"flip", flip}, {"tumble", tumble},
                   {"twirl", twirl}, {"shuffle", shuffle}, {"scatter", scatter}, {"rain", rain},
                   {"orbit", orbit}, {"swoop", swoop})

OSTREL_NAMES_TABLE(LayerDepth, {"front", front}, {"back", back}, {"scene", scene})

// The two exceptions to kebab case: zoomToArea is "zoom", keyframes "custom".
OSTREL_NAMES_TABLE(CameraMoveKind, {"zoom", zoomToArea}, {"orbit", orbit}, {"push-in", pushIn},
                   {"pull-back", pullBack}, {"sweep", sweep}, {"custom", keyframes})

OSTREL_NAMES_TABLE(TransitionKind, {"slide", slide}, {"flip", flip}, {"tumble", tumble},
                   {"drop", drop}, {"push", push})

OSTREL_NAMES_TABLE(BackgroundPattern, {"none", none}, {"dots", dots}, {"grid", grid},
                   {"lines", lines}, {"checks", checks}, {"diagonal", diagonal}, {"waves", waves})

OSTREL_NAMES_TABLE(BackgroundMotion, {"none", none}, {"aurora", aurora}, {"sweep", sweep},
                   {"orbs", orbs}, {"silk", silk}, {"flow", flow}, {"rays", rays},
                   {"horizon", horizon})

OSTREL_NAMES_TABLE(GradientKind, {"linear", linear}, {"radial", radial}, {"mesh", mesh})

OSTREL_NAMES_TABLE(BackgroundBlend, {"none", none}, {"multiply", multiply}, {"screen", screen},
                   {"overlay", overlay}, {"soft-light", softLight}, {"color", color})

OSTREL_NAMES_TABLE(Studio, {"soft", soft}, {"strips", strips}, {"ring", ring}, {"rim", rim},
                   {"bright", bright}, {"halo", halo})

// Not in case order: glacier and burgundy come before blue and orange.
OSTREL_NAMES_TABLE(DeviceColor, {"silver", silver}, {"black", black}, {"glacier", glacier},
                   {"burgundy", burgundy}, {"blue", blue}, {"orange", orange},
                   {"obsidian", obsidian}, {"porcelain", porcelain}, {"moonstone", moonstone},
                   {"jade", jade}, {"cobalt-violet", cobaltViolet},
                   {"silver-shadow", silverShadow}, {"white", white})

OSTREL_NAMES_TABLE(DeviceSize, {"pro", pro}, {"pro-max", proMax}, {"android", android},
                   {"pixel-xl", pixelXl}, {"galaxy", galaxy}, {"laptop", laptop}, {"duo", duo},
                   {"watch", watch}, {"watch-ultra", watchUltra}, {"monitor", monitor},
                   {"monitor-xdr", monitorXdr})

OSTREL_NAMES_TABLE(Stage, {"none", none}, {"concrete", concrete}, {"walnut", walnut},
                   {"oak", oak}, {"obsidian", obsidian}, {"loft", loft}, {"midnight", midnight})

OSTREL_NAMES_TABLE(StageMood, {"auto", auto_}, {"daylight", daylight},
                   {"golden-hour", goldenHour}, {"night", night})

OSTREL_NAMES_TABLE(Foldcast, {"open", open}, {"book", book}, {"closed", closed},
                   {"tabletop", tabletop}, {"tent", tent}, {"open-portrait", openPortrait},
                   {"handheld", handheld})

#undef OSTREL_NAMES_TABLE

}  // namespace ostrel::json

namespace ostrel {

void fromJson(const json::Value& v, Rgb& out) {
    out.r = json::req<float>(v, "r");
    out.g = json::req<float>(v, "g");
    out.b = json::req<float>(v, "b");
}

void fromJson(const json::Value& v, TouchPoint& out) {
    out.t = json::req<float>(v, "t");
    out.x = json::req<float>(v, "x");
    out.y = json::req<float>(v, "y");
}

void fromJson(const json::Value& v, TouchTrack& out) {
    out.points = json::req<std::vector<TouchPoint>>(v, "points");
}

json::Value toJson(const Rgb& c) {
    json::Value o = json::Value::object();
    json::put(o, "r", c.r);
    json::put(o, "g", c.g);
    json::put(o, "b", c.b);
    return o;
}

json::Value toJson(const TouchPoint& p) {
    json::Value o = json::Value::object();
    json::put(o, "t", p.t);
    json::put(o, "x", p.x);
    json::put(o, "y", p.y);
    return o;
}

json::Value toJson(const TouchTrack& t) {
    json::Value o = json::Value::object();
    json::put(o, "points", t.points);
    return o;
}

}  // namespace ostrel
