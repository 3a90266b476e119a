#include "NimbaloApp/documents/Recovery.h"

#include <QDateTime>
#include <QLocale>
#include <QTimeZone>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>

#include "NimbaloApp/documents/AppInfo.h"
#include "NimbaloApp/documents/ProjectDocument.h"
#include "NimbaloApp/model/FileAccess.h"
#include "OstrelKit/platform/AppFolders.h"
#include "OstrelKit/platform/SafeFs.h"
#include "OstrelKit/platform/SafePlacing.h"
#include "OstrelKit/platform/Utf8.h"
#include "OstrelKit/project/ProjectPackage.h"
#include "OstrelKit/records/LocationJson.h"
#include "base/Num.h"

namespace nimbalo {

namespace json = ostrel::json;
namespace fs = std::filesystem;

namespace {

// Seconds between 1970-01-01 and 2001-01-01, both UTC.
constexpr double kReferenceOffset = 978307200;
// About the year 3000: no recovery file was written later.
constexpr double kLatestSaved = 31.5e9;

// What the kept changes belong to, so that files waiting side by side are
// told apart: the saved project and its folder, else the recording an
// untitled project was made of.
std::string belongsTo(const RecoveryFile& file) {
    if (file.projectPath) {
        fs::path project = file.projectPath->lexically_normal();
        if (!project.has_filename()) project = project.parent_path();
        return " They are changes to \u201C" + project.filename().string() + "\u201D in " +
               project.parent_path().string() + ".";
    }
    const fs::path recording = file.project.video;
    if (recording.empty()) return " They are changes to a project never saved.";
    return " They are changes to a project never saved, made of the recording \u201C" +
           recording.filename().string() + "\u201D.";
}

}  // namespace

void fromJson(const json::Value& v, RecoveryFile& out) {
    json::expectObject(v);
    out.project = json::req<ostrel::ProjectFile>(v, "project");
    out.projectPath.reset();
    if (auto path = json::maybe<std::string>(v, "projectPath")) out.projectPath = ostrel::pathOfText(*path);
    out.name = json::req<std::string>(v, "name");
    out.saved = json::req<double>(v, "saved");
}

json::Value toJson(const RecoveryFile& file) {
    json::Value o = json::Value::object();
    json::put(o, "project", file.project);
    if (file.projectPath) json::put(o, "projectPath", ostrel::pathText(*file.projectPath));
    // A name shown, from a file's: bytes that are not UTF-8 are kept escaped.
    json::put(o, "name", ostrel::utf8::escaped(file.name));
    json::put(o, "saved", file.saved);
    return o;
}

namespace Recovery {

std::string fileName(const std::optional<std::string>& bundleID) {
    if (!bundleID || *bundleID == "com.quillane.kestrune") return "Unsaved Changes.json";
    return "Unsaved Changes (" + *bundleID + ").json";
}

std::optional<fs::path> url() {
    if (const char* env = std::getenv("NIMBALO_RECOVERY_FILE")) return fs::path(env);
    const auto support = ostrel::AppFolders::applicationSupport();
    if (!support) return std::nullopt;
    const auto info = AppInfo::infoEntries();
    std::optional<std::string> id;
    if (const auto it = info.find("CFBundleIdentifier"); it != info.end() && it->is_string())
        id = it->get<std::string>();
    return *support / "Recovery" / fileName(id);
}

std::optional<std::string> write(const RecoveryFile& file) {
    const auto path = url();
    if (!path) return std::string("There is no home folder to keep unsaved changes in.");
    std::error_code ec;
    if (path->has_parent_path()) fs::create_directories(path->parent_path(), ec);
    if (ec) return ostrel::SafeFs::error(ec.value(), "create", path->parent_path()).description;
    const auto text = json::dump(toJson(file));
    if (!text) return std::string(text.error().what());
    if (const auto written = ostrel::SafeFs::writeAtomic(*path, *text); !written)
        return written.error().description;
    return std::nullopt;
}

fs::path place(const fs::path& first, int n) {
    if (n <= 1) return first;
    return first.parent_path() / (first.stem().string() + " " + std::to_string(n) + first.extension().string());
}

std::vector<fs::path> waiting() {
    std::vector<fs::path> out;
    const auto first = url();
    if (!first) return out;
    const auto& keeper = RecoveryKeeper::shared();
    std::error_code ec;
    if (fs::is_regular_file(*first, ec) && !keeper.holds(*first)) out.push_back(*first);
    // The other places, by number: "<stem> <n><extension>", n from 2.
    const std::string stem = first->stem().string() + " ";
    const std::string ext = first->extension().string();
    std::map<long, fs::path> others;
    const fs::path folder = first->parent_path().empty() ? fs::path(".") : first->parent_path();
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() <= stem.size() + ext.size() || !name.starts_with(stem) || !name.ends_with(ext)) continue;
        const std::string digits = name.substr(stem.size(), name.size() - stem.size() - ext.size());
        if (digits.size() > 6 || digits.front() == '0' ||
            !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        const long n = std::stol(digits);
        if (n >= 2 && !keeper.holds(it->path())) others.emplace(n, it->path());
    }
    for (auto& [n, path] : others) out.push_back(std::move(path));
    return out;
}

double now() { return double(QDateTime::currentMSecsSinceEpoch()) / 1000.0 - kReferenceOffset; }

namespace {

std::optional<double> modifiedAt(const fs::path& path) {
    std::error_code ec;
    const auto written = fs::last_write_time(path, ec);
    if (ec) return std::nullopt;
    const auto since1970 = std::chrono::file_clock::to_sys(written).time_since_epoch();
    return std::chrono::duration<double>(since1970).count() - kReferenceOffset;
}

// A project named with or without its closing slash is the same project.
fs::path projectKey(const fs::path& project) {
    fs::path p = project.lexically_normal();
    if (!p.has_filename()) p = p.parent_path();
    return p;
}

// When the project's own file was last written: a package's Project.json.
std::optional<double> projectSavedAt(const fs::path& project) {
    std::error_code ec;
    if (fs::is_directory(project, ec)) return modifiedAt(project / ostrel::ProjectPackage::jsonName);
    return modifiedAt(project);
}

}  // namespace

std::vector<fs::path> tidy() {
    struct Newest {
        fs::path file;
        double saved = 0;
    };
    std::map<fs::path, Newest> newest;
    std::vector<fs::path> gone;
    for (const fs::path& path : waiting()) {
        const auto bytes = ostrel::SafeFs::readAll(path);
        if (!bytes) continue;
        const auto file = json::decode<RecoveryFile>(*bytes);
        if (!file || !file->projectPath) continue;
        const double saved = savedAt(*file, path);
        const fs::path key = projectKey(*file->projectPath);
        // Saved in place after these changes were kept: they are in the project already.
        if (const auto onDisk = projectSavedAt(key); onDisk && *onDisk >= saved) {
            gone.push_back(path);
            continue;
        }
        auto [it, first] = newest.try_emplace(key, Newest{path, saved});
        if (first) continue;
        if (saved > it->second.saved) {
            gone.push_back(it->second.file);
            it->second = Newest{path, saved};
        } else {
            gone.push_back(path);
        }
    }
    for (const fs::path& path : gone) {
        std::error_code ec;
        fs::remove(path, ec);  // one left behind is offered, no worse than before
    }
    return waiting();
}

std::string formatSaved(double saved) {
    const QLocale locale = QLocale::system();
    const double clamped = base::num::clamp(saved, -kReferenceOffset, kLatestSaved);
    const QDateTime when = QDateTime::fromMSecsSinceEpoch(
        base::num::sat_cast<qint64>((clamped + kReferenceOffset) * 1000.0), QTimeZone::systemTimeZone());
    const QString time = locale.toString(when.time(), QLocale::ShortFormat);
    if (when.date() == QDate::currentDate()) return time.toStdString();
    // The locale's long date without the weekday and with the short month.
    QString format = locale.dateFormat(QLocale::LongFormat);
    format.remove(QStringLiteral("dddd, ")).remove(QStringLiteral("dddd ")).remove(QStringLiteral("dddd"));
    format.replace(QStringLiteral("MMMM"), QStringLiteral("MMM"));
    return (locale.toString(when.date(), format.trimmed()) + QStringLiteral(" ") + time).toStdString();
}

double savedAt(const RecoveryFile& file, const fs::path& path) {
    if (file.saved >= -kReferenceOffset && file.saved <= kLatestSaved) return file.saved;
    return modifiedAt(path).value_or(0);
}

}  // namespace Recovery

