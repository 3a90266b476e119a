#include <cerrno>
#include <cstdio>
#include <cstring>
#include <set>
#include <system_error>

#include "OstrelKit/frames/BezelIndex.h"
#include "OstrelKit/frames/Bezels.h"
#include "OstrelKit/media/PictureDecoder.h"

namespace ostrel::Bezels {

namespace fs = std::filesystem;

namespace BezelIndex {

namespace {

std::optional<std::vector<Bezel>> decodeFile(const fs::path& file) {
    auto text = SafeFs::readAll(file);
    if (!text) return std::nullopt;
    auto list = json::decode<std::vector<Bezel>>(*text);
    if (!list) return std::nullopt;
    return std::move(*list);
}

}  // namespace

std::vector<Bezel> read(const fs::path& folder) {
    if (auto list = decodeFile(folder / kFile)) return std::move(*list);
    if (auto backup = decodeFile(folder / kBackup)) {
        std::error_code ec;
        const bool present = fs::exists(folder / kFile, ec);
        std::fprintf(stderr, "[bezel] %s is %s; using the frames listed in %s\n", kFile,
                     present ? "damaged" : "missing", kBackup);
        return std::move(*backup);
    }
    return {};
}

Status<SafeFs::Error> write(const std::vector<Bezel>& bezels, const fs::path& folder) {
    json::Value list = json::Value::array();
    for (const Bezel& b : bezels) list.push_back(toJson(b));
    auto text = json::dump(list);
    if (!text) return fail(SafeFs::Error{EINVAL, "Couldn't write the list of device frames (" +
                                                     std::string(text.error().what()) + ")."});
    if (auto saved = SafeFs::writeAtomic(folder / kBackup, *text); !saved) return saved;
    return SafeFs::writeAtomic(folder / kFile, *text);
}

Result<SafeFs::FileLock, SafeFs::Error> lock(const fs::path& folder) {
    return SafeFs::FileLock::acquire(folder / kLock);
}

}  // namespace BezelIndex

Result<InstallResult, SafeFs::Error> install(const std::vector<fs::path>& from, const fs::path& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return fail(SafeFs::error(ec.value(), "create the folder", folder));
    auto held = BezelIndex::lock(folder);
    if (!held) return fail(held.error());

    std::vector<Bezel> index = installed(folder);
    InstallResult result;
    for (const fs::path& file : pngs(from)) {
        const std::string fileName = file.filename().string();
        const std::string name = file.stem().string();
        const auto parsed = parse(name);
        // A name that is not one safe path component could never be stored.
        if (!parsed || !SafeFs::validName(name + ".png")) {
            result.skipped.emplace_back(fileName, "not named like a device frame");
            continue;
        }
        auto picture = PictureDecoder::decode(file);
        if (!picture || !*picture) {
            result.skipped.emplace_back(fileName, "can't be read");
            continue;
        }
        const auto hole = screenHole(**picture);
        if (!hole) {
            result.skipped.emplace_back(fileName, "no screen cut out in the middle");
            continue;
        }
        const fs::path dest = folder / (name + ".png");
        if (!SafeFs::sameFile(file, dest)) {
            // Copied beside the old picture and renamed over it, so a failed
            // copy keeps the frame that was there.
            if (auto copied = SafeFs::copyFile(file, dest); !copied) {
                const auto& e = copied.error();
                return fail(e.stage == SafeFs::CopyStage::read ? SafeFs::error(e.code, "read", file)
                                                               : SafeFs::error(e.code, "copy", dest));
            }
        }
        Bezel entry;
        entry.id = name;
        entry.device = parsed->device;
        entry.color = parsed->color;
        entry.orientation = parsed->orientation;
        entry.category = category(parsed->device);
        entry.width = (*picture)->width();
        entry.height = (*picture)->height();
        entry.screen = hole->rect;
        entry.screenCorner = hole->corner;
        std::erase_if(index, [&](const Bezel& b) { return b.id == name; });
        index.push_back(std::move(entry));
        result.added.push_back(name);
    }
    if (auto written = BezelIndex::write(index, folder); !written) return fail(written.error());
    return result;
}

Status<SafeFs::Error> remove(const std::optional<std::vector<std::string>>& ids, const fs::path& folder) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        fs::create_directories(folder, ec);
        if (ec) return fail(SafeFs::error(ec.value(), "create the folder", folder));
    }
    auto held = BezelIndex::lock(folder);
    if (!held) return fail(held.error());

    std::vector<Bezel> index = installed(folder);
    std::set<std::string> listed;
    for (const Bezel& b : index) listed.insert(b.id);
    std::set<std::string> chosen;
    if (ids) {
        chosen.insert(ids->begin(), ids->end());
    } else {
        chosen = listed;
    }
    for (const std::string& id : chosen) {
        // Only pictures this library put there: an id from outside never
        // reaches a path unless the index lists it and it is one plain name.
        if (!listed.contains(id) || !SafeFs::validName(id + ".png")) continue;
        fs::remove(folder / (id + ".png"), ec);
    }
    std::erase_if(index, [&](const Bezel& b) { return chosen.contains(b.id); });
    return BezelIndex::write(index, folder);
}

}  // namespace ostrel::Bezels
