#include "NimbaloApp/editing/palette/PaletteCommand.h"

#include <array>
#include <utility>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/editing/devices/DeviceRows.h"
#include "NimbaloApp/editing/multidevice/DeviceRowOps.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/model/KeyMap.h"
#include "OstrelKit/records/MotionPresetInfo.h"
#include "OstrelKit/timeline/CameraShot.h"
#include "OstrelKit/timeline/DeviceMarkers.h"
#include "OstrelKit/timeline/DevicePlacement.h"

namespace nimbalo {

namespace {

using ostrel::Foldcast;
using ostrel::MultiDeviceLayout;
using ostrel::OutputAspect;

// The sixth shape, the taller App Store one, has no row.
constexpr std::array<std::pair<OutputAspect, const char*>, 5> kPaletteFormats = {{
    {OutputAspect::landscape, "16:9 Landscape"},
    {OutputAspect::portrait, "9:16 Vertical"},
    {OutputAspect::social, "4:5 Feed"},
    {OutputAspect::square, "1:1 Square"},
    {OutputAspect::appStore886, "App Store Preview"},
}};

// The poses and layouts in their case order, which the rows follow.
constexpr std::array<Foldcast, 7> kPalettePoses = {Foldcast::open,     Foldcast::book,         Foldcast::closed,
                                                   Foldcast::tabletop, Foldcast::tent,         Foldcast::openPortrait,
                                                   Foldcast::handheld};
constexpr std::array<MultiDeviceLayout, 6> kPaletteLayouts = {
    MultiDeviceLayout::angledPair, MultiDeviceLayout::sideBySide, MultiDeviceLayout::heroAndSupport,
    MultiDeviceLayout::fan,        MultiDeviceLayout::sequence,   MultiDeviceLayout::ecosystemDesk};

bool paletteHasRecording(const AppModel& m) {
    const auto& footage = m.footage();
    return footage && footage->first();
}

// Each of the three writes goes through the style's own change handling.
void putInPose(AppModel& m, Foldcast pose) {
    m.checkpoint();
    ostrel::Style s = m.style();
    s.deviceSize = ostrel::DeviceSize::duo;
    m.setStyle(s);
    s = m.style();
    s.foldcast = pose;
    m.setStyle(s);
    s = m.style();
    s.duoFoldDeg = ostrel::FoldcastInfo::defaultFoldDeg(pose);
    m.setStyle(s);
}

class PaletteRows {
public:
    PaletteRows(Features& f, const PaletteHooks& hooks)
        : f_(f), m_(f.model), hooks_(hooks), recording_(paletteHasRecording(f.model)) {}

    std::vector<PaletteCommand> build() {
        creating();
        camera();
        devices();
        editing();
        choices();
        closing();
        return std::move(rows_);
    }

private:
    Features& f_;
    AppModel& m_;
    const PaletteHooks& hooks_;
    bool recording_;
    std::vector<PaletteCommand> rows_;

    // A row of the palette's own (see PaletteCommand.h for which).
    void add(std::string title, std::string group, std::string symbol, std::string shortcut, bool enabled,
             std::function<void(Features&)> act) {
        Features* f = &f_;
        rows_.push_back({std::move(title), std::move(group), std::move(symbol), KeyMap::text(shortcut), enabled,
                         [f, act = std::move(act)] { act(*f); }});
    }
    // A command of the catalogue, listed where its place in the palette
    // says; `instead` stands in for its action when set.
    void add(CommandId id, std::function<void(Features&)> instead = {}) {
        const Command& c = Commands::get(id);
        if (c.palette.shown && !c.palette.shown(f_)) return;
        Features* f = &f_;
        rows_.push_back({c.paletteTitle(f_), c.palette.group, c.palette.symbol, KeyMap::text(c.shortcut), c.enabled(f_),
                         [f, &c, instead = std::move(instead)] {
                             if (!c.enabled(*f)) return;
                             if (!instead) return c.run(*f, CommandCall{});
                             // As the command would: in the edit mode first.
                             f->modes.switchMode(AppMode::edit);
                             instead(*f);
                         },
                         id, c.palette.words});
    }

