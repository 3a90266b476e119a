#include "OstrelKit/scenes/ScenePack.h"

#include <algorithm>
#include <cmath>
#include <system_error>

#include "OstrelKit/platform/Json.h"
#include "OstrelKit/platform/SafeFs.h"
#include "OstrelKit/scenes/SceneLibrary.h"

namespace ostrel {

namespace fs = std::filesystem;

namespace {

// "shot.json" as stored.
struct ShotFile {
    struct Screen {
        std::string id;
        float aspect = 0;
        float spillGain = 0;
        std::vector<std::vector<std::vector<float>>> corners;
    };
    int64_t version = 0;
    std::string shot;
    int64_t width = 0, height = 0, fps = 0, frames = 0;
    std::string plate;
    std::string matte;
    std::optional<std::string> spill;
    std::vector<Screen> screens;
};

std::string namedFile(const json::Value& v) { return json::req<std::string>(json::expectObject(v), "file"); }

void fromJson(const json::Value& v, ShotFile::Screen& out) {
    json::expectObject(v);
    out.id = json::req<std::string>(v, "id");
    out.aspect = json::req<float>(v, "aspect");
    json::opt(v, "spill_gain", out.spillGain);
    out.corners = json::req<std::vector<std::vector<std::vector<float>>>>(v, "corners");
}

ShotFile decodeShot(const json::Value& v) {
    json::expectObject(v);
    ShotFile f;
    f.version = json::req<int64_t>(v, "version");
    f.shot = json::req<std::string>(v, "shot");
    f.width = json::req<int64_t>(v, "width");
    f.height = json::req<int64_t>(v, "height");
    f.fps = json::req<int64_t>(v, "fps");
    f.frames = json::req<int64_t>(v, "frames");
    f.plate = json::req<std::string>(v, "plate");
    try {
        f.matte = namedFile(json::req<json::Value>(v, "matte"));
    } catch (json::DecodeError& e) {
        e.prefixKey("matte");
        throw;
    }
    if (auto spill = json::maybe<json::Value>(v, "spill")) {
        try {
            f.spill = namedFile(*spill);
        } catch (json::DecodeError& e) {
            e.prefixKey("spill");
            throw;
        }
    }
    f.screens = json::req<std::vector<ShotFile::Screen>>(v, "screens");
    return f;
}

// The folder's path without a trailing separator.
fs::path plain(const fs::path& folder) {
    fs::path p = folder;
    while (p.has_parent_path() && p.filename().empty() && p != p.root_path()) p = p.parent_path();
    return p;
}

}  // namespace

Result<ScenePack, ExportError> ScenePack::load(const fs::path& folderIn) {
    const fs::path folder = plain(folderIn);
    const std::string at = "the scene at " + folder.string();
    const auto unreadable = [&](const std::string& why) {
        return fail(ExportError::reader(at + " can't be read (shot.json: " + why + ")"));
    };

    const fs::path file = folder / "shot.json";
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(file, ec)))
        return fail(ExportError::reader("The scene \u201C" + folder.parent_path().filename().string() + "/" +
                                        folder.filename().string() +
                                        "\u201D isn't on this Mac yet. Download it under Scene \u203A Rendered "
                                        "Scene, or turn the scene off."));
    auto text = SafeFs::readAll(file);
    if (!text) return unreadable(text.error().description);
    auto value = json::parse(*text);
    if (!value) return unreadable(value.error().what());
    ShotFile f;
    try {
        f = decodeShot(*value);
    } catch (const json::DecodeError& e) {
        return unreadable(e.what());
    }

    if (f.version > 1)
        return fail(ExportError::reader(at + " was made for a newer Trevanta (version " + std::to_string(f.version) +
                                         ")"));
    if (f.version < 1) return unreadable("version " + std::to_string(f.version) + " is no version of a scene pack");
    if (f.width < 1 || f.height < 1 || f.fps < 1 || f.frames < 1 || f.screens.empty())
        return fail(ExportError::reader(at + " is empty"));
    if (f.fps > kMaxFps)
        return unreadable("a frame rate of " + std::to_string(f.fps) + " is above " + std::to_string(kMaxFps));

    ScenePack pack;
    for (const auto& s : f.screens) {
        bool whole = int64_t(s.corners.size()) == f.frames;
        for (size_t i = 0; whole && i < s.corners.size(); ++i) {
            whole = s.corners[i].size() == 4;
            for (const auto& point : s.corners[i]) whole = whole && point.size() == 2;
        }
        if (!whole) return fail(ExportError::reader(at + " has no corners for some frames of its " + s.id));
        if (!(s.aspect > 0))
            return unreadable("the screen \u201C" + s.id + "\u201D has an aspect of " + json::numberText(s.aspect) +
                              ", which must be above 0");
        Screen screen{s.id, s.aspect, s.spillGain, {}};
        screen.corners.reserve(s.corners.size());
        for (const auto& frame : s.corners) {
            std::vector<float> flat;
            flat.reserve(8);
            for (const auto& point : frame) flat.insert(flat.end(), point.begin(), point.end());
            screen.corners.push_back(std::move(flat));
        }
        pack.screens.push_back(std::move(screen));
    }
    // Each video stays one plain name inside the pack's folder.
    std::vector<std::string> names = {f.plate, f.matte};
    if (f.spill) names.push_back(*f.spill);
    for (const std::string& name : names)
        if (!SceneLibrary::isFileName(name))
            return unreadable("\u201C" + name + "\u201D is not the name of a file in the pack");

    pack.folder = folder;
    pack.shot = f.shot;
    pack.width = f.width;
    pack.height = f.height;
    pack.fps = f.fps;
    pack.frames = f.frames;
    pack.plate = folder / f.plate;
    pack.matte = folder / f.matte;
    if (f.spill) pack.spill = folder / *f.spill;
    return pack;
}

