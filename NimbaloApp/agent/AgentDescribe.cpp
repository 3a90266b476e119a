#include "NimbaloApp/agent/AgentDescribe.h"

#include <cmath>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/model/AppModel.h"
#include "OstrelKit/records/OutputChoices.h"
#include "base/Num.h"

namespace nimbalo::AgentDescribe {

namespace {

char hexDigitOf(int v) { return "0123456789ABCDEF"[v & 15]; }

void addChannel(std::string& out, float channel) {
    const int v = int(base::num::clamp(std::round(channel * 255.0f), 0.0f, 255.0f));
    out.push_back(hexDigitOf(v >> 4));
    out.push_back(hexDigitOf(v));
}

}  // namespace

std::string hex(const ostrel::Rgb& colour) {
    std::string out = "#";
    addChannel(out, colour.r);
    addChannel(out, colour.g);
    addChannel(out, colour.b);
    return out;
}

double millis(double seconds) { return std::round(seconds * 1000.0) / 1000.0; }

ostrel::json::Value describe(const AgentWindow& window, const AppModel* front) {
    const AppModel& model = *window.model;
    ostrel::json::Value d = ostrel::json::Value::object();
    d["project"] = "live:" + model.agentID();
    d["name"] = AgentWindows::name(window);
    d["revision"] = model.revision();
    const bool recording = AgentWindows::hasRecording(window);
    d["has_video"] = recording;
    d["front"] = front == &model;
    d["edited"] = window.hasDocument && !AppModel::harness() && model.isEdited();
    if (window.hasDocument && window.file) d["path"] = window.file->string();
    if (!recording) return d;
    d["aspect"] = std::string(ostrel::rawValue(model.aspect()));
    if (window.features)
        if (const auto accent = window.features->styles.recordingAccent()) d["accent"] = hex(*accent);
    const ostrel::PreviewQuery& preview = model.query();
    const double content = base::num::fmax(preview.trimEnd() - preview.trimStart(), 0.1);
    d["length"] = millis(content);
    const double total = preview.cardTiming().total();
    if (total > content + 0.01) d["length_with_cards"] = millis(total);
    if (model.canUndo()) d["undo"] = model.undoTitle();
    return d;
}

ostrel::json::Value brandKit(const ostrel::BrandKit& kit) {
    ostrel::json::Value b = {{"name", kit.name},
                             {"color", hex(kit.primary)},
                             {"accent", hex(kit.accent.value_or(kit.primary))},
                             {"font", kit.font},
                             {"logo_in_corner", kit.logoInCorner}};
    if (kit.logo) b["logo"] = kit.logo->string();
    return b;
}

}  // namespace nimbalo::AgentDescribe
