#pragma once
// The runs of the fake command-line tools a test started (each notes its
// process id in the file named by KESTRUNE_FAKE_PIDS) that are still alive:
// a reaped child is gone, so none should be left when a test ends.
#include <sys/types.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <vector>

namespace fakes {

inline std::vector<pid_t> livingFakeTools(const std::filesystem::path& pids) {
    std::vector<pid_t> out;
    std::ifstream in(pids);
    for (long pid = 0; in >> pid;)
        if (pid > 0 && (kill(pid_t(pid), 0) == 0 || errno != ESRCH)) out.push_back(pid_t(pid));
    return out;
}

}  // namespace fakes
