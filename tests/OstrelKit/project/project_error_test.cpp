#include <gtest/gtest.h>

#include <cstdlib>

#include "OstrelKit/project/ProjectError.h"

using namespace ostrel;

TEST(ProjectError, Texts) {
    const std::string path = "/Users/al/Movies/My Take 2.mov";
    struct Case {
        ProjectError error;
        bool sandboxed;
        std::string headline, description, advice;
    };
    const std::string plainMissing = "Can't find the recording this project uses (/Users/al/Movies/My Take 2.mov). "
                                     "Move it back, or open the video and redo the edit.";
    const std::string sandboxMissing =
        "Trevanta can't get to the recording this project uses (/Users/al/Movies/My Take 2.mov). If it is "
        "still there, open the recording itself once with File > Open, then open the project again.";
    const std::string newer =
        "It was saved by a newer version of Trevanta. Opening it here could lose what this version doesn't "
        "know about, so it's left alone. Update Trevanta to open it.";
    const std::string unreadable = "The project file couldn't be read. It may be damaged, or not a Trevanta project.";
    const std::string opened = "This project can't be opened.";
    const Case cases[] = {
        {ProjectError::missingVideo(path), false, opened, plainMissing, plainMissing},
        {ProjectError::missingVideo(path), true, opened, sandboxMissing, sandboxMissing},
        {ProjectError::newer(), false, opened, newer, newer},
        {ProjectError::newer(), true, opened, newer, newer},
        {ProjectError::unreadable(), false, opened, unreadable, unreadable},
        {ProjectError::empty(), false, "There's nothing in this window to save yet.", "There's nothing to save yet.",
         "Open a recording or screenshot first."},
        {ProjectError::empty(), true, "There's nothing in this window to save yet.", "There's nothing to save yet.",
         "Open a recording or screenshot first."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.error.errorDescription(), c.headline);
        EXPECT_EQ(c.error.description(c.sandboxed), c.description);
        EXPECT_EQ(c.error.recoverySuggestion(c.sandboxed), c.advice);
    }
}

TEST(ProjectError, SandboxIsTheVariablesPresenceNotItsValue) {
    ::unsetenv("APP_SANDBOX_CONTAINER_ID");
    EXPECT_FALSE(ProjectError::detectSandbox());
    ::setenv("APP_SANDBOX_CONTAINER_ID", "", 1);
    EXPECT_TRUE(ProjectError::detectSandbox());
    // The process-wide answer is worked out once and then kept.
    bool first = ProjectError::sandboxed();
    ::unsetenv("APP_SANDBOX_CONTAINER_ID");
    EXPECT_EQ(ProjectError::sandboxed(), first);
    EXPECT_EQ(ProjectError::missingVideo("x").description(), ProjectError::missingVideo("x").description(first));
}
