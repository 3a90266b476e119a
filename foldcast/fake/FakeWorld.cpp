#include "foldcast/fake/FakeWorld.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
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
    if (change(state)) {
        const std::string out = state.dump();
        if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, out.data(), out.size(), 0) != ssize_t(out.size())) {
            ::close(fd);
            throw std::runtime_error("can't write " + path);
        }
    }
    ::close(fd);
}

uint32_t pngCrc(const std::string& bytes) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    uint32_t c = 0xffffffffu;
    for (unsigned char b : bytes) c = table[(c ^ b) & 0xff] ^ (c >> 8);
    return c ^ 0xffffffffu;
}

void bigEndian(std::string& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(char((v >> shift) & 0xff));
}

void pngChunk(std::string& out, const char* type, const std::string& data) {
    bigEndian(out, uint32_t(data.size()));
    const std::string typed = type + data;
    out += typed;
    bigEndian(out, pngCrc(typed));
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

std::string plainPng(int width, int height, int red, int green, int blue) {
    std::string raw;
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);  // no filter
        for (int x = 0; x < width; ++x) raw += {char(red), char(green), char(blue)};
    }
    // zlib with stored blocks.
    std::string z = {char(0x78), char(0x01)};
    for (size_t at = 0; at < raw.size(); at += 65535) {
        const size_t n = std::min<size_t>(65535, raw.size() - at);
        z.push_back(at + n >= raw.size() ? 1 : 0);
        z += {char(n & 0xff), char(n >> 8), char(~n & 0xff), char((~n >> 8) & 0xff)};
        z.append(raw, at, n);
    }
    uint32_t a = 1, b = 0;
    for (unsigned char c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    bigEndian(z, (b << 16) | a);
    std::string header;
    bigEndian(header, uint32_t(width));
    bigEndian(header, uint32_t(height));
    header += {char(8), char(2), char(0), char(0), char(0)};  // 8 bits, RGB
    std::string png = "\x89PNG\r\n\x1a\n";
    pngChunk(png, "IHDR", header);
    pngChunk(png, "IDAT", z);
    pngChunk(png, "IEND", "");
    return png;
}

FakeWorld::FakeWorld(const std::string& path) : statePath_(path + ".state") {
    std::ifstream in(path);
    world_ = json::parse(in);
    if (!world_.contains("screens") || !world_["screens"].is_object() || !world_.contains("first"))
        throw std::runtime_error("a world has \"first\" and \"screens\"");
}

void FakeWorld::launch() {
    withState(statePath_, [this](json& state) {
        state = {{"screen", world_["first"]}, {"reads", 0}};
        return true;
    });
}

std::optional<std::string> FakeWorld::current() {
    std::optional<std::string> screen;
    withState(statePath_, [&](json& state) {
        if (state.contains("screen") && state["screen"].is_string()) screen = state["screen"].get<std::string>();
        return false;
    });
    return screen;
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

std::string FakeWorld::picture() {
    const std::optional<std::string> name = current();
    if (!name) return plainPng(60, 130, 0, 0, 0);
    const json& screen = world_["screens"].at(*name);
    const json size = screen.value("picture", json::array({60, 130}));
    const json color = screen.value("color", json::array({200, 200, 200}));
    return plainPng(size.at(0).get<int>(), size.at(1).get<int>(), color.at(0).get<int>(), color.at(1).get<int>(),
                    color.at(2).get<int>());
}

}  // namespace foldcast::fake
