#include "trevanta_mcp/tools/CaptionTool.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "OstrelKit/analysis/CaptionTranscriber.h"
#include "OstrelKit/platform/SafeFs.h"
#include "OstrelKit/timeline/CaptionSRT.h"
#include "trevanta_mcp/ToolDispatch.h"
#include "trevanta_mcp/project/OpenedProject.h"
#include "trevanta_mcp/tools/ForwardedTools.h"

namespace mcp {
namespace {

constexpr int64_t kWordsPerCue = 5;

// Why the SRT may not go to `target`, when it may not; checked before the
// long transcription so a refused call costs nothing.
std::optional<std::string> srtRefusal(const std::filesystem::path& input, const std::filesystem::path& target) {
    std::error_code failed;
    if (std::filesystem::is_directory(target, failed))
        return "save_srt_path is a folder: name a file such as captions.srt inside it.";
    if (ostrel::SafeFs::sameFile(input, target))
        return "save_srt_path is the file being transcribed: name another file for the captions.";
    return std::nullopt;
}

}  // namespace

std::string currentLocale() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (!value || !*value) continue;
        std::string id(value);
        id = id.substr(0, id.find_first_of(".@"));
        if (id == "C" || id == "POSIX" || id.empty()) break;
        for (char& c : id)
            if (c == '_') c = '-';
        return id;
    }
    return "en-US";
}

Value generateCaptionsTool(const Value& args) {
    const auto path = args.find("path");
    if (path == args.end() || !path->is_string())
        return ToolDispatch::toolResult("missing required parameter: path", true);
    const std::filesystem::path file = path->get<std::string>();
    std::error_code failed;
    if (!std::filesystem::exists(file, failed))
        return ToolDispatch::toolResult("file not found: " + path->get<std::string>(), true);
    std::optional<std::filesystem::path> saveTo;
    if (auto save = args.find("save_srt_path"); save != args.end() && save->is_string()) {
        saveTo = save->get<std::string>();
        if (auto refusal = srtRefusal(file, *saveTo)) return ToolDispatch::toolResult("error: " + *refusal, true);
    }

    ostrel::CaptionTranscriber::Request request;
    request.maxWordsPerCue = wholePart(args.value("max_words_per_cue", Value())).value_or(kWordsPerCue);
    const auto locale = args.find("locale");
    request.locale = locale != args.end() && locale->is_string() ? locale->get<std::string>() : currentLocale();
    auto cues = ostrel::CaptionTranscriber::transcribe(file, request);
    if (!cues) throw ToolError(cues.error().description());

    const std::string srt = ostrel::CaptionSRT::format(*cues);
    if (saveTo)
        if (auto written = ostrel::SafeFs::writeAtomic(*saveTo, srt); !written) throw ToolError(written.error().description);
    Value list = Value::array();
    for (const auto& cue : *cues) list.push_back(Value{{"start", cue.start}, {"end", cue.end}, {"text", cue.text}});
    return ToolDispatch::toolResult(Value{{"count", cues->size()}, {"srt", srt}, {"cues", std::move(list)}});
}

}  // namespace mcp
