#pragma once
// The one error of reading, finding and saving a project, with the sentences
// the user sees: a headline, the full sentence and the advice.
#include <cstdint>
#include <string>

namespace ostrel {

struct ProjectError {
    enum class Kind : uint8_t {
        missingVideo,  // a recording the project uses cannot be found (`path`)
        newer,         // written by a newer format version
        unreadable,    // the project file cannot be decoded
        empty,         // there is nothing to save yet
    };

    Kind kind = Kind::unreadable;
    std::string path;  // missingVideo only, exactly as carried

    static ProjectError missingVideo(std::string path) { return {Kind::missingVideo, std::move(path)}; }
    static ProjectError newer() { return {Kind::newer, {}}; }
    static ProjectError unreadable() { return {Kind::unreadable, {}}; }
    static ProjectError empty() { return {Kind::empty, {}}; }

    // Whether this process runs sandboxed: APP_SANDBOX_CONTAINER_ID is set
    // (its value is not looked at). Worked out once, on first use.
    static bool sandboxed();
    // The check itself, without the caching.
    static bool detectSandbox();

    std::string errorDescription() const;
    std::string description() const { return description(sandboxed()); }
    std::string recoverySuggestion() const { return recoverySuggestion(sandboxed()); }
    std::string description(bool sandboxed) const;
    std::string recoverySuggestion(bool sandboxed) const;

    bool operator==(const ProjectError&) const = default;
};

}  // namespace ostrel
