// The tools over media files, simulators, recordings and pictures of projects.
#include "OstrelKit/agentlink/tools/ToolRows.h"

namespace ostrel::AgentVocabulary {

std::vector<ToolRow> mediaTools() {
    return {
        ToolRow{
            AgentToolId::inspectMedia,
            "inspect_media",
            {.doing = {"Watching the recording"}},
            "Inspect a screen recording or screenshot (resolution, aspect ratio, duration, detected "
            "device type, audio presence).",
            {
                {"path", "string", {}, "Absolute path to a .mov/.mp4 screen recording or .png/.jpg/.heic screenshot."},
            },
            Required{"path"}},
        ToolRow{AgentToolId::listPresets,
                "list_presets",
                {.notes = true, .takesProject = false},
                "List all 39 3D motion presets, built-in studio looks, multi-device layouts, caption "
                "styles, and export aspect ratios supported by Trevanta.",
                {},
                std::nullopt},
        ToolRow{AgentToolId::listSimulators,
                "list_simulators",
                {},
                "List all currently booted iOS Simulators available on this Mac.",
                {},
                std::nullopt},
        ToolRow{
            AgentToolId::makeVideosForApp,
            "make_videos_for_app",
            {.route = ToolRoute::forwarded, .ops = {AgentOp::makeForApp}, .timeout = 3600, .startsEditor = true},
            "Zero touch: finished videos of an iOS app from nothing but the app, in one call. Trevanta "
            "builds it (project) or installs it (app_path) or takes it installed (bundle_id) on a "
            "booted Simulator, sets the status bar to Apple's 9:41 and grants its permissions, opens "
            "it, gets past its first-run screens (Continue, Get started, Not now), and reads its "
            "screens to find what to show: its main button (never one that buys, deletes, signs out or "
            "leaves the app; never a paywall) and up to three of its tabs, scrolling where there's "
            "more below. Then it records a clean take of that from the app's start, opens it as a "
            "project and makes a finished video of it for each destination (default reels, appStore "
            "and website, each exported in its shapes), titled with the headline given or else the "
            "app's own first heading, ending on the app's name. Takes a few minutes. Stops with "
            "SIGN_IN if the app wants signing into first (sign in once on the Simulator, then run it "
            "again). Needs Trevanta running (trevanta_status) with a window open. For more control, do "
            "the same by hand: simulator_app, record, gesture, make_video.",
            {
                {"bundle_id", "string", {}, "An app installed on the Simulator (simulator_app list)."},
                {"project", "string", {}, "Or: a .xcodeproj or .xcworkspace to build and install."},
                {"scheme", "string"},
                {"app_path", "string", {}, "Or: a .app built for the Simulator."},
                {"source", "string", {}, "The Simulator (from list_simulators); with one booted it can be left out."},
                {"headline",
                 "string",
                 {},
                 "The video's words (default: the one Claude gives the take, else the app's first heading, "
                 "if it has one of 2-7 words)."},
                {"show",
                 "string",
                 {},
                 "What the take should show, in a sentence (\"adding a habit and ticking it off\"). Default: "
                 "what the app is for, as its screens say."},
                {"explorer",
                 "string",
                 {"claude", "rules"},
                 "Who chooses what the take shows. claude (default when Claude Code is installed): reads "
                 "each screen and picks one move at a time (taps, typing, scrolling), Trevanta refusing "
                 "what it never does by itself. rules: the largest safe button three deep, then the tabs. "
                 "The reply's chosen_by says which it was."},
                {"look",
                 "boolean",
                 {},
                 "Send Claude a picture of every screen as well as its words. Default: only for screens "
                 "drawn mostly without names (a game, a canvas, icon-only buttons), where it may then tap a "
                 "spot on the picture."},
                {"keep_changes",
                 "boolean",
                 {},
                 "Default false: the app's data is copied aside once it's past its first run and put back "
                 "before the take and after the run, so exploring leaves no trace (in the take or in the "
                 "app). true leaves whatever the run did in the app."},
                {"location", "string", {}, "\"latitude,longitude\" for an app with a map or nearby places."},
                {"fresh",
                 "boolean",
                 {},
                 "Wipe the app's data first so it opens as on first install: onboarding, free uses not yet "
                 "spent. Signs it out and loses what's in it: only for a test copy, never an app someone "
                 "uses."},
                {"destinations",
                 "array",
                 {"reels", "appStore", "website", "launch", "walkthrough"},
                 "Default reels, appStore, website.",
                 {"string"}},
                {"folder", "string", {}, "Absolute path of the folder to export into."},
            },
            std::nullopt},
        ToolRow{AgentToolId::simulatorApp,
                "simulator_app",
                {},
                "Get the app to film onto a booted iOS Simulator and ready for a take, with no Trevanta "
                "window needed. list: the apps installed that aren't Apple's. build: builds an Xcode "
                "project or workspace (project, optional scheme) for that simulator and installs it, "
                "returning its bundle_id (a first build can take minutes). install: installs a built .app "
                "(app_path). launch: opens bundle_id from its start (closed first); fresh wipes its data "
                "first so it opens as on first launch (onboarding included). stage: the status bar as "
                "Apple's own pictures show it (9:41, full bars and battery, no carrier) and bundle_id "
                "given every permission it asks for, so no alert comes up mid-take (granting closes the "
                "app: an open one is opened again), and with location (\"latitude,longitude\") where the "
                "simulator is, for an app with a map or nearby places; unstage puts the status bar back. "
                "Order: build or install, stage, launch, read. Name the Simulator with source (from "
                "list_simulators or record sources: a UDID, name or simulator:<udid>); with one booted it "
                "can be left out.",
                {
                    opProperty(AgentToolId::simulatorApp),
                    {"source", "string"},
                    {"project", "string", {}, "build: path to a .xcodeproj or .xcworkspace."},
                    {"scheme",
                     "string",
                     {},
                     "build: the scheme (default: the one named like the project, else its first app scheme)."},
                    {"app_path", "string", {}, "install: path to a .app built for the simulator."},
                    {"bundle_id", "string"},
                    {"fresh", "boolean", {}, "launch: wipe the app's data first (default false)."},
                    {"grant", "boolean", {}, "stage: grant the app every permission (default true)."},
                    {"location",
                     "string",
                     {},
                     "stage: where the simulator is, \"latitude,longitude\" (e.g. \"51.5246,-0.0786\" for a London "
                     "street)."},
                },
                Required{"op"}},
        ToolRow{AgentToolId::record,
                "record",
                {.route = ToolRoute::forwarded,
                 .ops = {toolOp(AgentToolId::record)},
                 .needs = ToolNeeds::op,
                 .timeout = 180,
                 .startsEditor = true},
                "Record a running iOS Simulator from Trevanta, as its Record menu does, and open the take "
                "as a project. sources lists the Simulators; start begins recording one (nothing else may "
                "be recording); stop finishes it and opens it in a window, returning that project "
                "(\"live:<id>\") with the still time between touches already cut (Trevanta's first pass: its "
                "Undo is the first step); cancel abandons it; status says what's being recorded. Play the "
                "take yourself with gesture: each tap and swipe is noted where and when it landed, so the "
                "video's tap rings and zooms follow them. An iPhone Duo is folded and turned with pose "
                "(closed, book, open, …) like the pose buttons in Trevanta's menu bar: during a take each "
                "fold is marked on the timeline, and before one (name the Duo with source) it sets the "
                "starting pose. A fold takes a moment, seconds on a simulator just started: gesture look "
                "shows when it's made. Needs Trevanta running (trevanta_status).",
                {
                    opProperty(AgentToolId::record),
                    {"source",
                     "string",
                     {},
                     "start, and pose before a take: the Simulator, by its source from sources "
                     "(simulator:<udid>) or its name. May be left out when only one is running."},
                    {"ruvi",
                     "string",
                     {"closed", "book", "open", "open-portrait", "handheld", "tabletop", "tent"},
                     "ruvi: closed (shut, the cover screen showing), book (half open), open (flat, the inner "
                     "screen), open-portrait (flat and upright), handheld and tabletop (like a small laptop), "
                     "tent."},
                },
                Required{"op"}},
        ToolRow{AgentToolId::gesture,
                "gesture",
                {.route = ToolRoute::forwarded,
                 .ops = {toolOp(AgentToolId::gesture)},
                 .needs = ToolNeeds::op,
                 .timeout = 60,
                 .startsEditor = true,
                 .doing = {"Posing the device", true}},
                "Look at a running iOS Simulator's screen and touch it, with no mouse and no Simulator "
                "window. look returns a picture of the screen and, by name, what's on it as VoiceOver "
                "reads it (elements: role, label, value, id, selected, frame and center as 0-1 of the "
                "screen); read returns only the elements, faster, with no picture. tap, long-press and "
                "swipe land at x, y given as 0-1 of the screen from its top left: tap an element at its "
                "center. A swipe is a finger drawn from one point to another that eases to a stop (a list "
                "stays where it's let go); with flick it's lifted at speed and the list runs on. While "
                "record is recording that Simulator, each touch is noted in the take where and when it "
                "landed; otherwise name the Simulator with source, to set the app up before a take. Look "
                "again after each touch: the app may still be moving. An iPhone Duo takes screen inner or "
                "outer (default: the one that's lit); touches on its cover aren't drawn in the video, "
                "which shows the inner screen. type types text into the field that has the keyboard (tap "
                "the field first), a key at a time as a person would; key presses one key (return to "
                "submit, delete, tab, escape, arrows). Only what a US keyboard has can be typed: no "
                "accents or emoji.",
                {
                    opProperty(AgentToolId::gesture),
                    {"text", "string", {}, "type: what to type. A line break presses return."},
                    {"key",
                     "string",
                     {"return", "tab", "delete", "escape", "space", "up", "down", "left", "right"},
                     "key: the key to press."},
                    {"source",
                     "string",
                     {},
                     "The Simulator, when it isn't being recorded: its source from record sources "
                     "(simulator:<udid>) or its name. May be left out when only one is running."},
                    {"screen", "string", {"inner", "outer"}, "iPhone Duo: which screen. Default: the one that's lit."},
                    {"x", "number", {}, "tap, long-press: across the picture, 0-1."},
                    {"y", "number", {}, "Down the picture, 0-1."},
                    {"from_x", "number"},
                    {"from_y", "number"},
                    {"to_x", "number"},
                    {"to_y",
                     "number",
                     {},
                     "swipe: where the finger starts and ends. Swiping up (to_y smaller) scrolls a list down."},
                    {"seconds",
                     "number",
                     {},
                     "How long the finger is down: a swipe's travel (0.45; a flick 0.22), a long-press's hold "
                     "(0.8). type: the time between keys (0.06)."},
                    {"flick", "boolean", {}, "swipe: lift at speed so the list keeps scrolling."},
                },
                Required{"op"}},
        ToolRow{AgentToolId::analyzeRecording,
                "analyze_recording",
                {.ops = {AgentOp::project}, .doing = {"Watching the recording"}},
                "What happens in a recording, read on this Mac: start here to plan a video. Returns "
                "what_happens: each screen it shows (when, its title read off it, its most prominent "
                "words), every tap and swipe (when, where, the control it's on by its words and area, the "
                "screen it opens), scrolls, stretches where nothing moves, and the moments most worth a "
                "close-up, ranked with why. Also finds private info to blur (emails, phones, cards, API "
                "keys) and, asked, idle pauses. Takes a video file (path), a saved project (project_path) "
                "or one open in Trevanta (project, which also knows a Mac recording's clicks). Times are "
                "seconds of the recording, as edit_timeline keep takes them. Usually a few seconds; the "
                "first call in a while can take up to a minute while macOS loads text recognition.",
                {
                    {"path", "string", {}, "Absolute path to the screen recording."},
                    {"project_path", "string", {}, "A saved .kestrune project: its recording, with the taps it has."},
                    {"project",
                     "string",
                     {},
                     "A project open in Trevanta (\"live\" or \"live:<id>\"): its recording, with the taps it has."},
                    {"what_happens",
                     "boolean",
                     {},
                     "The map of screens, taps, scrolls, still stretches and ranked moments (default true)."},
                    {"detect_taps", "boolean", {}, "Detect recorded touch indicators for ripples & auto-zoom."},
                    {"find_private_info",
                     "boolean",
                     {},
                     "Run on-device Vision OCR scan for emails, phones, keys, card/bank numbers."},
                    {"find_pauses", "boolean", {}, "Detect still/idle stretches that can be trimmed."},
                },
                Required{}},
        ToolRow{AgentToolId::generateCaptions,
                "generate_captions",
                {.notes = true, .doing = {"Working on the captions"}},
                "Transcribe spoken audio from a recording or voice-over file 100% on-device into "
                "word-timed caption cues and optional SRT file.",
                {
                    {"path", "string", {}, "Absolute path to a video or audio file with speech."},
                    {"max_words_per_cue", "integer", {}, "Maximum words per caption cue (default 5)."},
                    {"locale", "string", {}, "BCP-47 locale identifier, e.g. en-US (defaults to system locale)."},
                    {"save_srt_path", "string", {}, "Optional absolute path to write a .srt subtitle file."},
                },
                Required{"path"}},
        ToolRow{
            AgentToolId::createProject,
            "create_project",
            {},
            "Create an editable .kestrune project file (single or multi-device, motion preset, look, "
            "titles, rotation markers, captions, music) that can be opened in the Trevanta Mac app.",
            {
                {"input_path", "string", {}, "Absolute path to the primary screen recording or screenshot."},
                {"output_project_path",
                 "string",
                 {},
                 "Absolute path to save the .kestrune project: a package (a folder Finder shows as one "
                 "file) holding Project.json. Trevanta copies the recordings into it when the project is "
                 "first saved there."},
                {"extra_devices",
                 "array",
                 {},
                 "Optional list of additional recording/screenshot paths to composite as extra 3D devices.",
                 {"string"}},
                {"layout",
                 "string",
                 {},
                 "Multi-device layout: angledPair, sideBySide, heroAndSupport, fan, sequence, or "
                 "ecosystemDesk."},
                {"preset", "string", {}, "Motion preset name (e.g. tilt-slide, float, spin-reveal, orbit-glide)."},
                {"look", "string", {}, "Named studio look: studio, daylight, dramatic, floating, mirror, or mockup."},
                {"aspect", "string", {}, "Output aspect: 16:9, 9:16, 4:5, 1:1, appstore-886x1920, appstore-1080x1920."},
                {"title", "string", {}, "Optional headline text."},
                {"rotation_markers",
                 "array",
                 {},
                 "Mid-clip rotation markers: [{at: seconds, angle_deg: 90, duration: 0.65, rotate_content: "
                 "false}].",
                 {"object"}},
                {"captions_srt", "string", {}, "Optional raw SRT/VTT caption string."},
                {"caption_style",
                 "string",
                 {},
                 "Caption style preset: boldPop, cleanPill, editorial, outline, minimal."},
                {"music_path", "string", {}, "Optional background music file path."},
            },
            Required{"input_path", "output_project_path"}},
        ToolRow{AgentToolId::openInTrevanta,
                "open_in_trevanta",
                {.formerName = "open_in_kestrune"},
                "Open an .kestrune project or screen recording directly inside the Trevanta Mac app.",
                {
                    {"path", "string", {}, "Absolute path to an .kestrune project, recording, or screenshot."},
                },
                Required{"path"}},
        ToolRow{AgentToolId::reviewProject,
                "review_project",
                {.ops = {AgentOp::review}, .notes = true, .doing = {"Checking the video"}},
                "Check a saved .kestrune project the way Trevanta's Polish Whole Video does, all "
                "on-device: stretches where nothing happens, an ending that cuts off, zooms that flash by, "
                "cuts in the middle of a tap or swipe, an App Store preview outside 15-30 s, the device "
                "touching the frame's edge or turned away from its title, too many typefaces, titles too "
                "brief or small to read, titles overlapping, over the device or hard to read over the "
                "app's screen, and titles or captions off the frame, near its edge, or under the buttons "
                "social apps draw over 9:16. Where the device sits is worked out by the same renderer an "
                "export uses, in every shape checked. Returns each issue with its time (video seconds from "
                "the in point) and a plain description; look at one with render_frame at its time. Polish "
                "Whole Video in the app (Insert menu) fixes most of them in one undoable step.",
                {
                    savedProjectPath(),
                    liveOrSavedProject(),
                    {"export_shapes",
                     "array",
                     {},
                     "Other shapes the video will be exported in too (16:9, 9:16, 4:5, 1:1, appstore-886x1920, "
                     "appstore-1080x1920): their title and caption placement is checked as well.",
                     {"string"}},
                },
                Required{}},
        ToolRow{AgentToolId::renderFrame,
                "render_frame",
                {.ops = {AgentOp::project}, .notes = true, .doing = {"Looking at the picture", true}},
                "Render one frame of a saved .kestrune project exactly as an export draws it (same "
                "renderer, titles, captions, cards, camera moves and blur), and show it. Use it to look at "
                "your work: at an issue review_project found, after a change, or in another export shape. "
                "Also says what's on screen then: the titles (with ids, as review_project names them), the "
                "caption, and where the device's screen and body are (corners as 0-1 of the frame, y "
                "down). The picture is saved as PNG too.",
                {
                    savedProjectPath(),
                    liveOrSavedProject(),
                    {"time",
                     "number",
                     {},
                     "Seconds of the video from its in point, as review_project reports times. Below 0 reaches "
                     "into the intro card, past the video's length into the outro card."},
                    {"aspect",
                     "string",
                     {},
                     "Render in another shape than the project's own (16:9, 9:16, 4:5, 1:1, appstore-886x1920, "
                     "appstore-1080x1920), framed as an export in that shape would be."},
                    {"size", "integer", {}, "The picture's longer side in pixels (default 960, at most 1920)."},
                    {"output_path", "string", {}, "Optional absolute path for the PNG (default: a temporary folder)."},
                    {"inline",
                     "boolean",
                     {},
                     "Return the picture itself in the answer (default true). False returns only its path."},
                },
                Required{"time"}},
        ToolRow{AgentToolId::renderContactSheet,
                "render_contact_sheet",
                {.ops = {AgentOp::project}, .notes = true, .doing = {"Looking at the picture", true}},
                "Render a grid of frames across a saved .kestrune project (or the times you give), each "
                "labelled with its time, exactly as an export draws them, and show it: the whole video's "
                "flow, pacing and framing at a glance, for critiquing it as a piece. The sheet is saved as "
                "PNG too.",
                {
                    savedProjectPath(),
                    liveOrSavedProject(),
                    {"count", "integer", {}, "How many frames, evenly spaced from `from` to `to` (default 12, 2-48)."},
                    {"from",
                     "number",
                     {},
                     "First frame, in seconds of the video from its in point (default 0; with include_cards, "
                     "the intro card's start)."},
                    {"to",
                     "number",
                     {},
                     "Last frame, in seconds of the video from its in point (default its end; with "
                     "include_cards, the outro card's end)."},
                    {"times",
                     "array",
                     {},
                     "Exact times to show instead (seconds from the in point), up to 48.",
                     {"number"}},
                    {"include_cards", "boolean", {}, "Span the intro and outro cards too (default false)."},
                    {"columns", "integer", {}, "Frames across (default 4, or 6 for a tall shape)."},
                    {"cell_size", "integer", {}, "Each frame's longer side in pixels (default 360)."},
                    {"aspect",
                     "string",
                     {},
                     "Render in another shape than the project's own (16:9, 9:16, 4:5, 1:1, appstore-886x1920, "
                     "appstore-1080x1920)."},
                    {"output_path", "string", {}, "Optional absolute path for the PNG (default: a temporary folder)."},
                    {"inline",
                     "boolean",
                     {},
                     "Return the sheet itself in the answer (default true). False returns only its path."},
                },
                Required{}},
        ToolRow{AgentToolId::renderDemo,
                "render_demo",
                {},
                "Render a finished 3D app demo video (.mp4, .mov ProRes 4444, .gif, or .png poster) on the "
                "Apple Silicon GPU. Supports multi-device compositing, layouts, mid-clip rotations, "
                "titles, intro/outro cards, music, privacy blur, tap ripples, and on-device captions.",
                {
                    {"input_path", "string", {}, "Absolute path to primary recording or screenshot."},
                    {"output_path", "string", {}, "Absolute path to output (.mp4, .mov, .gif, or .png)."},
                    {"preset", "string", {}, "Motion preset name (default tilt-slide). Call list_presets for all 39."},
                    {"look", "string", {}, "Named look: studio, daylight, dramatic, floating, mirror, mockup."},
                    {"aspect", "string", {}, "16:9, 9:16, 4:5, 1:1, appstore-886x1920, appstore-1080x1920."},
                    {"resolution", "string", {}, "4k or 1080p (default 1080p)."},
                    {"codec", "string", {}, "hevc, h264, or prores4444 (use .mov for prores4444)."},
                    {"fps", "integer", {}, "Frame rate (30 or 60, default 60)."},
                    {"background", "string", {}, "auto, gradient, solid, blur, or transparent."},
                    {"color1", "string", {}, "Hex #RRGGBB top/solid color."},
                    {"color2", "string", {}, "Hex #RRGGBB bottom gradient color."},
                    {"extra_devices",
                     "array",
                     {},
                     "Additional recordings/screenshots composited as extra 3D devices.",
                     {"string"}},
                    {"layout",
                     "string",
                     {},
                     "Multi-device layout: angledPair, sideBySide, heroAndSupport, fan, sequence, or "
                     "ecosystemDesk."},
                    {"rotation_markers",
                     "array",
                     {},
                     "Mid-clip rotations: [{at: seconds, angle_deg: 90, duration: 0.65, rotate_content: false}].",
                     {"object"}},
                    {"title", "string", {}, "Headline text to overlay on the video."},
                    {"title_position", "string", {}, "top, middle, or bottom."},
                    {"intro_name",
                     "string",
                     {},
                     "Optional intro card with this app name. It plays before the video, which gets longer by "
                     "it."},
                    {"outro_name",
                     "string",
                     {},
                     "Optional outro card with this app name. It plays after the video, which gets longer by it."},
                    {"tagline",
                     "string",
                     {},
                     "Optional line under the name on the intro (and the outro, unless outro_tagline is given)."},
                    {"outro_tagline",
                     "string",
                     {},
                     "Optional call to action under the outro's name, e.g. 'Download on the App Store'."},
                    {"music_path", "string", {}, "Optional background music file path."},
                    {"captions_srt", "string", {}, "Optional inline SRT/VTT captions."},
                    {"captions_file", "string", {}, "Optional path to a .srt or .vtt caption file."},
                    {"auto_captions",
                     "boolean",
                     {},
                     "Automatically transcribe spoken audio on-device into animated captions."},
                    {"caption_style", "string", {}, "boldPop, cleanPill, editorial, outline, or minimal."},
                    {"detect_taps", "boolean", {}, "Detect recorded touch indicators and render tap ripples."},
                    {"auto_zoom", "number", {}, "Auto-zoom intensity toward detected taps (0..1)."},
                    {"find_private_info",
                     "boolean",
                     {},
                     "Automatically blur detected PII (emails, phones, keys, cards) on-device."},
                    {"hide_status_bar", "boolean", {}, "Crop off the iOS status bar."},
                    {"start", "number", {}, "Trim start in seconds."},
                    {"end", "number", {}, "Trim end in seconds."},
                    {"still_time", "number", {}, "For .png output, timestamp in seconds to capture."},
                },
                Required{"input_path", "output_path"}},
    };
}

}  // namespace ostrel::AgentVocabulary
