#include "OstrelKit/scenes/SceneLibrary.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <ctime>
#include <set>
#include <system_error>

#include "OstrelKit/platform/AppFolders.h"
#include "OstrelKit/platform/Json.h"
#include "OstrelKit/scenes/SceneFetch.h"
#include "OstrelKit/scenes/ScenePack.h"

namespace ostrel::SceneLibrary {

namespace fs = std::filesystem;

// A catalogue's file entry (found by argument lookup from the JSON layer).
void fromJson(const json::Value& v, Shot::File& out) {
    json::expectObject(v);
    out.name = json::req<std::string>(v, "name");
    out.bytes = json::req<int64_t>(v, "bytes");
    out.sha256 = json::req<std::string>(v, "sha256");
}

namespace {

constexpr std::string_view kDefaultCatalogue = "https://scenes.kestrune.app/scenes/index.json";
constexpr std::string_view kIncoming = ".incoming-";

// Entry names of a folder, sorted; none when it cannot be listed.
std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> out;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        out.push_back(it->path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

std::string sceneOf(const std::string& id) {
    auto p = parts(id);
    return p ? p->scene : std::string();
}

// The catalogue as stored.
struct Entry {
    std::string id;
    bool portrait = false;
    double seconds = 0;
    std::vector<std::string> screens;
    std::vector<Shot::File> files;
};

void fromJson(const json::Value& v, Entry& out) {
    json::expectObject(v);
    out.id = json::req<std::string>(v, "id");
    out.portrait = json::req<bool>(v, "portrait");
    out.seconds = json::req<double>(v, "seconds");
    out.screens = json::req<std::vector<std::string>>(v, "screens");
    out.files = json::req<std::vector<Shot::File>>(v, "files");
}

struct Catalogue {
    int64_t version = 0;
    std::vector<Entry> shots;
};

void fromJson(const json::Value& v, Catalogue& out) {
    json::expectObject(v);
    out.version = json::req<int64_t>(v, "version");
    out.shots = json::req<std::vector<Entry>>(v, "shots");
}

bool offerable(const Entry& e, const std::set<std::string>& installedIds) {
    if (!parts(e.id) || installedIds.contains(e.id) || e.files.empty()) return false;
    bool shotJson = false;
    for (const auto& f : e.files) {
        if (!isFileName(f.name)) return false;
        shotJson = shotJson || f.name == "shot.json";
    }
    return shotJson;
}

}  // namespace

int64_t Shot::Download::bytes() const {
    int64_t total = 0;
    for (const File& f : files)
        if (__builtin_add_overflow(total, f.bytes, &total)) return INT64_MAX;
    return total;
}

std::string DownloadError::description() const {
    if (kind == Kind::notOffered)
        return "The scene \u201C" + detail + "\u201D isn't on this Mac, and isn't offered for download.";
    return "The scene didn't download: " + detail;
}

const Session& Session::shared() {
    static const Session session;
    return session;
}

fs::path installFolder() {
    if (const char* env = std::getenv("KESTRUNE_SCENES_FOLDER"); env && *env) return fs::path(env);
    const auto support = AppFolders::applicationSupport();
    return (support ? *support : fs::temp_directory_path() / "Kestrune") / "Scenes";
}

std::string catalogueURL() {
    if (const char* env = std::getenv("KESTRUNE_SCENES_URL"); env && SceneFetch::isURL(env)) return env;
    return std::string(kDefaultCatalogue);
}

std::vector<fs::path> roots() {
    std::vector<fs::path> out{installFolder()};
    if (auto resources = AppFolders::resources()) out.push_back(*resources / "Scenes");
    return out;
}

bool isName(std::string_view name) {
    if (name.empty() || name.size() > 64) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}

bool isFileName(std::string_view name) {
    if (name.empty() || name.size() > 64 || name.front() == '.') return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.';
    });
}

std::optional<Parts> parts(std::string_view id) {
    const size_t slash = id.find('/');
    if (slash == std::string_view::npos) return std::nullopt;
    const std::string_view scene = id.substr(0, slash);
    const std::string_view shot = id.substr(slash + 1);
    if (shot.find('/') != std::string_view::npos || !isName(scene) || !isName(shot)) return std::nullopt;
    return Parts{std::string(scene), std::string(shot)};
}

