#include "OstrelKit/recording/DuoHinge.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <system_error>

#include <QCoreApplication>

#include "OstrelKit/recording/SimulatorRecording.h"

namespace ostrel {

namespace fs = std::filesystem;

namespace {

bool isRunnablePoseTool(const fs::path& path) {
    std::error_code error;
    const auto status = fs::status(path, error);
    if (error || !fs::is_regular_file(status)) return false;
    const auto perms = status.permissions();
    return (perms & (fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec)) != fs::perms::none;
}

}  // namespace

std::optional<fs::path> DuoHinge::tool() {
    if (const char* env = std::getenv("KESTRUNE_FOLDCAST"); env && *env && isRunnablePoseTool(env)) return fs::path(env);
    if (QCoreApplication::instance()) {
        const fs::path beside = fs::path(QCoreApplication::applicationDirPath().toStdString()) / "foldcast";
        if (isRunnablePoseTool(beside)) return beside;
    }
    return std::nullopt;
}

std::unique_ptr<DuoHinge> DuoHinge::start(Scheduler& scheduler, const SimulatorDevice& device) {
    const auto path = tool();
    if (!path) return nullptr;
    auto process = std::make_unique<Process>(scheduler);
    ProcessSpec spec =
        ProcessSpec::of(SimulatorRecording::driver(), {"simctl", "spawn", device.id, path->string(), "serve"});
    spec.keepInput = true;
    spec.keep = size_t(64) * 1024;
    if (!process->start(std::move(spec))) return nullptr;
    return std::unique_ptr<DuoHinge>(new DuoHinge(std::move(process)));
}

bool DuoHinge::turn(bool landscape) {
    return process_->write(std::string("orient ") + (landscape ? "landscape-left" : "portrait") + "\n");
}

bool DuoHinge::move(double degrees) {
    // std::lround rounds halves away from zero.
    const double limited = std::isfinite(degrees) ? std::clamp(degrees, -1e6, 1e6) : 0.0;
    return process_->write("hinge " + std::to_string(std::lround(limited)) + "\n");
}

void DuoHinge::end() { process_->closeInput(); }

}  // namespace ostrel
