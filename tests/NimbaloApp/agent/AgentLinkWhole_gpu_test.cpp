// The whole editor answering an agent over its socket, as the agent server
// asks: its status with the window showing the recording made here, and an
// open of a file that is not there.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "../EditorWholeRig.h"
#include "NimbaloApp/model/AppModel.h"
#include "OstrelKit/agentlink/AgentLink.h"

namespace nimbalo::test {
namespace {

using nlohmann::json;

// The result, or the link's failure as "<kind>: <text>".
struct Answer {
    json result;
    std::string failure;
};

// Calls from a thread of its own while the event loop answers on this one.
Answer callPumping(const EditorWholeRig& rig, const std::string& op, const json& args) {
    std::atomic<bool> done = false;
    Answer answer;
    std::thread caller([&] {
        try {
            answer.result = ostrel::AgentLink::call(op, args, "Claude", rig.agentSocket, 30);
        } catch (const std::exception& e) {
            answer.failure = e.what();
        }
        done = true;
    });
    const bool answered = fakes::pumpUntil([&] { return done.load(); });
    caller.join();
    EXPECT_TRUE(answered);
    return answer;
}

TEST(AgentLinkWhole, StatusAndOpenReachTheEditor) {
    EditorWholeRig rig;
    ASSERT_TRUE(rig.error.empty()) << rig.error;
    ASSERT_TRUE(rig.open()) << rig.error;
    ASSERT_TRUE(rig.agents->running());

    const Answer status = callPumping(rig, "status", json::object());
    ASSERT_TRUE(status.failure.empty()) << status.failure;
    EXPECT_EQ(status.result["app"]["name"], "Trevanta");
    ASSERT_EQ(status.result["windows"].size(), 1u);
    const json window = status.result["windows"][0];
    EXPECT_EQ(window["project"], "live:" + rig.document->model().agentID());
    EXPECT_EQ(window["has_video"], true);
    EXPECT_EQ(window["front"], true);
    EXPECT_EQ(window["name"], "Demo take");
    EXPECT_EQ(status.result["note"], "project \"live\" is Demo take");

    const std::string missing = (rig.movie.parent_path() / "Not here.mov").string();
    const Answer refused = callPumping(rig, "open", {{"path", missing}});
    EXPECT_EQ(refused.failure, "NOT_FOUND: Nothing is at " + missing + ".");

    // The recording the window shows already: that window, at once.
    const Answer same = callPumping(rig, "open", {{"path", rig.movie.string()}});
    ASSERT_TRUE(same.failure.empty()) << same.failure;
    EXPECT_EQ(same.result["project"], window["project"]);
}

}  // namespace
}  // namespace nimbalo::test
