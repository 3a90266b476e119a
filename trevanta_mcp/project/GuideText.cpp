// The guide's prose. It teaches; nothing in it is computed.
#include "trevanta_mcp/project/Guide.h"

namespace mcp {
namespace {

constexpr GuideSection kSections[] = {
    {"Introduction", R"(Trevanta turns a screen recording of an app into a short, polished product video. The recording plays on the screen of a rendered 3-D device (a phone, the foldable, a tablet, a laptop, a monitor or a watch) standing in a lit studio, with titles, captions, music, camera moves, touch ripples and an ending card. Everything is rendered on this computer; nothing is uploaded.

You work live in the user's open project: every change you make through a tool is one named step in the editor's undo history, so the user can watch you work, take any step back, and carry on by hand. Name the project with `project` ("live", or "live:<id>" from `trevanta_status`). Saved projects can also be read from disk with `project_path` by `describe_project`, `render_frame`, `render_contact_sheet` and `review_project`.

How this guide is laid out:
- Sections 1-11 are about making a video worth watching: the brief, the steps, recipes per destination, openings, the craft floor, camera, pace, sound, critique, fixing what review finds, and a worked example.
- Sections 12-19 are about how Trevanta works: the scene and timeline, templates and looks, words, more devices, the timeline operations, shapes and delivery, working in the user's project, and how the tools count.

Read sections 1-4 first, then 11 to see it done end to end. Ask for one section at a time with `trevanta_guide` and `section` (a number or a word of its title); "contents" gives the list.)"},

    {"The brief", R"(Settle the brief before you build anything. Ask the user, or infer it from what they said, and state it back in one sentence.

**Who watches, and where.** The destination fixes the shape and the length:
- App Store preview: its own two shapes, `appstore-886x1920` and `appstore-1080x1920`, 15-30 s. Only the app itself on screen: no device frame claims beyond the app, no prices, no calls to download.
- Reels, Shorts, TikTok: 9:16, 10-20 s. The first second decides whether anyone stays.
- A launch post (X, LinkedIn, Product Hunt): 16:9 or 1:1, 15-30 s.
- A website hero: 16:9, a loop of 8-15 s, no words needed to follow it, calm camera.
- A walkthrough or help video: 16:9 with captions, as long as the task takes, steady pace.

**The one thing.** A video shows one idea: the result the user gets. Write it as a headline of at most five words before you choose a single shot. Everything that does not serve it is cut.

**The voice.** Playful, premium, technical or plain: it picks the template, the typeface, the music and the pace.

**The brand.** Take the colours from the app's own screens (its accent and background), and its name and logo when the user has them. `set_style` with `brand_*` uses them for this video only.

**With no brief:** make a 16:9 video of about 15-20 s that opens on the app's best moment, with one headline, a short ending on the result, and the app's own colours.)"},

    {"How to make it", R"(Work in this order; each step names the tools it uses.

1. **Gather.** `trevanta_status` for the open projects, `describe_project` for what one holds, `analyze_recording` for what happens in its recording (screens, taps, scrolls, still stretches and the moments worth a close-up).
2. **Direct.** Choose the story: which moments, in which order, which one is the hero. Write the headline.
3. **Build the board.** `apply_board` lays out the shots in one call: each shot keeps a span of the recording and says how to frame it (an `area`, or a `control` to find on screen).
4. **Shape and look.** `set_style` with `aspect`, `template` or `look`, `motion`, `background` and the brand.
5. **Camera, words and sound.** `edit_camera` for zooms and moves, `edit_title` for the headline and second lines, `edit_callout` for labels on a tap, `edit_captions` and `generate_captions` for captions, `edit_audio` for music and voice.
6. **Polish and review.** `polish_project` fixes what can be fixed by rule; `review_project` lists what is still wrong, with times.
7. **Critique.** Look at it: `render_contact_sheet` across the whole video and `render_frame` at every seam. Fix what you see.
8. **Deliver.** `export_project` for each shape the destination needs; `save_project` only when asked.
9. **Report.** Tell the user what you made, what you changed and what is still worth a look.

A shortcut: `make_video` with a `destination` does steps 2-8 in one undo step; start there and refine by hand.

To record a take yourself, `record` starts and stops a recording of a simulator or window, and `gesture` taps, swipes, types and presses keys on it while it runs.

Group each stage's calls with `undo_group` (the same name on consecutive calls) so that the user can take back a whole stage with one undo.)"},

    {"Recipes by destination", R"(Starting points. Change them when the app asks for it, not by habit.

**Reels (9:16, 10-20 s).** Three to five shots of 2-4 s each. Open on the result, large: a close-up on the screen within the first second. Template bold, music with a clear beat (110-130 BPM), cut on the bar. One headline of two to four words in the top third; keep words out of the bottom fifth and the right edge, where the platform puts its buttons.

**App Store preview (886x1920 or 1080x1920, 15-30 s).** Four to six shots, each one feature, in the order a new user meets them. Screen only or a thin device, no studio props. Captions or short labels instead of headlines over the device. The first 3 s play muted in the store: make them readable without sound.

**Website hero (16:9, 8-15 s loop).** Two or three slow shots; a calm `motion` preset and one gentle camera move. No words, or one line that stays. End where it starts so the loop is seamless.

**Launch post (16:9 or 1:1, 15-30 s).** A hook in the first second, three or four features each with a short title, and an outro card with the name and where to get it. Music carries it; captions if anyone speaks.

**Walkthrough (16:9, as long as the task).** Every step in order, shots as long as the step takes, zoom onto each control before it is tapped, captions throughout, chapter titles between stages. Steady, not fast.)"},

    {"Openings that hook", R"(The first second decides whether the video is watched. Six ways to open:

1. **The result first.** Show the finished thing the app makes, then how.
2. **The tap.** Open on the one tap that does the magic, zoomed in.
3. **The problem in words.** A short line the viewer recognises ("Still splitting bills by hand?"), then the app solving it.
4. **The number.** "3 taps." "10 seconds." A figure that the video then proves.
5. **Before and after.** The messy state, then the app's clean one.
6. **The reveal.** Start close on a detail and pull back to the whole device.

Never open on a splash screen, a login form, a loading spinner, an empty state, the home screen or a slow zoom into nothing.

The rule: at most five words on screen, there by 0.3 s, and paid off before the end: whatever the opening promises, the video shows.

How to build each opening here:
- **The result first:** `apply_board` with the finished screen as the first shot, framed close (`area` around the result), 1.5-2.5 s, then cut back to the start of the task.
- **The tap:** a first shot that starts 0.4 s before the tap, with a zoom onto the control already under way; the headline lands as the finger does.
- **The problem in words:** a headline on a plain background card (`intro`) for at most 1.5 s, or over a blurred first frame; never longer, the viewer came for the app.
- **The number:** the figure as the headline, huge (size 0.12-0.16), and the video's length made to match the claim.
- **Before and after:** two shots of one or two bars each, the same framing, with a hard cut on a beat between them.
- **The reveal:** an `edit_camera` pull-back from a close area to the whole device over 1.5-2 s.

Check it: `render_frame` at 0.3 s must already show the hook, and `render_frame` at 1.0 s must make someone want the next second.)"},

    {"The craft floor", R"(The minimum every video meets. `review_project` checks most of these.

- **One idea per frame.** One headline, one focus, one motion at a time.
- **No dead air.** No more than about 2 s where nothing changes on screen; cut still stretches (`analyze_recording` lists them as "still").
- **Real pace.** Speed up waiting, never the user's own actions; keep typing readable.
- **Zoom before the tap.** Start a zoom 0.3-0.5 s before the tap it frames and hold it for at least 1.2 s; a shorter zoom reads as a glitch.
- **No cut through a gesture.** A swipe or drag plays whole within one clip.
- **The device never grazes the frame's edge.** Leave a margin all round, in every output shape.
- **Titles.** Headlines at a size of about 0.06-0.09 of the frame's shorter side, second lines about 0.035-0.05. On screen long enough to read twice: about 0.3 s a word, never under 1.5 s.
- **9:16 safe area.** Keep words out of the top 10 %, the bottom 20 % and the right 15 % of a vertical frame.
- **Typefaces.** One, or two at most.
- **The ending.** At least 1.5 s on the result, held still, or an end card (`set_style` `outro` with `outro_name`, `outro_tagline`, `outro_line`).
- **Sound.** Music under everything unless the user says otherwise; a voice over music ducks it. Captions whenever anyone speaks.

Why these numbers:
- 2 s of stillness is where viewers start to scroll away; shorter stretches read as a breath, longer as a stall.
- A zoom shorter than 1.2 s gives the eye no time to find the control before the frame moves again.
- 0.3 s a word is a comfortable reading speed on a phone; a title that leaves sooner is felt rather than read.
- Platforms lay their own buttons and captions over the top tenth, the bottom fifth and the right edge of a vertical video.
- Two typefaces are enough for a headline and a label; a third looks accidental.
- An ending under 1.5 s is cut off by players that fade or loop early.

How to check each: `review_project` reports deadAir, briefZoom, cutMidGesture, deviceAtEdge, tooManyTypefaces, titleTooBrief, titleTooSmall, titleNearEdge and shortEnding with their times; `render_contact_sheet` shows pace and repetition; `render_frame` in "9:16" shows the safe area.)"},

    {"Camera craft", R"(Three kinds of camera move, from the lightest to the strongest:

1. **The motion preset** (`set_style` `motion`, listed by `list_presets`): how the device itself moves for the whole video. Choose one that suits the voice; "static" holds the device still.
2. **Zooms onto an area or a tap** (`edit_camera` `kind` "zoom" with an `area`, or a `target_x`/`target_y` point): the close-ups that show what the user does. An area is x, y, width, height as fractions of the screen from its top left; `analyze_recording` gives tap positions and moment areas you can use as they are.
3. **Whole-scene moves** (`edit_camera` kinds "orbit", "push-in", "pull-back", "sweep"): turn, push or sweep the camera around the device. Use one or two in a video, never on top of a zoom.

When to start a zoom: 0.3-0.5 s before the tap, so the viewer arrives before the finger does; hold it at least 1.2 s; let it ease out over the next change of screen. `hold` keeps a move's last framing until the next move.

Close-ups on pages and windows: on a laptop or monitor recording the screen is wide, so frame a region around the pointer and the control (width 0.3-0.5); on a phone, an area of about half the screen's width keeps the context. Never zoom onto an empty part of the screen: `review_project` flags it.)"},

    {"Pace and the beat", R"(Cut to a tempo. A beat at 120 BPM lasts 0.5 s and a bar (four beats) 2 s; at 100 BPM a beat is 0.6 s and a bar 2.4 s. Shots of one or two bars feel deliberate; half a bar feels urgent.

Tempos by kind of video:
- Reels and launch teasers: 110-130 BPM, cuts every bar or half bar.
- App Store previews and launch posts: 95-115 BPM, cuts every one or two bars.
- Website heroes and walkthroughs: 80-100 BPM or no beat at all; cut on the action, not the music.

`snap_to_beat` (an `edit_timeline` op) moves the cuts, titles and camera moves of the project onto the nearest beats of its music. `describe_project` shows the music's "bpm", "bars", "drops" (bar lines where the music hits after something quieter) and "quiet" stretches: land the hero shot on a drop and the ending on the last bar.

Reading the beat from `describe_project`: "music" has "bpm" (the tempo), "bars" (the bar lines in seconds of the video), "bar_energy" (one digit a bar, 0 quiet to 9 loudest), "drops" and "quiet". Put the hook on the first loud bar, keep the quiet intro under the opening title, cut on bar lines, and end on the last bar line before the music's fade.

When the music has no clear beat, or there is none: cut on the action instead. A cut lands best just after a tap's result appears, never during a motion.

Speed: a 2x speed-up of waiting reads as natural; past 4x it looks like a glitch. Never change the speed of a gesture the viewer should follow.)"},

    {"Music and sound", R"(Use the user's own music first: a track they own or licensed. Add it with `edit_audio` `op` "add" on the music lane, or `create_project`/`render_demo` `music_path`.

Volumes: music alone at about 0.8; under a voice at about 0.2-0.3 (`duck` lowers it for you while anyone speaks). The recording's own sound is usually muted in a product video unless it is the point.

Shape the music to the cut: start on a bar line, fade in over 0.5 s, fade out over the last 1.5 s, and end the video on the music's own ending when it has one (`fade_in`, `fade_out`, `source_in`).

Voice-over: record it separately and add it on the voice lane; `generate_captions` transcribes it into caption cues, which `edit_captions` adds to the project.

Silence is fine for a website hero loop that plays muted anyway, and for help videos where music would distract.

What to avoid: music that fights a voice (lyrics under speech), a loud start that makes viewers reach for the volume, a track that ends before the video does (set `loop` or shorten the cut), and sound effects on every tap (one or two accents at most).

When the user gives no music and asks for some, say so: Trevanta ships none, and a track must be one they may use.

Check it by listening points: `render_frame` cannot play sound, so read `describe_project`'s "audio" list (lane, file, start, length, loop) and make sure every clip starts and ends where you meant.)"},

    {"Looking and critique", R"(Never report a video you have not looked at.

How to look:
- `render_contact_sheet` across the whole video (12-20 cells, `include_cards` on) shows the flow at a glance: repetition, dead stretches, a missing ending.
- `render_frame` at every seam: just before and after each cut, at the start and end of each zoom, at each title's first and last moment.
- Every output shape: `render_frame` and `render_contact_sheet` take an `aspect`, so check the vertical and square versions too.

Critique it by these questions:
1. Does the first second hook? Would you stop scrolling?
2. Is there one idea, and can you say it in five words?
3. Can every title be read at phone size, in the time it is on screen?
4. Does every zoom arrive before the tap it shows?
5. Is anything cut mid-gesture, grazing the edge, or covered?
6. Does the ending rest on the result long enough?
7. Would the app's own designer be happy with the colours and type?

Fix what fails, look again, and only then report.

Frames worth a look in every video: 0.3 s (the hook), the middle of the hero shot, the moment each zoom is fully in, the last frame of the video and the middle of the outro card. Use `times` on `render_contact_sheet` to pick exactly these.

Compare shapes side by side: render the same time in "16:9" and "9:16"; a title that fits one may cover the device in the other.

Be honest in the critique: if the recording itself is weak (a slow app, a cluttered screen, private data), say so and suggest what to record again rather than polishing around it.)"},

    {"Fixing what review finds", R"(`review_project` lists issues with their times; `polish_project` fixes many by rule in one undo step. By kind:

- **deadAir** (nothing happens for too long): polish cuts or speeds up the stretch; by hand, `edit_timeline` `delete_range` or `speed`.
- **shortEnding**: polish holds the last frame longer; by hand, freeze the end or add an outro card.
- **briefZoom**: polish lengthens it to 1.2 s; by hand, `edit_camera` set its `duration` or start it earlier.
- **cutMidGesture**: polish moves the cut off the gesture; by hand, split before or after the swipe.
- **previewLength** (App Store preview outside 15-30 s): trim or extend the video.
- **deviceAtEdge** or **deviceTurnedAway**: polish pulls the device in or turns it back; by hand, `set_style` `device_scale` or the camera.
- **tooManyTypefaces**: use one family for every title.
- **titleTooBrief**, **titleTooSmall**, **titleOffFrame**, **titleCovered**, **titleNearEdge**, **titleOnDevice**, **titlesOverlap**: polish moves, sizes or retimes the title; by hand, `edit_title` with `x`, `y`, `size`, `time`, `duration`.
- **titleLowContrast** (hard to read over the screen): polish adds a backing; by hand, `edit_title` `backing` "pill" or "box", or move it off the screen.
- **captionTooSmall**, **captionCovered**, **captionNearEdge**: a larger or moved caption style (`edit_captions`).
- **calloutTooBrief**, **calloutAfterTap**, **calloutOverTitle**, **calloutOnDevice**: retime or move the callout (`edit_callout`).
- **closeUpEmpty** (a close-up on an empty part of the screen): move the zoom's area onto the control that is used.

Polish never rewords anything: the words are yours to fix.)"},

    {"A worked example", R"(A 16 s recording of an app's Settings screen, made into a Reels video.

1. `trevanta_status`: one window open, "live".
2. `analyze_recording` with `project` "live": screens "Settings", "Appearance", "Dark mode on"; taps at 2.1 s (Appearance) and 5.4 s (the Dark switch); still from 9.0 to 14.5 s; the best moment at 5.4 s with an area around the switch.
3. Concept: "Dark mode in one tap." Hook: open on the switch flipping.
4. `set_style` `aspect` "9:16", `template` bold, `motion` a lively preset, brand colours from the app's accent.
5. `apply_board` with three shots: keep 4.6-7.0 s framed on the switch's area (the hook), keep 1.4-3.2 s framed on the Appearance row, keep 7.0-9.0 s on the whole dark screen. The still stretch is left out.
6. `edit_title` `op` "add": "Dark mode in one tap" at 0.1 s for 2.4 s, in the top third. An outro card with the app's name.
7. `edit_audio` adds the user's track; `snap_to_beat` puts the cuts on bars.
8. `review_project`: one briefZoom at 3.1 s. `polish_project` fixes it.
9. `render_contact_sheet` and three `render_frame` calls at the seams: the headline is clear, the ending holds 1.8 s.
10. `export_project` for 9:16. Report: what the video shows, its length, the file, and that the second shot could be shorter if the user wants it faster.)"},

    {"How a Trevanta video is built", R"(Two halves: the scene and the timeline.

**The scene.** The recording plays on the screen of a 3-D device, chosen from the recording's size (a phone for a phone capture, a laptop or monitor for a window or display, a watch for a watch), set with `set_style` `device`. The device stands in a lit studio (`studio`, `light_*`), in front of a background (`background`: auto, gradient, solid, blur or transparent; `describe_project` also reports image and video backgrounds set in the editor), optionally on a desk stage (`stage`) or inside a photographic scene (`scene`). Its placement, turn and size are the device's transform; the motion preset moves it over time.

**The timeline.** Rows, top to bottom: titles, captions, camera moves, device moves, rotation, blur areas, the video (its clips), taps, music, voice, effects and the cover picture. The video row holds the clips cut from the recording; everything else sits at times of the edited video.

**In and out points.** The video plays from its in point to its out point (`edit_timeline` `in_point`, `out_point`). Every time in an answer is seconds of the video from its in point, the intro card not counted.

`describe_project` shows all of this as one object; read it before you edit.

Clocks: the recording has its own seconds (what `analyze_recording` reports and `edit_timeline` `keep` takes); the cut maps them onto the video's seconds; the cards add time before and after. Every other tool speaks the video's seconds from its in point.

What follows the footage: when clips are cut, moved or sped up, taps and the pointer path move with the recording, and titles, camera moves and captions stay at their video times unless the effects-follow-clips switch is on.)"},

    {"Templates, looks and motion", R"(**Templates** (`set_style` `template`) set look, motion, type and cards together: pick the one that fits the voice, then adjust.

**Looks** (`set_style` `look`, listed by `list_presets`): studio (soft light, the default), daylight (bright and airy), dramatic (dark, one strong light), floating (no shadow, the device in space), mirror (a reflective floor), mockup (a flat, front-on device for product pages).

**Motion presets** (`motion`): 40 ways for the device to move, from still to sweeping; `list_presets` gives every name with a summary. Pick calm ones for heroes and walkthroughs, lively ones for Reels.

**Cards.** An intro card (`intro`, `intro_style`, `intro_length`) and an outro card (`outro`, `outro_name`, `outro_tagline`, `outro_line`, `outro_length`) with the app's name and logo.

**Moving backgrounds** (`background_motion`, `background_speed`), the **glow** around the device (`glow`, `glow_color`), **rendered scenes** (`scene`, `scene_brightness`), the **camera** (`camera_orbit`, `camera_tilt`, `camera_distance`, `camera_focal`) and the **light** (`light_turn`, `light_tilt`, `light_brightness`).

**The face cam** (`face_cam`, `face_cam_corner`, `face_cam_shape`, `face_cam_size`) puts the presenter in a corner.

**The brand kit**: `apply_brand` uses the user's saved brand; `brand_*` arguments change this video only.

Choosing quickly:
- Premium consumer app: look studio or dramatic, a slow motion preset, a dark background from the app's own colours.
- Playful app: look daylight, a lively preset, a bright gradient, pop-words titles.
- Productivity or developer tool: look mockup or floating, little motion, the app's accent on a neutral background, a laptop or monitor device.
- App Store preview: screen only (no studio), no motion preset beyond a gentle float, captions rather than headlines.

The look sets several settings at once; set one setting after it to change just that one.)"},

    {"Words", R"(**Headlines.** Two to six words that say what the user gets, not what the feature is called. Size 0.06-0.09 of the frame's shorter side; a longer headline breaks into two balanced lines. Write it yourself: the words `analyze_recording` reads off the screens are material, not copy.

**Second lines.** Smaller (0.035-0.05), under the headline, for one supporting fact.

**Placement.** `edit_title` `x` and `y` are fractions of the frame from its top left (x 0.5 centres it); keep titles off the device's screen unless they are on the `layer` "back" behind it or "3d" in the scene. `backing` "pill" or "box" keeps words readable over busy pictures.

**Animations.** `animation_in` and `animation_out`; "pop-words" and "rise" read well, slower ones suit calm videos.

**Callouts** (`edit_callout`): a label tied to a tap (`tap_time`) or an area, pointing at the control: "Tap to share". Show it just before the tap and keep it short.

**Captions** (`edit_captions`, `generate_captions`): transcribed speech or imported SRT in one of the caption styles from `list_presets`.

Writing headlines that work:
- Say the benefit: "Bills split in seconds", not "Bill Splitting Feature".
- Use the user's words, not the app's menu names.
- One headline per idea; change it when the shot changes idea, not at every cut.
- Keep the brand's case and punctuation; no full stop after a headline.

Second lines carry the proof: "Works offline", "No sign-up", "Free for 5 projects".

Callouts name a control the viewer must notice ("Tap Share"), at most three words, on screen 0.3 s before the tap and for at least 1.2 s.

Captions follow speech exactly; never put marketing copy in captions.)"},

    {"More devices", R"(`edit_devices` adds and controls Device 2, Device 3 and the face cam:

- `op` "add" with a `path` (a recording) adds a device; `op` "layout" with a `layout` arranges all devices (the layouts of `list_presets`: angled pair, side by side, hero and support, fan, sequence, ecosystem desk).
- `op` "set" changes a device's `x`, `y`, `z`, `scale`, `yaw`, `pitch`, `roll`, `device`, `device_color`, `hidden`.
- `op` "split" cuts a device's recording at a `time`; "delete_part" removes a part; "speed" with a `rate` sets its speed; "freeze" holds it for `seconds`; "delete" removes the device, "reorder" changes their order.
- `op` "move" keys a move of one device over `duration` (`pan_x`, `pan_y`, `zoom`, turns).

Use a second device for a companion app (a watch beside the phone, a Mac beside an iPhone), or to compare before and after. Keep the hero device largest; `linked` moves devices together.

Layouts, in a sentence each:
- Angled Pair: two devices turned toward each other, a linked hero pair.
- Side by Side: evenly spaced and facing forward, for comparisons.
- Hero + Support: the main device large in front, the others behind to the right.
- Fan: devices fanned in an arc with depth, for a range of screens.
- Sequence: one device after another in the centre, with transitions, for a story across devices.
- Ecosystem Desk: a monitor or laptop on a desk with a phone on a stand, for apps that sync.

The face cam is a device too: `edit_devices` with `path` of the presenter's recording, in a corner (`set_style` `face_cam_corner`), round or rounded.)"},

    {"The timeline", R"(`edit_timeline` edits the cut. Operations:

- `keep` with `ranges` (recording seconds) makes a cut of just those spans, in order: the quickest way to a rough cut.
- `split` at a `time`; `delete_range` (`from`, `to`) or `delete_clip` (`id`).
- `speed` a clip or range by a `rate`; `freeze` a frame for `seconds`.
- `slip` shifts a clip's content `by` recording seconds without moving the clip; `roll` moves the cut between two clips.
- `trim` sets the in and out points (`in_point`, `out_point`) in edited-timeline seconds.
- `ending` sets how the device enters and leaves (`entrance`, `exit`).
- `snap_to_beat` puts cuts on the music's beats.
- `fold` adds a foldable pose (`ruvi`, `fold_deg`) at a `time`; `delete_fold` removes one.
- `list` shows the clips as they stand.

Items follow the footage: titles, camera moves and taps move with the clips they sit on when you delete or speed up a stretch, so a headline stays on its moment.

A rough cut in one call: read the still stretches and the moments from `analyze_recording`, then `edit_timeline` `op` "keep" with `ranges` of the recording seconds to keep, in the order to play them. Every call after that refines: split where a shot should change, delete what drags, speed up waiting.

Times: `keep` and `slip` take recording seconds, `trim` edited-timeline seconds, everything else video seconds from the in point. `describe_project` lists the "clips" with their "source_start" and "source_end" so you can map between them.

Undo groups help here most: name the whole rough cut "Rough cut" so the user can take it back in one step.)"},

    {"Shapes and delivery", R"(Output shapes (`set_style` `aspect`, `export_project` `aspect`): "16:9", "9:16", "4:5", "1:1", "appstore-886x1920", "appstore-1080x1920".

Check several shapes from one video: `review_project` `export_shapes` runs the placement checks in every shape you name; `render_frame` with an `aspect` shows any of them. Titles and captions are refitted when the shape changes; look at them again.

App Store preview limits: 15-30 s, the store's exact pixel sizes, no device claims beyond the app, 30 frames a second.

Saving: `save_project` with a `path` saves the project as a new `.kestrune` package, without it in place; save only when the user asks.

`export_project` writes MP4 (H.264 or HEVC), MOV (ProRes 4444 with transparency), GIF (`gif_width`) or a PNG still (`time`); it refuses a path that exists unless `replace` is set, and it refuses while another export runs.

Which shapes per destination: Reels and Shorts "9:16"; the App Store "appstore-886x1920" and "appstore-1080x1920" (both, for the two device classes); a launch post "16:9" and "1:1"; a website "16:9"; a feed that crops "4:5".

Codecs (`list_presets` "codecs"): "hevc" for small files of high quality, "h264" where every player must play it, "prores4444" for a transparent background to lay into another edit.

After an export, give the user the file's path and its length and size; never overwrite their files without `replace`.)"},

    {"Working in the user's open project", R"(Name the project with `project`: "live" when one window has a recording, or "live:<id>" as `trevanta_status` reports it when several do.

Every call is one named undo step. Consecutive calls with the same `undo_group` make one step, until the user edits in between. The `undo` tool takes back only your own steps (`steps`, `op` "redo"), never the user's.

Every answer reports the project's `revision`. Pass `expected_revision` on a change to make it only if nothing changed since you looked: otherwise the answer is STALE_STATE and nothing changes; read the project again and decide afresh.

An answer's `changed` flag says whether the call changed anything; a call that changes nothing makes no undo step.

Locked rows refuse edits: tell the user instead of working around the lock.

Save only when the user asks: a saved project is saved in place by the editor itself a few seconds after each edit.

Good manners in someone else's project:
- Read before you write: `describe_project` first, then change only what the brief asks.
- Say what you will change before a large change, and group it.
- Never delete the user's titles, music or cuts without saying so.
- When a call answers STALE_STATE, the user is working too: stop, read again, and ask if in doubt.
- Leave the project playing from its start, not on a half-done state.)"},

    {"How Trevanta counts, and reporting", R"(**Seconds.** Every tool takes and answers seconds of the video from its in point, the intro card not counted, with three exceptions: `edit_timeline` `keep` and `slip` take recording seconds (the times `analyze_recording` reports), and `trim` takes edited-timeline seconds.

**Positions and sizes** are fractions of the frame (or of the recording's screen, for areas on it) from the top left: x to the right, y downward, 0 to 1. A title's size is a fraction of the frame's shorter side.

**Numbers in answers** carry at most three decimals.

**The final report** to the user holds: what the video shows (the one idea, in a sentence), its shape and length, the files written (paths), what you changed in their project (the undo steps, by name), what review still finds and why you left it, and what you would try next. Keep it short, and never claim something you did not look at.

Rounding: answers write times and positions with at most three decimals; give arguments with the same precision, more is not needed.

Sizes: a title's `size` is a fraction of the frame's shorter side (0.075 is a comfortable headline); a device's `device_scale` is a fraction of its natural size in the frame.

Revisions: every answer on an open project carries its "revision"; note it when you read, and pass it back as `expected_revision` on changes that depend on what you read.

The report, in order: one sentence on the video; the files with their shapes and lengths; the changes by undo step; the open issues; one suggestion.)"},
};

}  // namespace

std::span<const GuideSection> guideSections() { return kSections; }

}  // namespace mcp
