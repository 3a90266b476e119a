#pragma once
// Small values the window's model holds beside the project.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>

namespace nimbalo {

// The window's mode; a window starts in `style`.
enum class AppMode : uint8_t { style, edit, share };

// The page the inspector shows; a window starts on `canvas`.
enum class InspectorTab : uint8_t { canvas, scene, item, notes };

// The timeline's pointer tool.
enum class TimelineTool : uint8_t { select, blade, slip };

// One export job, or one job per chosen preset.
enum class ExportMode : uint8_t { single, batch };

// A colour of the interface: sRGB components and opacity, 0 to 1.
struct ModelColor {
    double red = 0;
    double green = 0;
    double blue = 0;
    double opacity = 1;
    // A project file keeps each channel as a float: colours it can't tell apart
    // are one colour, so a saved and reopened project equals the one saved.
    bool operator==(const ModelColor& o) const {
        return float(red) == float(o.red) && float(green) == float(o.green) && float(blue) == float(o.blue) &&
               float(opacity) == float(o.opacity);
    }
};

// A long activity shown to the user, with progress from 0 to 1 when known.
struct ActivityRecord {
    std::string title;
    std::optional<double> progress;
    bool operator==(const ActivityRecord&) const = default;
};

// The state of this window's export.
struct ExportState {
    struct Running {
        double progress = 0;
        std::optional<double> remaining;
        bool operator==(const Running&) const = default;
    };
    struct Done {
        std::filesystem::path url;
        double seconds = 0;
        bool operator==(const Done&) const = default;
    };
    struct Failed {
        std::string message;
        bool operator==(const Failed&) const = default;
    };
    struct Idle {
        bool operator==(const Idle&) const = default;
    };
    std::variant<Running, Done, Failed, Idle> value = Idle{};
    bool operator==(const ExportState&) const = default;
};

// An export `elapsed` seconds in with the fraction `progress` done. The time
// left follows from the pace so far, and only past 5 %: before that the pace
// says little.
inline ExportState::Running exportRunning(double progress, double elapsed) {
    if (!(progress > 0.05)) return {progress, std::nullopt};
    return {progress, elapsed / progress * (1 - progress)};
}

}  // namespace nimbalo
