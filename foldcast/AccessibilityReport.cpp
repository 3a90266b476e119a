#include "foldcast/AccessibilityReport.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "foldcast/JsonWriter.h"

namespace foldcast {
namespace {

Rect standardized(Rect r) {
    if (r.width < 0) r.x += r.width, r.width = -r.width;
    if (r.height < 0) r.y += r.height, r.height = -r.height;
    return r;
}

bool intersects(const Rect& a, const Rect& b) {
    const Rect s = standardized(a), t = standardized(b);
    const double w = std::min(s.x + s.width, t.x + t.width) - std::max(s.x, t.x);
    const double h = std::min(s.y + s.height, t.y + t.height) - std::max(s.y, t.y);
    return w > 0 && h > 0;
}

double round4(double v) { return std::round(v * 10000.0) / 10000.0; }

// A label or value counts when it has characters; an identifier only as a
// plain string.
bool hasText(const AxText& t) {
    return (t.kind == AxText::Kind::plain || t.kind == AxText::Kind::attributed) && !t.text.empty();
}

void writeElement(JsonWriter& json, const AxElement& e, const Rect& app) {
    json.beginObject();
    if (hasText(e.label)) json.key("label").string(e.label.text);
    if (hasText(e.value)) json.key("value").string(e.value.text);
    if (e.identifier.kind == AxText::Kind::plain && !e.identifier.text.empty()) {
        json.key("id").string(e.identifier.text);
    }
    json.key("traits").integer(e.traits.value_or(0));
    json.key("frame").beginArray();
    json.number(round4((e.frame.x - app.x) / app.width));
    json.number(round4((e.frame.y - app.y) / app.height));
    json.number(round4(e.frame.width / app.width));
    json.number(round4(e.frame.height / app.height));
    json.endArray();
    json.endObject();
}

std::string pointerText(const void* p) {
    char buf[2 + 16];
    buf[0] = '0', buf[1] = 'x';
    const auto res = std::to_chars(buf + 2, buf + sizeof buf, reinterpret_cast<uintptr_t>(p), 16);
    return std::string(buf, res.ptr);
}

}  // namespace

std::optional<std::string> reportJson(const AxApplication& app) {
    const Rect frame = app.frame;
    if (!(frame.width >= 1) || !(frame.height >= 1)) return std::nullopt;
    const double bottom = standardized(frame).y + standardized(frame).height;
    JsonWriter json;
    json.beginObject();
    json.key("app").string(app.bundleId.kind == AxText::Kind::plain ? app.bundleId.text : "");
    json.key("width").number(frame.width);
    json.key("height").number(frame.height);
    json.key("elements").beginArray();
    uint64_t below = 0;
    for (const AxElement& e : app.elements) {
        if (!intersects(e.frame, frame)) {
            if (standardized(e.frame).y >= bottom - 1) ++below;
            continue;
        }
        writeElement(json, e, frame);
    }
    json.endArray();
    json.key("below").integer(below);
    json.endObject();
    if (!json.ok()) return std::nullopt;
    return json.text();
}

void AccessibilityReport::switchOn() {
    const AxSettings s = runtime_.settings();
    const int state = s.applicationEnabled ? (s.applicationEnabled() ? 1 : 0) : -1;
    if (debug_) {
        diagnostics_ << "ax " << pointerText(s.library) << " app " << pointerText(s.setApplicationAddress)
                     << " automation " << pointerText(s.setAutomationAddress) << " on "
                     << (state == -1 ? "-1" : state == 1 ? "1" : "0") << '\n'
                     << std::flush;
    }
    if (state != 0) return;
    if (s.setApplicationEnabled) s.setApplicationEnabled(1);
    if (s.setAutomationEnabled) s.setAutomationEnabled(1);
    clock_.sleep(treeBuildWait);
}

std::optional<std::string> AccessibilityReport::tree() {
    if (!loaded_) loaded_ = runtime_.load();
    if (!loaded_) return std::nullopt;
    if (!switchedOn_) {
        switchedOn_ = true;
        switchOn();
    }
    const auto app = runtime_.frontApplication();
    if (!app) return std::nullopt;
    return reportJson(*app);
}

}  // namespace foldcast
