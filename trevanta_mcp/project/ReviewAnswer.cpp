#include "trevanta_mcp/project/ReviewAnswer.h"

#include <algorithm>

#include "OstrelKit/records/RawEnum.h"

namespace mcp {

namespace {

constexpr double kShortestSound = 0.05;

const char* const kReviewNote =
    "Times are seconds of the video from its in point (intro card not counted); render_frame shows any of them. "
    "Polish Whole Video in Trevanta (Insert menu) fixes stretches where nothing happens, a short ending, brief "
    "zooms, cuts mid-gesture, the device at the edge or turned away, too many typefaces, titles hard to read (a "
    "backing), and title and caption size, timing and placement; it never rewords anything. On a project open in "
    "Trevanta, polish_project runs it.";

}  // namespace

std::vector<ostrel::OutputAspect> otherShapes(const Value& exportShapes) {
    std::vector<ostrel::OutputAspect> shapes;
    if (!exportShapes.is_array()) return shapes;
    for (const auto& entry : exportShapes)
        if (entry.is_string())
            if (auto shape = ostrel::fromRawValue<ostrel::OutputAspect>(entry.get<std::string>())) shapes.push_back(*shape);
    return shapes;
}

std::vector<ostrel::ClosedRange> soundSpans(const ostrel::ProjectFile& file, double content,
                                            const FileDuration& duration) {
    const double c = content;
    std::vector<ostrel::ClosedRange> spans;
    for (const auto& clip : file.liveAudio().clips) {
        if (clip.lane == ostrel::AudioLane::music) continue;
        const double looping = clip.start > 0 ? std::max(c - clip.start, kShortestSound) : std::max(c, kShortestSound);
        double length = looping;
        if (clip.duration) {
            length = std::max(std::min(c - clip.start, *clip.duration), kShortestSound);
        } else if (!clip.loop) {
            if (auto whole = duration(clip.url))
                length = std::max(std::min(c - clip.start, (*whole - clip.sourceIn) / clip.rate()), kShortestSound);
        }
        spans.push_back({clip.start, clip.start + length});
    }
    return spans;
}

void sortIssues(std::vector<ostrel::ReviewIssue>& issues) {
    std::stable_sort(issues.begin(), issues.end(), [](const ostrel::ReviewIssue& a, const ostrel::ReviewIssue& b) {
        if (a.start != b.start) return a.start < b.start;
        return ostrel::rawValue(a.kind) < ostrel::rawValue(b.kind);
    });
}

Value issueObject(const ostrel::ReviewIssue& issue) {
    Value out{{"kind", std::string(ostrel::rawValue(issue.kind))},
              {"start", secs(issue.start)},
              {"end", secs(issue.end)},
              {"aspect", std::string(ostrel::rawValue(issue.aspect))},
              {"message", issue.message}};
    if (!issue.target) return out;
    using Kind = ostrel::ReviewIssue::Target::Kind;
    switch (issue.target->kind) {
        case Kind::title: out["titleId"] = issue.target->id.string(); break;
        case Kind::shot: out["cameraMoveId"] = issue.target->id.string(); break;
        case Kind::callout: out["calloutId"] = issue.target->id.string(); break;
        case Kind::captions: out["captions"] = true; break;
    }
    return out;
}

Value reviewAnswer(const OpenedProject& project, const std::vector<ostrel::ReviewIssue>& issues) {
    const ostrel::ProjectFile& f = project.file;
    Value listed = Value::array();
    for (const auto& issue : issues) listed.push_back(issueObject(issue));
    Value answer{{"aspect", std::string(ostrel::rawValue(f.aspect))},
                 {"length", secs(f.cards.timing(f.content()).total())},
                 {"issueCount", issues.size()},
                 {"issues", listed},
                 {"note", kReviewNote}};
    answer.update(project.identity());
    return project.noting(std::move(answer));
}

Value liveIssue(Value issue) {
    if (!issue.is_object()) return issue;
    for (const char* key : {"start", "end"})
        if (auto found = issue.find(key); found != issue.end() && found->is_number())
            *found = secs(found->get<double>());
    return issue;
}

}  // namespace mcp
