#include "NimbaloApp/editing/palette/PaletteCommand.h"

#include <array>
#include <utility>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/editing/devices/DeviceRows.h"
#include "NimbaloApp/editing/multidevice/DeviceRowOps.h"
#include "NimbaloApp/model/AppModel.h"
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

    void add(std::string title, std::string group, std::string symbol, std::string shortcut, bool enabled,
             std::function<void()> run) {
        rows_.push_back({std::move(title), std::move(group), std::move(symbol), std::move(shortcut), enabled,
                         std::move(run)});
    }
    // A command of the catalogue, listed where its place in the palette says.
    void add(CommandId id) {
        const Command& c = Commands::get(id);
        Features* f = &f_;
        rows_.push_back({c.paletteTitle(f_), c.palette.group, c.palette.symbol, c.shortcut, c.enabled(f_),
                         [f, &c] {
                             if (c.enabled(*f)) c.run(*f, CommandCall{});
                         },
                         id});
    }
    // The row first switches the window to edit mode.
    std::function<void()> inEdit(std::function<void(Features&)> then) {
        Features* f = &f_;
        return [f, then = std::move(then)] {
            f->modes.switchMode(AppMode::edit);
            then(*f);
        };
    }
    std::function<void()> plain(std::function<void(Features&)> then) {
        Features* f = &f_;
        return [f, then = std::move(then)] { then(*f); };
    }

    void creating() {
        add(CommandId::autoCreate);
        const bool polish = recording_ && f_.review.canPolish();
        add("Refine Current Video", "Edit", "sparkles", "", polish, inEdit([polishing = hooks_.polishWholeVideo](Features& f) {
                if (polishing)
                    polishing(f);
                else
                    f.review.polishWholeVideo();
            }));
        add("Add Title at Playhead", "Edit", "textformat", "", recording_, inEdit([](Features& f) { f.items.addTitle(); }));
        add("Add Picture at Playhead\u2026", "Edit", "photo", "", recording_,
            inEdit([](Features& f) { f.items.addPicture(); }));
        add("Auto-Generate Captions (On-Device)", "Captions", "waveform.badge.mic", "",
            recording_ && !m_.transcribingCaptions(), plain([](Features& f) { f.captions.generateCaptions(); }));
        add("Add Caption at Playhead", "Captions", "captions.bubble", "", recording_,
            plain([](Features& f) { f.captions.addCaptionCue(); }));
        add("Import Captions (SRT / VTT)\u2026", "Captions", "doc.text", "", recording_,
            plain([](Features& f) { f.captions.importCaptionsSRT(); }));
        add("Export Captions (SRT)\u2026", "Captions", "square.and.arrow.up", "", !m_.captions().cues.empty(),
            plain([](Features& f) { f.captions.exportCaptionsSRT(); }));
    }

    void camera() {
        add("Zoom to Area at Playhead", "Camera", "plus.viewfinder", "", recording_,
            inEdit([](Features& f) { f.items.addShot(ostrel::CameraMoveKind::zoomToArea); }));
        for (const auto& choice : ostrel::moveKindChoices()) {
            if (choice.kind == ostrel::CameraMoveKind::zoomToArea) continue;
            add("Add " + std::string(choice.name) + " at Playhead", "Camera", std::string(choice.symbol), "",
                recording_, inEdit([kind = choice.kind](Features& f) { f.items.addShot(kind); }));
        }
        add("Add Device Move at Playhead", "Camera", "iphone.motion", "", recording_,
            inEdit([](Features& f) { f.items.addDeviceMove(); }));
    }

    void devices() {
        add(CommandId::addDeviceTrack);
        add("Add Rotation Marker at Playhead", "Multi-Device", "rotate.right", "", recording_,
            plain([](Features& f) { f.multiDevice.addRotationMarker(std::nullopt, false); }));
        add("Add Duo Fold Keyframe at Playhead", "iPhone Duo", "book.pages", "", recording_,
            plain([](Features& f) { f.multiDevice.addFoldMarker(std::nullopt, std::nullopt); }));
        for (Foldcast pose : kPalettePoses)
            add("Foldcast: " + std::string(ostrel::FoldcastInfo::title(pose)), "iPhone Duo",
                std::string(ostrel::FoldcastInfo::symbol(pose)), "", recording_,
                plain([pose](Features& f) { putInPose(f.model, pose); }));
        const auto tracks = deviceTracks(m_.extraTracks());
        if (tracks.empty()) return;
        for (MultiDeviceLayout layout : kPaletteLayouts)
            add("Layout: " + std::string(ostrel::MultiDeviceLayouts::title(layout)), "Multi-Device",
                std::string(ostrel::MultiDeviceLayouts::symbol(layout)), "", true, plain([layout](Features& f) {
                    // The last device may have gone since the list was built.
                    if (deviceTracks(f.model.extraTracks()).empty()) return;
                    f.model.checkpoint();
                    applyLayoutWithoutCheckpoint(f.model, layout);
                }));
        const bool linked = allDevicesLinked(tracks);
        add(linked ? "Unlink Device Group" : "Link Device Group", "Multi-Device", linked ? "link.badge.plus" : "link",
            "", true, plain([linked](Features& f) { setAllDevicesLinked(f.model, !linked); }));
    }

    void editing() {
        add("Blur an Area", "Privacy", "eye.slash", "", recording_, inEdit([](Features& f) { f.items.drawCensor(); }));
        add("Find Private Info", "Privacy", "hand.raised", "", recording_ && !f_.scans.scanningPrivacy(),
            plain([](Features& f) {
                f.selection.inspectClip();
                f.scans.findPrivateInfo();
            }));
        add("Add Taps by Clicking", "Taps", "hand.tap", "", recording_, plain([](Features& f) {
                if (f.model.refuseLocked(ostrel::TrackLane::taps)) return;
                f.modes.switchMode(AppMode::edit);
                f.model.window().setAddingTaps(true);
            }));
        add("Find Taps", "Taps", "hand.tap.fill", "", m_.canEdit() && !f_.scans.detectingTaps(), plain([](Features& f) {
                f.selection.inspectClip();
                f.scans.detectTaps(false);
            }));
        const auto suggestions = f_.suggestions.zoomSuggestions();
        if (!suggestions.empty()) {
            const size_t n = suggestions.size();
            add("Accept " + std::to_string(n) + " Suggested Zoom" + (n == 1 ? "" : "s"), "Suggestions", "sparkles", "",
                true, inEdit([](Features& f) { f.suggestions.acceptAllSuggestions(); }));
            add("Dismiss Suggested Zooms", "Suggestions", "xmark", "", true,
                plain([](Features& f) { f.suggestions.dismissAllSuggestions(); }));
        }
        add(CommandId::splitAtPlayhead);
        add("Edit Motion as Keyframes", "Motion", "point.topleft.down.to.point.bottomright.curvepath", "",
            recording_ && m_.motion() != ostrel::MotionPreset::static_,
            plain([](Features& f) { f.posing.editMotionAsKeyframes(); }));
        add(CommandId::freezeFrame);
        add(CommandId::deleteClipAtPlayhead);
        add("Add Music\u2026", "Audio", "music.note", "", recording_,
            plain([](Features& f) { f.items.addAudio(ostrel::AudioLane::music); }));
        add(CommandId::togglePlay);
    }

    void choices() {
        for (CommandId mode : {CommandId::goToStyle, CommandId::goToEdit, CommandId::goToShare}) add(mode);
        for (const auto& [aspect, label] : kPaletteFormats)
            add(std::string("Format: ") + label, "Format", "aspectratio", "", recording_ && m_.aspect() != aspect,
                plain([aspect](Features& f) { f.model.setAspect(aspect); }));
        for (const auto& info : ostrel::motionPresets())
            add("Motion: " + info.title, "Motion", info.symbol, "", recording_ && m_.motion() != info.preset,
                plain([preset = info.preset](Features& f) { f.hover.applyMotion(preset); }));
        for (const Look& look : Look::all())
            add("Look: " + look.name, "Look", "sparkles.rectangle.stack", "", recording_,
                plain([look](Features& f) { f.inspection.apply(look); }));
    }

    void closing() {
        WindowState& w = m_.window();
        add(CommandId::exportVideo);
        add(CommandId::fitTimeline);
        add(w.showInspector() ? "Hide Inspector" : "Show Inspector", "View", "sidebar.trailing", "\u2325\u2318I",
            recording_ && w.mode() == AppMode::edit, plain([](Features& f) {
                WindowState& win = f.model.window();
                win.setShowInspector(!win.showInspector());
            }));
        add(CommandId::undo);
        add(CommandId::redo);
        add(CommandId::toggleSafeZones);
        add("Open Recording\u2026", "File", "folder", "\u2318O", true, plain([](Features& f) {
                if (auto file = f.loading.chooseFile()) f.loading.open(*file);
            }));
    }
};

}  // namespace

std::vector<PaletteCommand> paletteCommands(Features& window, const PaletteHooks& hooks) {
    return PaletteRows(window, hooks).build();
}

}  // namespace nimbalo
