#include <gtest/gtest.h>

#include "OstrelKit/project/ProjectNote.h"

using namespace ostrel;

TEST(ProjectNote, RoundTripWithAndWithoutAbout) {
    ProjectNote note{"Make the title bigger", 1.25, 3.5, "the title \"Hello\"", "Done.", false};
    auto text = json::encode(note);
    ASSERT_TRUE(text.ok());
    EXPECT_EQ(*json::decode<ProjectNote>(*text), note);

    note.about.reset();
    text = json::encode(note);
    ASSERT_TRUE(text.ok());
    EXPECT_EQ(text->find("about"), std::string::npos);
    EXPECT_EQ(*json::decode<ProjectNote>(*text), note);
}

TEST(ProjectNote, RequiredKeys) {
    const json::Value full = *json::parse(
        R"({"text": "t", "at": 0.5, "pin": 2.5, "about": "a", "said": "s", "undone": true})");
    struct Case {
        const char* key;
        bool required;
    };
    const Case keys[] = {{"text", true}, {"at", true},   {"pin", true},
                         {"about", false}, {"said", true}, {"undone", true}};
    for (const auto& k : keys) {
        json::Value v = full;
        v.erase(k.key);
        try {
            ProjectNote n = json::as<ProjectNote>(v);
            EXPECT_FALSE(k.required) << k.key;
            EXPECT_EQ(n.about, std::nullopt);
        } catch (const json::DecodeError& e) {
            EXPECT_TRUE(k.required) << k.key;
            EXPECT_EQ(e.kind(), json::DecodeErrorKind::keyNotFound);
            EXPECT_EQ(e.path(), k.key);
        }
    }
    EXPECT_EQ(json::as<ProjectNote>(full), (ProjectNote{"t", 0.5, 2.5, "a", "s", true}));
}
