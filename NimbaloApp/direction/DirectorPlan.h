#pragma once
// The director's planning apart from the model: a copy of what it reads and
// the shot it plans from that copy. The plan asks where the device stands
// through a probe; with a probe that owns what it reads it runs on a worker
// while the interface thread goes on.
#include <functional>
#include <optional>
#include <vector>

#include "NimbaloApp/direction/BeatPlan.h"
#include "NimbaloApp/direction/TapTargets.h"
#include "OstrelBindings/Style.h"
#include "OstrelKit/analysis/ReviewInput.h"
#include "OstrelKit/platform/Geometry.h"
#include "OstrelKit/records/OutputChoices.h"
#include "OstrelKit/timeline/CameraShot.h"
#include "OstrelKit/timeline/EditList.h"
#include "OstrelKit/timeline/Title.h"
#include "OstrelKit/timeline/TitleMeasure.h"

namespace nimbalo {

// Where the device stands with a given set of shots (device moves and the
// camera's) in place of the project's.
struct DirectorProbe {
    using Shots = std::vector<ostrel::CameraShot>;
    // The samples over the whole video in the project's shape.
    std::function<std::vector<ostrel::DeviceSample>(const Shots&)> sweep;
    // The samples at content times in the project's shape.
    std::function<std::vector<ostrel::DeviceSample>(const Shots&, const std::vector<double>&)> samplesAt;
    // Where a recorded screen point lies in the output frame at a content time.
    std::function<std::optional<ostrel::Point>(const Shots&, double, float, float)> framePoint;
    // Lets go of what the probe holds (a renderer), where the plan ran:
    // the interface thread then never pays for taking it down. None: nothing held.
    std::function<void()> release;
};

// What one directing run reads from the project and the director's findings.
struct DirectorPlanInput {
    std::optional<std::vector<PlannedBeat>> plan;  // a storyboard's beats
    std::vector<ostrel::CameraShot> kept;          // the device moves, which stay
    BeatSources sources;                           // zoom left to the plan
    ostrel::Size video{1, 1};
    ostrel::OutputAspect aspect = ostrel::OutputAspect::landscape;
    ostrel::Style style;
    std::vector<ostrel::Title> titles;
    bool titlesOff = false;
    ostrel::EditList working;
    std::vector<double> blankTaps;
    std::vector<TapOutcome> tapOutcomes;
    std::vector<double> musicBeats;
    std::vector<double> bars;
    std::vector<double> drops;
    bool frontOn = false;
    // Lives as long as the window's director (the renderer's, or a test's).
    const ostrel::TitleMeasure* measure = nullptr;
};

namespace DirectorPlan {

// How close the director may come, from where the screen's top and bottom
// middle lie in the frame halfway through the content.
DirectorZoom zoom(const DirectorPlanInput& in, const DirectorProbe& probe);
// The screen's share of the device's height halfway through; none without a sample.
std::optional<float> screenShare(const DirectorPlanInput& in, const DirectorProbe& probe, double outputTime);

// One flowing keyframes shot over the whole video, refined against the
// probe; none without a beat.
std::optional<ostrel::CameraShot> shot(DirectorPlanInput in, const DirectorProbe& probe);

}  // namespace DirectorPlan

}  // namespace nimbalo
