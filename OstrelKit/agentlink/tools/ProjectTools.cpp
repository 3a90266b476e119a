// The tools that find, open and read a project, and the first editing tools: what each does and takes, in the words the agent reads.
#include "OstrelKit/agentlink/tools/ToolRows.h"

namespace ostrel::AgentVocabulary {

std::vector<ToolRow> projectTools() {
    return {
        ToolRow{AgentToolId::trevantaGuide,
                "trevanta_guide",
                {.notes = true,
                 .takesProject = false,
                 .formerName = "kestrune_guide",
                 .doing = {"Reading how Trevanta works"}},
                "Read this before making or editing a video with Trevanta (sections 1-4 at least, and 11 "
                "to see it done): the brief, how to make it (map the recording, direct with a board, build "
                "it with apply_board, polish, critique twice, report), a recipe for each destination "
                "(Reels, App Store, website, launch, walkthrough), openings that hook, the craft floor "
                "every demo video should meet, camera craft, pace and the beat, music, looking and "
                "critique, what to do about each issue the review lists, a worked example call by call, "
                "then how Trevanta works and counts. Whole, or one section at a time.",
                {
                    {"section",
                     "string",
                     {},
                     "\"contents\" for the list, a section's number, or words from its title. Omit for the whole "
                     "guide."},
                },
                std::nullopt},
        ToolRow{AgentToolId::trevantaStatus,
                "trevanta_status",
                {.route = ToolRoute::forwarded,
                 .ops = {AgentOp::status},
                 .notes = true,
                 .takesProject = false,
                 .formerName = "kestrune_status",
                 .doing = {"Looking at the project"}},
                "Start here when working with Trevanta (and read trevanta_guide once). Says whether "
                "Trevanta is running and lists the windows open in it, each with the project to pass to "
                "the other tools (\"live\" while only one window has a recording, else its own \"live:<id>\"), "
                "its name, file, shape, length and revision. Working on a project open in Trevanta changes "
                "the user's window as they watch: each change is one step in its Edit › Undo, named for "
                "you, and undo takes back only yours.",
                {},
                std::nullopt},
        ToolRow{AgentToolId::openProject,
                "open_project",
                {.route = ToolRoute::forwarded,
                 .ops = {AgentOp::open},
                 .needs = ToolNeeds::path,
                 .startsEditor = true,
                 .doing = {"Looking at the project"}},
                "Open a saved .kestrune project, a screen recording or a screenshot in a window of "
                "Trevanta (starting Trevanta if needed), or find the window it's already in, and wait "
                "until it's ready. Returns the project to pass to the other tools (\"live:<id>\"). A "
                "recording opens with Trevanta's first pass done: long pauses shortened, zooms on the "
                "taps, and an ending.",
                {
                    {"path",
                     "string",
                     {},
                     "Absolute path to an .kestrune project, a .mov/.mp4 recording, or a .png/.jpg/.heic "
                     "screenshot."},
                },
                Required{"path"}},
        ToolRow{AgentToolId::describeProject,
                "describe_project",
                {.ops = {AgentOp::project}, .notes = true, .doing = {"Looking at the project"}},
                "What's in a project, with the ids the editing tools take: its shape, motion, background "
                "and length; what was tapped (the control under each tap, its words and area, read off the "
                "screen, for a project open in Trevanta); the clips (where each cut is, what part of the "
                "recording each shows, speed, freezes); every title (words, timing, place, size, layer, "
                "backing); every camera move; captions, music and sounds; the music's shape (`music`: "
                "tempo, bars, how loud each bar is, drops and quiet stretches, for a project open in "
                "Trevanta with music that has a beat); and where the taps are. Times are seconds of the "
                "video from its in point, as review_project and render_frame use. Look at it with "
                "render_frame or render_contact_sheet, and run review_project for what to fix.",
                {
                    {"project",
                     "string",
                     {},
                     "A project open in Trevanta: \"live\" or \"live:<id>\" from trevanta_status."},
                    {"project_path", "string", {}, "Or an absolute path to a saved .kestrune project."},
                },
                Required{}},
        ToolRow{AgentToolId::undo,
                "undo",
                {.route = ToolRoute::forwarded,
                 .ops = {toolOp(AgentToolId::undo), AgentOp::redo},
                 .needs = ToolNeeds::bareProject,
                 .notes = true,
                 .doing = {"Taking a step back"}},
                "Take back your own latest changes to a project open in Trevanta (op undo), or make them "
                "again (op redo), as ⌘Z does. It refuses (USER_EDITED_SINCE) when the newest step is the "
                "user's, so their work is never undone.",
                {
                    {"project", "string", {}, "\"live\" or \"live:<id>\" from trevanta_status."},
                    opProperty(AgentToolId::undo, "Default undo."),
                    {"steps", "integer", {}, "How many steps (1-20, default 1)."},
                },
                Required{"project"}},
        ToolRow{
            AgentToolId::editTitle,
            "edit_title",
            {.route = ToolRoute::forwarded,
             .ops = {toolOp(AgentToolId::editTitle)},
             .needs = ToolNeeds::project,
             .notes = true,
             .doing = {"Working on the words", true}},
            "Titles on a project open in Trevanta: every word on screen that isn't spoken (headlines, "
            "labels, callouts), and pictures (a logo, a sticker). add puts one at `time`; set changes "
            "words, timing, place, size, colour, backing, layer or animation; delete removes; list "
            "lists. Each call is one step in the window's Undo, named for you. Positions are fractions "
            "of the frame (x, y of the title's centre, from the top left); size is the letters' height "
            "as a fraction of the frame's shorter side (0.075 is a headline; font_size takes points on "
            "a 1080 frame). layer front stays put while the camera moves, back sits behind the device, "
            "3d is in the scene. Check placement with render_frame, and review_project for titles on "
            "the device, too small or too brief.",
            {
                standardProject(),
                standardUndoGroup(),
                standardExpectedRevision(),
                opProperty(AgentToolId::editTitle),
                {"id", "string", {}, "The title to set or delete (ids from describe_project)."},
                {"ids", "array", {}, "Several titles to set or delete at once.", {"string"}},
                {"text", "string", {}, "The words (\\n breaks a line)."},
                {"picture", "string", {}, "add: an absolute path to a picture to show instead of words."},
                {"time", "number", {}, "When it starts, in seconds of the video from its in point."},
                {"duration", "number", {}, "How long it shows (at least 0.3 s)."},
                {"end", "number", {}, "When it ends, instead of duration."},
                {"x", "number", NumberRange{0, 1}, {}},
                {"y", "number", NumberRange{0, 1}, {}},
                {"size", "number", NumberRange{0.01, 0.5}, "Letter height as a fraction of the frame's shorter side."},
                {"font_size", "number", {}, "Letter height in points on a 1080 frame, instead of size."},
                {"font", "string", {}, "A font family on this Mac (default SF Pro)."},
                {"weight", "string", {"regular", "medium", "semibold", "bold", "heavy"}},
                {"align", "string", {"left", "center", "right"}},
                {"italic", "boolean"},
                {"color", "string", {}, "#RRGGBB."},
                {"gradient_color", "string", {}, "#RRGGBB to fill the letters with a gradient from color, or none."},
                {"backing", "string", {"none", "pill", "box"}, "A shape behind the words, so they read over anything."},
                {"backing_color", "string", {}, "#RRGGBB."},
                {"outline", "boolean"},
                {"outline_color", "string"},
                {"shadow", "boolean"},
                PropertyRow{"rotation", "number", NumberRange{-180, 180}, "Degrees."}.refusedPast("degrees"),
                {"layer", "string", {"front", "back", "3d"}},
                {"animation_in",
                 "string",
                 {},
                 "How it arrives: rise, fade, pop, slide, typewriter, words, pop-words, cascade, … "
                 "(list_presets)."},
                {"animation_out", "string", {}, "How it leaves (same names; none to stay until the cut)."},
                {"keep_device_size",
                 "boolean",
                 {},
                 "add: keep the device's size. Trevanta shrinks it to 64% for a first headline, to leave "
                 "room above it."},
            },
            Required{"project", "op"}},
        ToolRow{AgentToolId::editCallout,
                "edit_callout",
                {.route = ToolRoute::forwarded,
                 .ops = {toolOp(AgentToolId::editCallout)},
                 .needs = ToolNeeds::project,
                 .notes = true,
                 .doing = {"Pointing something out", true}},
                "Callouts on a project open in Trevanta: each rings a control on the device's screen (an "
                "outline drawn on the screen itself, in perspective) and names it on a label beside the "
                "device, on a line from it. Both are pinned to the control, so they stay on it as the "
                "device turns and the camera moves; a close-up that would push the label out of the frame "
                "slides it back in. label_taps puts one on every tap's control, named from its words, each "
                "leading up to its tap and leaving as it happens (what the screen shows after a tap "
                "usually changes), in place of the callouts there were. add points one at a control: area "
                "([x, y, w, h] of the recorded screen from its top left), words (found on screen at time) "
                "or tap_time (the control the nearest tap hit); set changes one; delete removes; list "
                "lists. style label (outline + label), outline (no label) or spotlight (outline + label, "
                "the rest of the screen dimmed). Each call is one undo step, named for you. Callouts go "
                "with the Titles row (switched off or locked with it).",
                {
                    {"project",
                     "string",
                     {},
                     "The project open in Trevanta: \"live\" or \"live:<id>\" from trevanta_status."},
                    {"undo_group",
                     "string",
                     {},
                     "A name for a change made over several calls: consecutive calls with the same group are "
                     "one undo step."},
                    opProperty(AgentToolId::editCallout),
                    {"id", "string", {}, "The callout to set or delete (ids from list)."},
                    {"ids", "array", {}, "Several callouts to set or delete at once.", {"string"}},
                    {"text", "string", {}, "The label's words (short: a control's name, 28 characters or so)."},
                    {"area",
                     "array",
                     {},
                     "The control: [x, y, width, height], fractions of the recorded screen from its top left.",
                     {"number"}},
                    {"words", "string", {}, "The control by the words on it, found on the screen at `time`."},
                    {"tap_time", "number", {}, "The control the tap nearest this time (seconds of the video) hit."},
                    {"time",
                     "number",
                     {},
                     "When it starts, in seconds of the video from its in point. A callout reads best starting "
                     "1.5–2.5 s before its tap and ending just after it."},
                    {"duration", "number", {}, "How long it shows (at least 0.3 s)."},
                    {"end", "number", {}, "When it ends, instead of duration."},
                    {"style", "string", {"label", "outline", "spotlight"}},
                    {"side",
                     "string",
                     {"auto", "left", "right", "above", "below"},
                     "Where the label goes: auto puts it on the side the control is nearer (above or below a "
                     "wide screen)."},
                    {"color",
                     "string",
                     {},
                     "#RRGGBB for the outline, line and dot (default a blue that reads on light and dark "
                     "screens)."},
                },
                Required{"project", "op"}},
        ToolRow{
            AgentToolId::editCamera,
            "edit_camera",
            {.route = ToolRoute::forwarded,
             .ops = {toolOp(AgentToolId::editCamera)},
             .needs = ToolNeeds::project,
             .notes = true,
             .doing = {"Moving the camera", true}},
            "Camera moves on a project open in Trevanta. add a zoom onto part of the recorded screen "
            "(area, or target_x/target_y with size) or another move (orbit, push-in, pull-back, sweep) "
            "at `time`; set changes one; delete removes; direct replaces the camera moves with "
            "Trevanta's director, one move that follows every tap; list lists. Zoom areas and targets "
            "are fractions of the recorded screen from its top left (describe_project gives the taps' "
            "times; a zoom is best just before a tap and held through it). Each call is one undo step, "
            "named for you.",
            {
                standardProject(),
                standardUndoGroup(),
                standardExpectedRevision(),
                opProperty(AgentToolId::editCamera),
                {"id", "string"},
                {"ids", "array", {}, {}, {"string"}},
                PropertyRow{"kind", "string", {"zoom", "orbit", "push-in", "pull-back", "sweep"}, "add: default {default}."}
                    .byDefault("zoom"),
                {"time", "number", {}, "When it starts (seconds of the video from its in point)."},
                {"duration", "number", {}, "How long, moving in and out included (at least 0.5 s; default 3)."},
                {"end", "number"},
                {"area", "array", {}, "Zoom: [x, y, w, h] of the recorded screen to fill the frame with.", {"number"}},
                {"target_x", "number", {}, "Zoom toward this point of the recorded screen (0-1 from its left)."},
                {"target_y", "number"},
                PropertyRow{"size",
                            "number",
                            NumberRange{0.1, 1},
                            "With a target: how much of the screen's width the zoom shows (default {default}; smaller is "
                            "closer)."}
                    .byDefault(0.5),
                {"amount", "number", NumberRange{0, 1}, "How strong the move is, 0-1 (default 0.5)."},
                {"hold", "boolean", {}, "Stay zoomed until the next move instead of easing out."},
            },
            Required{"project", "op"}},
    };
}

}  // namespace ostrel::AgentVocabulary
