#pragma once
// The project one tool works on, whether it is open in the editor or saved
// on disk: every project tool reads it through this value, so none of them
// cares where it came from.
#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "OstrelKit/media/Footage.h"
#include "OstrelKit/project/ProjectFile.h"
#include "trevanta_mcp/AppLink.h"

namespace mcp {

// A tool's failure; the dispatch answers "error: " and this text.
class ToolError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    std::string description() const { return what(); }
};

// A number as the project tools write it: rounded to three decimals and read
// back, so the writer shows no floating-point noise (0.1 + 0.2 is 0.3, 2.0 is
// 2); 0 for a value that is not finite.
Value secs(double x);

struct OpenedProject {
    ostrel::ProjectFile file;
    ostrel::Footage footage;
    std::optional<std::filesystem::path> url;
    std::optional<std::string> live;  // present exactly for a project open in the editor
    std::optional<int64_t> revision;
    std::string name;
    std::vector<Value> tapped;  // objects, as the editor sent them
    std::optional<Value> music;
    // Equal stamps of one project mean the same state of it; nothing parses it.
    std::string stamp;

    // "project", "revision" and "projectPath", each only when known.
    Value identity() const;
    // Absolute paths of files a saved project reads from outside its folder, sorted.
    std::vector<std::string> outsideFiles() const;
    // Every file a render of the project reads, as the project names them.
    std::vector<std::filesystem::path> readFiles() const;
    // `answer` with the warning about outside files, when there are any.
    Value noting(Value answer) const;
};

// The stamp of a saved project whose JSON has no readable modification time.
inline constexpr const char* kEarliestStamp = "earliest";

// The project the arguments name: `project` (a non-empty text) asks the
// editor through `link`, else `project_path` is read from disk. Blocks while
// the editor answers. Throws ToolError, or AppLinkError from the link.
OpenedProject project(const Value& args, AppLink& link, const std::string& agent);

// A saved package or project file; a relative path is taken from the working folder.
OpenedProject openProject(const std::string& path);

// The project open in the editor under `id` ("live" or "live:<id>").
OpenedProject liveProject(const std::string& id, AppLink& link, const std::string& agent);

// What the editor answered to the "project" op, as an opened project.
OpenedProject liveProjectFrom(const Value& answer);

}  // namespace mcp
