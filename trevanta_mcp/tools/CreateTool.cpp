#include "trevanta_mcp/tools/CreateTool.h"

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "OstrelKit/media/MediaInput.h"
#include "trevanta_mcp/project/MCPProjectFile.h"
#include "trevanta_mcp/tools/ToolArgs.h"

namespace mcp {
namespace {

// The media at `file`, or none when it can't be loaded and measured.
std::optional<LoadedMedia> media(const std::filesystem::path& file) {
    auto input = ostrel::MediaInput::load(file, ostrel::MediaInput::defaultStillDuration);
    if (!input) return std::nullopt;
    const ostrel::NaturalSize size = input->pixelSize();
    return LoadedMedia{file, size.width, size.height, input->duration};
}

// "left_out" with the paths as the agent gave them, and the sentence saying so.
Value leftOutNote(const std::vector<std::string>& paths) {
    std::string named;
    for (size_t i = 0; i < paths.size(); ++i) {
        if (i) named += i + 1 == paths.size() ? " and " : ", ";
        named += paths[i];
    }
    const bool one = paths.size() == 1;
    return Value{{"left_out", paths},
                 {"note", std::string(one ? "An extra device couldn't be read, so it was left out: "
                                          : "Some extra devices couldn't be read, so they were left out: ") +
                              named + "."}};
}

}  // namespace

Value createProjectTool(const Value& args) {
    const auto inputText = arg::text(args, "input_path");
    const auto outputText = arg::text(args, "output_project_path");
    if (!inputText || !outputText) return arg::refusal("missing required parameters: input_path, output_project_path");
    std::error_code failed;
    const std::filesystem::path input = std::filesystem::absolute(*inputText, failed);
    if (failed || !std::filesystem::exists(input, failed)) return arg::refusal("input not found: " + *inputText);
    const std::filesystem::path output = std::filesystem::absolute(*outputText, failed);

    auto recording = ostrel::MediaInput::load(input, ostrel::MediaInput::defaultStillDuration);
    if (!recording) throw ToolError(recording.error().description());
    const ostrel::NaturalSize size = recording->pixelSize();
    const LoadedMedia primary{input, size.width, size.height, recording->duration};

    std::vector<LoadedMedia> extras;
    std::vector<std::filesystem::path> inputs{input};
    // An extra device that can't be read is left out, never silently.
    std::vector<std::string> leftOut;
    if (auto list = args.find("extra_devices"); list != args.end() && list->is_array()) {
        bool allText = true;
        for (const auto& entry : *list) allText = allText && entry.is_string();
        if (allText)
            for (const auto& entry : *list) {
                const std::string& named = entry.get_ref<const std::string&>();
                if (auto extra = media(std::filesystem::absolute(named, failed))) {
                    extras.push_back(*extra);
                    inputs.push_back(extra->file);
                } else {
                    leftOut.push_back(named);
                }
            }
    }
    if (auto music = arg::text(args, "music_path")) inputs.push_back(*music);

    const MCPProjectFile record = createdProject(args, primary, extras);
    writeMCPProject(record, output, inputs);
    Value answer = createdAnswer(record, output);
    if (!leftOut.empty()) answer.update(leftOutNote(leftOut));
    return ToolDispatch::toolResult(answer);
}

}  // namespace mcp