RecoveryKeeper& RecoveryKeeper::shared() {
    static RecoveryKeeper keeper;
    return keeper;
}

namespace {

// More waiting changes than anyone answers; a bound so a folder that refuses
// every name is not tried for ever.
constexpr int kMostPlaces = 1000;

void removeKept(const fs::path& file) {
    std::error_code ec;
    fs::remove(file, ec);  // a missing file is as good as a removed one
}

}  // namespace

std::optional<ostrel::SafeFs::Error> RecoveryKeeper::keep(const void* owner, const RecoveryFile& file) {
    const auto text = json::dump(toJson(file));
    if (!text) return ostrel::SafeFs::Error{0, text.error().what()};
    if (const auto mine = files_.find(owner); mine != files_.end()) {
        if (const auto written = ostrel::SafeFs::writeAtomic(mine->second, *text); !written) return written.error();
        return std::nullopt;
    }
    const auto first = Recovery::url();
    if (!first) return ostrel::SafeFs::Error{ENOENT, "There is no home folder to keep unsaved changes in."};
    std::error_code ec;
    if (first->has_parent_path()) fs::create_directories(first->parent_path(), ec);
    if (ec) return ostrel::SafeFs::error(ec.value(), "create", first->parent_path());
    // The first free place: what waits in the others (an earlier run's
    // changes, another window's) stays as it is.
    for (int n = 1; n <= kMostPlaces; ++n) {
        const fs::path place = Recovery::place(*first, n);
        const auto written = ostrel::SafeFs::writeNew(place, *text);
        if (written) {
            files_[owner] = place;
            return std::nullopt;
        }
        if (written.error().code != EEXIST) return written.error();
    }
    return ostrel::SafeFs::Error{EEXIST, "There are more unsaved changes waiting in " + first->parent_path().string() +
                                             " than can be kept. Open Trevanta again and bring back or discard them."};
}

