// Reading a model file: bounded, regular files only, nothing else opened.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "engine/model/DeviceModel.h"

namespace engine::model {

namespace {

class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

ModelError read_error(const std::filesystem::path& path, const std::string& why) {
    return {ModelErrorKind::unreadable_file, path.string() + ": " + why};
}

std::string system_text(int err) { return std::error_code(err, std::generic_category()).message(); }

Result<std::vector<uint8_t>, ModelError> read_file(const std::filesystem::path& path) {
    // Non-blocking so that opening a FIFO cannot hang; a FIFO is then refused below.
    const Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0) return fail(read_error(path, system_text(errno)));
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) return fail(read_error(path, system_text(errno)));
    if (S_ISDIR(st.st_mode)) return fail(read_error(path, system_text(EISDIR)));
    if (!S_ISREG(st.st_mode)) return fail(read_error(path, "not a regular file"));
    const auto too_large = [&] {
        return ModelError{ModelErrorKind::file_too_large,
                          path.string() + ": the file is larger than " + std::to_string(MAX_FILE_BYTES >> 20) +
                              " MiB, the most a device model file may be"};
    };
    if (static_cast<uint64_t>(st.st_size) > MAX_FILE_BYTES) return fail(too_large());
    std::vector<uint8_t> bytes(static_cast<size_t>(st.st_size) + 1);
    size_t got = 0;
    for (;;) {
        if (got == bytes.size()) {
            // The file grew after it was measured; keep reading within the limit.
            if (bytes.size() > MAX_FILE_BYTES) return fail(too_large());
            bytes.resize(std::min<uint64_t>(bytes.size() * 2, MAX_FILE_BYTES + 1));
        }
        const ssize_t n = ::read(fd.get(), bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail(read_error(path, system_text(errno)));
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    if (got > MAX_FILE_BYTES) return fail(too_large());
    bytes.resize(got);
    return bytes;
}

}  // namespace

bool is_model_name(std::string_view name) {
    if (name.empty() || name.front() == '.') return false;
    for (const char ch : name) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '/' || c == ':' || c < 0x20 || c == 0x7F) return false;
    }
    return true;
}

ModelResult DeviceModel::load(const std::filesystem::path& path) {
    auto bytes = read_file(path);
    if (!bytes) return fail(bytes.error());
    return from_glb(*bytes);
}

ModelResult DeviceModel::load_named(const std::filesystem::path& folder, std::string_view name) {
    if (!is_model_name(name))
        return fail(ModelError{ModelErrorKind::bad_name, "\"" + std::string(name) +
                                                             "\" is not a model name: it must be a plain file name "
                                                             "in the device-model folder, without \"/\", \":\", "
                                                             "control characters or a leading \".\""});
    return load(folder / (std::string(name) + ".glb"));
}

}  // namespace engine::model
