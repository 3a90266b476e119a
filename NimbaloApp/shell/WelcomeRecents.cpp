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

std::string fittedDetail(const std::string& detail, double room,
                         const std::function<double(const std::string&)>& width) {
    if (width(detail) <= room) return detail;
    static const std::string dot = " \u00B7 ";
    static const std::string gap = "\u2026";
    const size_t at = detail.find(dot);
    const std::string age = at == std::string::npos ? std::string() : detail.substr(0, at + dot.size());
    const std::string folder = at == std::string::npos ? detail : detail.substr(at + dot.size());
    // The folders from the first, which stays ("~" or the root), to the last.
    std::vector<std::string> parts;
    size_t from = 0;
    for (size_t slash = folder.find('/'); slash != std::string::npos; slash = folder.find('/', from)) {
        parts.push_back(folder.substr(from, slash - from));
        from = slash + 1;
    }
    parts.push_back(folder.substr(from));
    // Fewer and fewer of the folders after the first, the last one always among them.
    for (size_t kept = parts.size() >= 3 ? parts.size() - 2 : 0; kept >= 1; --kept) {
        std::string shortened = age + parts.front() + "/" + gap;
        for (size_t i = parts.size() - kept; i < parts.size(); ++i) shortened += "/" + parts[i];
        if (width(shortened) <= room) return shortened;
    }
    // The last folder alone, then cut in its middle.
    std::string last = parts.back();
    const std::string lead = age + (parts.size() > 1 ? parts.front() + "/" + gap + "/" : std::string());
    if (width(lead + last) <= room) return lead + last;
    const QString whole = QString::fromStdString(last);
    for (qsizetype cut = 1; cut < whole.size(); ++cut) {
        const qsizetype head = (whole.size() - cut) / 2;
        const std::string tried =
            lead + (whole.left(head) + QString::fromStdString(gap) + whole.right(whole.size() - cut - head)).toStdString();
        if (width(tried) <= room) return tried;
    }
    return width(age) <= room ? age : std::string();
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
