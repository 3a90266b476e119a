#pragma once

// The fork request between trevanta-test-run and a test program's server: one
// sequenced packet carrying the runner's standard input, output and error as
// descriptors and, as NUL-ended texts, the working folder, the argument count,
// the arguments and the environment. The answer is one `Ending`.

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <sys/socket.h>
#include <sys/uio.h>
#include <sys/un.h>
#include <vector>

namespace trevanta::testrun {

inline constexpr std::size_t kMaxRequest = 1 << 20;

struct Request {
    std::string cwd;
    std::vector<std::string> args;
    std::vector<std::string> env;
};

inline std::string encode(const Request& request) {
    std::string out;
    auto put = [&out](std::string_view text) {
        out.append(text);
        out.push_back('\0');
    };
    put(request.cwd);
    put(std::to_string(request.args.size()));
    for (const auto& arg : request.args) put(arg);
    for (const auto& entry : request.env) put(entry);
    return out;
}

inline bool decode(std::string_view bytes, Request& request) {
    std::vector<std::string> texts;
    while (!bytes.empty()) {
        auto end = bytes.find('\0');
        if (end == std::string_view::npos) return false;
        texts.emplace_back(bytes.substr(0, end));
        bytes.remove_prefix(end + 1);
    }
    if (texts.size() < 2) return false;
    std::size_t count = 0;
    for (char c : texts[1]) {
        if (c < '0' || c > '9') return false;
        count = count * 10 + static_cast<std::size_t>(c - '0');
        if (count > texts.size()) return false;
    }
    if (count == 0 || 2 + count > texts.size()) return false;
    request.cwd = texts[0];
    request.args.assign(texts.begin() + 2, texts.begin() + 2 + static_cast<std::ptrdiff_t>(count));
    request.env.assign(texts.begin() + 2 + static_cast<std::ptrdiff_t>(count), texts.end());
    return true;
}

// One packet's header with room for the three standard descriptors.
struct Packet {
    alignas(cmsghdr) char control[CMSG_SPACE(3 * sizeof(int))] = {};
    iovec io{};
    msghdr message{};

    Packet(void* data, std::size_t size) : io{data, size} {
        message.msg_iov = &io;
        message.msg_iovlen = 1;
        message.msg_control = control;
        message.msg_controllen = sizeof control;
    }
    Packet(const Packet&) = delete;
    Packet& operator=(const Packet&) = delete;
};

// An abstract socket address: nothing on disk to clean up or to collide with
// another build tree's.
inline socklen_t address(const std::string& name, sockaddr_un& out) {
    std::memset(&out, 0, sizeof out);
    out.sun_family = AF_UNIX;
    std::size_t length = std::min(name.size(), sizeof out.sun_path - 1);
    std::memcpy(out.sun_path + 1, name.data(), length);
    return static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + length);
}

}  // namespace trevanta::testrun
