#pragma once
// The scenarios of a scripted run, each from the dispatch's first steps to
// the run's end.
#include <cstdint>
#include <string>
#include <vector>

#include "NimbaloApp/shell/scripted/ShotRun.h"

namespace nimbalo::ShotScript {

// The editor's basic story: the empty window, a recording restyled, a movie
// export and a still picture with its export choices.
ostrel::Task<> defaultShots(ShotRun& run);
// A batch export from share mode, a skim of the timeline, the command palette.
ostrel::Task<> batchExportShots(ShotRun& run);
ostrel::Task<> skimShots(ShotRun& run);
ostrel::Task<> paletteShots(ShotRun& run);
// Suggested zooms accepted, dismissed and undone.
ostrel::Task<> suggestionShots(ShotRun& run);
// The built project saved as a package, changed, left and reopened, then
// compared with what was saved.
ostrel::Task<> projectReopenShots(ShotRun& run);
// A look and a motion saved into the presets library, spoiled, read back
// from its file and applied again.
ostrel::Task<> presetShots(ShotRun& run);
// The three modes pictured at one moment of a recording with a headline.
ostrel::Task<> siteStepShots(ShotRun& run);
// Splits, trims, a grow, a move and an undo, with the clips after each.
ostrel::Task<> clipChecks(ShotRun& run);
// Music, a sound on every tap, playback, a music split and an import.
ostrel::Task<> audioChecks(ShotRun& run);
// Selection, clipboard, group delete, undo, a keyframe, ripples and refused splits.
ostrel::Task<> timelineChecks(ShotRun& run);
// A drag, a title and a split undone and redone with the Edit menu's titles.
ostrel::Task<> undoChecks(ShotRun& run);
// The privacy scan, a zoom area drawn on the canvas and timed clip edits.
ostrel::Task<> privacyShots(ShotRun& run);
ostrel::Task<> cameraShots(ShotRun& run);
ostrel::Task<> clipEditShots(ShotRun& run);
// Detected and added taps, the music inspector, a styled title and an intro card.
ostrel::Task<> tapShots(ShotRun& run);
ostrel::Task<> audioMusicShots(ShotRun& run);
ostrel::Task<> titleShots(ShotRun& run);
// Each template previewed or applied, pictured at its marks and undone.
ostrel::Task<> templateShots(ShotRun& run);
// The director's camera move over a recording, from its own beats or one a
// touch, followed keyframe by keyframe.
ostrel::Task<> directorRun(ShotRun& run);
// A booted simulator recorded for a while, its take opened and deleted.
ostrel::Task<> recordRun(ShotRun& run);
// The demonstration movie: the first pass, a template and headline, then a
// check, or review, polish and export.
ostrel::Task<> movieRun(ShotRun& run);
// A device move posed by the canvas's drags, measured in the rendered frame,
// and the limits that hold a device and a camera keyframe.
ostrel::Task<> poseChecks(ShotRun& run);
// Five motion presets baked into keyframes, their frames compared before
// and after, and the bake undone.
ostrel::Task<> bakeCheck(ShotRun& run);
// The share of pixels whose colour moved by 25 or more in a channel
// ("12.50%"); "n/a" without a first frame or for frames of other sizes.
std::string pixelsOff(const std::vector<uint8_t>& before, const std::vector<uint8_t>& after);
// One still per studio light, blur, transition and move, the cost of motion
// blur, and the project saved and reopened.
ostrel::Task<> featureStills(ShotRun& run);
// A headline in each entrance animation, then the closing card's logo
// animations and layouts.
ostrel::Task<> textGallery(ShotRun& run);
// The title bar's still length, and the polish scene's selection and notice;
// both leave the editor running.
ostrel::Task<> titleBarScene(ShotRun& run);
ostrel::Task<> polishScene(ShotRun& run);
// The preview's frame for each device placement and listed size.
ostrel::Task<> framingShots(ShotRun& run);
// Key presses that step, trim and play, then the stage in portrait with its
// safe zones, an activity and the "Mirror" look.
ostrel::Task<> keyShots(ShotRun& run);

}  // namespace nimbalo::ShotScript
