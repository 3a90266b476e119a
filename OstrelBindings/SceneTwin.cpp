#include "OstrelBindings/SceneTwin.h"

#include <cstdint>

#include "OstrelBindings/InterfaceCall.h"
#include "ffi/FrameRenderer.h"

namespace ostrel {

std::unique_ptr<FrameRendererProtocol> sceneTwinOf(FrameRendererProtocol& renderer) {
    if (auto* engine = dynamic_cast<FrameRenderer*>(&renderer)) {
        const uint64_t h = engine->cloneHandle();
        const uint64_t twin = detail::callEngine([&] { return ffi::frame_renderer_scene_twin(h); });
        return std::make_unique<FrameRenderer>(FrameRenderer::UnsafeFromHandle{}, twin);
    }
    if (auto* source = dynamic_cast<SceneTwinSource*>(&renderer)) return source->sceneTwin();
    return nullptr;
}

}  // namespace ostrel
