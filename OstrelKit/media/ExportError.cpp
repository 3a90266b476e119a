#include "OstrelKit/media/ExportError.h"

namespace ostrel {

std::string ExportError::description() const {
    switch (kind) {
    case Kind::reader: return "reader: " + message;
    case Kind::writer: return "writer: " + message;
    case Kind::pixelBuffer: return "pixel buffer: " + message;
    case Kind::deviceTrack: return message;
    case Kind::noVideoTrack: return "input has no video track";
    case Kind::cancelled: return "cancelled";
    case Kind::outputIsInput: return message;
    case Kind::render: return "render: " + message;
    }
    return {};
}

}  // namespace ostrel
