#include "engine/util/ReadFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

namespace engine::util {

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

ReadError system_error(int code) {
    return {ReadFailure::system, code, std::error_code(code, std::generic_category()).message()};
}

ReadError too_large(uint64_t max_bytes) {
    const uint64_t mib = max_bytes >> 20;
    return {ReadFailure::too_large, EFBIG,
            mib > 0 ? "the file is larger than " + std::to_string(mib) + " MiB"
                    : "the file is larger than " + std::to_string(max_bytes) + " bytes"};
}

}  // namespace

Result<std::vector<uint8_t>, ReadError> read_regular_file(const std::filesystem::path& path, uint64_t max_bytes) {
    // Non-blocking so that opening a FIFO cannot hang; it is refused below.
    const Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0) return fail(system_error(errno));
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) return fail(system_error(errno));
    if (S_ISDIR(st.st_mode)) return fail(system_error(EISDIR));
    if (!S_ISREG(st.st_mode)) return fail(ReadError{ReadFailure::not_regular, EINVAL, "not a regular file"});
    if (static_cast<uint64_t>(st.st_size) > max_bytes) return fail(too_large(max_bytes));
    std::vector<uint8_t> bytes;
    try {
        bytes.resize(static_cast<size_t>(st.st_size) + 1);
        size_t got = 0;
        for (;;) {
            if (got == bytes.size()) {
                // The file grew after it was measured; keep reading within the limit.
                if (bytes.size() > max_bytes) return fail(too_large(max_bytes));
                bytes.resize(static_cast<size_t>(std::min<uint64_t>(uint64_t(bytes.size()) * 2, max_bytes + 1)));
            }
            const ssize_t n = ::read(fd.get(), bytes.data() + got, bytes.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return fail(system_error(errno));
            if (n == 0) break;
            got += static_cast<size_t>(n);
        }
        if (got > max_bytes) return fail(too_large(max_bytes));
        bytes.resize(got);
    } catch (const std::bad_alloc&) {
        return fail(system_error(ENOMEM));
    }
    return bytes;
}

}  // namespace engine::util