int64_t ScenePack::frameIndex(double t) const {
    const double i = std::floor(t * double(fps) + 0.001);
    if (!(i > 0)) return 0;  // not a number counts as the start
    if (i >= double(frames - 1)) return frames - 1;
    return int64_t(i);
}

std::vector<int64_t> ScenePack::screenOrder(const std::vector<float>& shapes,
                                            const std::optional<std::string>& preferred) const {
    std::vector<int64_t> freeScreens;
    for (size_t k = 0; k < screens.size(); ++k) freeScreens.push_back(int64_t(k));
    std::vector<int64_t> result;
    for (size_t i = 0; i < shapes.size(); ++i) {
        if (freeScreens.empty()) break;
        const float s = shapes[i];
        const auto mismatch = [&](int64_t k) { return std::fabs(std::log(screens[size_t(k)].aspect / s)); };
        size_t best = 0;
        for (size_t f = 1; f < freeScreens.size(); ++f)
            if (mismatch(freeScreens[f]) < mismatch(freeScreens[best])) best = f;
        size_t pick = best;
        if (i == 0 && preferred) {
            for (size_t f = 0; f < freeScreens.size(); ++f)
                if (screens[size_t(freeScreens[f])].id == *preferred) {
                    pick = f;
                    break;
                }
        }
        result.push_back(freeScreens[pick]);
        freeScreens.erase(freeScreens.begin() + ptrdiff_t(pick));
    }
    return result;
}

std::vector<float> ScenePack::view(double outAspect, std::optional<int64_t> around, double t) const {
    const double p = aspect();
    const double r = outAspect / p;
    if (std::fabs(r - 1) <= 0.005) return {0, 0, 1, 1};
    const bool narrower = outAspect < p;
    float c = 0.5f;
    if (around && *around >= 0 && *around < int64_t(screens.size())) {
        const auto& corners = screens[size_t(*around)].corners[size_t(frameIndex(t))];
        const size_t axis = narrower ? 0 : 1;
        c = 0.25f * (corners[axis] + corners[axis + 2] + corners[axis + 4] + corners[axis + 6]);
    }
    const auto place = [](float centre, float length) {
        float start = centre - length / 2;
        if (!(start > 0)) start = 0;
        if (1 - length < start) start = 1 - length;
        return start;
    };
    if (narrower) {
        const float w = float(r);
        return {place(c, w), 0, w, 1};
    }
    const float h = float(p / outAspect);
    return {0, place(c, h), 1, h};
}

}  // namespace ostrel
