#include "NimbaloApp/editing/recording/RecordingPorts.h"

#include <array>

#include "OstrelKit/platform/SafeFs.h"

namespace nimbalo {

std::string RecordingSource::id() const {
    struct Id {
        std::string operator()(const SimulatorDevice& d) const { return "sim-" + d.id; }
        std::string operator()(const IPhoneDevice& d) const { return "dev-" + d.id; }
        std::string operator()(const MacWindow& w) const { return "win-" + std::to_string(w.id); }
    };
    return std::visit(Id{}, value);
}

std::filesystem::path takeFile(const std::filesystem::path& movies, const std::string& name, std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    std::array<char, 40> stamp{};
    std::strftime(stamp.data(), stamp.size(), "%Y-%m-%d at %H.%M.%S", &local);
    // The name is a device's or a window's: it must not reach outside the folder.
    return movies / "Kestrune" / (ostrel::SafeFs::cleanName(name, "Recording") + " " + stamp.data() + ".mov");
}

}  // namespace nimbalo
