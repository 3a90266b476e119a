#include "NimbaloApp/model/PresetLibrary.h"

#include <QLoggingCategory>
#include <QString>
#include <QUrl>
#include <cerrno>
#include <cstdlib>
#include <fstream>

#include "OstrelKit/platform/AppFolders.h"
#include "OstrelKit/platform/SafeFs.h"
#include "OstrelKit/records/MotionPresetInfo.h"
#include "OstrelKit/records/NamedEnumCodable.h"
#include "OstrelKit/project/StyleJson.h"

Q_DECLARE_LOGGING_CATEGORY(documentLog)

namespace nimbalo {

namespace json = ostrel::json;
namespace fs = std::filesystem;

namespace {

// A picture is stored as its file URL; only local files are meaningful here.
fs::path pictureFromUrl(const json::Value& v) {
    const auto text = json::as<std::string>(v);
    const QUrl url(QString::fromStdString(text), QUrl::StrictMode);
    if (!url.isValid() || !url.isLocalFile()) json::dataCorrupted("Invalid URL string.");
    return url.toLocalFile().toStdString();
}

json::Value pictureToUrl(const fs::path& p) {
    return QUrl::fromLocalFile(QString::fromStdString(p.string())).toString(QUrl::FullyEncoded).toStdString();
}

}  // namespace

void fromJson(const json::Value& v, SavedLook& out) {
    json::expectObject(v);
    out.id = json::req<ostrel::Uuid>(v, "id");
    out.name = json::req<std::string>(v, "name");
    out.style = json::req<ostrel::Style>(v, "style");
    out.background = json::req<ostrel::BackgroundMode>(v, "background");
    out.color1 = json::req<ostrel::Rgb>(v, "color1");
    out.color2 = json::req<ostrel::Rgb>(v, "color2");
    out.backgroundImage.reset();
    if (const auto* m = json::detail::member(v, "backgroundImage"); m && !m->is_null()) {
        try {
            out.backgroundImage = pictureFromUrl(*m);
        } catch (json::DecodeError& e) {
            e.prefixKey("backgroundImage");
            throw;
        }
    }
}

json::Value toJson(const SavedLook& look) {
    json::Value o = json::Value::object();
    json::put(o, "id", look.id);
    json::put(o, "name", look.name);
    json::put(o, "style", look.style);
    json::put(o, "background", look.background);
    json::put(o, "color1", look.color1);
    json::put(o, "color2", look.color2);
    if (look.backgroundImage) o["backgroundImage"] = pictureToUrl(*look.backgroundImage);
    return o;
}

void fromJson(const json::Value& v, SavedMotion& out) {
    json::expectObject(v);
    out.id = json::req<ostrel::Uuid>(v, "id");
    out.name = json::req<std::string>(v, "name");
    out.motion = json::req<ostrel::MotionPreset>(v, "motion");
    out.speed = json::req<float>(v, "speed");
    out.bounce = json::req<float>(v, "bounce");
    out.blur = json::req<float>(v, "blur");
    out.autoZoom = json::req<float>(v, "autoZoom");
    out.zoomHold = json::req<float>(v, "zoomHold");
    out.shots = json::maybe<std::vector<ostrel::CameraShot>>(v, "shots");
}

json::Value toJson(const SavedMotion& m) {
    json::Value o = json::Value::object();
    json::put(o, "id", m.id);
    json::put(o, "name", m.name);
    json::put(o, "motion", m.motion);
    json::put(o, "speed", m.speed);
    json::put(o, "bounce", m.bounce);
    json::put(o, "blur", m.blur);
    json::put(o, "autoZoom", m.autoZoom);
    json::put(o, "zoomHold", m.zoomHold);
    json::putOpt(o, "shots", m.shots);
    return o;
}

void fromJson(const json::Value& v, PresetLibrary& out) {
    json::expectObject(v);
    out.looks = json::req<std::vector<SavedLook>>(v, "looks");
    out.motions = json::req<std::vector<SavedMotion>>(v, "motions");
    out.brand = json::maybe<ostrel::BrandKit>(v, "brand");
}

json::Value toJson(const PresetLibrary& library) {
    json::Value o = json::Value::object();
    json::put(o, "looks", library.looks);
    json::put(o, "motions", library.motions);
    json::putOpt(o, "brand", library.brand);
    return o;
}

std::string SavedMotion::summary() const {
    std::string title = "Motion";
    for (const auto& row : ostrel::motionPresets()) {
        if (row.preset == motion) {
            title = row.title;
            break;
        }
    }
    if (!shots || shots->empty()) return title;
    const size_t n = shots->size();
    return title + " with " + std::to_string(n) + " move" + (n == 1 ? "" : "s");
}

std::optional<fs::path> PresetLibrary::file() {
    if (const char* env = std::getenv("NIMBALO_PRESETS_FILE")) return fs::path(env);
    const auto support = ostrel::AppFolders::applicationSupport();
    if (!support) return std::nullopt;
    return *support / "Presets.json";
}

PresetLibrary PresetLibrary::load() {
    const auto path = file();
    return path ? load(*path) : PresetLibrary{};
}

ostrel::Result<PresetLibrary, json::DecodeError> PresetLibrary::decode(std::string_view bytes) {
    return json::decode<PresetLibrary>(bytes);
}

PresetLibrary PresetLibrary::load(const fs::path& path) {
    const auto bytes = ostrel::SafeFs::readAll(path);
    if (!bytes) return {};
    auto library = decode(*bytes);
    if (library) return std::move(library).value();

    fs::path copy = path;
    copy.replace_extension("unreadable.json");
    std::error_code ec;
    fs::remove(copy, ec);
    fs::copy_file(path, copy, ec);
    // Passed as an argument, never as the format: a "%" in a path stays text.
    const std::string line = "[presets] couldn't read " + path.string() + ": " + library.error().what() +
                             "; kept a copy at " + copy.string();
    qCWarning(documentLog, "%s", line.c_str());
    return {};
}

ostrel::Result<std::string, std::string> PresetLibrary::encoded() const {
    auto text = json::dump(toJson(*this));
    if (!text) return ostrel::fail(std::string(text.error().what()));
    return std::move(text).value();
}

std::optional<std::string> PresetLibrary::save() const {
    const auto path = file();
    if (!path) {
        const std::string why = "There is no home folder to keep presets in.";
        qCWarning(documentLog, "[presets] couldn't save: %s", why.c_str());
        return why;
    }
    return save(*path);
}

std::optional<std::string> PresetLibrary::save(const fs::path& path) const {
    auto fault = [](std::string why) {
        qCWarning(documentLog, "[presets] couldn't save: %s", why.c_str());
        return std::optional<std::string>(std::move(why));
    };
    // A file that is there but cannot be read was never loaded: writing over
    // it would throw away presets the library does not hold.
    if (const auto present = ostrel::SafeFs::readAll(path); !present && present.error().code != ENOENT)
        return fault(present.error().description);
    std::error_code ec;
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    if (ec) return fault(ostrel::SafeFs::error(ec.value(), "create", path.parent_path()).description);
    const auto text = encoded();
    if (!text) return fault(text.error());
    if (const auto written = ostrel::SafeFs::writeAtomic(path, *text); !written)
        return fault(written.error().description);
    return std::nullopt;
}

}  // namespace nimbalo