void RecoveryKeeper::release(const void* owner) {
    const auto mine = files_.find(owner);
    if (mine == files_.end()) return;
    removeKept(mine->second);
    files_.erase(mine);
}

void RecoveryKeeper::forget(const void* owner) {
    const auto mine = files_.find(owner);
    if (mine == files_.end()) return;
    left_.push_back(mine->second);
    files_.erase(mine);
}

void RecoveryKeeper::quitNormally() {
    for (const auto& [owner, file] : files_) removeKept(file);
    for (const auto& file : left_) removeKept(file);
    files_.clear();
    left_.clear();
}

std::optional<fs::path> RecoveryKeeper::fileOf(const void* owner) const {
    const auto mine = files_.find(owner);
    if (mine == files_.end()) return std::nullopt;
    return mine->second;
}

bool RecoveryKeeper::holds(const fs::path& file) const {
    const auto same = [&file](const fs::path& p) { return p.lexically_normal() == file.lexically_normal(); };
    return std::any_of(files_.begin(), files_.end(), [&](const auto& entry) { return same(entry.second); }) ||
           std::any_of(left_.begin(), left_.end(), same);
}

RecoveryOffer::RecoveryOffer(AppModel& model, Prompter& prompter, Loader load, SampleMovie sample,
                             std::optional<fs::path> file, AskEnded askEnded)
    : model_(model),
      prompter_(prompter),
      load_(std::move(load)),
      sample_(std::move(sample)),
      file_(std::move(file)),
      askEnded_(std::move(askEnded)) {}

