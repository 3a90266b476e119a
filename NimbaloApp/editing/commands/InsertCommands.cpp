// The Insert menu's commands: the overlays and animations added at the
// playhead (the timeline's add menus list the same), then the operations on
// the whole video.
#include <array>
#include <utility>

#include "NimbaloApp/editing/agent/MakeOp.h"
#include "NimbaloApp/editing/commands/CommandRows.h"
#include "NimbaloApp/model/ClipLock.h"
#include "NimbaloApp/model/Refusals.h"
#include "OstrelKit/platform/Tasks.h"
#include "OstrelKit/timeline/CameraShot.h"

namespace nimbalo::Commands {

namespace {

using namespace CommandRows;
using ostrel::CameraMoveKind;

// The camera moves' commands in the order of the move kinds' list; zooming to
// an area is "Zoom Here".
constexpr std::array<std::pair<CameraMoveKind, CommandId>, 5> kInsertMoves = {{
    {CameraMoveKind::orbit, CommandId::addOrbit},
    {CameraMoveKind::pushIn, CommandId::addPushIn},
    {CameraMoveKind::pullBack, CommandId::addPullBack},
    {CameraMoveKind::sweep, CommandId::addSweep},
    {CameraMoveKind::keyframes, CommandId::addCustomMove},
}};

Command insertRow(CommandId id, std::string name, std::string title, std::function<void(Features&, CommandCall)> run,
                  PalettePlace palette = {}) {
    return row(id, std::move(name), std::move(title), "", CommandMenu::insert, recording, std::move(run),
               std::move(palette));
}

Command cardRow(CommandId id, ostrel::CardKind kind) {
    const bool intro = kind == ostrel::CardKind::intro;
    const std::string title = intro ? "Intro Card" : "Outro Card";
    Command c = insertRow(id, intro ? "intro-card" : "outro-card", title,
                          plain([kind](Features& f) { f.cards.insertCard(kind); }));
    c.titleOf = [intro, title](const Features& f) {
        const auto& cards = f.model.cards();
        return (intro ? cards.intro : cards.outro) ? "Edit " + title : title;
    };
    return c;
}

std::vector<Command> moveRows() {
    std::vector<Command> rows;
    for (const auto& choice : ostrel::moveKindChoices())
        for (const auto& [kind, id] : kInsertMoves) {
            if (choice.kind != kind) continue;
            const std::string name(choice.name);
            rows.push_back(insertRow(id, "add-" + std::string(choice.cli), name,
                                     inEdit([kind = kind](Features& f) { f.items.addShot(kind); }),
                                     {"Camera", std::string(choice.symbol), "Add " + name + " at Playhead"}));
        }
    return rows;
}

// Directs the camera over the whole video; a refusal when nothing changed.
ostrel::Task<> directWithPort(Features* f, ostrel::CancelToken token) {
    bool directed = false;
    const Director::LateShots replans;
    if (Director* director = f->recording.ports().director) directed = co_await director->direct(token, replans);
    if (!directed) refuse(f->model, kNothingToFollow);
}

// The whole video's operations as a waiting caller runs them.
ostrel::Task<std::optional<CommandSaid>> polishAndWait(Features& f, CommandCall) {
    const bool ran = co_await f.review.polishNow(f.model.tasks().token());
    if (!ran) co_return std::nullopt;
    co_return CommandSaid{};
}

ostrel::Task<std::optional<CommandSaid>> snapAndWait(Features& f, CommandCall) {
    CommandSaid said = co_await f.timing.lineUpWithBeat(f.model.tasks().token());
    co_return said;
}

ostrel::Task<std::optional<CommandSaid>> captionAndWait(Features& f, CommandCall) {
    f.captions.generateCaptions();
    co_await f.captions.generated(f.model.tasks().token());
    co_return CommandSaid{};
}

}  // namespace

void directWholeVideo(Features& f, const std::function<bool(Features&)>& director) {
    f.modes.switchMode(AppMode::edit);
    if (noticed(f.model, laneOpen(f.model, ostrel::TrackLane::camera))) return;
    f.model.checkpoint();
    if (!director) {
        f.model.tasks().keep(directWithPort(&f, f.model.tasks().token()));
        return;
    }
    if (!director(f)) refuse(f.model, kNothingToFollow);
}

std::vector<Command> insertCommands() {
    using enum CommandId;
    std::vector<Command> rows{
        insertRow(addTitle, "add-title", "Title", inEdit([](Features& f) { f.items.addTitle(); }),
                  {"Edit", "textformat", "Add Title at Playhead"}),
        insertRow(addPicture, "add-picture", "Picture\u2026", inEdit([](Features& f) { f.items.addPicture(); }),
                  {"Edit", "photo", "Add Picture at Playhead\u2026"}),
        insertRow(addCaption, "add-caption", "Caption", plain([](Features& f) { f.captions.addCaptionCue(); }),
                  {"Captions", "captions.bubble", "Add Caption at Playhead"}),
        insertRow(blurArea, "blur-area", "Blur Area", inEdit([](Features& f) { f.items.drawCensor(); }),
                  {"Privacy", "eye.slash", "Blur an Area"}),
        insertRow(addTap, "add-tap", "Tap", plain([](Features& f) {
                      if (noticed(f.model, laneOpen(f.model, ostrel::TrackLane::taps))) return;
                      f.selection.inspectClip();
                      f.model.window().setAddingTaps(true);
                  })),
        insertRow(addFaceCam, "add-face-cam", "Face Cam\u2026",
                  plain([](Features& f) { f.multiDevice.chooseFaceCam(); })),
        cardRow(introCard, ostrel::CardKind::intro),
        cardRow(outroCard, ostrel::CardKind::outro),
        insertRow(zoomHere, "zoom-here", "Zoom Here",
                  inEdit([](Features& f) { f.items.addShot(CameraMoveKind::zoomToArea); }),
                  {"Camera", "plus.viewfinder", "Zoom to Area at Playhead"}),
    };
    for (auto& move : moveRows()) rows.push_back(std::move(move));
    Command refine = row(refineVideo, "refine-current-video", "Refine Current Video", "", CommandMenu::insert,
                         // An agent's make polishes the same window: one at a time.
                         [](const Features& f) {
                             return recording(f) && f.review.canPolish() && !MakeOp::making(f.model);
                         },
                         inEdit([](Features& f) { f.review.polishWholeVideo(); }), {"Edit", "sparkles"});
    refine.task = &polishAndWait;
    refine.help =
        "Adjust camera moves, remove pauses and improve title readability without exporting. Undo restores your edit.";
    Command snap = row(
        snapToBeat, "snap-to-beat", "Snap to the Beat", "", CommandMenu::insert,
        [](const Features& f) { return f.timing.hasBeat(); },
        inEdit([](Features& f) { f.timing.snapToBeat(); }));
    snap.task = &snapAndWait;
    Command captions = row(generateCaptions, "auto-generate-captions", "Auto-Generate Captions", "",
                           CommandMenu::insert,
                           [](const Features& f) { return recording(f) && !f.model.transcribingCaptions(); },
                           plain([](Features& f) { f.captions.generateCaptions(); }),
                           {"Captions", "waveform.badge.mic", "Auto-Generate Captions (On-Device)"});
    captions.task = &captionAndWait;
    for (auto& more : std::vector<Command>{
             insertRow(addDeviceMove, "add-device-move", "Device Move",
                       inEdit([](Features& f) { f.items.addDeviceMove(); }),
                       {"Camera", "iphone.motion", "Add Device Move at Playhead"}),
             insertRow(addRotationMarker, "add-rotation-marker", "Rotation Marker",
                       plain([](Features& f) { f.multiDevice.addRotationMarker(std::nullopt, false); }),
                       {"Multi-Device", "rotate.right", "Add Rotation Marker at Playhead"}),
             insertRow(addFoldKeyframe, "add-fold-keyframe", "Duo Fold Keyframe",
                       plain([](Features& f) { f.multiDevice.addFoldMarker(std::nullopt, std::nullopt); }),
                       {"iPhone Duo", "book.pages", "Add Duo Fold Keyframe at Playhead"}),
             std::move(refine),
             insertRow(directVideo, "direct-whole-video", "Direct the Whole Video",
                       plain([](Features& f) { directWholeVideo(f, {}); })),
             std::move(snap),
             std::move(captions),
         })
        rows.push_back(std::move(more));
    return rows;
}

}  // namespace nimbalo::Commands
