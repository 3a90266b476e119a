#include "OstrelKit/platform/SafePlacing.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace ostrel::SafeFs {

Status<Error> moveNew(const std::filesystem::path& from, const std::filesystem::path& to) {
    int code = ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0 ? 0 : errno;
    if (code == EINVAL || code == ENOSYS) {
        std::error_code ec;
        if (std::filesystem::exists(std::filesystem::symlink_status(to, ec)))
            code = EEXIST;
        else
            code = ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
    }
    if (code != 0) return fail(error(code, "move", from));
    return Ok{};
}

Status<Error> ownFolder(const std::filesystem::path& folder) {
    auto refused = [&](int code) { return fail(error(code, "make the folder", folder)); };
    std::error_code ec;
    std::filesystem::create_directories(folder.parent_path(), ec);
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return refused(errno);
    // Opened without following a link: one planted in its place is refused.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return refused(errno == ELOOP ? ENOTDIR : errno);
    struct stat st{};
    int code = 0;
    if (::fstat(fd, &st) != 0 || st.st_uid != ::geteuid())
        code = EACCES;
    else if ((st.st_mode & 077) != 0 && ::fchmod(fd, 0700) != 0)
        code = errno;
    ::close(fd);
    if (code != 0) return refused(code);
    return Ok{};
}

}  // namespace ostrel::SafeFs
