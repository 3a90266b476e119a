#include "engine/render/EngineConfig.h"

namespace engine {

std::string EngineError::display() const {
    switch (kind) {
        case Kind::Adapter:
            return "no Metal GPU adapter: " + reason;
        case Kind::Device:
            return "could not open GPU device: " + reason;
        case Kind::InvalidInput:
            return reason;
    }
    return reason;
}

std::optional<EngineError> check_config(const EngineConfig& c) {
    if (c.width == 0 || c.height == 0 || c.width > kMaxOutputSide || c.height > kMaxOutputSide) {
        return EngineError{EngineError::Kind::InvalidInput,
                           "the output size " + std::to_string(c.width) + "x" + std::to_string(c.height) +
                               " cannot be drawn: each side must be 1 to " + std::to_string(kMaxOutputSide) +
                               " pixels"};
    }
    if (c.msaa != 1 && c.msaa != 2 && c.msaa != 4 && c.msaa != 8) {
        return EngineError{EngineError::Kind::InvalidInput,
                           "the sample count " + std::to_string(c.msaa) + " cannot be drawn: use 1, 2, 4 or 8"};
    }
    return std::nullopt;
}

}  // namespace engine
