#pragma once
// The "Rendered Scene" section without its widgets: the scenes listed as
// tiles (installed at once, the catalogue's once it is fetched), picking one
// (applied when installed, downloaded and then applied when offered), and
// what using a scene changes in the project. Lists and downloads are read
// on workers, and so are the posters (an installed shot's from its file, an
// offered one's from the catalogue); the state changes on the interface
// thread. A download that ends after another scene (or none) was picked
// meanwhile is not applied.
#include <QImage>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "OstrelKit/platform/Tasks.h"
#include "OstrelKit/scenes/SceneLibrary.h"

namespace nimbalo {

class AppModel;

namespace renderedscene {

inline constexpr const char* kTitle = "Rendered Scene";
inline constexpr const char* kHelp = "A photographed-looking room with your recording on its screens";
inline constexpr const char* kNoneHelp = "The 3D devices, as usual";
inline constexpr const char* kBrightnessHelp =
    "How bright the screens are in the room. A little under 100% leaves room for the reflections on the glass.";
inline constexpr const char* kScreenHelp =
    "The screen the main recording plays on. Automatic picks the one of its shape; another device's recording "
    "takes the other.";

// "Kitchen", or "Kitchen 9:16" for a portrait shot.
std::string tileTitle(const ostrel::SceneLibrary::Shot& shot);
// "Home: Kitchen, 12 s of camera move", or "Home: Kitchen. Click to download (48.2 MB)".
std::string tileHelp(const ostrel::SceneLibrary::Shot& shot);
// "left monitor" → "Left Monitor".
std::string capitalised(const std::string& name);

// A shot's poster: an installed shot's file, an offered shot's address
// fetched (a larger answer than kPosterMaxBytes is none). Blocks.
inline constexpr int64_t kPosterMaxBytes = int64_t{8} << 20;
QImage posterOf(const ostrel::SceneLibrary::Shot& shot, const ostrel::SceneLibrary::Session& session);

// Makes an installed shot the project's scene: the brightness kept, the
// screen automatic, the desk stage off and the output turned to its shape.
void use(AppModel& model, const ostrel::SceneLibrary::Shot& shot);

// Where the scenes come from; each is called on a worker.
struct Library {
    std::function<std::vector<ostrel::SceneLibrary::Shot>()> installed;
    std::function<std::vector<ostrel::SceneLibrary::Shot>()> all;
    std::function<ostrel::Status<ostrel::SceneLibrary::DownloadError>(const ostrel::SceneLibrary::Shot&,
                                                                       const std::function<void(double)>&)>
        download;
    // A shot's poster picture; null when it can't be had.
    std::function<QImage(const ostrel::SceneLibrary::Shot&)> poster;
    // The library of this computer and the shared catalogue.
    static Library standard();
};

class Section {
public:
    Section(AppModel& model, Library library);
    ~Section();
    Section(const Section&) = delete;
    Section& operator=(const Section&) = delete;

    // Called after every change of the section's own state.
    std::function<void()> changed;

    // Lists the installed scenes, then the catalogue (each appearance).
    void load();
    void show(std::vector<ostrel::SceneLibrary::Shot> shots);
    void choose(const std::optional<std::string>& id);

    const std::vector<ostrel::SceneLibrary::Shot>& shots() const { return shots_; }
    // Posters of installed shots, read from their files.
    const std::map<std::string, QImage>& posters() const { return posters_; }
    // Posters of offered shots, fetched from the catalogue (shown faint).
    const std::map<std::string, QImage>& offeredPosters() const { return offeredPosters_; }
    const std::map<std::string, double>& downloading() const { return downloading_; }
    const std::optional<std::string>& problem() const { return problem_; }
    // Whether the section shows at all.
    bool visible() const;
    // The shot of the project's scene when it is listed.
    const ostrel::SceneLibrary::Shot* currentShot() const;

private:
    AppModel& model_;
    Library library_;
    std::vector<ostrel::SceneLibrary::Shot> shots_;
    std::map<std::string, QImage> posters_;
    std::map<std::string, QImage> offeredPosters_;
    // The posters asked for already, by id and whether installed then.
    std::set<std::pair<std::string, bool>> postersAsked_;
    std::map<std::string, double> downloading_;
    std::optional<std::string> problem_;
    // What was picked last: a finished download applies only if it still is.
    std::optional<std::optional<std::string>> picked_;
    ostrel::TaskScope tasks_;

    void tell();
    ostrel::Task<> loadTask();
    ostrel::Task<> downloadTask(ostrel::SceneLibrary::Shot shot);
    ostrel::Task<> posterTask(ostrel::SceneLibrary::Shot shot);
};

}  // namespace renderedscene
}  // namespace nimbalo
