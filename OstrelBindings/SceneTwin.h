#pragma once
// A renderer's scene twin: a renderer of the same scene as it stands that
// takes every set-up and answers every query, drawing nothing, so a caller
// can ask about the scene while the renderer draws.
#include <memory>

#include "OstrelBindings/FrameRenderer.h"

namespace ostrel {

// A renderer that is not a FrameRenderer may offer a twin through this.
class SceneTwinSource {
public:
    virtual ~SceneTwinSource() = default;
    virtual std::unique_ptr<FrameRendererProtocol> sceneTwin() = 0;
};

// The twin of `renderer` (a FrameRenderer, or a SceneTwinSource); none for
// any other renderer. Its drawing operations throw RenderError InvalidInput.
std::unique_ptr<FrameRendererProtocol> sceneTwinOf(FrameRendererProtocol& renderer);

}  // namespace ostrel
