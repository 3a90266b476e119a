#pragma once
// The photographic scenes: shots installed on this computer (the install
// folder, then the application's own "Scenes" folder) and shots offered by
// the downloadable catalogue, merged into one ordered list; downloading and
// installing one shot with every file's SHA-256 digest checked. Keeps no
// state: every call reads the environment, the folders and the network anew.
//
// Downloads go over HTTPS only (a local catalogue may use file: addresses),
// with bounded redirects and time limits; a file is stopped as soon as more
// bytes arrive than the catalogue lists. A shot being installed collects in
// an ".incoming-" folder of the install folder and takes the place of an
// older copy only once it is complete.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "OstrelKit/platform/Result.h"

namespace ostrel::SceneLibrary {

struct Shot {
    struct File {
        std::string name;
        int64_t bytes = 0;
        std::string sha256;
        bool operator==(const File&) const = default;
    };
    struct Download {
        std::string base;  // the shot's remote folder, ending in "/"
        std::vector<File> files;
        int64_t bytes() const;  // listed total
        bool operator==(const Download&) const = default;
    };

    std::string id;
    std::string title;
    std::string sceneTitle;
    std::filesystem::path folder;
    bool installed = false;
    bool portrait = false;
    double seconds = 0;
    std::vector<std::string> screens;
    // The poster picture: a local file path for an installed shot, an
    // address for an offered one.
    std::string poster;
    std::optional<Download> download;

    bool operator==(const Shot&) const = default;
};

struct DownloadError {
    enum class Kind : uint8_t { notOffered, failed };
    Kind kind = Kind::failed;
    std::string detail;  // the shot id, or the reason

    static DownloadError notOffered(std::string id) { return {Kind::notOffered, std::move(id)}; }
    static DownloadError failed(std::string reason) { return {Kind::failed, std::move(reason)}; }
    std::string description() const;
    bool operator==(const DownloadError&) const = default;
};

// How transfers are made: the stand-in for the application's shared session.
struct Session {
    std::chrono::seconds connectTimeout{20};
    // A transfer that moves no byte for this long is given up.
    std::chrono::seconds stallTimeout{60};
    long maxRedirects = 5;
    // The catalogue is small; a larger answer is not read.
    int64_t catalogueMaxBytes = int64_t{8} << 20;

    static const Session& shared();
};

// KESTRUNE_SCENES_FOLDER when set and not empty, else "Scenes" in the
// application's data folder.
std::filesystem::path installFolder();
// KESTRUNE_SCENES_URL when it parses as an address, else the default.
std::string catalogueURL();
// The install folder, then the application's "Scenes" resources folder.
std::vector<std::filesystem::path> roots();

// 1 to 64 of a-z, 0-9, "_".
bool isName(std::string_view name);
// 1 to 64 of A-Z, a-z, 0-9, "_", ".", not starting with ".".
bool isFileName(std::string_view name);
struct Parts {
    std::string scene;
    std::string shot;
    bool operator==(const Parts&) const = default;
};
std::optional<Parts> parts(std::string_view id);
// "v_top_view" → "Top View".
std::string title(std::string_view name);

// The folder of an installed shot, else where a download puts it ("unknown"
// in the install folder for an invalid id).
std::filesystem::path folderFor(std::string_view id);
bool isInstalled(std::string_view id);

// The shots on disk, in shot order.
std::vector<Shot> installed();
// The installed and the offered shots, in shot order; the installed ones
// alone when the catalogue cannot be had. Blocks: call off the GUI thread.
std::vector<Shot> all(const Session& session = Session::shared());
// Downloads, checks and installs an offered shot. `progress`, when given,
// receives fractions from 0 to 1 on the calling thread. Blocks.
Status<DownloadError> download(const Shot& shot, const Session& session = Session::shared(),
                               const std::function<void(double)>& progress = {});

// Removes ".incoming-" folders of the install folder untouched for `age`:
// left by an earlier version that ended during a download (a download now
// fills a folder beside its shot, which the next download there sweeps).
// Returns how many.
int sweepIncoming(std::chrono::seconds age);

// True when `a` comes before `b` in the list order.
bool shotOrder(const Shot& a, const Shot& b);

}  // namespace ostrel::SceneLibrary
