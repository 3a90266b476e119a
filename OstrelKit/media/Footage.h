#pragma once
// The recording of a project as clips played one after another. Footage has
// no stored form of its own: the project keeps its clips as ClipRef entries.
#include <filesystem>
#include <optional>
#include <vector>

namespace ostrel {

struct FootageClip {
    std::filesystem::path url;  // the movie or picture file
    double duration = 0;        // how much of the file plays (a picture: how long it shows)
    double sourceIn = 0;        // where in the file the clip begins

    bool operator==(const FootageClip&) const = default;
};

struct Footage {
    std::vector<FootageClip> clips;

    bool operator==(const Footage&) const = default;

    std::optional<std::filesystem::path> first() const {
        if (clips.empty()) return std::nullopt;
        return clips.front().url;
    }

    // Length of the joined source time.
    double duration() const {
        double sum = 0;
        for (const auto& c : clips) sum += c.duration;
        return sum;
    }

    // Start of each clip in joined source time.
    std::vector<double> starts() const {
        std::vector<double> out;
        out.reserve(clips.size());
        double t = 0;
        for (const auto& c : clips) {
            out.push_back(t);
            t += c.duration;
        }
        return out;
    }

    static Footage single(std::filesystem::path url, double duration) {
        return Footage{{FootageClip{std::move(url), duration, 0}}};
    }
};

}  // namespace ostrel
