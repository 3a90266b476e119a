#pragma once
// Which media a package holds. An in-place save (ProjectPackage::writeReplacing)
// puts the media the old package holds into the new one as the same data, not
// copies, and sweeps the leftovers of earlier saves cut short first.
#include <filesystem>

namespace ostrel::ProjectPackage {

// Whether `file` lies directly in the "Media" folder of `package` (links resolved).
bool isInMediaOf(const std::filesystem::path& file, const std::filesystem::path& package);

}  // namespace ostrel::ProjectPackage
