#include "FakeWorld.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <functional>
#include <iostream>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace fakes {

namespace {

using WorldJson = nlohmann::json;

// The world's state file, read and perhaps written under the lock the fake
// pose tool takes too.
void withWorldState(const std::string& path, const std::function<bool(WorldJson&)>& change) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) throw std::runtime_error("can't open " + path);
    ::flock(fd, LOCK_EX);
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, size_t(n));
    WorldJson state = WorldJson::parse(text, nullptr, false);
    if (!state.is_object()) state = WorldJson::object();
    bool written = true;
    if (change(state)) {
        const std::string out = state.dump();
        written = ::ftruncate(fd, 0) == 0 && ::pwrite(fd, out.data(), out.size(), 0) == ssize_t(out.size());
    }
    ::close(fd);
    if (!written) throw std::runtime_error("can't write " + path);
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

// A PNG of one colour, stored uncompressed: the fakes link no image library.
std::string plainPng(int width, int height, int red, int green, int blue) {
    std::string raw;
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);  // no filter
        for (int x = 0; x < width; ++x) raw += {char(red), char(green), char(blue)};
    }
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
    header += {char(8), char(2), char(0), char(0), char(0)};  // 8 bits a channel, RGB
    std::string png = "\x89PNG\r\n\x1a\n";
    pngChunk(png, "IHDR", header);
    pngChunk(png, "IDAT", z);
    pngChunk(png, "IEND", "");
    return png;
}

std::string worldPicture(const WorldJson& world, const std::string& statePath) {
    std::optional<std::string> name;
    withWorldState(statePath, [&](WorldJson& state) {
        if (state.contains("screen")) name = state["screen"].get<std::string>();
        return false;
    });
    if (!name) return plainPng(60, 130, 0, 0, 0);
    const WorldJson& screen = world.at("screens").at(*name);
    const WorldJson size = screen.value("picture", WorldJson::array({60, 130}));
    const WorldJson color = screen.value("color", WorldJson::array({200, 200, 200}));
    return plainPng(size.at(0).get<int>(), size.at(1).get<int>(), color.at(0).get<int>(), color.at(1).get<int>(),
                    color.at(2).get<int>());
}

}  // namespace

std::optional<int> worldCommand(const std::vector<std::string>& args) {
    const char* path = std::getenv("FOLDCAST_FAKE_WORLD");
    if (!path || args.size() < 3 || args[0] != "simctl") return std::nullopt;
    const bool launch = args[1] == "launch";
    const bool screenshot = args.size() >= 5 && args[1] == "io" && args[3] == "screenshot";
    if (!launch && !screenshot) return std::nullopt;
    try {
        std::ifstream in(path);
        const WorldJson world = WorldJson::parse(in);
        const std::string statePath = std::string(path) + ".state";
        if (launch) {
            withWorldState(statePath, [&](WorldJson& state) {
                state = {{"screen", world.at("first")}, {"reads", 0}};
                return true;
            });
        } else {
            std::ofstream(args.back(), std::ios::binary) << worldPicture(world, statePath);
        }
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "kestrune-fake-tools: the world in " << path << ": " << e.what() << "\n";
        return 1;
    }
}

}  // namespace fakes
