#pragma once
// Thumbnail pictures kept in the cache folder for later runs of the same
// engine build: an editor that opens a recording it showed before puts its
// tray's cards up without drawing them again. A picture is found by
// everything that goes into drawing it, so a kept one is the picture that
// build would draw, to the bit.
#include <QImage>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "OstrelBindings/MotionPreset.h"
#include "OstrelBindings/Rgb.h"
#include "OstrelBindings/Style.h"

namespace ostrel {

class KeptPictures {
public:
    // What one thumbnail is drawn from besides its poster (see posterPrint): a
    // ThumbnailRenderer of width x height configured with the palette and the
    // style, asked for the preset at `seconds`.
    struct Drawing {
        std::vector<Rgb> palette;
        Style style;
        int width = 0;
        int height = 0;
        MotionPreset preset = MotionPreset::static_;
        double seconds = 0;
    };

    // The "pictures" folder among the engine's kept files, for this engine
    // build; empty (keeps nothing) without that folder or a build ID.
    static KeptPictures forThisBuild();
    // Keeps at most `most` pictures in `folder`.
    KeptPictures(std::filesystem::path folder, std::string build, size_t most = kMost);

    // The pixels of a poster (none: the placeholder screen), hashed once for
    // all the pictures of a batch.
    static std::string posterPrint(const QImage* poster);

    // The kept picture's name, or none when this drawing is not kept: a device
    // read from a model file or a registered frame picture may change
    // between runs of one build.
    std::optional<std::string> key(const Drawing& d, const std::string& posterPrint) const;

    // The picture kept under `key`, whole and unchanged, or none.
    std::optional<QImage> find(const std::string& key) const;
    // Keeps `picture` under `key` and lets the oldest go beyond the newest few.
    void keep(const std::string& key, const QImage& picture) const;

    static constexpr size_t kMost = 600;

private:
    std::filesystem::path folder_;
    std::string build_;
    size_t most_ = kMost;
};

}  // namespace ostrel
