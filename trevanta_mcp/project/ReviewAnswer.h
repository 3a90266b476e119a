#pragma once
// The review of a saved project as the agent reads it: the other shapes
// asked for, the sound spans the review hears, each issue as an object in
// the review's order, and the whole answer.
#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include <QImage>

#include "OstrelKit/analysis/IdleDetection.h"
#include "OstrelKit/analysis/ReviewContrast.h"
#include "OstrelKit/analysis/ReviewInput.h"
#include "OstrelKit/analysis/ReviewMeasures.h"
#include "OstrelKit/platform/Tasks.h"
#include "OstrelKit/project/ProjectFile.h"
#include "trevanta_mcp/project/OpenedProject.h"
#include "trevanta_mcp/project/Stills.h"

namespace mcp {

// The output shape names among "export_shapes", in order, repeats kept;
// anything else is dropped.
std::vector<ostrel::OutputAspect> otherShapes(const Value& exportShapes);

// A sound file's length in seconds; none when it can't be read.
using FileDuration = std::function<std::optional<double>(const std::filesystem::path&)>;

// The voice and effects clips of `file` as spans of the video of content
// length `content`; `duration` is asked only for clips that need it, in order.
std::vector<ostrel::ClosedRange> soundSpans(const ostrel::ProjectFile& file, double content,
                                            const FileDuration& duration);

// What the review reads of a project's renderer and recording; each call
// blocks. Failures are thrown as ToolError.
struct ReviewSource {
    double displayAspect = 1;
    double length = 0;  // of the recording
    bool isStill = false;
    std::function<std::vector<ostrel::DeviceSample>(const std::vector<double>& times, ostrel::OutputAspect)> samples;
    // Frames of the recording at recording times, small; none where none came.
    std::function<std::vector<std::optional<QImage>>(const std::vector<double>& times)> frames;
    // The recording point under a frame point of the project's shape; none off the screen or on failure.
    ostrel::Review::ScreenPoint screenPoint;
    // The idle scan: pauses of the recording split at `breaks`, recording seconds.
    std::function<std::vector<ostrel::Pause>(const std::vector<double>& breaks)> pauses;
    FileDuration duration;
};

// The source over a project's renderer and its footage; screen points in `aspect`.
ReviewSource reviewSource(std::shared_ptr<ostrel::FrameStills> stills, const ostrel::Footage& footage,
                          ostrel::OutputAspect aspect);

// The review input of a saved project, the device sampled in its own shape
// and each distinct other one.
ostrel::ReviewInput reviewInput(const ostrel::ProjectFile& file, const std::vector<ostrel::OutputAspect>& others,
                                const ReviewSource& source);

// Every issue of the saved project, those found on pictures of the recording
// included, sorted. Blocks.
std::vector<ostrel::ReviewIssue> reviewIssues(const ostrel::ProjectFile& file,
                                              const std::vector<ostrel::OutputAspect>& others,
                                              const ReviewSource& source, const ostrel::Review::Measures& measures);

// The same for an opened project, its renderer from `cache`, the review on a worker.
ostrel::Task<std::vector<ostrel::ReviewIssue>> reviewIssues(OpenedProject project,
                                                            std::vector<ostrel::OutputAspect> others,
                                                            StillsCache& cache, ostrel::Workers& workers,
                                                            ostrel::CancelToken token);

// Sorted by start, then by kind name, equal ones keeping their order.
void sortIssues(std::vector<ostrel::ReviewIssue>& issues);

// "kind", "start", "end", "aspect", "message", and the target's key when there is one.
Value issueObject(const ostrel::ReviewIssue& issue);

// The tool's answer for `issues` of the saved project, sorted already.
Value reviewAnswer(const OpenedProject& project, const std::vector<ostrel::ReviewIssue>& issues);

// An issue of the editor's own review with its times written as ours.
Value liveIssue(Value issue);

}  // namespace mcp
