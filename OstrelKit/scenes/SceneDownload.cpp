#include <algorithm>
#include <cctype>
#include <cerrno>
#include <mutex>
#include <optional>
#include <system_error>

#include "OstrelKit/platform/SafeFs.h"
#include "OstrelKit/scenes/SceneFetch.h"
#include "OstrelKit/scenes/SceneLibrary.h"
#include "OstrelKit/scenes/ScenePack.h"

namespace ostrel::SceneLibrary {

namespace fs = std::filesystem;

namespace {

// Incoming folders older than this were left by an earlier version that ended mid-download.
constexpr std::chrono::hours kStaleIncoming{6};

std::string lowered(std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// One listed file to `dest`, checked against its listed size on the way
// and seen there only whole; a name listed twice must not silently replace
// the first file.
Status<DownloadError> fetchFile(const Shot::File& file, const std::string& url, const fs::path& dest,
                                const Session& session) {
    auto part = SafeFs::PartFile::create(dest);
    if (!part) return fail(DownloadError::failed(part.error().description));
    SceneFetch::Sha256 sha;
    int64_t received = 0;
    bool tooLarge = false;
    int writeError = 0;
    auto answer = SceneFetch::get(url, session, [&](const char* data, size_t size) {
        received += int64_t(size);
        if (received > file.bytes) {
            tooLarge = true;
            return false;
        }
        if (!part->write(data, size)) {
            writeError = errno ? errno : EIO;
            return false;
        }
        sha.add(data, size);
        return true;
    });
    if (answer.http && answer.status != 200 && answer.status != 0)
        return fail(DownloadError::failed(file.name + " answered " + std::to_string(answer.status)));
    if (tooLarge)
        return fail(DownloadError::failed(file.name + " is larger than the scene's list says; try again"));
    if (writeError) return fail(DownloadError::failed(SafeFs::error(writeError, "write", dest).description));
    if (!answer.ok()) return fail(DownloadError::failed(answer.error));
    if (answer.http && answer.status != 200)
        return fail(DownloadError::failed(file.name + " answered " + std::to_string(answer.status)));
    if (sha.hex() != lowered(file.sha256))
        return fail(DownloadError::failed(file.name + " arrived damaged; try again"));
    if (auto placed = part->commit(SafeFs::PartFile::Place::onlyNew); !placed)
        return fail(DownloadError::failed(placed.error().code == EEXIST ? "its list names " + file.name + " twice"
                                                                        : placed.error().description));
    return Ok{};
}

}  // namespace

Status<DownloadError> download(const Shot& shot, const Session& session, const std::function<void(double)>& progress) {
    const auto p = parts(shot.id);
    if (!shot.download || !p) return fail(DownloadError::notOffered(shot.id));

    const fs::path root = installFolder();
    static std::once_flag swept;
    std::call_once(swept, [] { sweepIncoming(kStaleIncoming); });
    const fs::path sceneFolder = root / p->scene;
    std::error_code ec;
    fs::create_directories(sceneFolder, ec);
    if (ec) return fail(DownloadError::failed(SafeFs::error(ec.value(), "create the folder", sceneFolder).description));
    // A download cut short by a crash left its folder here; one running now holds its lock.
    (void)SafeFs::sweepStale(sceneFolder, kStaleIncoming);

    const int64_t listed = shot.download->bytes();
    const double total = listed < 1 ? 1.0 : double(listed);
    if (progress) progress(0);
    // The files go into the folder that takes the old shot's place in one
    // step once they are all there and make a pack; the old stays until then.
    std::optional<DownloadError> refused;
    const auto fill = [&](const fs::path& staging) -> Status<DownloadError> {
        double count = 0;
        for (const Shot::File& file : shot.download->files) {
            if (!isFileName(file.name))
                return fail(DownloadError::failed("its list names a file that isn't a pack's (" + file.name + ")"));
            if (auto fetched = fetchFile(file, shot.download->base + file.name, staging / file.name, session); !fetched)
                return fetched;
            count += double(file.bytes);
            if (progress) progress(std::min(count / total, 1.0));
        }
        if (auto pack = ScenePack::load(staging); !pack) return fail(DownloadError::failed(pack.error().message));
        return Ok{};
    };
    auto replaced = SafeFs::replaceDir(sceneFolder / p->shot, [&](const fs::path& staging) -> Status<SafeFs::Error> {
        auto filled = fill(staging);
        if (filled) return Ok{};
        refused = filled.error();
        return fail(SafeFs::Error{ECANCELED, refused->description()});
    });
    if (refused) return fail(*refused);
    if (!replaced) return fail(DownloadError::failed(replaced.error().description));
    return Ok{};
}

}  // namespace ostrel::SceneLibrary
