// Commands only the palette lists: caption files, the privacy and tap
// scans, taps added by clicking, the zoom suggestions and the motion as keys.
#include "NimbaloApp/editing/commands/CommandRows.h"
#include "NimbaloApp/model/ClipLock.h"

namespace nimbalo::Commands {

namespace {

using namespace CommandRows;

Command findRow(CommandId id, std::string name, std::string title, std::function<bool(const Features&)> enabled,
                std::function<void(Features&, CommandCall)> run, PalettePlace palette) {
    return row(id, std::move(name), std::move(title), "", CommandMenu::none, std::move(enabled), std::move(run),
               std::move(palette));
}

bool haveSuggestions(const Features& f) { return !f.suggestions.zoomSuggestions().empty(); }

}  // namespace

std::vector<Command> findCommands() {
    using enum CommandId;
    Command accept = findRow(acceptSuggestions, "accept-suggested-zooms", "Accept Suggested Zooms", always,
                             inEdit([](Features& f) { f.suggestions.acceptAllSuggestions(); }),
                             {"Suggestions", "sparkles", "", haveSuggestions});
    accept.titleOf = [](const Features& f) {
        const size_t n = f.suggestions.zoomSuggestions().size();
        return "Accept " + std::to_string(n) + " Suggested Zoom" + (n == 1 ? "" : "s");
    };
    return {
        findRow(importCaptions, "import-captions", "Import Captions (SRT / VTT)\u2026", recording,
                plain([](Features& f) { f.captions.importCaptionsSRT(); }), {"Captions", "doc.text"}),
        findRow(exportCaptions, "export-captions", "Export Captions (SRT)\u2026",
                [](const Features& f) { return !f.model.captions().cues.empty(); },
                plain([](Features& f) { f.captions.exportCaptionsSRT(); }), {"Captions", "square.and.arrow.up"}),
        findRow(findPrivateInfo, "find-private-info", "Find Private Info",
                [](const Features& f) { return recording(f) && !f.scans.scanningPrivacy(); }, plain([](Features& f) {
                    f.selection.inspectClip();
                    f.scans.findPrivateInfo();
                }),
                {"Privacy", "hand.raised"}),
        // Unlike the Insert menu's Tap, it shows the adding on the edit mode's timeline.
        findRow(addTapsByClicking, "add-taps-by-clicking", "Add Taps by Clicking", recording, plain([](Features& f) {
                    if (noticed(f.model, laneOpen(f.model, ostrel::TrackLane::taps))) return;
                    f.modes.switchMode(AppMode::edit);
                    f.model.window().setAddingTaps(true);
                }),
                {"Taps", "hand.tap"}),
        findRow(findTaps, "find-taps", "Find Taps",
                [](const Features& f) { return f.model.canEdit() && !f.scans.detectingTaps(); }, plain([](Features& f) {
                    f.selection.inspectClip();
                    f.scans.detectTaps(false);
                }),
                {"Taps", "hand.tap.fill"}),
        std::move(accept),
        findRow(dismissSuggestions, "dismiss-suggested-zooms", "Dismiss Suggested Zooms", always,
                plain([](Features& f) { f.suggestions.dismissAllSuggestions(); }),
                {"Suggestions", "xmark", "", haveSuggestions}),
        findRow(editMotionAsKeyframes, "edit-motion-as-keyframes", "Edit Motion as Keyframes",
                [](const Features& f) { return recording(f) && f.model.motion() != ostrel::MotionPreset::static_; },
                plain([](Features& f) { f.posing.editMotionAsKeyframes(); }),
                {"Motion", "point.topleft.down.to.point.bottomright.curvepath"}),
    };
}

}  // namespace nimbalo::Commands
