#include "trevanta_mcp/tools/ReviewTool.h"

#include <exception>

#include "OstrelKit/agentlink/AgentVocabulary.h"
#include "trevanta_mcp/ToolDispatch.h"
#include "trevanta_mcp/project/ReviewAnswer.h"
#include "trevanta_mcp/tools/PictureTools.h"
#include "trevanta_mcp/tools/ToolArgs.h"

namespace mcp {
namespace {

constexpr int kReviewTimeout = 300;

const char* const kLiveReviewNote =
    "Times are seconds of the video from its in point (intro card not counted); render_frame shows any of them. "
    "polish_project fixes stretches where nothing happens, a short ending, brief zooms, cuts mid-gesture, the "
    "device at the edge or turned away, too many typefaces, titles hard to read (a backing), and title and caption "
    "size, timing and placement; it never rewords anything.";

bool allStrings(const Value& list) {
    if (!list.is_array()) return false;
    for (const auto& entry : list)
        if (!entry.is_string()) return false;
    return true;
}

bool allObjects(const Value& list) {
    if (!list.is_array()) return false;
    for (const auto& entry : list)
        if (!entry.is_object()) return false;
    return true;
}

Value liveReview(const Value& args, AppLink& link, const std::string& agent) {
    const std::string project = args["project"].get<std::string>();
    Value sent{{"project", project}};
    if (auto shapes = args.find("export_shapes"); shapes != args.end() && allStrings(*shapes))
        sent["export_shapes"] = *shapes;
    return liveReviewAnswer(
        link.call(std::string(ostrel::AgentVocabulary::opName(ostrel::AgentOp::review)), sent, agent, kReviewTimeout),
        project);
}

}  // namespace

Value liveReviewAnswer(const Value& reply, const std::string& project) {
    Value issues = Value::array();
    if (auto listed = reply.find("issues"); listed != reply.end() && allObjects(*listed))
        for (const auto& issue : *listed) issues.push_back(liveIssue(issue));
    const auto total = reply.find("total");
    return Value{{"project", reply.contains("project") ? reply["project"] : Value(project)},
                 {"revision", reply.contains("revision") ? reply["revision"] : Value(0)},
                 {"aspect", reply.contains("aspect") ? reply["aspect"] : Value("")},
                 {"length", total != reply.end() && total->is_number() ? secs(total->get<double>()) : Value(0)},
                 {"issueCount", issues.size()},
                 {"issues", issues},
                 {"note", kLiveReviewNote}};
}

ostrel::Task<Value> reviewProjectTool(Value args, AppLink& link, std::string agent, StillsCache& cache,
                                      ostrel::Workers& workers, ostrel::CancelToken token) {
    AppLink* to = &link;
    std::exception_ptr error;
    try {
        if (arg::filled(args, "project")) {
            auto work = [args, to, agent] { return ToolDispatch::toolResult(liveReview(args, *to, agent)); };
            co_return co_await ostrel::onWorker(workers, token, work);
        }
        auto open = [args, to, agent] { return project(args, *to, agent); };
        OpenedProject opened = co_await ostrel::onWorker(workers, token, open);
        const auto others = otherShapes(args.value("export_shapes", Value()));
        const auto issues = co_await reviewIssues(opened, others, cache, workers, token);
        co_return ToolDispatch::toolResult(reviewAnswer(opened, issues));
    } catch (...) {
        error = std::current_exception();
    }
    co_return failureOf(error);
}

}  // namespace mcp
