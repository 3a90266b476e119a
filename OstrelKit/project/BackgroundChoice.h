#pragma once
// What the preview and the exporter draw behind the device, as the user
// chose it.
#include <filesystem>
#include <variant>

#include "OstrelKit/records/InterfaceTypes.h"

namespace ostrel {

struct BackgroundChoice {
    struct Gradient {
        Rgb top;
        Rgb bottom;
        bool operator==(const Gradient&) const = default;
    };
    struct Solid {
        Rgb color;
        bool operator==(const Solid&) const = default;
    };
    struct Image {
        std::filesystem::path file;
        bool operator==(const Image&) const = default;
    };
    struct Video {
        std::filesystem::path file;
        bool operator==(const Video&) const = default;
    };
    // A gradient taken from the recording.
    struct Auto {
        bool operator==(const Auto&) const = default;
    };
    struct BlurredVideo {
        bool operator==(const BlurredVideo&) const = default;
    };
    struct Transparent {
        bool operator==(const Transparent&) const = default;
    };

    std::variant<Gradient, Solid, Image, Video, Auto, BlurredVideo, Transparent> value = Auto{};

    BackgroundChoice() = default;
    template <class Case>
    BackgroundChoice(Case c) : value(std::move(c)) {}

    template <class Case>
    bool is() const {
        return std::holds_alternative<Case>(value);
    }
    bool operator==(const BackgroundChoice&) const = default;
};

}  // namespace ostrel
