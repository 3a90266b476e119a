#pragma once
// The window's commands as one table: what each is called, the shortcut shown
// for it, the keys the window itself takes for it, where the palette lists it,
// when it can run and what it does. The key handler, the menu bar, the command
// palette and the agent tools all read this table, so a command is declared
// once; an agent's op that is a window command too runs its row
// (runAndWait). The rows live beside this file, one file per menu or group.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "NimbaloApp/model/KeyTable.h"
#include "NimbaloApp/model/Selection.h"
#include "OstrelKit/platform/Tasks.h"
#include "OstrelKit/platform/Uuid.h"

namespace ostrel {
enum class AudioLane : uint8_t;
}

namespace nimbalo {

struct Features;

enum class CommandId : uint8_t {
    togglePlay,
    endMode,   // end a canvas mode, else back to the select tool
    stepBack,  // one frame; with Shift held on the key, a second
    stepForward,
    goToStart,      // the start of the opening card, else of the video
    goToEnd,
    markIn,         // trim start at the playhead
    markOut,        // trim end at the playhead
    backOneSecond,  // pause and go back one second
    pause,
    play,
    selectTool,
    bladeTool,  // blade, or back to select
    slipTool,   // slip, or back to select
    toggleSnapping,
    splitAtPlayhead,
    deleteClipAtPlayhead,
    cutInOutRange,    // the trimmed-out range leaves the cut
    freezeFrame,      // two seconds of the frame at the playhead
    deleteSelection,  // every selected item, as one step
    clearSelection,
    goToStyle,
    goToEdit,
    goToShare,
    toggleSafeZones,
    fitTimeline,
    exportVideo,     // the Export mode
    addDeviceTrack,  // the device panel
    undo,
    redo,
    autoCreate,  // the Auto-Create & Export sheet
    // File
    importMedia,
    addClip,
    insertClip,
    addMusic,
    addVoiceOver,
    addSound,
    // Edit: the clipboard items serve a focused text field first (the menu routes them)
    cut,
    copy,
    paste,
    duplicate,
    deleteItems,
    selectAll,
    copyStyle,
    pasteStyle,
    pasteStyleToAllTitles,
    copySnapshot,
    // Insert
    addTitle,
    addPicture,
    addCaption,
    blurArea,
    addTap,
    addFaceCam,
    introCard,
    outroCard,
    zoomHere,
    addOrbit,
    addPushIn,
    addPullBack,
    addSweep,
    addCustomMove,
    addDeviceMove,
    addRotationMarker,
    addFoldKeyframe,
    refineVideo,
    directVideo,
    snapToBeat,
    generateCaptions,
    // Playback
    clearTrim,
    bold,  // the title whose text is typed; shares ⌘B's slot with the split
    resetEdits,
    // The context menus' own, on the item the menu was opened on
    setClipSpeed,
    slipClip,
    moveAudioToLane,
    deleteAudioClip,
    // View and Help
    toggleCommandPalette,
    showCommandPalette,
    giveNote,
    toggleInspector,
    zoomInTimeline,
    zoomOutTimeline,
    // The palette's alone
    importCaptions,
    exportCaptions,
    findPrivateInfo,
    addTapsByClicking,
    findTaps,
    acceptSuggestions,
    dismissSuggestions,
    editMotionAsKeyframes,
    // The context menus' own on the audio clip, the clip of the cut or its recording
    splitAudioClip,
    placeAudioOnEveryTap,
    useTransitionAtEveryCut,
    moveRecordingEarlier,
    moveRecordingLater,
    replaceRecording,
    removeRecording,
    // ... on a device track, the cover recording, a card or an event bar
    moveDeviceTrackUp,
    moveDeviceTrackDown,
    addDeviceClip,
    deleteDeviceRow,
    addDeviceTrackRotation,
    duplicateDeviceTrack,
    deleteDeviceTrack,
    replaceCoverRecording,
    removeCoverRecording,
    removeCard,
    deleteItem,  // the one item the menu was opened on, whatever else is selected
    editShotAsKeyframes,
    addTitleAtPlayhead,
    // The keys the window's controls hold while they show
    editTimingAndTitles,
    showLooks,
    stopRecording,
    // File: the window's document
    saveDocument,
    duplicateDocument,
    saveDocumentAs,
    renameDocument,
    moveDocument,
    revertToSaved,
    browseVersions,
};

// The menu that lists a command; none for commands only keys reach.
enum class CommandMenu : uint8_t { none, file, edit, insert, playback, view, help };

// How a command was asked for. Shift held on the window's key widens the
// frame steps to a second; menus, the palette and agents run it plainly,
// or with the arguments a command takes.
struct CommandCall {
    bool shift = false;
    std::optional<double> seconds = std::nullopt;  // a length or step the call names; none: the command's own
    std::optional<double> speed = std::nullopt;
    // What a context menu was opened on: a clip of the cut, an audio clip.
    std::optional<int64_t> clip = std::nullopt;
    std::optional<ostrel::Uuid> audio = std::nullopt;
    std::optional<ostrel::AudioLane> lane = std::nullopt;  // where the audio clip goes
    // The items the menu speaks for: made the selection first unless one of
    // them is selected already, when the whole selection is spoken for.
    std::vector<Selection> items = {};
    bool alone = false;  // the items become the selection even when one is selected
    std::optional<ostrel::Uuid> track = std::nullopt;     // a device track
    std::optional<ostrel::CardKind> card = std::nullopt;  // the intro or outro card
};

// Where the command palette lists a command: none for commands it leaves out.
struct PalettePlace {
    std::string group = {};   // the palette's group ("Edit"); empty: not listed
    std::string symbol = {};  // a system symbol name, drawn through the icon map
    std::string title = {};   // the palette's own wording; empty: the command's title
    // Whether the palette lists the row now; none: always.
    std::function<bool(const Features&)> shown = {};
    // Words the palette's search finds the row by beside its title and group.
    std::string words = {};
};

// How a button shows a row (the timeline's tools, the toolbar's actions).
struct ButtonFace {
    std::string title = {};   // a button's short title ("Import"); empty: the row's
    std::string symbol = {};  // empty: the palette's symbol
    // The tooltip, with "{key}" where the row's shortcut goes; empty: the title and the shortcut.
    std::string tip = {};
    // The button stays enabled and the row's work says why it cannot run
    // (the split's notice), where a menu item goes grey.
    bool explains = false;
};

// What a row's work said it did, in sentences, for a caller that waits for it.
using CommandSaid = std::vector<std::string>;

struct Command {
    CommandId id;
    std::string name;      // stable, for agents and anything stored
    std::string title;     // as users see it
    std::string shortcut;  // mac notation ("Space", "⌘B"), the binding; texts show it through withKey
    CommandMenu menu = CommandMenu::none;
    // The keys the window's own key handler takes for it. A command with a
    // shortcut and no keys here gets its shortcut from the menu bar instead.
    std::vector<KeyBinding> keys;
    std::function<bool(const Features&)> enabled;
    std::function<void(Features&, CommandCall)> run;
    PalettePlace palette = {};
    // Keys the canvas takes for the selection before the window's own keys
    // are looked at (SelectionKeys decides when); a context of their own.
    std::vector<KeyBinding> selectionKeys = {};
    // The title as the state has it ("Undo Add Title"); none: always `title`.
    std::function<std::string(const Features&)> titleOf = {};
    // A toggle's state, which a menu shows as a check mark beside `title`
    // and the palette in the title `titleOf` gives; none: no toggle.
    std::function<bool(const Features&)> checked = {};
    // Where the shortcut is live when not in the window as a whole: another
    // command may hold the same text there ("title text": while a title's
    // text is typed on the canvas, where ⌘B is Bold and never Split).
    std::string shortcutContext = {};
    std::string help = {};  // the menu item's tooltip
    // The context menu that lists it, for a command no bar menu, palette
    // or key reaches ("clip": a clip of the cut's); empty: none.
    std::string contextMenu = {};
    // The enabled rule of a call with arguments (a slip with no room on the
    // clicked clip; a duplicate of the items a menu speaks for, which need
    // not be selected yet); none: `enabled`.
    std::function<bool(const Features&, const CommandCall&)> enabledFor = {};
    // The control that shows the command binds `shortcut` to it while it is
    // on screen (the inspector's Looks button takes ⌘L), not the menu bar.
    bool boundByControl = false;
    // The work as a task that ends once it is done, for a caller that waits
    // and answers for it (an agent's op, inside its own step): what it said,
    // none when it found it could not run. None: `run` is the only form.
    std::function<ostrel::Task<std::optional<CommandSaid>>(Features&, CommandCall)> task = {};
    ButtonFace button = {};

