#include "NimbaloApp/documents/Recovery.h"

#include <QDateTime>
#include <QLocale>
#include <QTimeZone>
#include <chrono>
#include <cstdlib>

#include "NimbaloApp/documents/AppInfo.h"
#include "NimbaloApp/model/FileAccess.h"
#include "OstrelKit/platform/AppFolders.h"
#include "OstrelKit/platform/SafeFs.h"
#include "base/Num.h"

namespace nimbalo {

namespace json = ostrel::json;
namespace fs = std::filesystem;

namespace {

// Seconds between 1970-01-01 and 2001-01-01, both UTC.
constexpr double kReferenceOffset = 978307200;
// About the year 3000: no recovery file was written later.
constexpr double kLatestSaved = 31.5e9;

}  // namespace

void fromJson(const json::Value& v, RecoveryFile& out) {
    json::expectObject(v);
    out.project = json::req<ostrel::ProjectFile>(v, "project");
    out.projectPath.reset();
    if (auto path = json::maybe<std::string>(v, "projectPath")) out.projectPath = fs::path(*path);
    out.name = json::req<std::string>(v, "name");
    out.saved = json::req<double>(v, "saved");
}

json::Value toJson(const RecoveryFile& file) {
    json::Value o = json::Value::object();
    json::put(o, "project", file.project);
    if (file.projectPath) json::put(o, "projectPath", file.projectPath->string());
    json::put(o, "name", file.name);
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

double now() { return double(QDateTime::currentMSecsSinceEpoch()) / 1000.0 - kReferenceOffset; }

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
    std::error_code ec;
    const auto written = fs::last_write_time(path, ec);
    if (ec) return 0;
    const auto since1970 = std::chrono::file_clock::to_sys(written).time_since_epoch();
    return std::chrono::duration<double>(since1970).count() - kReferenceOffset;
}

}  // namespace Recovery

RecoveryKeeper& RecoveryKeeper::shared() {
    static RecoveryKeeper keeper;
    return keeper;
}

std::optional<std::string> RecoveryKeeper::keep(const void* owner, const RecoveryFile& file) {
    const auto path = Recovery::url();
    if (!path) return std::string("There is no home folder to keep unsaved changes in.");
    std::error_code ec;
    if (!wrote_ && fs::exists(fs::symlink_status(*path, ec)))
        return "The changes of an earlier run are still waiting at " + path->string() + ".";
    if (auto error = Recovery::write(file)) return error;
    owner_ = owner;
    wrote_ = true;
    return std::nullopt;
}

void RecoveryKeeper::release(const void* owner) {
    if (owner_ == owner && wrote_) remove();
}

void RecoveryKeeper::quitNormally() {
    if (wrote_) remove();
}

void RecoveryKeeper::remove() {
    if (const auto path = Recovery::url()) {
        std::error_code ec;
        fs::remove(*path, ec);  // a missing file is as good as a removed one
    }
    owner_ = nullptr;
    wrote_ = false;
}

RecoveryOffer::RecoveryOffer(AppModel& model, Prompter& prompter, Loader load, SampleMovie sample)
    : model_(model), prompter_(prompter), load_(std::move(load)), sample_(std::move(sample)) {}

void RecoveryOffer::clearRecovery() {
    if (AppModel::harness() || model_.recoveryUnanswered()) return;
    const auto path = Recovery::url();
    if (!path) return;
    std::error_code ec;
    fs::remove(*path, ec);  // a missing file is as good as a deleted one
}

void RecoveryOffer::setAside() {
    const auto path = Recovery::url();
    if (!path) return;
    fs::path aside = *path;
    aside.replace_extension("unusable.json");
    std::error_code ec;
    fs::rename(*path, aside, ec);
    if (ec) clearRecovery();
}

ostrel::Task<> RecoveryOffer::ended(ostrel::Task<bool> task) { co_await std::move(task); }

void RecoveryOffer::offer() { asks_.keep(ended(offerRecovery())); }

ostrel::Task<bool> RecoveryOffer::offerRecovery() {
    if (AppModel::harness()) co_return false;
    const auto path = Recovery::url();
    if (!path) co_return false;
    const auto bytes = ostrel::SafeFs::readAll(*path);
    if (!bytes) co_return false;
    const auto file = json::decode<RecoveryFile>(*bytes);
    if (!file) {
        setAside();
        co_return false;
    }
    model_.setRecoveryUnanswered(true);
    const AlertQuestion question{
        "Bring back your unsaved changes to \u201C" + file->name + "\u201D?",
        "Trevanta didn't quit normally last time. Your changes were kept as they were at " +
            Recovery::formatSaved(Recovery::savedAt(*file, *path)) +
            ". Bringing them back doesn't save them: you can look first, then save or not.",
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
        co_return false;
    }
    model_.setRecoveryUnanswered(false);
    if (end == size_t(1)) {
        clearRecovery();
        co_return false;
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
        co_return false;
    }
    if (model_.window().mode() != AppMode::edit) model_.window().setMode(AppMode::edit);
    load_(project, *footage);
    model_.setProjectURL(std::nullopt);
    model_.setHasRecoveredChanges(true);
    clearRecovery();
    co_return true;
}

void RecoveryOffer::applicationBecameActive() {
    if (!waiting_) return;
    waiting_ = false;
    model_.setRecoveryUnanswered(false);
    const auto& footage = model_.footage();
    if (!footage || footage->clips.empty()) offer();
}

}  // namespace nimbalo
