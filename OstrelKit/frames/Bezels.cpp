#include "OstrelKit/frames/Bezels.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <system_error>

#include "OstrelBindings/BuiltinFrame.h"
#include "OstrelKit/frames/BezelIndex.h"
#include "OstrelKit/platform/AppFolders.h"

namespace ostrel::Bezels {

namespace fs = std::filesystem;

namespace {

std::string lowered(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view trimmed(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

std::vector<std::string> splitDashed(std::string_view name) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t at = name.find(" - ", start);
        parts.emplace_back(trimmed(name.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start)));
        if (at == std::string_view::npos) return parts;
        start = at + 3;
    }
}

// Character classes as in the "C" locale, whatever locale the process set.
bool nameDigit(char c) { return c >= '0' && c <= '9'; }
bool nameWordChar(char c) { return nameDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool nameSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Whether a whole or decimal number starting at a word boundary ends just
// before `at`.
bool sizeNumberBefore(std::string_view s, size_t at) {
    size_t b = at;
    while (b > 0 && nameDigit(s[b - 1])) --b;
    if (b == at) return false;
    return b == 0 || !nameWordChar(s[b - 1]);  // a '.' before it starts no word either
}

// "<device up to the last N-inch> <white space> <colour>", read the way
// "^(.*\b\d+(?:\.\d+)?-inch)\s+(.+)$" matches, in one pass and without
// recursion: the device ends after the last "-inch" that follows a number and
// is followed by white space and a colour on the same line.
std::optional<std::pair<std::string, std::string>> inchSplit(std::string_view s) {
    constexpr std::string_view inch = "-inch";
    const size_t firstEnd = std::min(s.find_first_of("\n\r"), s.size());
    const size_t lastEnd = s.find_last_of("\n\r");
    for (size_t at = s.rfind(inch); at != std::string_view::npos;
         at = at == 0 ? std::string_view::npos : s.rfind(inch, at - 1)) {
        const size_t q = at + inch.size();
        if (q > firstEnd || !sizeNumberBefore(s, at)) continue;
        size_t w = 0;
        while (q + w < s.size() && nameSpace(s[q + w])) ++w;
        // The white space takes all it can while leaving a colour of at least
        // one character with no line end in it.
        if (q >= s.size()) continue;
        const size_t k = std::min(w, s.size() - q - 1);
        if (k == 0) continue;
        if (lastEnd != std::string_view::npos && lastEnd >= q + k) continue;
        return std::pair{std::string(s.substr(0, q)), std::string(s.substr(q + k))};
    }
    return std::nullopt;
}

std::optional<ParsedName> parseUndashed(std::string_view name) {
    if (auto split = inchSplit(name)) return ParsedName{std::move(split->first), std::move(split->second), std::nullopt};
    const std::string text(name);
    const size_t on = lowered(text).find(" on ");
    if (on != std::string::npos) return ParsedName{text.substr(0, on), text.substr(on + 4), std::nullopt};
    return std::nullopt;
}

Category categoryOfEngine(std::string_view text) {
    if (text == "iPhone") return Category::iPhone;
    if (text == "Android") return Category::android;
    if (text == "iPad") return Category::iPad;
    if (text == "Mac") return Category::mac;
    if (text == "Watch") return Category::watch;
    return Category::other;
}

int64_t nearestInt(float v) {
    if (!std::isfinite(v)) return 0;
    const double r = std::round(double(v));  // halves away from zero
    return int64_t(std::clamp(r, -9.0e15, 9.0e15));
}

size_t categoryRank(Category c) { return size_t(c); }

// Finder-like order: letter case ignored, runs of digits compared by value
// ("iPhone 9" before "iPhone 10"). Does not depend on the process locale.
int standardCompare(const QString& a, const QString& b) {
    qsizetype i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i].isDigit() && b[j].isDigit()) {
            qsizetype ei = i, ej = j;
            while (ei < a.size() && a[ei].isDigit()) ++ei;
            while (ej < b.size() && b[ej].isDigit()) ++ej;
            qsizetype si = i, sj = j;
            while (si + 1 < ei && a[si].digitValue() == 0) ++si;  // leading zeros
            while (sj + 1 < ej && b[sj].digitValue() == 0) ++sj;
            if (ei - si != ej - sj) return ei - si < ej - sj ? -1 : 1;
            for (; si < ei; ++si, ++sj)
                if (a[si].digitValue() != b[sj].digitValue()) return a[si].digitValue() < b[sj].digitValue() ? -1 : 1;
            i = ei;
            j = ej;
            continue;
        }
        const char32_t ca = a[i].toCaseFolded().unicode(), cb = b[j].toCaseFolded().unicode();
        if (ca != cb) return ca < cb ? -1 : 1;
        ++i;
        ++j;
    }
    if (i < a.size()) return 1;
    if (j < b.size()) return -1;
    return 0;
}

