#include "NimbaloApp/canvas/RecordFace.h"

#include <QLocale>
#include <QString>

#include <cmath>
#include <cstdio>

#include "NimbaloApp/editing/commands/Commands.h"
#include "NimbaloApp/model/KeyMap.h"

namespace nimbalo::RecordFace {

namespace {

const char* const kRecordNothingYet =
    "Nothing to record yet. Open a Simulator from Xcode, or connect your iPhone or iPad with a cable and unlock it.";
const char* const kRecordMenuHelp = "Record a running Simulator, an iPhone or iPad on a cable, or a window on this Mac";

}  // namespace

std::string displayName(const RecordingSource& source) {
    if (const auto* s = std::get_if<SimulatorDevice>(&source.value)) return s->name;
    if (const auto* d = std::get_if<IPhoneDevice>(&source.value)) return d->name;
    const auto& w = std::get<MacWindow>(source.value);
    if (w.title.empty() || w.title == w.appName) return w.appName;
    return w.appName + " \u2014 " + w.title;
}

std::string kindWord(const RecordingSource& source) {
    if (std::holds_alternative<SimulatorDevice>(source.value)) return "Simulator";
    if (const auto* d = std::get_if<IPhoneDevice>(&source.value)) {
        // Locale-aware folding, so "İPAD" and "iPad" both count.
        const QString name = QLocale().toLower(QString::fromStdString(d->name));
        return name.contains(QStringLiteral("ipad")) ? "iPad" : "iPhone";
    }
    return "Window";
}

Face face(const Inputs& in) {
    Face f;
    if (in.recording) {
        f.kind = Kind::stop;
        f.mark = Mark::redDot;
        f.title = in.compact ? "Stop" : "Stop and Open";
        f.showsTimer = in.started.has_value();
        f.shortcut = Commands::get(CommandId::stopRecording).shortcut;
        f.tooltip = Commands::withKey(CommandId::stopRecording, "Stop recording " + in.deviceName +
                                                                    " and open the video ({key}, or " +
                                                                    KeyMap::text(KeyMap::kStopFromAnyApp) + " from any app)");
        return f;
    }
    if (in.starting) {
        f.kind = Kind::starting;
        f.title = "Starting\u2026";
        f.enabled = false;
        return f;
    }
    if (in.sources.size() <= 1 && in.windowsAllowed) {
        f.kind = Kind::single;
        if (in.sources.empty()) {
            f.mark = Mark::recordSymbol;
            f.title = "Record";
            f.enabled = false;
            f.tooltip = kRecordNothingYet;
            return f;
        }
        const RecordingSource& only = in.sources.front();
        f.mark = Mark::greenDot;
        f.title = in.compact ? "Record" : "Record " + kindWord(only);
        f.tooltip = "Record the screen of " + displayName(only);
        f.source = only;
        return f;
    }
    f.kind = Kind::menu;
    f.mark = in.sources.empty() ? Mark::recordSymbol : Mark::greenDot;
    f.title = "Record";
    f.tooltip = kRecordMenuHelp;
    return f;
}

std::string timerText(double seconds) {
    const long long whole = std::isfinite(seconds) && seconds > 0 ? (long long)std::floor(std::fmin(seconds, 1e9)) : 0;
    const long long h = whole / 3600, m = whole / 60 % 60, s = whole % 60;
    char buf[48];
    if (h > 0)
        std::snprintf(buf, sizeof buf, "%lld:%02lld:%02lld", h, m, s);
    else
        std::snprintf(buf, sizeof buf, "%lld:%02lld", m, s);
    return buf;
}

}  // namespace nimbalo::RecordFace
