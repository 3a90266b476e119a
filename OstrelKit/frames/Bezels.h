#pragma once
// The library of device frame pictures ("bezels"): the user's own PNG frames
// copied into a frames folder and listed in its "index.json", beside the
// engine's built-in frames. Reads file names into device, colour and
// orientation, groups frames into devices, builds the identifiers stored as a
// style's device model, installs and removes frames, finds a picture's
// transparent screen hole and registers frames with the engine.
//
// Installs and removals hold an advisory lock on the folder's index (the
// agent server shares it) and keep a copy of the last index written, so a
// damaged "index.json" never silently loses the frames it listed.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "OstrelKit/media/VideoFrame.h"
#include "OstrelKit/platform/Json.h"
#include "OstrelKit/platform/Result.h"
#include "OstrelKit/platform/SafeFs.h"
#include "OstrelKit/records/InterfaceTypes.h"
#include "OstrelKit/records/RawEnum.h"

namespace ostrel::Bezels {

enum class Category : uint8_t { iPhone, android, iPad, mac, watch, other };
// "iPhone", "Android", "iPad", "Mac", "Watch", "Other".
std::string_view title(Category category);

enum class Orientation : uint8_t { portrait, landscape };

struct Bezel {
    std::string id;  // file name without ".png"; built-in frames start with "frame:"
    std::string device;
    std::string color;
    std::optional<Orientation> orientation;
    Category category = Category::other;
    int64_t width = 0;
    int64_t height = 0;
    std::vector<int64_t> screen;  // hole x, y, width, height in pixels, y from the top
    double screenCorner = 0;      // hole corner radius in pixels

    // Hole width over height (1 for an entry without four screen numbers).
    double screenAspect() const;
    bool isBuiltIn() const;
    bool operator==(const Bezel&) const = default;
};

struct Device {
    std::string name;
    Category category = Category::other;
    std::vector<Bezel> bezels;

    const std::string& id() const { return name; }
    // Distinct colours in the order they first appear.
    std::vector<std::string> colors() const;
    // Smallest screen-shape misfit of the frames for an aspect (width /
    // height); infinite without frames.
    double misfit(double aspect) const;
    // One frame for a colour and screen shape; none only without frames.
    std::optional<Bezel> bezel(const std::optional<std::string>& color, double aspect) const;
    bool operator==(const Device&) const = default;
};

struct InstallResult {
    std::vector<std::string> added;
    std::vector<std::pair<std::string, std::string>> skipped;  // file name, reason
    bool operator==(const InstallResult&) const = default;
};

inline constexpr std::string_view builtInPrefix = "frame:";
inline constexpr std::string_view modelPrefix = "bezel:";
// The vendor's public page of device-frame pictures.
inline constexpr std::string_view appleDownloads = "https://developer.apple.com/design/resources/#product-bezels";

// KESTRUNE_BEZELS_FOLDER when set and not empty, else "Bezels" in the
// application's data folder. Read on every call.
std::filesystem::path folder();

// The engine's built-in frames, made once.
const std::vector<Bezel>& builtIn();

// The frames listed in the folder's index, relabelled by the file-name
// rules; entries whose id is longer than maxIdBytes are left out. A missing
// or damaged index falls back to its backup; with neither, no frames.
std::vector<Bezel> installed(const std::filesystem::path& folder);
// Installed frames grouped, then the built-in ones.
std::vector<Device> devices(const std::filesystem::path& folder);
std::vector<Device> group(const std::vector<Bezel>& bezels);

struct ParsedName {
    std::string device;
    std::string color;
    std::optional<Orientation> orientation;
    bool operator==(const ParsedName&) const = default;
};
// Longest frame id: with ".png" it is a file name of at most 255 bytes.
inline constexpr size_t maxIdBytes = 251;
// Device, colour and orientation of a frame file name (without extension);
// none for a name longer than maxIdBytes.
std::optional<ParsedName> parse(std::string_view name);
Category category(std::string_view device);

std::optional<Bezel> bezel(std::string_view id, const std::filesystem::path& folder);
std::filesystem::path imageURL(const Bezel& bezel, const std::filesystem::path& folder);
// The style's device-model text of a frame, and back.
std::string modelID(const Bezel& bezel);
std::optional<std::string> bezelID(std::string_view deviceModel);

// PNG files named by, or found below, the given files and folders (hidden
// entries skipped).
std::vector<std::filesystem::path> pngs(const std::vector<std::filesystem::path>& under);

// Copies every frame picture found among `from` into the folder and lists
// it. Fails with the file system's error when the folder cannot be made, a
// picture cannot be copied or the index cannot be written.
Result<InstallResult, SafeFs::Error> install(const std::vector<std::filesystem::path>& from,
                                             const std::filesystem::path& folder);
// Removes the listed frames (all when none given). Only ids present in the
// index are touched.
Status<SafeFs::Error> remove(const std::optional<std::vector<std::string>>& ids, const std::filesystem::path& folder);

// ---- screen hole and registration

struct ScreenHole {
    std::vector<int64_t> rect;  // x, y, width, height in pixels, y from the top
    double corner = 0;
    bool operator==(const ScreenHole&) const = default;
};
// The enclosed transparent area around the middle of a BGRA picture; none
// when the middle is opaque, the area reaches an edge or is too small.
std::optional<ScreenHole> screenHole(const VideoFrame& picture);

// Registers a user frame with the engine before a render; returns at once for
// built-in frames, other device models and frames already registered from
// the same picture file. Failures print one "[bezel] " line and are tried
// again only once the frame's files change.
void prepare(std::string_view deviceModel, const std::filesystem::path& folder);

// ---- choosing a frame for a recording

Category category(double screenWidth, double screenHeight);
std::optional<Bezel> pick(double screenWidth, double screenHeight, const std::vector<Device>& among,
                          const std::optional<Bezel>& current, DeviceSize size,
                          const std::optional<std::string>& color);

// Stored form of one index entry.
void fromJson(const json::Value& v, Bezel& out);
json::Value toJson(const Bezel& bezel);

}  // namespace ostrel::Bezels

OSTREL_RAW_ENUM(Bezels::Category, {"iPhone", iPhone}, {"android", android}, {"iPad", iPad}, {"mac", mac},
                {"watch", watch}, {"other", other});
OSTREL_RAW_ENUM(Bezels::Orientation, {"portrait", portrait}, {"landscape", landscape});
