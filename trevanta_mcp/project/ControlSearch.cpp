#include "trevanta_mcp/project/ControlSearch.h"

#include "OstrelKit/analysis/RecordingAnalysis.h"
#include "OstrelKit/media/MediaInput.h"
#include "OstrelKit/simulator/TapTargets.h"
#include "trevanta_mcp/project/ListAnswers.h"
#include "trevanta_mcp/project/OpenedProject.h"

namespace mcp {

namespace {

constexpr double kStillSeconds = 6;

// The words a shot is framed on, when it is searched.
std::optional<std::string> searchedWords(const Value& shot) {
    const auto frame = shot.find("frame");
    if (frame == shot.end() || !frame->is_object() || frame->contains("area")) return std::nullopt;
    const auto control = frame->find("control");
    if (control == frame->end() || !control->is_string()) return std::nullopt;
    const auto from = shot.find("from"), to = shot.find("to");
    if (from == shot.end() || to == shot.end() || !from->is_number() || !to->is_number()) return std::nullopt;
    if (!(from->get<double>() < to->get<double>())) return std::nullopt;
    return control->get<std::string>();
}

}  // namespace

bool searchesControls(const Value& shots) {
    if (!shots.is_array()) return false;
    for (const auto& shot : shots)
        if (!shot.is_object()) return false;
    for (const auto& shot : shots) {
        const auto frame = shot.find("frame");
        if (frame == shot.end() || !frame->is_object()) continue;
        const auto control = frame->find("control");
        if (control != frame->end() && control->is_string()) return true;
    }
    return false;
}

Value withFoundControls(Value shots, const FramesAt& frames, const FindWords& find) {
    if (!shots.is_array()) return shots;
    for (auto& shot : shots) {
        if (!shot.is_object()) continue;
        const auto words = searchedWords(shot);
        if (!words) continue;
        const auto pictures = frames(controlFrameTimes(shot["from"].get<double>(), shot["to"].get<double>()));
        for (const auto& picture : pictures) {
            if (!picture) continue;
            if (const auto rect = find(*words, *picture)) {
                shot["frame"]["found"] = rectList(*rect);
                break;
            }
        }
    }
    return shots;
}

Value searchedBoard(Value args, AppLink& link, const std::string& agent) {
    const auto shots = args.find("shots");
    if (shots == args.end() || !searchesControls(*shots)) return args;
    const OpenedProject opened = liveProject(args["project"].get<std::string>(), link, agent);
    auto input = ostrel::MediaInput::load(opened.footage, kStillSeconds);
    if (!input) throw ToolError(input.error().description());
    const ostrel::MediaInput& recording = *input;
    const FramesAt frames = [&recording](const std::vector<double>& times) {
        return ostrel::RecordingAnalysis::frames(recording, times);
    };
    const FindWords find = [](const std::string& words, const ostrel::VideoFrame& picture) {
        return ostrel::TapTargets::find(words, picture);
    };
    args["shots"] = withFoundControls(std::move(*shots), frames, find);
    return args;
}

}  // namespace mcp
