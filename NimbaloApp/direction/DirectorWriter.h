#pragma once
// Writes the director's camera move: one keyframes shot from output time 0
// over the trimmed video that visits each beat in turn, holding with a slow
// drift, easing or cutting to the next framing, landing zoom-ins on music
// beats and pulling back to show what a tap did. Pure over one input value.
#include <utility>
#include <vector>

#include "NimbaloApp/direction/BeatPlan.h"
#include "NimbaloApp/direction/TapTargets.h"
#include "OstrelKit/timeline/CameraShot.h"
#include "OstrelKit/timeline/EditList.h"
#include "OstrelKit/timeline/Title.h"

namespace nimbalo {

struct DirectorWriterInput {
    std::vector<DirectorBeat> beats;  // timeline seconds, at least one
    // Per beat, parallel to `beats`.
    std::vector<float> zooms;  // 1 or less: plays wide
    std::vector<float> yaws;   // swing amplitudes
    std::vector<float> signs;  // +1 or -1
    std::vector<float> pitches;
    std::vector<std::pair<float, float>> pans;  // used when the beat zooms in
    float yawFactor = 1;
    double trimStart = 0;
    double trimEnd = 1;
    double len = 1;  // max(trimEnd - trimStart, 1)
    float w = 1;     // the screen's size in the output frame at zoom 1
    float h = 1;
    float sharp = 1e9f;
    std::vector<ostrel::Title> headlines;  // text titles behind the device
    std::vector<double> titleStarts;       // starts of the text titles shown
    std::vector<double> musicBeats;        // output seconds
    std::vector<double> bars;
    std::vector<double> drops;
    bool planInUse = false;
    ostrel::EditList edits;  // the working cut, for a beat's recording time
    std::vector<double> blankTaps;
    std::vector<TapOutcome> tapOutcomes;
    bool frontOn = false;  // the device faces the camera: no angles
};

namespace DirectorWriter {

ostrel::CameraShot write(const DirectorWriterInput& input);

// The swing and tilt a beat starts with: f x (22 + (5 i mod 7)) and
// L x [6, 9, 4, 8][i mod 4] (L 0.5 for a landscape recording, else 1).
float yawAmplitude(size_t index, float yawFactor);
float pitchAmplitude(size_t index, bool landscape);
// The yaw factor from the device's own turn.
float yawFactor(bool landscape, float deviceYawDeg);

}  // namespace DirectorWriter

}  // namespace nimbalo