Bezel relabelled(Bezel b) {
    if (auto p = parse(b.id)) {
        b.device = p->device;
        b.color = p->color;
        b.orientation = p->orientation;
        b.category = category(p->device);
    }
    return b;
}

}  // namespace

std::string_view title(Category category) {
    switch (category) {
    case Category::iPhone: return "iPhone";
    case Category::android: return "Android";
    case Category::iPad: return "iPad";
    case Category::mac: return "Mac";
    case Category::watch: return "Watch";
    case Category::other: return "Other";
    }
    return "Other";
}

double Bezel::screenAspect() const {
    if (screen.size() != 4) return 1;
    return double(screen[2]) / double(std::max<int64_t>(screen[3], 1));
}

bool Bezel::isBuiltIn() const { return id.starts_with(builtInPrefix); }

std::vector<std::string> Device::colors() const {
    std::vector<std::string> out;
    for (const Bezel& b : bezels)
        if (std::find(out.begin(), out.end(), b.color) == out.end()) out.push_back(b.color);
    return out;
}

fs::path folder() {
    if (const char* env = std::getenv("KESTRUNE_BEZELS_FOLDER"); env && *env) return fs::path(env);
    const auto support = AppFolders::applicationSupport();
    return (support ? *support : fs::temp_directory_path() / "Kestrune") / "Bezels";
}

const std::vector<Bezel>& builtIn() {
    static const std::vector<Bezel> frames = [] {
        std::vector<Bezel> out;
        for (const BuiltinFrame& f : builtinFrames()) {
            Bezel b;
            b.id = f.modelId;
            b.device = f.device;
            b.color = f.color;
            if (f.turns) b.orientation = f.landscape ? Orientation::landscape : Orientation::portrait;
            b.category = categoryOfEngine(f.category);
            b.width = f.width;
            b.height = f.height;
            for (float v : f.screen) b.screen.push_back(nearestInt(v));
            b.screenCorner = double(f.screenCorner);
            out.push_back(std::move(b));
        }
        return out;
    }();
    return frames;
}

std::optional<ParsedName> parse(std::string_view name) {
    if (name.size() > maxIdBytes) return std::nullopt;
    std::vector<std::string> parts = splitDashed(name);
    if (std::any_of(parts.begin(), parts.end(), [](const std::string& p) { return p.empty(); })) return std::nullopt;
    if (parts.size() == 1) return parseUndashed(name);

    std::optional<Orientation> orientation;
    std::string extra;
    const std::pair<std::string_view, Orientation> words[] = {{"portrait", Orientation::portrait},
                                                              {"landscape", Orientation::landscape}};
    for (const auto& [word, value] : words) {
        const std::string last = lowered(parts.back());
        if (last == word) {
            orientation = value;
            parts.pop_back();
            break;
        }
        const std::string tail = " " + std::string(word);
        if (last.size() > tail.size() && last.ends_with(tail)) {
            orientation = value;
            extra = std::string(trimmed(std::string_view(parts.back()).substr(0, last.size() - tail.size())));
            parts.pop_back();
            break;
        }
    }
    if (parts.size() < 2) return std::nullopt;

    ParsedName out;
    out.color = parts.back();
    parts.pop_back();
    for (size_t i = 0; i < parts.size(); ++i) out.device += (i ? " - " : "") + parts[i];
    if (out.device.starts_with("AW ")) out.device = "Apple Watch " + out.device.substr(3);
    if (!extra.empty()) out.device += " (" + extra + ")";
    out.orientation = orientation;
    return out;
}

Category category(std::string_view device) {
    const std::string n = lowered(device);
    const auto has = [&](std::string_view s) { return n.find(s) != std::string::npos; };
    if (has("iphone")) return Category::iPhone;
    if (has("ipad")) return Category::iPad;
    if (has("watch") || n.starts_with("aw ")) return Category::watch;
    if (has("macbook") || has("imac") || has("display") || has("mac ")) return Category::mac;
    return Category::other;
}

std::vector<Bezel> installed(const fs::path& folder) {
    std::vector<Bezel> out;
    for (Bezel& b : BezelIndex::read(folder)) {
        // No picture in the folder can have such a name; only a damaged or
        // hostile index holds one.
        if (b.id.size() > maxIdBytes) continue;
        out.push_back(relabelled(std::move(b)));
    }
    return out;
}

