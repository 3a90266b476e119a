#include "trevanta_mcp/tools/PictureTools.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

#include "OstrelKit/records/RawEnum.h"
#include "trevanta_mcp/ToolDispatch.h"
#include "trevanta_mcp/project/Describe.h"
#include "trevanta_mcp/tools/ForwardedTools.h"
#include "trevanta_mcp/tools/ToolArgs.h"

namespace mcp {
namespace {

constexpr int64_t kDefaultFrameSide = 960;
constexpr int64_t kDefaultCellSide = 360;

ostrel::OutputAspect shapeOf(const Value& args, const OpenedProject& project) {
    if (auto name = arg::text(args, "aspect"))
        if (auto shape = ostrel::fromRawValue<ostrel::OutputAspect>(*name)) return *shape;
    return project.file.aspect;
}

int64_t wholeArg(const Value& args, const char* key, int64_t fallback) {
    const auto found = args.find(key);
    if (found == args.end() || !found->is_number()) return fallback;
    return wholePart(*found).value_or(fallback);
}

std::string outputPathOf(const Value& args) { return arg::text(args, "output_path").value_or(""); }

// The project the arguments name, opened on a worker, and its renderer.
struct Opened {
    OpenedProject project;
    std::shared_ptr<ostrel::FrameStills> stills;
};

ostrel::Task<Opened> openWithStills(Value args, AppLink& link, std::string agent, StillsCache& cache,
                                    ostrel::Workers& workers, ostrel::CancelToken token) {
    AppLink* to = &link;
    auto open = [to, args, agent] { return project(args, *to, agent); };
    OpenedProject found = co_await ostrel::onWorker(workers, token, open);
    std::shared_ptr<ostrel::FrameStills> stills = co_await cache.stills(found, workers, token);
    Opened opened;
    opened.project = std::move(found);
    opened.stills = std::move(stills);
    co_return opened;
}

Value frameAnswer(const Value& args, const OpenedProject& project, ostrel::FrameStills& stills, double time) {
    const ostrel::OutputAspect shape = shapeOf(args, project);
    const ostrel::CardTiming& timing = stills.timing();
    const double content = timing.content;
    const double t = std::min(content + timing.tail(), std::max(time, -timing.lead()));
    const PictureSize size = pictureSize(shape, std::min(wholeArg(args, "size", kDefaultFrameSide), kMaxFrameSide));
    auto pictures = stills.images({timing.lead() + t}, size.width, size.height);
    if (!pictures) throw ToolError(pictures.error().description());
    if (pictures->empty() || pictures->front().isNull()) return arg::refusal("couldn't render that frame");

    Value info{{"time", secs(t)},
               {"aspect", std::string(ostrel::rawValue(shape))},
               {"videoLength", secs(content)},
               {"part", part(t, timing)}};
    info.update(project.identity());
    if (t >= 0 && t <= content) {
        info.update(showing(project.file, t));
        auto samples = stills.deviceSamples({t}, shape);
        if (!samples) throw ToolError(samples.error().description());
        if (!samples->empty())
            info["device"] = Value{{"screen", corners(samples->front().screen)}, {"body", corners(samples->front().body)}};
    }
    const auto path = picturePath(outputPathOf(args), frameFileName(project.name, t, shape), projectFiles(project));
    return imageResult(pictures->front(), path, project.noting(std::move(info)), arg::flag(args, "inline", true));
}

Value sheetAnswer(const Value& args, const OpenedProject& project, ostrel::FrameStills& stills) {
    const ostrel::OutputAspect shape = shapeOf(args, project);
    const ostrel::CardTiming timing = stills.timing();
    const SheetTimes times = sheetTimes(args, timing);
    const int64_t cell = std::clamp<int64_t>(wholeArg(args, "cell_size", kDefaultCellSide), 96, 960);
    const int columns = sheetColumns(args, shape);
    const std::function<std::string(double)> label = [timing](double drawnAt) { return cellLabel(drawnAt, timing); };
    auto sheet = stills.contactSheet(times.drawnAt, shape, columns, pictureSize(shape, cell).width, label);
    if (!sheet) throw ToolError(sheet.error().description());
    if (sheet->isNull()) return arg::refusal("couldn't render that frame");
    Value info = sheetInfo(times, shape, timing.content, columns);
    info.update(project.identity());
    const auto path = picturePath(outputPathOf(args), sheetFileName(project.name, shape), projectFiles(project));
    return imageResult(*sheet, path, project.noting(std::move(info)), arg::flag(args, "inline", true));
}

}  // namespace

Value failureOf(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const ostrel::Cancelled&) {
        throw;
    } catch (const std::exception& e) {
        return arg::refusal(std::string("error: ") + e.what());
    }
}

ostrel::Task<Value> renderFrameTool(Value args, AppLink& link, std::string agent, StillsCache& cache,
                                    ostrel::Workers& workers, ostrel::CancelToken token) {
    const auto time = arg::number(args, "time");
    if (!time || !std::isfinite(*time)) co_return arg::refusal("missing required parameter: time");
    std::exception_ptr error;
    try {
        Opened opened = co_await openWithStills(args, link, agent, cache, workers, token);
        auto work = [args, opened, t = *time] { return frameAnswer(args, opened.project, *opened.stills, t); };
        co_return co_await ostrel::onWorker(workers, token, work);
    } catch (...) {
        error = std::current_exception();
    }
    co_return failureOf(error);
}

ostrel::Task<Value> renderContactSheetTool(Value args, AppLink& link, std::string agent, StillsCache& cache,
                                           ostrel::Workers& workers, ostrel::CancelToken token) {
    std::exception_ptr error;
    try {
        Opened opened = co_await openWithStills(args, link, agent, cache, workers, token);
        auto work = [args, opened] { return sheetAnswer(args, opened.project, *opened.stills); };
        co_return co_await ostrel::onWorker(workers, token, work);
    } catch (...) {
        error = std::current_exception();
    }
    co_return failureOf(error);
}

}  // namespace mcp
