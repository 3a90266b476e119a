#include "trevanta_mcp/TextWarmup.h"

#include "OstrelKit/simulator/ScreenText.h"

namespace mcp {

TextWarmup::TextWarmup(ostrel::Scheduler& scheduler) : scheduler_(scheduler) {}

TextWarmup::~TextWarmup() = default;

void TextWarmup::start(const std::string& program) {
    if (program.empty()) {
        verdict_ = 2;
        return;
    }
    auto spec = ostrel::ProcessSpec::of(program, {"--warm-text"});
    spec.timeLimit = kTimeLimit;
    // The child's chatter is read and dropped.
    spec.keep = 0;
    child_ = std::make_unique<ostrel::Process>(scheduler_);
    child_->onEnded([this](const ostrel::ProcessResult& result) { verdict_ = result.ok() ? 1 : 2; });
    if (!child_->start(std::move(spec))) verdict_ = 2;
}

std::optional<bool> TextWarmup::verdict() const {
    const int v = verdict_.load();
    if (v == 0) return std::nullopt;
    return v == 1;
}

bool TextWarmup::probe() { return ostrel::ScreenText::warmUp(); }

}  // namespace mcp
