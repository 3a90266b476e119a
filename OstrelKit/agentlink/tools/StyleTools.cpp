// The tool that sets a whole look.
#include "OstrelKit/agentlink/tools/ToolRows.h"

namespace ostrel::AgentVocabulary {

std::vector<ToolRow> styleTools() {
    return {
        ToolRow{
            AgentToolId::setStyle,
            "set_style",
            {.route = ToolRoute::forwarded,
             .ops = {toolOp(AgentToolId::setStyle)},
             .needs = ToolNeeds::project,
             .notes = true,
             .doing = {"Changing the look"}},
            "The look of a project open in Trevanta, in one undo step: the intro and outro cards "
            "(name, tagline, icon), a template (the look, motion, placement and ending together: "
            "Showcase, Straight, Headline, Feature, Spotlight, Midnight, Vertical, Launch), a look "
            "(Studio, Daylight, Dramatic, Floating, Mirror, Mockup), a motion preset, the shape (16:9, "
            "9:16, 4:5, 1:1, App Store), the background, or the device's size. Changing the shape "
            "refits titles and captions to it.",
            {
                standardProject(),
                standardUndoGroup(),
                standardExpectedRevision(),
                {"template", "string"},
                {"look", "string"},
                {"motion", "string", {}, "A motion preset name from list_presets."},
                {"aspect", "string", {}, "16:9, 9:16, 4:5, 1:1, appstore-886x1920, appstore-1080x1920."},
                {"background", "string", {"auto", "gradient", "solid", "blur", "transparent"}},
                {"color1", "string", {}, "#RRGGBB: the solid colour, or the gradient's top."},
                {"color2", "string", {}, "#RRGGBB: the gradient's bottom."},
                {"gradient_style",
                 "string",
                 {"linear", "radial", "mesh"},
                 "Shape of a gradient or automatic background: linear, radial (soft centre glow) or mesh "
                 "(four blended colour fields)."},
                {"gradient_angle", "number", NumberRange{-180, 180},
                 "Angle in degrees (-180 to 180) for linear and mesh gradients (0 is top to bottom)."},
                {"background_blur", "number", NumberRange{0, 1},
                 "0-1: softens an image or video background so the device stays the subject."},
                {"background_dim", "number", NumberRange{0, 0.9}, "0-0.9: darkens an image or video background."},
                {"background_blend",
                 "string",
                 {"none", "multiply", "screen", "overlay", "soft-light", "color"},
                 "Blends a colour tint over a media background (image, wallpaper, video or blurred video)."},
                {"background_blend_color", "string", {}, "#RRGGBB tint colour for background_blend."},
                {"background_blend_opacity", "number", NumberRange{0, 1},
                 "0-1: strength of the background_blend tint."},
                {"background_motion",
                 "string",
                 {"none", "aurora", "silk", "flow", "sweep", "rays", "orbs", "horizon"},
                 "The background alive, looping over the whole video. On colour and gradient backgrounds "
                 "only: aurora (soft fields of its colours drifting), silk (satin folds rolling, a sheen on "
                 "the crests), flow (its colours marbling like slow ink). Over anything: sweep (a band of "
                 "light crossing now and then), rays (soft beams fanning down from above), orbs "
                 "(out-of-focus orbs floating up), horizon (a glowing grid floor running to a horizon). "
                 "Calm: keep it behind the device, not competing with it."},
                {"background_speed", "number", NumberRange{0.25, 3}, "Its pace, 0.25-3 (1: a cycle about every 10 s)."},
                {"background_intensity", "number", NumberRange{0.1, 2},
                 "0.1-2: how strongly the motion shows (1 as designed; lower stays closer to the plain "
                 "background)."},
                {"parallax", "number", NumberRange{0, 1},
                 "0-1: how far the background shifts as the camera turns, pans and pushes in, as a distant "
                 "backdrop does (0 flat to the frame; new projects 0.6). Makes camera moves read as depth."},
                {"grain", "number", NumberRange{0, 1}, "0-1: fine moving film grain over the background."},
                {"grain_whole_frame",
                 "boolean",
                 {},
                 "The grain over the whole picture (device and titles too), as film has; false: the "
                 "background only."},
                {"vignette", "number", NumberRange{0, 1},
                 "0-1: darkens the picture towards its corners, under titles in front (0 off; 0.3-0.5 is a "
                 "gentle frame). Not on transparent exports."},
                {"vignette_softness", "number", NumberRange{0, 1},
                 "0-1: how gradually the vignette sets in (0 a tight edge, 1 from near the middle; 0.5 by "
                 "default)."},
                {"face_cam",
                 "string",
                 {},
                 "Absolute path to a video of the presenter: shown as a face cam, a bubble in a corner over "
                 "everything (the cards too), unmoved by the camera, from the video's start; its sound goes "
                 "on the Voice row. Replaces a face cam there was; \"\" removes it."},
                {"face_cam_corner",
                 "string",
                 {"bottom_right", "bottom_left", "top_right", "top_left"},
                 "Its corner: the one farthest from the device and the titles."},
                {"face_cam_size", "number", {}, "Its diameter, 0.12-0.5 of the frame's height (0.28 by default)."},
                {"face_cam_shape", "string", {"circle", "rounded"}},
                {"glow", "number", NumberRange{0, 1},
                 "0-1: a soft glow of light round the device, behind it, hugging its outline wherever it "
                 "goes (0 off). On a dark background, 0.5-0.8 in the app's own accent colour lifts the "
                 "device off the stage."},
                {"glow_color",
                 "string",
                 {},
                 "The glow's colour, #RRGGBB: the app's accent (from analyze_recording's palette, or its "
                 "brand)."},
                {"camera_orbit",
                 "number",
                 {},
                 "The scene camera's place round the devices, degrees, the whole video (-180 to 180: 0 in "
                 "front, 180 behind; camera moves add to it)."},
                {"camera_tilt", "number", NumberRange{-85, 85},
                 "The scene camera's height, degrees (-85 from below to 85 from above)."},
                {"camera_pan_x", "number", NumberRange{-1, 1}, "-1 to 1: the camera looks across, in device heights."},
                {"camera_pan_y", "number", NumberRange{-1, 1},
                 "-1 to 1: the camera looks down (+) or up, in device heights."},
                {"camera_distance", "number", NumberRange{0.3, 3}, "0.3-3: nearer (below 1) or further."},
                {"camera_focal", "number", NumberRange{20, 150},
                 "The lens, 20-150 mm (50 neutral): longer flattens, shorter widens."},
                {"lens_blur", "number", NumberRange{0, 1},
                 "0-1: what's away from the focus goes soft, like a real lens (0 off)."},
                {"focus", "number", NumberRange{-2, 2},
                 "-2 to 2: the lens blur's focus nearer (-) or further (+), in device heights from where "
                 "the camera looks."},
                {"focus_on",
                 "array",
                 {},
                 "[x, y] in the frame (0-1, y down) at the playhead: the device there comes into focus "
                 "(Click to Focus). Applied after the camera arguments; lens blur turns on if it was off.",
                 {"number"}},
                {"studio",
                 "string",
                 {"soft", "strips", "ring", "rim", "bright", "halo"},
                 "The studio lighting the device and in its reflections (drops a custom lighting picture). "
                 "halo: big round softboxes in a dark room, a glowing backdrop with light_as_background."},
                {"stage",
                 "string",
                 {"none", "concrete", "walnut", "oak", "obsidian", "loft", "midnight"},
                 "Procedural 3D architectural desk stage surrounding the device (concrete, walnut, oak, "
                 "obsidian, loft, midnight, or none). Pairs with studio-display, laptop, or phones."},
                {"stage_props",
                 "boolean",
                 {},
                 "Master toggle for workspace studio props on the 3D desk (true by default)."},
                {"stage_mood",
                 "string",
                 {"auto", "daylight", "golden-hour", "night"},
                 "Time-of-day lighting mood override on any 3D desk stage (auto, daylight, golden-hour, or "
                 "night)."},
                {"stage_peripherals",
                 "boolean",
                 {},
                 "Show desk peripherals (keyboard, trackpad, coffee cup, notebook, or MagSafe stand)."},
                {"stage_lamp",
                 "boolean",
                 {},
                 "Show the cantilevered architectural desk lamp and its warm tungsten spotlight."},
                {"stage_plant", "boolean", {}, "Show the ribbed stoneware planter and botanical foliage."},
                {"stage_wall_art", "boolean", {}, "Show the gallery-framed wall art and floating architectural shelf."},
                {"scene",
                 "string",
                 {},
                 "A pre-rendered, photographed-looking room the recordings play in, in place of the 3D "
                 "devices: \"desk/front_push\" and the like (scene/shot), or none. Each shot is a camera move "
                 "of a few seconds over a desk with a display and a phone; the main recording goes on the "
                 "screen of its shape, another device's on the other. Only shots on this Mac can be chosen "
                 "(a refusal lists them). The project takes the shot's shape (9:16 for the vertical ones)."},
                {"scene_brightness", "number", NumberRange{0.4, 1.3},
                 "0.4-1.3: how bright the scene's screens are (0.9 as usual; under 1 leaves the glass its "
                 "reflections)."},
                {"scene_screen",
                 "string",
                 {},
                 "The scene's screen the main recording plays on: display, phone, or auto (by its shape)."},
                {"light_brightness", "number", NumberRange{0.2, 6}, "0.2-6: the studio's brightness (1 as designed)."},
                {"light_contrast", "number", NumberRange{0.5, 2},
                 "0.5-2: darker darks and brighter lights (1 as designed)."},
                {"light_turn", "number", {}, "-180 to 180: turns the studio round the device, degrees."},
                {"light_tilt", "number", NumberRange{-90, 90}, "-90 to 90: tilts the studio, degrees."},
                {"light_as_background",
                 "boolean",
                 {},
                 "The studio itself behind the devices, in place of the background: it swings round as the "
                 "camera orbits."},
                {"apply_brand",
                 "boolean",
                 {},
                 "Put the video in the user's brand kit (trevanta_status shows it): words in its font, "
                 "cards and background in its colours with its logo, callouts, taps and highlighted caption "
                 "words in its accent. brand_* given here override the kit for this video."},
                {"save_brand",
                 "boolean",
                 {},
                 "Keep the brand_* given as the user's brand kit, for every project. Only when the user "
                 "asks to set up or change their brand."},
                {"brand_name", "string"},
                {"brand_logo",
                 "string",
                 {},
                 "Absolute path to a logo or app icon (a see-through background); \"\" none."},
                {"brand_color",
                 "string",
                 {},
                 "Primary colour, #RRGGBB: the background and cards (it falls to a deep shade of itself)."},
                {"brand_accent",
                 "string",
                 {},
                 "Accent, #RRGGBB: callouts, taps, highlighted caption words, a face cam's ring."},
                {"brand_font",
                 "string",
                 {},
                 "A font family on this Mac, e.g. \"SF Pro Rounded\", \"New York\", \"Avenir Next\"."},
                {"brand_logo_in_corner", "boolean", {}, "The logo small in the top right for the whole video."},
                {"device",
                 "string",
                 {"screen", "laptop", "studio-display", "studio-display-xdr", "iphone-pro", "iphone-pro-max",
                  "iphone-duo", "pixel-10-pro", "pixel-10-pro-xl", "galaxy-s26-ultra", "watch", "watch-ultra"},
                 "What the recording plays on: the screen alone (with rounded corners and a shadow), a "
                 "laptop (a Mac app's or a website's recording: the screen in its lid, a keyboard in "
                 "front), studio-display (3D Apple Studio Display on its aluminium stand) or "
                 "studio-display-xdr (the thinner Studio Display XDR, on an arm and an upright plate), a "
                 "phone (iphone-duo is the foldable: see foldcast), or a watch (watch, or watch-ultra for "
                 "the larger titanium one: the screen in its case, on a band fastened in a loop; it's the "
                 "whole watch that's framed, so the screen is a smaller share of the frame than a phone's: "
                 "raise device_scale for a closer look). A tablet-shaped recording plays on a tablet "
                 "whichever phone is chosen."},
                {"device_color",
                 "string",
                 {"silver", "black", "glacier", "burgundy", "blue", "orange", "obsidian", "porcelain", "moonstone",
                  "jade", "cobalt-violet", "silver-shadow", "white"},
                 "The phone's finish. iPhone: silver, black, glacier, burgundy, blue, orange. Pixel: "
                 "obsidian, porcelain, moonstone, jade. Galaxy: black, cobalt-violet, silver-shadow, white."},
                {"foldcast",
                 "string",
                 {"closed", "book", "open", "open-portrait", "handheld", "tabletop", "tent"},
                 "The foldable's pose for the whole video (it makes the device an iphone-duo): closed (the "
                 "cover screen), book (part open, hinge upright), open (flat, the inner screen wide), "
                 "open-portrait (flat, stood upright), handheld (upright and leaning back, as held), "
                 "tabletop (the lower half flat on a table, the upper standing), tent. A recording made in "
                 "Trevanta of a foldable's Simulator comes with its folds on the timeline; edit_timeline op "
                 "fold adds or changes them."},
                {"duo_fold_deg", "number", NumberRange{0, 180},
                 "How far the foldable's hinge is open, 0 (shut) to 180 (flat), when the pose's own angle "
                 "isn't it."},
                {"lid_opens",
                 "boolean",
                 {},
                 "A Realistic laptop starts shut and swings its lid open as it enters (true by default)."},
                {"device_scale", "number", NumberRange{0.2, 1.5},
                 "The device's size (0.2-1.5; 0.9 fills a 16:9 frame's height)."},
                {"pointer_scale",
                 "number",
                 {},
                 "A Mac window recorded in Trevanta: how big Trevanta draws its pointer along the path it "
                 "took (1 the system's size, 1.5 the default, up to 3; 0 hides it). describe_project says "
                 "whether there is one."},
                {"intro", "boolean", {}, "An intro card before the video (the app's name, a line under it, its icon)."},
                {"outro", "boolean", {}, "An outro card after it."},
                {"card_name",
                 "string",
                 {},
                 "The app's name on the intro (and the outro, unless outro_name). Giving it turns both "
                 "cards on, unless intro or outro say otherwise; with template Launch, pass it in the same "
                 "call."},
                {"tagline", "string", {}, "The line under the name."},
                {"outro_name", "string"},
                {"outro_tagline", "string", {}, "The outro's call to action, e.g. \"Download on the App Store\"."},
                {"logo", "string", {}, "Absolute path to the app's icon or logo for the cards."},
                {"intro_style",
                 "string",
                 {"title", "features", "stat", "end_card"},
                 "What the intro shows: title (name and line), features (card_name as a heading and up to "
                 "four `features`, ticked in turn), stat (`stat_value` counting up, `stat_label` under it: "
                 "a hook), end_card (logo, name, the line on a button, `url`)."},
                {"outro_style",
                 "string",
                 {"title", "features", "stat", "end_card"},
                 "What the outro shows (end_card suits it: what to do next on a button, and the web "
                 "address)."},
                {"card_text_size",
                 "number",
                 {},
                 "The cards' words, times their usual size: 0.7-1.6 (1). 1.2-1.4 makes an app's name the "
                 "ending's hero."},
                {"card_background",
                 "string",
                 {"colours", "scene", "product"},
                 "The cards' own gradient; the scene's background (moving, with background_motion), the "
                 "device out of the frame while a card is up; or product: the outro over the app itself, "
                 "the device easing low and holding the last screen under the logo, name and line (the "
                 "strongest ending)."},
                {"features", "array", {}, "A feature list card's lines (four at most, a few words each).", {"string"}},
                {"stat_value",
                 "string",
                 {},
                 "A stat card's number as it should read: \"10×\", \"2,500+\", \"99.9%\". It counts up from zero."},
                {"stat_label", "string", {}, "What the number counts: \"faster than by hand\"."},
                {"url", "string", {}, "An end card's web address, under its call to action."},
                {"outro_line",
                 "string",
                 {},
                 "An outro end card's line between the name and the button (its call to action, "
                 "outro_tagline): the video's headline, say."},
                {"intro_length", "number", {}, "How long the intro plays, 1.5-6 s (2.5)."},
                {"outro_length",
                 "number",
                 {},
                 "How long the outro plays, 1.5-6 s (3). A short video ends better on 2-2.5."},
                {"logo_from_recording",
                 "array",
                 {},
                 "The cards' logo cut from the recording when there's no icon file: [time (video seconds), "
                 "x, y, w, h], the area 0...1 of the recorded screen (the app's own glyph, a website's "
                 "logo), its corners rounded like an app icon's.",
                 {"number"}},
            },
            Required{"project"}},
    };
}

}  // namespace ostrel::AgentVocabulary
