#include "NimbaloApp/editing/agent/LogoCut.h"

#include "NimbaloApp/editing/agent/Refusal.h"

namespace nimbalo::LogoCut {

ostrel::Task<std::filesystem::path> fromRecording(ostrel::json::Value, AppModel&) {
    // The cut itself lands with the style op's cards.
    throw Refusal("FAILED", "Trevanta couldn't make the logo.");
    co_return {};
}

}  // namespace nimbalo::LogoCut
