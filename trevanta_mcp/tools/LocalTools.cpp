#include "trevanta_mcp/tools/LocalTools.h"

#include <cmath>
#include <filesystem>
#include <system_error>

#include "OstrelKit/media/DeviceRecognition.h"
#include "OstrelKit/media/MediaInput.h"
#include "trevanta_mcp/ToolDispatch.h"
#include "trevanta_mcp/project/OpenedProject.h"
#include "trevanta_mcp/project/Presets.h"

namespace mcp {

Value inspectMediaTool(const Value& args) {
    const auto given = args.find("path");
    if (given == args.end() || !given->is_string())
        return ToolDispatch::toolResult("missing required parameter: path", true);
    const std::string asGiven = given->get<std::string>();
    std::error_code failed;
    const auto file = std::filesystem::absolute(std::filesystem::path(asGiven), failed);
    if (failed || !std::filesystem::exists(file, failed))
        return ToolDispatch::toolResult("file not found: " + asGiven, true);

    auto media = ostrel::MediaInput::load(file, ostrel::MediaInput::defaultStillDuration);
    if (!media) throw ToolError(media.error().description());
    const ostrel::NaturalSize pixels = media->pixelSize();
    const double aspect = media->displayAspect;
    const bool still = media->isStill();
    return ToolDispatch::toolResult(Value{
        {"path", file.string()},
        {"width", std::lround(pixels.width)},
        {"height", std::lround(pixels.height)},
        {"displayAspect", std::isfinite(aspect) ? aspect : 0.0f},
        {"duration", std::isfinite(media->duration) ? media->duration : 0.0},
        {"isStill", still},
        {"deviceName", media->deviceName()},
        {"recommendedDeviceSize", deviceSizeName(ostrel::DeviceSizes::matching(pixels.width, pixels.height))},
        {"hasAudio", !still && media->asset && media->asset->hasSound()},
    });
}

}  // namespace mcp
