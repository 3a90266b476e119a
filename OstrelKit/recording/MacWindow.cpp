#include "OstrelKit/recording/MacWindow.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <map>

#include <QString>

namespace ostrel {

std::string MacWindow::name() const {
    if (title.empty() || title == appName) return appName;
    return appName + " \u2014 " + title;
}

namespace MacWindowRecorder {

bool allowed(WindowSystem& system) { return system.allowed(); }

bool requestAccess(WindowSystem& system) { return system.allowed(); }

std::vector<MacWindow> windows(WindowSystem& system) {
    if (!system.allowed()) return {};
    std::vector<WindowEntry> entries;
    try {
        entries = system.windows(true);
    } catch (const std::exception&) {
        return {};
    }
    std::vector<std::pair<MacWindow, double>> kept;
    for (const WindowEntry& e : entries) {
        if (!e.hasOwner || e.ownApplication || e.window.appName.empty() || e.layer != 0 || !e.onScreen) continue;
        if (e.width < 200 || e.height < 150) continue;
        kept.emplace_back(e.window, e.width * e.height);
    }
    return listed(kept);
}

namespace {

// Unicode scalars of the canonically composed text: a plain, locale-free
// order in which "É" (U+00C9) comes after "Z" however it was typed.
std::u32string windowSortKey(const std::string& text) {
    const QList<uint> scalars = QString::fromStdString(text).normalized(QString::NormalizationForm_C).toUcs4();
    return std::u32string(scalars.begin(), scalars.end());
}

}  // namespace

std::vector<MacWindow> listed(const std::vector<std::pair<MacWindow, double>>& windows) {
    // Groups in order of their first window; grouping does not reorder, the sort does.
    std::vector<std::string> order;
    std::map<std::string, std::vector<std::pair<MacWindow, double>>> groups;
    for (const auto& entry : windows) {
        auto& group = groups[entry.first.appName];
        if (group.empty()) order.push_back(entry.first.appName);
        group.push_back(entry);
    }
    std::vector<MacWindow> chosen;
    for (const std::string& app : order) {
        const auto& group = groups[app];
        bool anyTitled = false;
        for (const auto& entry : group) {
            if (entry.first.title.empty()) continue;
            chosen.push_back(entry.first);
            anyTitled = true;
        }
        if (anyTitled) continue;
        const std::pair<MacWindow, double>* largest = nullptr;
        for (const auto& entry : group)
            if (!largest || entry.second > largest->second) largest = &entry;
        if (largest) chosen.push_back(largest->first);
    }
    std::stable_sort(chosen.begin(), chosen.end(), [](const MacWindow& a, const MacWindow& b) {
        const auto appA = windowSortKey(a.appName), appB = windowSortKey(b.appName);
        if (appA != appB) return appA < appB;
        return windowSortKey(a.title) < windowSortKey(b.title);
    });
    return chosen;
}

std::pair<int, int> pixelSize(double width, double height, double scale) {
    const double pixelsWide = width * scale;
    const double f = pixelsWide >= 1 ? std::min(5120.0 / pixelsWide, 1.0) : 1.0;
    // std::round rounds half away from zero.
    const int w = std::max(2, int(2 * std::round(f * width * scale * 0.5)));
    const int h = std::max(2, int(2 * std::round(f * height * scale * 0.5)));
    return {w, h};
}

int64_t bitRate(int width, int height) {
    return std::max<int64_t>(8000000, int64_t(double(width) * double(height) * 60 * 0.08));
}

}  // namespace MacWindowRecorder

}  // namespace ostrel