std::string title(std::string_view name) {
    if (name.starts_with("v_")) name.remove_prefix(2);
    std::string out;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('_', start);
        if (end == std::string_view::npos) end = name.size();
        std::string piece(name.substr(start, end - start));
        if (!piece.empty()) {
            piece[0] = char(std::toupper(static_cast<unsigned char>(piece[0])));
            if (!out.empty()) out += ' ';
            out += piece;
        }
        start = end + 1;
    }
    return out;
}

fs::path folderFor(std::string_view id) {
    const auto p = parts(id);
    if (!p) return installFolder() / "unknown";
    for (const fs::path& root : roots()) {
        const fs::path candidate = root / p->scene / p->shot;
        std::error_code ec;
        if (fs::exists(candidate / "shot.json", ec)) return candidate;
    }
    return installFolder() / p->scene / p->shot;
}

bool isInstalled(std::string_view id) {
    std::error_code ec;
    return fs::exists(folderFor(id) / "shot.json", ec);
}

bool shotOrder(const Shot& a, const Shot& b) {
    const std::string sa = sceneOf(a.id), sb = sceneOf(b.id);
    if (sa != sb) return sa < sb;
    if (a.portrait != b.portrait) return !a.portrait;
    return a.id < b.id;
}

std::vector<Shot> installed() {
    std::vector<Shot> out;
    std::set<std::string> seen;
    for (const fs::path& root : roots()) {
        for (const std::string& scene : namesIn(root)) {
            if (!isName(scene)) continue;
            for (const std::string& shot : namesIn(root / scene)) {
                if (!isName(shot)) continue;
                const std::string id = scene + "/" + shot;
                if (seen.contains(id)) continue;
                const fs::path folder = root / scene / shot;
                auto pack = ScenePack::load(folder);
                if (!pack) continue;
                seen.insert(id);
                Shot s;
                s.id = id;
                s.title = title(shot);
                s.sceneTitle = title(scene);
                s.folder = folder;
                s.installed = true;
                s.portrait = pack->isPortrait();
                s.seconds = pack->duration();
                for (const auto& screen : pack->screens) s.screens.push_back(screen.id);
                s.poster = (folder / "poster.jpg").string();
                out.push_back(std::move(s));
            }
        }
    }
    std::stable_sort(out.begin(), out.end(), shotOrder);
    return out;
}

std::vector<Shot> all(const Session& session) {
    std::vector<Shot> shots = installed();
    const std::string url = catalogueURL();
    std::string body;
    bool tooLarge = false;
    auto answer = SceneFetch::get(url, session, [&](const char* data, size_t size) {
        if (int64_t(body.size() + size) > session.catalogueMaxBytes) {
            tooLarge = true;
            return false;
        }
        body.append(data, size);
        return true;
    });
    if (!answer.ok() || tooLarge || (answer.http && answer.status != 200)) return shots;
    auto catalogue = json::decode<Catalogue>(body);
    if (!catalogue || catalogue->version != 1) return shots;
    const std::string base = SceneFetch::folderOf(url);
    if (base.empty()) return shots;

    std::set<std::string> installedIds;
    for (const Shot& s : shots) installedIds.insert(s.id);
    for (const Entry& e : catalogue->shots) {
        if (!offerable(e, installedIds)) continue;
        const Parts p = *parts(e.id);
        const std::string shotBase = base + p.scene + "/" + p.shot + "/";
        Shot s;
        s.id = e.id;
        s.title = title(p.shot);
        s.sceneTitle = title(p.scene);
        s.folder = folderFor(e.id);
        s.installed = false;
        s.portrait = e.portrait;
        s.seconds = e.seconds;
        s.screens = e.screens;
        s.poster = shotBase + "poster.jpg";
        s.download = Shot::Download{shotBase, e.files};
        shots.push_back(std::move(s));
    }
    std::stable_sort(shots.begin(), shots.end(), shotOrder);
    return shots;
}

int sweepIncoming(std::chrono::seconds age) {
    const fs::path folder = installFolder();
    const time_t cutoff = ::time(nullptr) - time_t(age.count());
    int removed = 0;
    for (const std::string& name : namesIn(folder)) {
        if (!name.starts_with(kIncoming)) continue;
        const fs::path p = folder / name;
        struct stat st{};
        if (::lstat(p.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_mtime >= cutoff) continue;
        std::error_code ec;
        fs::remove_all(p, ec);
        if (!ec) ++removed;
    }
    return removed;
}

}  // namespace ostrel::SceneLibrary
