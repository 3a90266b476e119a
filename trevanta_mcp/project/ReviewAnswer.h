#pragma once
// The review of a saved project as the agent reads it: the other shapes
// asked for, the sound spans the review hears, each issue as an object in
// the review's order, and the whole answer.
#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "OstrelKit/analysis/ReviewInput.h"
#include "OstrelKit/project/ProjectFile.h"
#include "trevanta_mcp/project/OpenedProject.h"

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

// Sorted by start, then by kind name, equal ones keeping their order.
void sortIssues(std::vector<ostrel::ReviewIssue>& issues);

// "kind", "start", "end", "aspect", "message", and the target's key when there is one.
Value issueObject(const ostrel::ReviewIssue& issue);

// The tool's answer for `issues` of the saved project, sorted already.
Value reviewAnswer(const OpenedProject& project, const std::vector<ostrel::ReviewIssue>& issues);

// An issue of the editor's own review with its times written as ours.
Value liveIssue(Value issue);

}  // namespace mcp
