#pragma once
// The temporary folder pointed at a fresh one for a test's life, so the
// files an op leaves in it are the test's own.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/MediaFixtures.h"

namespace nimbalo::test {

struct OwnTempFolder {
    fixtures::MediaFolder folder;
    std::string before;
    bool had = false;
    OwnTempFolder() {
        if (const char* t = std::getenv("TMPDIR")) had = true, before = t;
        ::setenv("TMPDIR", folder.path().c_str(), 1);
    }
    ~OwnTempFolder() {
        if (had) ::setenv("TMPDIR", before.c_str(), 1);
        else ::unsetenv("TMPDIR");
    }
    OwnTempFolder(const OwnTempFolder&) = delete;
    OwnTempFolder& operator=(const OwnTempFolder&) = delete;
    std::filesystem::path logos() const { return folder.path() / "Trevanta Logos"; }
};

}  // namespace nimbalo::test
