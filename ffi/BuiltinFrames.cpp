#include "ffi/BuiltinFrames.h"

#include "engine/frames/FrameModel.h"

namespace ffi {

std::vector<ostrel::BuiltinFrame> builtin_frames() {
    namespace frames = engine::frames;
    const std::vector<frames::ListedFrame> listed = frames::listing();
    std::vector<ostrel::BuiltinFrame> out;
    out.reserve(listed.size());
    for (const frames::ListedFrame& entry : listed) {
        const frames::FrameModelInfo& info = frames::model_info(entry.model);
        const frames::FrameLayout layout = frames::layout(entry.model, entry.landscape);
        ostrel::BuiltinFrame f;
        f.modelId = frames::model_id(entry.model, entry.color, entry.landscape);
        f.device = info.device;
        f.color = entry.color;
        f.category = info.category;
        f.turns = frames::model_turns(entry.model);
        f.landscape = entry.landscape;
        f.width = layout.width;
        f.height = layout.height;
        f.screen.assign(layout.screen.begin(), layout.screen.end());
        f.screenCorner = layout.corner;
        out.push_back(std::move(f));
    }
    return out;
}

}  // namespace ffi
