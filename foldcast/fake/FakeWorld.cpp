#include "foldcast/fake/FakeWorld.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <stdexcept>

namespace foldcast::fake {

namespace {

using nlohmann::json;

Rect worldRect(const json& j) {
    if (!j.is_array() || j.size() != 4) throw std::runtime_error("a frame is four numbers");
    return {j[0].get<double>(), j[1].get<double>(), j[2].get<double>(), j[3].get<double>()};
}

AxText worldText(const json& object, const char* key) {
    if (!object.contains(key)) return {};
    const json& v = object[key];
    if (!v.is_string()) return {.kind = AxText::Kind::other};
    return {.kind = AxText::Kind::plain, .text = v.get<std::string>()};
}

// Reads the state under an exclusive lock and writes it back when `change`
// says it changed it; the lock goes with the file's descriptor.
void withState(const std::string& path, const std::function<bool(json&)>& change) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) throw std::runtime_error("can't open " + path);
    ::flock(fd, LOCK_EX);
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, size_t(n));
    json state = json::parse(text, nullptr, false);
    if (!state.is_object()) state = json::object();
    bool changed = false;
    try {
        changed = change(state);
    } catch (...) {
        ::close(fd);
        throw;
    }
    bool written = true;
    if (changed) {
        const std::string out = state.dump();
        written = ::ftruncate(fd, 0) == 0 && ::pwrite(fd, out.data(), out.size(), 0) == ssize_t(out.size());
    }
    ::close(fd);
    if (!written) throw std::runtime_error("can't write " + path);
}

}  // namespace

AxApplication appFrom(const json& j) {
    AxApplication app{.bundleId = worldText(j, "app"), .frame = worldRect(j.at("frame"))};
    for (const json& e : j.value("elements", json::array())) {
        AxElement element{.frame = worldRect(e.at("frame")), .label = worldText(e, "label"),
                          .value = worldText(e, "value"), .identifier = worldText(e, "id")};
        if (e.contains("traits")) element.traits = e["traits"].get<uint64_t>();
        app.elements.push_back(std::move(element));
    }
    return app;
}

FakeWorld::FakeWorld(const std::string& path) : statePath_(path + ".state") {
    std::ifstream in(path);
    world_ = json::parse(in);
    if (!world_.contains("screens") || !world_["screens"].is_object() || !world_.contains("first"))
        throw std::runtime_error("a world has \"first\" and \"screens\"");
}

std::optional<AxApplication> FakeWorld::front() {
    std::optional<AxApplication> app;
    withState(statePath_, [&](json& state) {
        if (!state.contains("screen")) return false;
        const json& screen = world_["screens"].at(state["screen"].get<std::string>());
        const int reads = state.value("reads", 0);
        state["reads"] = reads + 1;
        app = appFrom(screen);
        if (reads < screen.value("loading", 0)) {
            const Rect& f = app->frame;
            app->elements = {AxElement{.frame = {f.x + f.width * 0.25, f.y + f.height * 0.45, f.width * 0.5, 40},
                                       .label = {.kind = AxText::Kind::plain, .text = "Loading\u2026"}}};
        }
        return true;
    });
    return app;
}

void FakeWorld::lifted(double x, double y) {
    withState(statePath_, [&](json& state) {
        if (!state.contains("screen")) return false;
        const json& screen = world_["screens"].at(state["screen"].get<std::string>());
        if (state.value("reads", 0) < screen.value("loading", 0)) return false;
        const Rect frame = worldRect(screen.at("frame"));
        const double px = frame.x + x * frame.width, py = frame.y + y * frame.height;
        for (const json& e : screen.value("elements", json::array())) {
            const Rect r = worldRect(e.at("frame"));
            if (!e.contains("to") || px < r.x || px > r.x + r.width || py < r.y || py > r.y + r.height) continue;
            state = {{"screen", e["to"]}, {"reads", 0}};
            return true;
        }
        return false;
    });
}

}  // namespace foldcast::fake