    void creating() {
        add(CommandId::autoCreate);
        add(CommandId::refineVideo, hooks_.polishWholeVideo);
        for (CommandId id : {CommandId::addTitle, CommandId::addPicture, CommandId::generateCaptions,
                             CommandId::addCaption, CommandId::importCaptions, CommandId::exportCaptions})
            add(id);
    }

    void camera() {
        for (CommandId id : {CommandId::zoomHere, CommandId::addOrbit, CommandId::addPushIn, CommandId::addPullBack,
                             CommandId::addSweep, CommandId::addCustomMove, CommandId::addDeviceMove})
            add(id);
    }

    void devices() {
        add(CommandId::addDeviceTrack);
        add(CommandId::addRotationMarker);
        add(CommandId::addFoldKeyframe);
        for (Foldcast pose : kPalettePoses)
            add("Foldcast: " + std::string(ostrel::FoldcastInfo::title(pose)), "iPhone Duo",
                std::string(ostrel::FoldcastInfo::symbol(pose)), "", recording_,
                [pose](Features& f) { putInPose(f.model, pose); });
        const auto tracks = deviceTracks(m_.extraTracks());
        if (tracks.empty()) return;
        for (MultiDeviceLayout layout : kPaletteLayouts)
            add("Layout: " + std::string(ostrel::MultiDeviceLayouts::title(layout)), "Multi-Device",
                std::string(ostrel::MultiDeviceLayouts::symbol(layout)), "", true, [layout](Features& f) {
                    // The last device may have gone since the list was built.
                    if (deviceTracks(f.model.extraTracks()).empty()) return;
                    f.model.checkpoint();
                    applyLayoutWithoutCheckpoint(f.model, layout);
                });
        const bool linked = allDevicesLinked(tracks);
        add(linked ? "Unlink Device Group" : "Link Device Group", "Multi-Device", linked ? "link.badge.plus" : "link",
            "", true, [linked](Features& f) { setAllDevicesLinked(f.model, !linked); });
    }

    void editing() {
        for (CommandId id : {CommandId::blurArea, CommandId::findPrivateInfo, CommandId::addTapsByClicking,
                             CommandId::findTaps, CommandId::acceptSuggestions, CommandId::dismissSuggestions,
                             CommandId::splitAtPlayhead, CommandId::editMotionAsKeyframes, CommandId::freezeFrame,
                             CommandId::deleteClipAtPlayhead, CommandId::addMusic, CommandId::togglePlay})
            add(id);
    }

    void choices() {
        for (CommandId mode : {CommandId::goToStyle, CommandId::goToEdit, CommandId::goToShare}) add(mode);
        for (const auto& [aspect, label] : kPaletteFormats)
            add(std::string("Format: ") + label, "Format", "aspectratio", "", recording_ && m_.aspect() != aspect,
                [aspect](Features& f) { f.model.setAspect(aspect); });
        for (const auto& info : ostrel::motionPresets())
            add("Motion: " + info.title, "Motion", info.symbol, "", recording_ && m_.motion() != info.preset,
                [preset = info.preset](Features& f) { f.hover.applyMotion(preset); });
        for (const Look& look : Look::all())
            add("Look: " + look.name, "Look", "sparkles.rectangle.stack", "", recording_,
                [look](Features& f) { f.inspection.apply(look); });
    }

    void closing() {
        WindowState& w = m_.window();
        add(CommandId::exportVideo);
        add(CommandId::fitTimeline);
        // The menu's command, enabled only where the inspector is a column of its own.
        const Command& inspector = Commands::get(CommandId::toggleInspector);
        add(inspector.titleFor(f_), "View", "sidebar.trailing", inspector.shortcut,
            recording_ && w.mode() == AppMode::edit, [&inspector](Features& f) { inspector.run(f, CommandCall{}); });
        add(CommandId::undo);
        add(CommandId::redo);
        add(CommandId::toggleSafeZones);
        // Opens in this window, where the menu's Open… opens a window of its own.
        add("Open Recording\u2026", "File", "folder", std::string(KeyMap::kOpen), true, [](Features& f) { f.loading.chooseVideo(); });
    }
};

}  // namespace

std::vector<PaletteCommand> paletteCommands(Features& window, const PaletteHooks& hooks) {
    return PaletteRows(window, hooks).build();
}

}  // namespace nimbalo
