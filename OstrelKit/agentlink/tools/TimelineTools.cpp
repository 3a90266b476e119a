// The tools that cut the recording and edit the devices, the sound and the captions.
#include "OstrelKit/agentlink/tools/ToolRows.h"

namespace ostrel::AgentVocabulary {

std::vector<ToolRow> timelineTools() {
    return {
        ToolRow{AgentToolId::editTimeline,
                "edit_timeline",
                {.route = ToolRoute::forwarded,
                 .ops = {toolOp(AgentToolId::editTimeline)},
                 .needs = ToolNeeds::project,
                 .notes = true,
                 .doing = {"Cutting the timeline", true}},
                "Cut and arrange the recording of a project open in Trevanta, each call one undo step "
                "named for you; titles, camera moves and sounds follow the footage they're on. split at a "
                "time; delete_range from-to (closing the gap); delete_clip; keep (only the stretches of "
                "the recording you list, by its own seconds, back to back: one step for a whole rough "
                "cut); speed of a clip; freeze (hold a frame); slip (show earlier or later footage in a "
                "clip's place); roll (move the cut before a clip, the video keeping its length); trim (the "
                "in and out points); ending (how the device leaves at the end, or holds; and how it "
                "arrives); snap_to_beat (line the cuts, titles and camera moves up with the music's beat); "
                "fold (a foldable phone eases to a pose at a time, e.g. closed at 0 and open at 2: the "
                "unfolding; with id, changes that fold) and delete_fold; list (the clips, and the folds). "
                "Times are seconds of the video from its in point, except keep's ranges and slip's by, "
                "which are the recording's own seconds (describe_project gives both for each clip).",
                {
                    standardProject(),
                    standardUndoGroup(),
                    standardExpectedRevision(),
                    opProperty(AgentToolId::editTimeline),
                    {"ruvi",
                     "string",
                     {"closed", "book", "open", "open-portrait", "handheld", "tabletop", "tent"},
                     "fold: the pose the phone eases to."},
                    {"fold_deg", "number", NumberRange{0, 180},
                     "fold: the hinge's angle, 0-180, when the pose's own isn't it."},
                    {"exit",
                     "string",
                     {"hold", "slide", "flip", "tumble", "drop", "push"},
                     "ending: how the device leaves at the end; hold keeps it on the last frame."},
                    {"entrance",
                     "string",
                     {"none", "slide", "flip", "tumble", "drop", "push"},
                     "ending: how the device arrives at the start (none: the motion preset's own arrival)."},
                    {"id",
                     "string",
                     {},
                     "The clip (ids from describe_project); for roll, the clip after the cut. fold, "
                     "delete_fold: the fold (describe_project's folds)."},
                    {"time", "number", {}, "split, freeze: where. fold: when the phone starts to move."},
                    {"from", "number"},
                    {"to", "number", {}, "delete_range: the stretch to cut; roll: where the cut goes."},
                    {"ranges",
                     "array",
                     {},
                     "keep: [[start, end], …] in the recording's seconds, played in this order.",
                     {"array", "number"}},
                    PropertyRow{"rate", "number", NumberRange{0.1, 8}, "speed: 0.1-8 (2 is twice as fast)."}.refusedPast(),
                    {"seconds",
                     "number",
                     {},
                     "freeze: how long to hold (default 1). fold: how long the move takes (default 0.75)."},
                    {"by",
                     "number",
                     {},
                     "slip: recording seconds to shift the clip's footage (negative is earlier); roll: seconds "
                     "to move the cut."},
                    {"in_point", "number", {}, "trim: seconds of the edited timeline where the video starts."},
                    {"out_point", "number", {}, "trim: where it ends."},
                },
                Required{"project", "op"}},
        ToolRow{AgentToolId::editDevices,
                "edit_devices",
                {.route = ToolRoute::forwarded,
                 .ops = {toolOp(AgentToolId::editDevices)},
                 .needs = ToolNeeds::project,
                 .notes = true,
                 .doing = {"Posing the device", true}},
                "The extra devices of a project open in Trevanta (Device 2, 3…, and a face cam), each call "
                "one undo step named for you. add a device for a recording or screenshot (or, with after, "
                "more clips on that same device, played one after another); set where it stands, how it "
                "turns, its style, name and timing; layout (arrange all the devices); delete a clip or "
                "(whole_device) the device; reorder; cut a device's own recording: split, delete_part, "
                "speed, freeze at a time on its clip; move: a device move (it eases to a pose and holds "
                "it, or back), for any device (no id: Device 1); list (each device: place, style, clips "
                "with their parts, moves). Times are seconds of the video from its in point. Positions are "
                "in device heights from the centre (x right, y down, z toward the camera).",
                {
                    standardProject(),
                    shortUndoGroup(),
                    shortExpectedRevision(),
                    opProperty(AgentToolId::editDevices),
                    {"id", "string", {}, "The device clip (ids from list). move: the device to move (none: Device 1)."},
                    {"path", "string", {}, "add: absolute path of a recording or screenshot."},
                    {"paths", "array", {}, "add: several files (with after: played one after another).", {"string"}},
                    {"after", "string", {}, "add: a clip id: the files play on that device after its last clip."},
                    {"layout",
                     "string",
                     {"angledPair", "sideBySide", "heroAndSupport", "fan", "sequence", "ecosystemDesk"},
                     "add, layout: how the devices are arranged (ecosystemDesk pairs a desktop/laptop with a "
                     "companion phone on a MagSafe stand on a 3D desk)."},
                    {"x", "number"},
                    {"y", "number"},
                    {"z", "number"},
                    {"scale", "number", {}, "Size against Device 1 (0.9 is a little smaller)."},
                    {"yaw", "number", {}, "set: the device's turn, degrees. move: degrees to turn to."},
                    {"pitch", "number"},
                    {"roll", "number"},
                    {"style",
                     "string",
                     {"realistic", "flat", "screen"},
                     "screen: the recording alone, no device round it."},
                    {"device",
                     "string",
                     {"laptop", "studio-display", "studio-display-xdr", "iphone-pro", "iphone-pro-max", "iphone-duo",
                      "pixel-10-pro", "pixel-10-pro-xl", "galaxy-s26-ultra", "watch", "watch-ultra"},
                     "set: which device it is."},
                    {"device_color",
                     "string",
                     {"silver", "black", "glacier", "burgundy", "blue", "orange", "obsidian", "porcelain", "moonstone",
                      "jade", "cobalt-violet", "silver-shadow", "white"},
                     "set: its finish. A Pixel comes in obsidian, porcelain, moonstone and jade; a Galaxy in "
                     "black, cobalt-violet, silver-shadow and white; the others in the first six."},
                    {"linked", "boolean", {}, "Moves with Device 1 (its motion and moves) or on its own."},
                    {"hidden", "boolean"},
                    {"name", "string", {}, "set: the device's name on the timeline."},
                    {"start", "number", {}, "set, add: when the clip appears. move: when the move starts."},
                    {"duration", "number", {}, "set: how long the clip shows. move: how long the move takes (2)."},
                    {"whole_device", "boolean", {}, "delete: the device and all its clips, not only this clip."},
                    {"by", "integer", {}, "reorder: -1 up, 1 down."},
                    {"time", "number", {}, "split, delete_part, speed, freeze: where, on the clip's span."},
                    PropertyRow{"rate", "number", NumberRange{0.1, 8}, "speed: 0.1-8."}.refusedPast(),
                    {"seconds", "number", NumberRange{0.1, 10}, "freeze: how long to hold (1)."},
                    {"pan_x", "number"},
                    {"pan_y", "number", {}, "move: shift across the frame, fractions of it."},
                    {"zoom", "number", NumberRange{0.3, 3}, "move: nearer (above 1) or further (0.3-3)."},
                    {"hold", "boolean", {}, "move: keep the pose after (true), or ease back."},
                },
                Required{"project", "op"}},
        ToolRow{AgentToolId::editAudio,
                "edit_audio",
                {.route = ToolRoute::forwarded,
                 .ops = {toolOp(AgentToolId::editAudio)},
                 .needs = ToolNeeds::project,
                 .notes = true,
                 .doing = {"Working on the sound"}},
                "Music, voice-over and sounds on a project open in Trevanta, each call one undo step named "
                "for you. recording sets the volume of the recording's own sound (0 mutes it). add a file "
                "on a lane (music starts at 0, loops, fades and ducks under the voice, as Trevanta adds "
                "it; its beat is found for snap_to_beat); set volume, start, fades, loop, ducking or "
                "length; delete; list.",
                {
                    standardProject(),
                    standardUndoGroup(),
                    standardExpectedRevision(),
                    opProperty(AgentToolId::editAudio,
                               "recording sets the recording's own sound (taps, the app's sounds) with volume."),
                    {"id", "string"},
                    {"ids", "array", {}, {}, {"string"}},
                    {"path", "string", {}, "add: an audio file (or a video, for its sound)."},
                    PropertyRow{"lane", "string", {"music", "voice", "effects"}, "add: default {default}."}.byDefault("music"),
                    {"time", "number", {}, "Where it starts, in seconds of the video."},
                    {"volume", "number", NumberRange{0, 2}, "0-2 (1 is as recorded)."},
                    {"fade_in", "number"},
                    {"fade_out", "number"},
                    {"loop", "boolean"},
                    {"duck", "boolean", {}, "Music: quieter under the voice."},
                    {"source_in", "number", {}, "Where in the file it starts playing."},
                    {"length", "number", {}, "How long it plays."},
                },
                Required{"project", "op"}},
        ToolRow{AgentToolId::editCaptions,
                "edit_captions",
                {.route = ToolRoute::forwarded,
                 .ops = {toolOp(AgentToolId::editCaptions)},
                 .needs = ToolNeeds::project,
                 .notes = true,
                 .doing = {"Working on the captions"}},
                "Captions (the words spoken, on screen) on a project open in Trevanta, each call one undo "
                "step named for you: transcribe (on this Mac, from the recording's sound or the "
                "voice-overs), set_srt (SRT or WebVTT text, or a file, timed from the video's in point), "
                "style (boldPop, cleanPill, editorial, outline, minimal), on, off, clear, list.",
                {
                    standardProject(),
                    standardUndoGroup(),
                    standardExpectedRevision(),
                    opProperty(AgentToolId::editCaptions),
                    {"srt", "string"},
                    {"path", "string", {}, "set_srt: a .srt or .vtt file."},
                    {"preset", "string", {"boldPop", "cleanPill", "editorial", "outline", "minimal"}},
                },
                Required{"project", "op"}},
    };
}

}  // namespace ostrel::AgentVocabulary
