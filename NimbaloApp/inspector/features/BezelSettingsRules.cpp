#include "NimbaloApp/inspector/features/BezelSettingsRules.h"

#include <QDir>
#include <QStorageInfo>
#include <QUrl>

#include <cctype>
#include <set>

#include "NimbaloApp/inspector/features/BezelsChanged.h"
#include "NimbaloApp/model/Desktop.h"

namespace nimbalo::bezelsettings {

namespace fs = std::filesystem;
using ostrel::Bezels::Bezel;
using ostrel::Bezels::Category;
using ostrel::Bezels::Device;

std::string badge(size_t devices) {
    if (devices == 0) return "None Added";
    return std::to_string(devices) + " Devices";
}

std::vector<std::pair<std::string, std::string>> deviceLines(const std::vector<Device>& devices) {
    std::vector<std::pair<std::string, std::string>> lines;
    for (Category c : {Category::iPhone, Category::android, Category::iPad, Category::mac, Category::watch,
                       Category::other}) {
        std::string names;
        for (const auto& d : devices) {
            if (d.category != c) continue;
            if (!names.empty()) names += ", ";
            names += d.name;
        }
        if (!names.empty()) lines.emplace_back(std::string(ostrel::Bezels::title(c)), names);
    }
    return lines;
}

std::string installMessage(const ostrel::Result<ostrel::Bezels::InstallResult, ostrel::SafeFs::Error>& result) {
    if (!result) return "Couldn't add them: " + result.error().description;
    const size_t added = result->added.size();
    std::string text = added == 0 ? std::string(kNoneFound)
                                  : "Added " + std::to_string(added) + " frame" + (added == 1 ? "" : "s") + ".";
    const auto& skipped = result->skipped;
    if (!skipped.empty()) {
        text += " Left out " + std::to_string(skipped.size()) + ": ";
        for (size_t i = 0; i < skipped.size() && i < 3; ++i) {
            if (i > 0) text += ", ";
            text += skipped[i].first + " (" + skipped[i].second + ")";
        }
        if (skipped.size() > 3) text += "\u2026";
    }
    return text;
}

bool isDiskImage(const fs::path& file) {
    std::string ext = file.extension().string();
    for (char& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".dmg";
}

std::vector<fs::path> offeredVolumes(const std::vector<fs::path>& volumes, const std::vector<Bezel>& installed) {
    std::set<std::string> ids;
    for (const auto& b : installed) ids.insert(b.id);
    std::vector<fs::path> out;
    for (const auto& volume : volumes) {
        // A trailing separator leaves an empty last component.
        const fs::path name = volume.has_filename() ? volume.filename() : volume.parent_path().filename();
        if (!name.string().starts_with(kVolumePrefix)) continue;
        for (const auto& png : ostrel::Bezels::pngs({volume})) {
            const std::string stem = png.stem().string();
            if (ostrel::Bezels::parse(stem) && !ids.count(stem)) {
                out.push_back(volume);
                break;
            }
        }
    }
    return out;
}

std::vector<fs::path> mediaFolders() {
    const QString user = QDir::home().dirName();
    std::vector<fs::path> out;
    // The parents last: a user's folder appears in them with the first disk.
    for (const QString& folder :
         {QString("/run/media/") + user, QString("/media/") + user, QString("/media"), QString("/run/media")}) {
        std::error_code ec;
        const fs::path p(folder.toStdString());
        if (fs::is_directory(p, ec)) out.push_back(p);
    }
    return out;
}

Library Library::standard() {
    Library l;
    l.folder = [] { return ostrel::Bezels::folder(); };
    l.installed = [](const fs::path& folder) { return ostrel::Bezels::installed(folder); };
    l.volumes = [] {
        std::vector<fs::path> out;
        for (const QStorageInfo& v : QStorageInfo::mountedVolumes())
            if (v.isValid() && v.isReady()) out.emplace_back(v.rootPath().toStdString());
        return out;
    };
    l.install = [](const std::vector<fs::path>& from, const fs::path& folder) {
        return ostrel::Bezels::install(from, folder);
    };
    l.removeAll = [](const fs::path& folder) { return ostrel::Bezels::remove(std::nullopt, folder); };
    return l;
}

Page::Page(Desktop& desktop, ostrel::Workers& workers, Library library)
    : desktop_(desktop), workers_(workers), library_(std::move(library)) {}

Page::~Page() { tasks_.cancel(); }

void Page::tell() {
    if (changed) changed();
}

void Page::refresh(bool announce) {
    tasks_.keep(readTask(reads_.begin()));
    if (announce) BezelsChanged::shared().post();
}

ostrel::Task<> Page::readTask(ostrel::LatestWork::Ticket ticket) {
    struct Read {
        std::vector<Device> devices;
        std::vector<fs::path> mounted;
    };
    auto read = [library = library_] {
        Read r;
        const fs::path folder = library.folder ? library.folder() : fs::path();
        const auto installed = library.installed ? library.installed(folder) : std::vector<Bezel>{};
        r.devices = ostrel::Bezels::group(installed);
        r.mounted = offeredVolumes(library.volumes ? library.volumes() : std::vector<fs::path>{}, installed);
        return r;
    };
    Read r = co_await ostrel::onWorker(workers_, ticket.token, read);
    if (!reads_.isCurrent(ticket)) co_return;
    devices_ = std::move(r.devices);
    mounted_ = std::move(r.mounted);
    tell();
}

void Page::add(const std::vector<fs::path>& files) {
    std::vector<fs::path> rest;
    bool images = false;
    for (const auto& f : files) {
        if (isDiskImage(f)) {
            // The desktop mounts it, after its licence; we never do.
            images = true;
            // Encoded whole: a name with a space is no address otherwise.
            desktop_.openAddress(QUrl::fromLocalFile(QString::fromStdString(f.string()))
                                     .toString(QUrl::FullyEncoded)
                                     .toStdString());
        } else {
            rest.push_back(f);
        }
    }
    if (rest.empty()) {
        if (images) {
            status_ = kLicenceHint;
            tell();
        }
        return;
    }
    ++installs_;
    status_ = kAdding;
    tell();
    tasks_.keep(installTask(std::move(rest)));
}

ostrel::Task<> Page::installTask(std::vector<fs::path> files) {
    auto install = [library = library_, files]()
        -> ostrel::Result<ostrel::Bezels::InstallResult, ostrel::SafeFs::Error> {
        if (!library.install || !library.folder)
            return ostrel::fail(ostrel::SafeFs::Error{0, "There is no frames folder."});
        return library.install(files, library.folder());
    };
    const auto result = co_await ostrel::onWorker(workers_, tasks_.token(), install);
    --installs_;
    status_ = installMessage(result);
    tell();
    // Frames copied before a failure may be in place all the same.
    refresh(true);
}

void Page::removeAll() { tasks_.keep(removeTask()); }

ostrel::Task<> Page::removeTask() {
    auto remove = [library = library_]() -> bool {
        if (!library.removeAll || !library.folder) return false;
        return library.removeAll(library.folder()).ok();
    };
    const bool removed = co_await ostrel::onWorker(workers_, tasks_.token(), remove);
    status_ = removed ? kRemoved : kRemoveFailed;
    tell();
    refresh(true);
}

void Page::showFolder() {
    if (library_.folder) desktop_.reveal({library_.folder()});
}

void Page::getAppleFrames() { desktop_.openAddress(std::string(ostrel::Bezels::appleDownloads)); }

}  // namespace nimbalo::bezelsettings
