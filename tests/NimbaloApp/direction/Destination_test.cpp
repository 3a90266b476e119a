// Where a made video goes and the paragraph a run reports.
#include <gtest/gtest.h>

#include "NimbaloApp/direction/Destination.h"

namespace nimbalo {
namespace {

using A = ostrel::OutputAspect;

TEST(Destination, RawNamesShapesAndTemplates) {
    struct Case {
        Destination d;
        const char* raw;
        std::vector<A> shapes;
        const char* withHeadline;
        const char* without;
    } cases[] = {
        {Destination::reels, "reels", {A::portrait}, "Vertical", "Showcase"},
        {Destination::appStore, "appStore", {A::appStore886, A::appStore1080}, "Vertical", "Showcase"},
        {Destination::website, "website", {A::landscape}, "Headline", "Showcase"},
        {Destination::launch, "launch", {A::landscape, A::square}, "Headline", "Launch"},
        {Destination::walkthrough, "walkthrough", {A::landscape}, "Headline", "Showcase"},
    };
    size_t i = 0;
    for (const auto& c : cases) {
        EXPECT_EQ(Destinations::all[i++], c.d) << c.raw;
        EXPECT_EQ(Destinations::raw(c.d), c.raw);
        EXPECT_EQ(Destinations::fromRaw(c.raw), c.d);
        EXPECT_EQ(Destinations::shapes(c.d), c.shapes) << c.raw;
        EXPECT_EQ(Destinations::templateName(c.d, true), c.withHeadline) << c.raw;
        EXPECT_EQ(Destinations::templateName(c.d, false), c.without) << c.raw;
    }
    for (const char* wrong : {"appstore", "AppStore", "", "reels "})
        EXPECT_EQ(Destinations::fromRaw(wrong), std::nullopt) << wrong;
    EXPECT_EQ(Destinations::title(Destination::website), "A website's hero");
}

TEST(MadeVideo, SummaryJoinsWhatWasDoneAndTheRefinement) {
    MadeVideo made;
    made.files = {"/out/a.mp4"};
    made.notes = {"Give your app's name for an end card."};
    EXPECT_EQ(made.summary(), "");
    made.did = {"kept the 15 s where the most happens", "added the music"};
    EXPECT_EQ(made.summary(), "Kept the 15 s where the most happens and added the music.");
    made.polished = "Cut 3.2 s where nothing happens";
    EXPECT_EQ(made.summary(), "Kept the 15 s where the most happens and added the music. "
                              "Then refined: cut 3.2 s where nothing happens.");
    made.did.clear();
    EXPECT_EQ(made.summary(), "Then refined: cut 3.2 s where nothing happens.");
    made.polished = "\u00c9tait";  // lowered whatever its script
    EXPECT_EQ(made.summary(), "Then refined: \u00e9tait.");
}

}  // namespace
}  // namespace nimbalo
