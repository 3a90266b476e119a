// The sixteen built-in templates and the camera cuts of the seven desks.
#include <cmath>

#include "NimbaloApp/model/Template.h"

namespace nimbalo {
namespace {

using ostrel::BackgroundMotion;
using ostrel::CameraEasing;
using ostrel::DeviceColor;
using ostrel::DeviceSize;
using ostrel::MotionPreset;
using ostrel::Stage;
using ostrel::Studio;

Template studioTemplate(std::string name, std::string look, MotionPreset motion, Placement wide, bool headline,
                        bool subtitle, BackgroundMotion background, std::string summary) {
    Template t;
    t.name = std::move(name);
    t.summary = std::move(summary);
    t.look = std::move(look);
    t.motion = motion;
    t.wide = wide;
    t.headline = headline;
    t.subtitle = subtitle;
    t.background = background;
    return t;
}

struct DeskRow {
    const char* name;
    const char* look;
    Stage stage;
    Studio studio;
    float lightAngleDeg, lensBlur, bloom, screenLight, reflection, grain, wideScale;
    DeviceColor color;
    DeskChoreography choreography;
    const char* summary;
};

Template deskTemplate(const DeskRow& r) {
    Template t;
    t.name = r.name;
    t.summary = r.summary;
    t.look = r.look;
    t.motion = MotionPreset::static_;
    t.stage = r.stage;
    t.studio = r.studio;
    t.lightAngleDeg = r.lightAngleDeg;
    t.lensBlur = r.lensBlur;
    t.bloom = r.bloom;
    t.screenLight = r.screenLight;
    t.reflection = r.reflection;
    t.grain = r.grain;
    t.wideScale = r.wideScale;
    t.wideDeviceOverride = DeviceSize::monitor;
    t.wideColorOverride = r.color;
    t.choreography = r.choreography;
    return t;
}

std::vector<Template> makeTemplates() {
    using P = Placement;
    using M = MotionPreset;
    using B = BackgroundMotion;
    std::vector<Template> out;
    out.push_back(studioTemplate("Showcase", "Studio", M::tiltSlide, P::center, false, false, B::none,
                                 "The device centred, your recording's colours, and an ending held on the result. "
                                 "Nothing but the app."));
    out.push_back(studioTemplate("Straight", "Studio", M::frontOn, P::center, false, false, B::none,
                                 "The device centred and dead straight, facing you square on: it rises in and "
                                 "holds. Nothing but the app."));
    out.push_back(studioTemplate("Headline", "Studio", M::tiltPop, P::right, true, false, B::none,
                                 "The device on the right, turned toward a headline on the left."));
    out.push_back(studioTemplate("Feature", "Studio", M::tiltPop, P::left, true, true, B::none,
                                 "The device on the left, with a headline and a second line on the right to say "
                                 "what it does."));
    out.push_back(studioTemplate("Spotlight", "Dramatic", M::riseUp, P::left, true, false, B::none,
                                 "The device on the left under a low, hard light, with a headline on the right."));
    Template midnight = studioTemplate("Midnight", "Mirror", M::float_, P::center, false, false, B::orbs,
                                       "The device centred on a dark stage with a floor reflection, orbs drifting "
                                       "up behind it. Nothing but the app.");
    midnight.wideScale = 0.8f;
    midnight.grain = 0.25f;
    out.push_back(midnight);
    Template vertical = studioTemplate("Vertical", "Studio", M::tiltPop, P::center, true, false, B::aurora,
                                       "A 9:16 video for Reels, Shorts and TikTok: a big headline over the "
                                       "device, on a drifting background.");
    vertical.aspect = ostrel::OutputAspect::portrait;
    out.push_back(vertical);
    Template launch = studioTemplate("Launch", "Daylight", M::float_, P::center, false, false, B::aurora,
                                     "Opens and closes on a card with your app's name, with the app on a bright, "
                                     "drifting background between.");
    launch.cards = true;
    out.push_back(launch);
    Template stage = studioTemplate("Stage", "Stage", M::float_, P::center, false, false, B::none,
                                    "The device centred in a plain dark studio, a soft light under it. Nothing but "
                                    "the app.");
    stage.wideScale = 0.8f;
    out.push_back(stage);

    using C = DeskChoreography;
    static const DeskRow desks[] = {
        {"Epic Concrete", "Studio", Stage::concrete, Studio::soft, -32, 0.24f, 0.2f, 0.14f, 0.1f, 0.16f, 0.76f,
         DeviceColor::silver, C::epicConcrete,
         "An architectural concrete studio desk with glowing lamp, botanical planter, framed art, optical lens "
         "blur, and a multi-cut camera sequence."},
        {"Warm Desk", "Studio", Stage::walnut, Studio::soft, -42, 0.25f, 0.26f, 0.22f, 0, 0.14f, 0.76f,
         DeviceColor::silver, C::warmWalnut,
         "Oiled dark walnut desk with acoustic slats, charcoal felt mat, glowing tungsten lamp, and a sweeping "
         "multi-cut camera glide."},
        {"Daylight Desk", "Daylight", Stage::oak, Studio::bright, -22, 0.2f, 0.16f, 0.08f, 0, 0.1f, 0.76f,
         DeviceColor::silver, C::daylightOak,
         "Pale Scandinavian oak desk against a bright plaster wall with morning louver light, white architectural "
         "lamp, and crisp cuts."},
        {"Obsidian Desk", "Dramatic", Stage::obsidian, Studio::rim, -55, 0.24f, 0.26f, 0.24f, 0.24f, 0.15f, 0.76f,
         DeviceColor::black, C::obsidianKeynote,
         "Honed Nero Marquina dark slate desk with stitched leather mat, Space Black hardware, warm lamp pool, and "
         "keynote camera sweeps."},
        {"Golden Loft", "Studio", Stage::loft, Studio::soft, -38, 0.24f, 0.28f, 0.14f, 0, 0.14f, 0.76f,
         DeviceColor::silver, C::goldenLoft,
         "Sun-drenched golden-hour loft with smoked oak, Venetian blind sunset light, brass desk lamp, terracotta "
         "plant, and editorial cuts."},
        {"Midnight Studio", "Dramatic", Stage::midnight, Studio::rim, -48, 0.25f, 0.32f, 0.26f, 0.2f, 0.14f, 0.76f,
         DeviceColor::black, C::midnightStudio,
         "Pro creator dark studio desk with dual amber/indigo wall wash, glowing tungsten lamp, monitor lightbar, "
         "and dramatic launch cuts."},
        {"Ecosystem Desk", "Studio", Stage::walnut, Studio::soft, -40, 0.24f, 0.26f, 0.2f, 0, 0.14f, 0.74f,
         DeviceColor::silver, C::ecosystemDesk,
         "Multi-device hero desk pairing a Studio Display (or MacBook) with a companion iPhone on its own MagSafe "
         "stand, cutting between both screens."},
    };
    for (const DeskRow& r : desks) out.push_back(deskTemplate(r));
    return out;
}

// ---- desk cuts

// One keyframe's channels: yaw, pitch, zoom, panX, panY, lens, blur; easing.
struct DeskKey {
    float yaw, pitch, zoom, panX, panY, lens, blur;
    CameraEasing easing;
};
struct DeskCut {
    DeskKey from, to;
};
struct DeskVariant {
    std::vector<double> cuts;  // fractions of the length, from 0; the last cut at 1 is implied
    std::vector<DeskCut> shots;
};
struct DeskCuts {
    DeskVariant longer, shorter;
};

constexpr CameraEasing kOut = CameraEasing::easeOut;
constexpr CameraEasing kInOut = CameraEasing::easeInOut;
constexpr CameraEasing kLin = CameraEasing::linear;

const DeskCuts& deskCuts(DeskChoreography c) {
    static const DeskCuts epic{
        {{0, 0.18, 0.44, 0.70, 0.86},
         {{{32, 5, 1.52f, -0.08f, -0.05f, 72, 0.18f, kOut}, {24, 4, 1.40f, -0.04f, -0.03f, 68, 0.14f, kLin}},
          {{-24, 10, 0.93f, 0.03f, 0.04f, 42, 0.06f, kInOut}, {-14, 8, 1.05f, 0, 0.02f, 46, 0.08f, kLin}},
          {{12, 3, 1.42f, -0.03f, -0.04f, 65, 0.15f, kInOut}, {2, 3, 1.32f, 0.02f, -0.03f, 62, 0.12f, kLin}},
          {{-28, 15, 1.08f, 0.04f, 0.03f, 54, 0.10f, kOut}, {-20, 13, 1.14f, 0.02f, 0.02f, 56, 0.10f, kLin}},
          {{8, 6, 1.04f, 0, 0.02f, 50, 0.05f, kOut}, {3, 6, 0.96f, 0, 0.02f, 50, 0.04f, kOut}}}},
        {{0, 0.42},
         {{{-24, 10, 0.94f, 0.02f, 0.04f, 42, 0.06f, kOut}, {-14, 8, 1.06f, 0, 0.02f, 46, 0.08f, kInOut}},
          {{14, 4, 1.38f, -0.04f, -0.04f, 64, 0.14f, kInOut}, {4, 5, 1.00f, 0, 0.01f, 50, 0.04f, kOut}}}}};
    static const DeskCuts walnut{
        {{0, 0.28, 0.56, 0.80},
         {{{-30, 8, 0.90f, 0.04f, 0.04f, 44, 0.06f, kInOut}, {-18, 7, 1.02f, 0.01f, 0.02f, 46, 0.07f, kLin}},
          {{20, 4, 1.46f, -0.05f, -0.04f, 68, 0.16f, kOut}, {10, 4, 1.36f, -0.02f, -0.03f, 65, 0.13f, kLin}},
          {{-22, 13, 1.06f, 0.03f, 0.03f, 56, 0.10f, kOut}, {-14, 12, 1.12f, 0.02f, 0.02f, 56, 0.10f, kLin}},
          {{10, 6, 1.02f, 0, 0.02f, 50, 0.05f, kOut}, {4, 6, 0.94f, 0, 0.02f, 50, 0.04f, kOut}}}},
        {{0, 0.45},
         {{{-28, 9, 0.91f, 0.03f, 0.04f, 44, 0.06f, kOut}, {-16, 8, 1.03f, 0, 0.02f, 46, 0.07f, kLin}},
          {{16, 4, 1.42f, -0.04f, -0.04f, 66, 0.15f, kInOut}, {4, 6, 0.95f, 0, 0.01f, 50, 0.04f, kOut}}}}};
    static const DeskCuts oak{
        {{0, 0.28, 0.58, 0.80},
         {{{26, 7, 0.94f, -0.03f, 0.04f, 46, 0.04f, kInOut}, {14, 6, 1.06f, 0, 0.02f, 48, 0.05f, kLin}},
          {{-18, 5, 1.30f, 0.04f, -0.03f, 60, 0.10f, kInOut}, {-8, 5, 1.22f, 0.02f, -0.02f, 58, 0.10f, kLin}},
          {{20, 12, 1.02f, -0.03f, 0.03f, 54, 0.08f, kOut}, {12, 12, 1.08f, -0.02f, 0.02f, 54, 0.08f, kLin}},
          {{-6, 6, 0.98f, 0, 0.02f, 48, 0.04f, kOut}, {-1, 6, 0.92f, 0, 0.02f, 48, 0.04f, kOut}}}},
        {{0, 0.50},
         {{{24, 7, 0.95f, -0.02f, 0.04f, 46, 0.04f, kOut}, {12, 6, 1.06f, 0, 0.02f, 48, 0.05f, kLin}},
          {{-14, 4, 1.34f, 0.03f, -0.03f, 60, 0.10f, kInOut}, {-2, 6, 0.98f, 0, 0.01f, 50, 0.04f, kOut}}}}};
    static const DeskCuts obsidian{
        {{0, 0.18, 0.44, 0.70, 0.86},
         {{{-30, 5, 1.48f, 0.07f, -0.04f, 70, 0.17f, kOut}, {-22, 4, 1.38f, 0.04f, -0.03f, 66, 0.14f, kLin}},
          {{26, 9, 0.92f, -0.03f, 0.04f, 44, 0.07f, kInOut}, {16, 8, 1.04f, 0, 0.02f, 46, 0.08f, kLin}},
          {{-14, 4, 1.40f, 0.03f, -0.04f, 64, 0.15f, kInOut}, {-4, 4, 1.30f, 0, -0.03f, 62, 0.12f, kLin}},
          {{24, 14, 1.06f, -0.04f, 0.03f, 56, 0.10f, kOut}, {16, 13, 1.12f, -0.02f, 0.02f, 56, 0.10f, kLin}},
          {{-8, 7, 1.02f, 0, 0.02f, 50, 0.05f, kOut}, {-3, 7, 0.94f, 0, 0.02f, 50, 0.04f, kOut}}}},
        {{0, 0.45},
         {{{24, 9, 0.93f, -0.02f, 0.04f, 44, 0.07f, kOut}, {14, 8, 1.04f, 0, 0.02f, 46, 0.08f, kLin}},
          {{-16, 4, 1.40f, 0.04f, -0.04f, 66, 0.15f, kInOut}, {-6, 6, 0.96f, 0, 0.01f, 50, 0.05f, kOut}}}}};
    static const DeskCuts loft{
        {{0, 0.24, 0.50, 0.72, 0.88},
         {{{-32, 9, 0.90f, 0.05f, 0.04f, 44, 0.07f, kInOut}, {-20, 8, 1.00f, 0.02f, 0.02f, 46, 0.08f, kLin}},
          {{22, 5, 1.50f, -0.06f, -0.04f, 72, 0.18f, kOut}, {12, 5, 1.38f, -0.03f, -0.03f, 68, 0.15f, kLin}},
          {{-20, 14, 1.08f, 0.04f, 0.03f, 58, 0.11f, kOut}, {-12, 13, 1.14f, 0.02f, 0.02f, 58, 0.11f, kLin}},
          {{14, 4, 1.34f, -0.03f, -0.03f, 62, 0.14f, kInOut}, {4, 4, 1.26f, 0, -0.02f, 60, 0.12f, kLin}},
          {{-6, 7, 1.00f, 0, 0.02f, 50, 0.05f, kOut}, {-1, 7, 0.93f, 0, 0.02f, 50, 0.04f, kOut}}}},
        {{0, 0.48},
         {{{-30, 9, 0.92f, 0.04f, 0.04f, 44, 0.07f, kOut}, {-18, 8, 1.02f, 0.01f, 0.02f, 46, 0.08f, kLin}},
          {{16, 5, 1.40f, -0.04f, -0.04f, 64, 0.15f, kInOut}, {4, 6, 0.95f, 0, 0.01f, 50, 0.05f, kOut}}}}};
    static const DeskCuts midnight{
        {{0, 0.18, 0.44, 0.70, 0.86},
         {{{28, 6, 1.55f, -0.07f, -0.05f, 74, 0.20f, kOut}, {18, 5, 1.42f, -0.04f, -0.03f, 70, 0.16f, kLin}},
          {{-28, 10, 0.90f, 0.04f, 0.05f, 42, 0.08f, kInOut}, {-16, 8, 1.02f, 0, 0.02f, 45, 0.09f, kLin}},
          {{16, 3, 1.36f, -0.04f, -0.03f, 62, 0.14f, kOut}, {6, 3, 1.26f, 0, -0.02f, 60, 0.11f, kLin}},
          {{-24, 15, 1.04f, 0.03f, 0.04f, 58, 0.12f, kOut}, {-16, 14, 1.10f, 0.02f, 0.02f, 58, 0.11f, kLin}},
          {{6, 6, 1.00f, 0, 0.02f, 52, 0.06f, kOut}, {1, 6, 0.92f, 0, 0.02f, 52, 0.05f, kOut}}}},
        {{0, 0.45},
         {{{-26, 10, 0.92f, 0.03f, 0.05f, 42, 0.08f, kOut}, {-16, 8, 1.05f, 0, 0.02f, 46, 0.09f, kLin}},
          {{18, 5, 1.44f, -0.05f, -0.04f, 68, 0.16f, kInOut}, {5, 6, 0.94f, 0, 0.01f, 48, 0.05f, kOut}}}}};
    static const DeskCuts ecosystem{
        {{0, 0.24, 0.50, 0.72, 0.88},
         {{{-30, 8, 0.88f, 0.06f, 0.04f, 44, 0.06f, kInOut}, {-18, 7, 0.99f, 0.03f, 0.02f, 46, 0.07f, kLin}},
          {{18, 5, 1.44f, -0.06f, -0.04f, 68, 0.16f, kOut}, {8, 5, 1.34f, -0.03f, -0.03f, 65, 0.13f, kLin}},
          {{-24, 6, 1.54f, 0.36f, 0.10f, 70, 0.18f, kOut}, {-16, 6, 1.44f, 0.32f, 0.08f, 66, 0.15f, kLin}},
          {{22, 13, 1.04f, -0.03f, 0.03f, 56, 0.10f, kOut}, {14, 12, 1.10f, -0.02f, 0.02f, 56, 0.10f, kLin}},
          {{-8, 6, 1.00f, 0.02f, 0.02f, 50, 0.05f, kOut}, {-3, 6, 0.92f, 0.01f, 0.02f, 50, 0.04f, kOut}}}},
        {{0, 0.48},
         {{{28, 8, 0.88f, -0.04f, 0.04f, 44, 0.06f, kOut}, {16, 7, 1.00f, 0, 0.02f, 46, 0.07f, kLin}},
          {{-22, 5, 1.46f, 0.34f, 0.08f, 68, 0.16f, kInOut}, {-6, 7, 0.92f, 0.04f, 0.02f, 48, 0.05f, kOut}}}}};
    switch (c) {
    case DeskChoreography::epicConcrete: return epic;
    case DeskChoreography::warmWalnut: return walnut;
    case DeskChoreography::daylightOak: return oak;
    case DeskChoreography::obsidianKeynote: return obsidian;
    case DeskChoreography::goldenLoft: return loft;
    case DeskChoreography::midnightStudio: return midnight;
    case DeskChoreography::ecosystemDesk: return ecosystem;
    }
    return epic;
}

ostrel::CameraKeyframe deskKeyframe(const DeskKey& k, double at) {
    ostrel::CameraKeyframe key = ostrel::CameraKeyframe::make(at);
    key.yaw = k.yaw;
    key.pitch = k.pitch;
    key.zoom = k.zoom;
    key.panX = k.panX;
    key.panY = k.panY;
    key.lens = k.lens;
    key.blur = k.blur;
    key.easing = k.easing;
    return key;
}

}  // namespace

const std::vector<Template>& Template::all() {
    static const std::vector<Template> templates = makeTemplates();
    return templates;
}

std::optional<Template> Template::named(const std::string& name) {
    for (const Template& t : all())
        if (t.name == name) return t;
    return std::nullopt;
}

std::vector<ostrel::CameraShot> deskShots(DeskChoreography choreography, double length, double trimStart) {
    // A video shorter than 2.5 s gets the cuts of 2.5 s, running past its end.
    const double a = std::fmax(length, 2.5);
    const DeskCuts& cuts = deskCuts(choreography);
    const DeskVariant& v = a >= 4.5 ? cuts.longer : cuts.shorter;
    std::vector<ostrel::CameraShot> out;
    for (size_t i = 0; i < v.shots.size(); ++i) {
        const double from = v.cuts[i];
        const double to = i + 1 < v.cuts.size() ? v.cuts[i + 1] : 1.0;
        auto shot = ostrel::CameraShot::make(ostrel::CameraMoveKind::keyframes, trimStart + a * from,
                                             std::fmax(a * (to - from), 0.35));
        shot.hold = true;
        shot.blend = 0;
        shot.keys = {deskKeyframe(v.shots[i].from, 0), deskKeyframe(v.shots[i].to, 1)};
        out.push_back(std::move(shot));
    }
    return out;
}

}  // namespace nimbalo