    bool canRun(const Features& f, const CommandCall& call) const {
        return enabledFor ? enabledFor(f, call) : enabled(f);
    }
    std::string titleFor(const Features& f) const { return titleOf ? titleOf(f) : title; }
    std::string paletteTitle(const Features& f) const {
        return titleOf ? titleOf(f) : palette.title.empty() ? title : palette.title;
    }
};

namespace Commands {

// The rows of each file beside this one.
std::vector<Command> playbackCommands();
std::vector<Command> toolCommands();
std::vector<Command> viewCommands();
std::vector<Command> windowCommands();  // the File, Edit and Insert menus' commands of the window
std::vector<Command> fileCommands();    // the media the project takes in
std::vector<Command> editCommands();    // the clipboard, style and snapshot items
std::vector<Command> insertCommands();  // what is added at the playhead, and the whole video's operations
std::vector<Command> findCommands();    // the palette's scans, caption files, suggestions and motion keys
std::vector<Command> itemCommands();    // the context menus' commands on the clip or audio clip clicked
std::vector<Command> trackCommands();   // the context menus' commands on device tracks, cards and event bars
std::vector<Command> controlCommands();  // the keys the window's controls hold while they show
std::vector<Command> documentCommands();  // the File menu's saves, renames, moves and reverts of the document

// Directs the camera over the whole video as one step, in the edit mode,
// unless the camera lane is locked; beeps when nothing changed. None: the
// window's director.
void directWholeVideo(Features& window, const std::function<bool(Features&)>& director);

// Runs row `id` for a caller that waits (an agent's op): none, with nothing
// done, when the row cannot run `call`; else what its task said (the row's
// `run`, saying nothing, when it has no task).
ostrel::Task<std::optional<CommandSaid>> runAndWait(Features& window, CommandId id, CommandCall call);

// Runs row `id` with `call` when its rule allows the call (a control pressed
// after a change it has not caught up with); false when it did not run.
bool runIfAllowed(Features& window, CommandId id, CommandCall call = {});

// `text` with the row's key where it says "{key}" (and with Shift where it
// says "{shift+key}") as Linux writes it, the hyphen key shown as a minus
// sign ("Zoom out (Ctrl+−)").
std::string withKey(CommandId id, std::string text);
// The tooltip a button of the row shows.
std::string buttonTip(CommandId id);

// Every command, in the order of CommandId.
const std::vector<Command>& all();
const Command& get(CommandId id);

struct KeyMatch {
    const Command* command = nullptr;
    const KeyBinding* binding = nullptr;
};
// The command a key gives, modifiers aside: key codes first, then the first
// typed character lower-cased. None for any other key.
std::optional<KeyMatch> forKey(const KeyPress& key);
std::optional<CommandId> command(const KeyPress& key);

// True when the key was a command of this window and was carried out. A key
// is taken only when nothing else should get it (a text field, a sheet, the
// palette, a menu shortcut).
bool handleKey(Features& window, const KeyPress& key, const KeyFocus& focus);

}  // namespace Commands

}  // namespace nimbalo
