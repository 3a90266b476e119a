#include "NimbaloApp/shell/WelcomeRecents.h"

#include <QDateTime>
#include <QFileInfo>
#include <QString>
#include <cmath>
#include <regex>

namespace nimbalo::WelcomeRecents {

std::vector<Path> shown(const std::vector<Path>& recentFiles, const std::function<bool(const Path&)>& exists) {
    std::vector<Path> out;
    for (const auto& f : recentFiles)
        if (exists(f)) out.push_back(f);
    if (out.size() > kShown) out.resize(kShown);
    return out;
}

std::string shortName(const Path& file) {
    const std::string stem = file.stem().string();
    static const std::regex dated(R"( \d{4}-\d{2}-\d{2} at \d{1,2}\.\d{2}(\.\d{2})?)");
    const std::string plain = std::regex_replace(stem, dated, "");
    return plain.empty() ? stem : plain;
}

std::string folderText(const Path& file, const std::string& home) {
    const std::string folder = file.parent_path().string();
    if (home.empty()) return folder;
    std::string base = home;
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    if (folder == base) return "~";
    if (folder.size() > base.size() && folder.compare(0, base.size(), base) == 0 && folder[base.size()] == '/')
        return "~" + folder.substr(base.size());
    return folder;
}

namespace {

std::string countedUnits(long n, const char* unit) {
    return std::to_string(n) + " " + unit + (n == 1 ? "" : "s");
}

// `n` units away: "yesterday" style words for one, counts for more.
std::string unitsAway(long n, bool past, const char* unit, const char* lastOne, const char* nextOne) {
    if (n == 1 && lastOne) return past ? lastOne : nextOne;
    return past ? countedUnits(n, unit) + " ago" : "in " + countedUnits(n, unit);
}

}  // namespace

std::string relativeAge(double seconds) {
    const bool past = seconds >= 0;
    const double s = std::fabs(seconds);
    if (!std::isfinite(s) || s < 1) return "now";
    if (s < 60) return unitsAway(long(s), past, "second", nullptr, nullptr);
    if (s < 3600) return unitsAway(long(s / 60), past, "minute", nullptr, nullptr);
    if (s < 86400) return unitsAway(long(s / 3600), past, "hour", nullptr, nullptr);
    const long days = long(s / 86400);
    if (days < 7) return unitsAway(days, past, "day", "yesterday", "tomorrow");
    if (days < 30) return unitsAway(days / 7, past, "week", "last week", "next week");
    if (days < 365) return unitsAway(days / 30, past, "month", "last month", "next month");
    return unitsAway(days / 365, past, "year", "last year", "next year");
}

std::string detail(const Path& file, const std::string& home, double now, std::optional<double> modified) {
    const std::string folder = folderText(file, home);
    if (!modified) return folder;
    std::string age = relativeAge(now - *modified);
    if (!age.empty()) age[0] = char(std::toupper(static_cast<unsigned char>(age[0])));
    return age + " · " + folder;
}

std::optional<double> modificationTime(const Path& file) {
    const QFileInfo info(QString::fromStdString(file.string()));
    if (!info.exists()) return std::nullopt;
    const QDateTime time = info.lastModified();
    if (!time.isValid()) return std::nullopt;
    return double(time.toMSecsSinceEpoch()) / 1000.0;
}

std::string placeholderSymbol(const Path& file) {
    QString ext = QString::fromStdString(file.extension().string()).toLower();
    return ext == ".kestrune" || ext == ".nimbalo" ? "cube.transparent" : "film";
}

}  // namespace nimbalo::WelcomeRecents