std::optional<fs::path> RecoveryOffer::file() const { return file_ ? file_ : Recovery::url(); }

void RecoveryOffer::clearRecovery() {
    if (AppModel::harness() || model_.recoveryUnanswered()) return;
    const auto path = file();
    if (!path) return;
    std::error_code ec;
    fs::remove(*path, ec);  // a missing file is as good as a deleted one
}

void RecoveryOffer::setAside() {
    const auto path = file();
    if (!path) return;
    fs::path aside = *path;
    aside.replace_extension("unusable.json");
    if (!ostrel::SafeFs::moveInto(*path, aside)) clearRecovery();
}

ostrel::Task<> RecoveryOffer::told(ostrel::Task<> asking, AskEnded askEnded) {
    co_await std::move(asking);
    if (askEnded) askEnded();
}

void RecoveryOffer::offer() { asks_.keep(told(ask(), askEnded_)); }

ostrel::Task<> RecoveryOffer::ask() {
    if (AppModel::harness()) co_return;
    const auto path = file();
    if (!path) co_return;
    const auto bytes = ostrel::SafeFs::readAll(*path);
    if (!bytes) co_return;
    const auto file = json::decode<RecoveryFile>(*bytes);
    if (!file) {
        setAside();
        co_return;
    }
    model_.setRecoveryUnanswered(true);
    const AlertQuestion question{
        "Bring back your unsaved changes to \u201C" + file->name + "\u201D?",
        "Trevanta didn't quit normally last time. Your changes were kept as they were at " +
            Recovery::formatSaved(Recovery::savedAt(*file, *path)) +
            ". Bringing them back doesn't save them: you can look first, then save or not." + belongsTo(*file),
        {"Bring Back", "Discard"}};
    // Unanswered until then, the file stays: nothing is lost while the question
    // is up. The wait ends with the offer, or with the window it offers into.
    const ostrel::CancelToken token = asks_.token().child();
    const ostrel::CancelToken windowGoes = model_.tasks().token();
    const uint64_t watch = windowGoes.onCancel([token] { token.cancel(); });
    const auto end = co_await prompter_.alerted(question, token);
    windowGoes.forget(watch);
    if (!end) {
        waiting_ = true;
        co_return;
    }
    model_.setRecoveryUnanswered(false);
    if (end == size_t(1)) {
        clearRecovery();
        co_return;
    }

    ostrel::ProjectFile project = file->project;
    if (project.bookmarks) {
        std::map<std::string, QByteArray> marks;
        for (const auto& [key, bytes] : *project.bookmarks)
            marks[key] = QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
        project.follow(FileAccess::regain(marks));
    }
    const auto sample = sample_;
    const auto footage = project.footage(std::nullopt, [sample](const ostrel::ClipRef& clip) {
        const std::string p = clip.path.string();
        const std::string tail = ".app/Contents/Resources/Sample.mp4";
        if (sample && p.size() >= tail.size() && p.compare(p.size() - tail.size(), tail.size(), tail) == 0)
            return sample();
        return std::optional<fs::path>();
    });
    if (!footage) {
        // Kept aside, not deleted: the recording may only be on a disk that is
        // not mounted yet.
        setAside();
        prompter_.tell("Couldn't bring back \u201C" + file->name + "\u201D", footage.error().description());
        co_return;
    }
    if (model_.window().mode() != AppMode::edit) model_.window().setMode(AppMode::edit);
    // Changes to a saved project stay that project's: its name, and a Save that offers to put them back.
    if (ProjectDocument* document = ProjectDocument::of(model_); document && file->projectPath)
        document->broughtBack(*file->projectPath, file->name);
    load_(project, *footage);
    model_.setProjectURL(std::nullopt);
    model_.setHasRecoveredChanges(true);
    clearRecovery();
}

void RecoveryOffer::applicationBecameActive() {
    if (!waiting_) return;
    waiting_ = false;
    model_.setRecoveryUnanswered(false);
    const auto& footage = model_.footage();
    if (!footage || footage->clips.empty()) offer();
}

}  // namespace nimbalo
