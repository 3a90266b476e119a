#pragma once
// Where a path lies among project packages: a package is one file to the
// user, so nothing of a project's own is ever put inside another's.
#include <filesystem>
#include <optional>

namespace ostrel::PackagePlace {

// The outermost *.kestrune or *.nimbalo folder that `path` lies below (by
// name, any case; `path` itself not counted); none when it is in no package.
std::optional<std::filesystem::path> enclosingPackage(const std::filesystem::path& path);

}  // namespace ostrel::PackagePlace