std::vector<Device> group(const std::vector<Bezel>& bezels) {
    std::vector<Device> devices;
    for (const Bezel& b : bezels) {
        auto it = std::find_if(devices.begin(), devices.end(), [&](const Device& d) { return d.name == b.device; });
        if (it == devices.end()) {
            devices.push_back(Device{b.device, b.category, {}});
            it = devices.end() - 1;
        }
        it->bezels.push_back(b);
    }
    std::stable_sort(devices.begin(), devices.end(), [&](const Device& a, const Device& b) {
        if (a.category != b.category) return categoryRank(a.category) < categoryRank(b.category);
        return standardCompare(QString::fromStdString(a.name), QString::fromStdString(b.name)) < 0;
    });
    return devices;
}

std::vector<Device> devices(const fs::path& folder) {
    std::vector<Bezel> all = installed(folder);
    const auto& builtins = builtIn();
    all.insert(all.end(), builtins.begin(), builtins.end());
    return group(all);
}

std::optional<Bezel> bezel(std::string_view id, const fs::path& folder) {
    if (id.starts_with(builtInPrefix)) {
        for (const Bezel& b : builtIn())
            if (b.id == id) return b;
        return std::nullopt;
    }
    for (Bezel& b : installed(folder))
        if (b.id == id) return std::move(b);
    return std::nullopt;
}

fs::path imageURL(const Bezel& bezel, const fs::path& folder) { return folder / (bezel.id + ".png"); }

std::string modelID(const Bezel& bezel) {
    return bezel.isBuiltIn() ? bezel.id : std::string(modelPrefix) + bezel.id;
}

std::optional<std::string> bezelID(std::string_view deviceModel) {
    if (deviceModel.starts_with(builtInPrefix)) {
        std::string m(deviceModel);
        const std::pair<std::string_view, std::string_view> renamed[] = {
            {"frame:android-phone/black", "frame:pixel-10-pro/obsidian"},
            {"frame:android-phone/silver", "frame:pixel-10-pro/porcelain"}};
        for (const auto& [from, to] : renamed) {
            for (size_t at = m.find(from); at != std::string::npos; at = m.find(from, at + to.size()))
                m.replace(at, from.size(), to);
        }
        return m;
    }
    if (deviceModel.starts_with(modelPrefix)) return std::string(deviceModel.substr(modelPrefix.size()));
    return std::nullopt;
}

std::vector<fs::path> pngs(const std::vector<fs::path>& under) {
    std::vector<fs::path> out;
    const auto isPng = [](const fs::path& p) { return lowered(p.extension().string()) == ".png"; };
    for (const fs::path& url : under) {
        std::error_code ec;
        const auto status = fs::status(url, ec);
        if (ec || !fs::exists(status)) continue;
        if (fs::is_directory(status)) {
            fs::recursive_directory_iterator it(url, fs::directory_options::skip_permission_denied, ec);
            for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
                const std::string name = it->path().filename().string();
                if (name.starts_with(".")) {
                    if (it->is_directory(ec)) it.disable_recursion_pending();
                    continue;
                }
                if (isPng(it->path()) && !it->is_directory(ec)) out.push_back(it->path());
            }
        } else if (isPng(url)) {
            out.push_back(url);
        }
    }
    return out;
}

void fromJson(const json::Value& v, Bezel& out) {
    json::expectObject(v);
    out.id = json::req<std::string>(v, "id");
    out.device = json::req<std::string>(v, "device");
    out.color = json::req<std::string>(v, "color");
    out.orientation = json::maybe<Orientation>(v, "orientation");
    out.category = json::req<Category>(v, "category");
    out.width = json::req<int64_t>(v, "width");
    out.height = json::req<int64_t>(v, "height");
    out.screen = json::req<std::vector<int64_t>>(v, "screen");
    out.screenCorner = json::req<double>(v, "screenCorner");
}

json::Value toJson(const Bezel& b) {
    json::Value o = json::Value::object();
    json::put(o, "id", b.id);
    json::put(o, "device", b.device);
    json::put(o, "color", b.color);
    json::putOpt(o, "orientation", b.orientation);
    json::put(o, "category", b.category);
    json::put(o, "width", b.width);
    json::put(o, "height", b.height);
    json::put(o, "screen", b.screen);
    json::put(o, "screenCorner", b.screenCorner);
    return o;
}

}  // namespace ostrel::Bezels
