// The tools that turn a project into a finished video, and keep it.
#include "OstrelKit/agentlink/tools/ToolRows.h"

namespace ostrel::AgentVocabulary {

std::vector<ToolRow> videoTools() {
    return {
        ToolRow{AgentToolId::applyBoard,
                "apply_board",
                {.route = ToolRoute::forwarded,
                 .ops = {AgentOp::board},
                 .needs = ToolNeeds::project,
                 .timeout = 600,
                 .notes = true,
                 .doing = {"Moving the camera", true}},
                "Your storyboard, built in one call and one undo step, on a project open in Trevanta: the "
                "shots' stretches of the recording in order become the cut (each at its speed); each shot "
                "is framed as you say by Trevanta's director, who moves, turns and lands the camera (on "
                "the music's beat), cuts on the action and pulls back where it would hide a title or graze "
                "the frame's edge; and each shot's words become a title, placed clear of the device. Plan "
                "it from analyze_recording's map (its moments, and the controls tapped). Returns each shot "
                "as it plays and how it was framed, the clips, and what's left to check. Run "
                "polish_project after: it keeps your framing.",
                {
                    standardProject(),
                    {"shots",
                     "array",
                     {},
                     "The shots, in the order they play (1-40).",
                     {"object"},
                     {{"from", "number", {}, "Where the shot starts in the recording, in seconds of the recording."},
                      {"to", "number", {}, "Where it ends in the recording (at least 0.3 s after from)."},
                      {"frame",
                       "",
                       {},
                       "What the camera frames: \"auto\" (default: each tap in the shot, on its control, else what "
                       "changes), \"close\" (the first thing that happens, close), \"wide\" (the whole device), "
                       "{\"control\": \"General\"} (those words on screen, tapped or not), or {\"area\": [x, y, w, h]} "
                       "(0...1 of the screen from its top left; it fills the frame: on a page or a window, half "
                       "the screen's width or less reads)."},
                      {"words",
                       "string",
                       {},
                       "A title over this shot (the same words on shots in a row are one title across them). Any "
                       "shot with words replaces the project's titles (pictures stay)."},
                      PropertyRow{"speed", "number", NumberRange{0.25, 4}, "0.25-4, 1 as recorded."}.refusedPast()},
                     {"from", "to"}},
                    {"app_name",
                     "string",
                     {},
                     "The app's name. A 9:16 video of a phone then ends on an end card: the name, your first "
                     "words and where to get it. Without it, the brand kit's name is used, and with neither "
                     "there's no ending."},
                    shortUndoGroup(),
                    shortExpectedRevision(),
                },
                Required{"project", "shots"}},
        ToolRow{AgentToolId::makeVideo,
                "make_video",
                {.route = ToolRoute::forwarded, .ops = {AgentOp::make}, .needs = ToolNeeds::project, .timeout = 300},
                "Make It for Me: the finished video for where it's going, in one call and one undo step, "
                "on a project open in Trevanta. It keeps the stretch of the recording where the most "
                "happens (for the destination's length), picks the template that suits the destination, "
                "titles it with the headline given (over a phone, the first seconds' hook, big and on two "
                "lines; on an opening card for a launch or a wide recording), ends a reel of a phone's "
                "recording, or a website's hero, on an end card over the app (app_name, the headline, a "
                "button), adds the music and cuts to its beat, directs the camera onto each control "
                "tapped, polishes it, reviews it and exports every shape the destination takes. Returns "
                "what it did, the files, notes and anything left to check. Undo takes it all back. Start "
                "here for a first version; refine with the editing tools after.",
                {
                    standardProject(),
                    {"destination",
                     "string",
                     {"reels", "appStore", "website", "launch", "walkthrough"},
                     "reels: 9:16, about 15 s. appStore: both App Store preview sizes, 15-30 s. website: 16:9 "
                     "hero, about 12 s. launch: 16:9 and 1:1, about 20 s, with cards naming the app. "
                     "walkthrough: 16:9, the whole recording."},
                    {"headline",
                     "string",
                     {},
                     "The headline: a few words on what the app does (describe_project's tapped words help). "
                     "Omit for none."},
                    {"app_name",
                     "string",
                     {},
                     "The app's name: a launch's opening and closing cards (the headline under it), and the end "
                     "card a reel or a website's hero ends on."},
                    {"button",
                     "string",
                     {},
                     "The end card's button, e.g. \"Try it free\" (default: the App Store's for a phone, "
                     "\"Download for Mac\" for a Mac window, \"Get started\" for a website)."},
                    {"logo",
                     "string",
                     {},
                     "Absolute path of the app's icon (a picture) for the end card, beside its name. Without "
                     "one (or a brand kit's), the card has no icon."},
                    {"logo_from_recording",
                     "array",
                     {},
                     "Or the icon cut from the recording: [time (video seconds), x, y, w, h], the area 0...1 of "
                     "the recorded screen (the app's own glyph, a website's logo), its corners rounded like an "
                     "app icon's.",
                     {"number"}},
                    {"music", "string", {}, "Absolute path of a music file to add and cut to."},
                    {"folder",
                     "string",
                     {},
                     "Absolute path of the folder to export into (default: the project's folder, or "
                     "Movies/Kestrune)."},
                    shortUndoGroup(),
                    shortExpectedRevision(),
                },
                Required{"project", "destination"}},
        ToolRow{AgentToolId::polishProject,
                "polish_project",
                {.route = ToolRoute::forwarded,
                 .ops = {AgentOp::polish},
                 .needs = ToolNeeds::project,
                 .notes = true,
                 .doing = {"Polishing the whole video"}},
                "Run Trevanta's Polish Whole Video on a project open in it, as one undo step named for "
                "you: it cuts where nothing happens, directs the camera onto the taps, gives the ending "
                "time to land, moves titles off the device and makes them readable, fixes cuts through a "
                "gesture, a device at the edge or turned away, too many typefaces, and lines the video up "
                "with the music's beat. It never rewords anything. Returns what it did and what's left to "
                "check (by hand, or with the editing tools).",
                {
                    standardProject(),
                    standardUndoGroup(),
                    standardExpectedRevision(),
                },
                Required{"project"}},
        ToolRow{
            AgentToolId::exportProject,
            "export_project",
            {.route = ToolRoute::forwarded, .ops = {AgentOp::exportVideo}, .needs = ToolNeeds::project},
            "Write a project open in Trevanta to a file, as Share does: .mp4 (HEVC, or H.264 for the "
            "App Store), .mov (ProRes 4444, keeps a transparent background), .gif, or .png (one "
            "frame). It waits until the file is written and shows progress in the user's window. "
            "Refuses (STAND_IN_TITLES) while a title still has a template's stand-in words, and "
            "(PREVIEW_LENGTH) an App Store preview outside 15-30 s: fix those first. Unlicensed copies "
            "of Trevanta mark the video (watermarked: true).",
            {
                {"project", "string", {}, "\"live\" or \"live:<id>\" from trevanta_status."},
                {"path", "string", {}, "Absolute path of the file to write; its extension picks the format."},
                {"replace", "boolean", {}, "Write over a file already there (default false)."},
                {"aspect",
                 "string",
                 {},
                 "Export in another shape than the project's (16:9, 9:16, 4:5, 1:1, appstore-886x1920, "
                 "appstore-1080x1920): titles and the device are refitted as in the app. Check it first "
                 "with review_project export_shapes."},
                {"quality", "string", {"1080p", "4k"}, "Default: the project's export setting."},
                {"fps", "integer", {}, "24, 25, 30, 50 or 60 (App Store previews are always 30)."},
                {"time",
                 "number",
                 {},
                 ".png: the moment, in seconds of the video from its in point (default its final pose)."},
                {"gif_width", "integer", {}, ".gif: width in pixels (240-1920; it shrinks to keep the file small)."},
            },
            Required{"project", "path"}},
        ToolRow{AgentToolId::saveProject,
                "save_project",
                {.route = ToolRoute::forwarded, .ops = {AgentOp::save}, .needs = ToolNeeds::project},
                "Save a project open in Trevanta: to its own file, or (path) as a new .kestrune package, "
                "which takes copies of its recordings and media with it. Trevanta also saves by itself as "
                "it goes.",
                {
                    {"project", "string", {}, "\"live\" or \"live:<id>\" from trevanta_status."},
                    {"path",
                     "string",
                     {},
                     "Where to save it as a new .kestrune package (needed for a project never saved)."},
                },
                Required{"project"}},
    };
}

}  // namespace ostrel::AgentVocabulary
