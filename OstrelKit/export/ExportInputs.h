#pragma once
// The files an export reads, so that an export is never written over one of
// them: renaming the finished render into place would replace the input
// (the recording becoming its own half-second render).
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "OstrelKit/media/ExportError.h"
#include "OstrelKit/media/Footage.h"
#include "OstrelKit/platform/Result.h"
#include "OstrelKit/project/ExportOptions.h"

namespace ostrel {

struct ExportInput {
    std::filesystem::path file;
    std::string role;     // what the file is to the project, as a sentence says it: "the recording"
    bool folder = false;  // a folder whose files are read (a scene)

    bool operator==(const ExportInput&) const = default;
};

// Every file the footage and the options name: the recording's clips, sound
// and music, extra devices' recordings, the background and outer-screen
// movies, pictures (background, titles, logo, environment) and the scene.
std::vector<ExportInput> exportInputs(const Footage& footage, const ExportOptions& options);

// Whether two paths name the same file once links and `..` are resolved
// (also for hard links); a path that does not exist is compared by its
// resolved form.
bool sameFile(const std::filesystem::path& a, const std::filesystem::path& b);

// The input `output` would replace, if any: the same file, or a file inside
// an input folder.
std::optional<ExportInput> inputAt(const std::vector<ExportInput>& inputs, const std::filesystem::path& output);

// An `outputIsInput` error naming the file and what it is when `output` is
// one of the export's inputs.
Result<Ok, ExportError> checkOutputIsNotInput(const Footage& footage, const ExportOptions& options,
                                              const std::filesystem::path& output);

}  // namespace ostrel
