#include "OstrelBindings/CameraMove.h"

#include "OstrelBindings/InterfaceCall.h"
#include "ffi/CameraConversion.h"

namespace ostrel {

std::vector<float> sampleCameraMove(const CameraMove& mv, double t) {
    return detail::callEngine([&] { return ffi::sample_camera_move(mv, t); });
}

}  // namespace ostrel
