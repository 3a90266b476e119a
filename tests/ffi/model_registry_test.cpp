#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <future>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "OstrelBindings/RenderError.h"
#include "ffi/ModelRegistry.h"

namespace model_registry_test {

using ostrel::RenderError;

namespace {

struct FakeModel {
    std::string made_from;
};

using Registry = ffi::ModelRegistry<FakeModel>;
using Outcome = ffi::ModelOutcome<FakeModel>;

// Sources that count their calls and keep the diagnostic lines.
struct Fixture {
    std::mutex mutex;
    std::vector<std::string> lines;
    std::map<std::string, int> loads;  // file path -> times read
    std::atomic<int> frames_drawn{0};
    bool refuse_bezels = false;
    std::function<void(const std::string&)> on_load;  // runs inside a load

    ffi::ModelSources<FakeModel> sources() {
        ffi::ModelSources<FakeModel> s;
        s.from_bezel = [this](uint32_t, uint32_t, std::span<const uint8_t> rgba,
                              std::span<const float, 4>, float) -> Outcome {
            if (refuse_bezels) return {nullptr, "builder refused"};
            return {std::make_shared<FakeModel>(FakeModel{"bezel " + std::to_string(rgba[0])}), {}};
        };
        s.frame = [this](std::string_view id) -> Outcome {
            ++frames_drawn;
            if (id != "frame:iphone-18-pro/silver") return {};
            return {std::make_shared<FakeModel>(FakeModel{std::string(id)}), {}};
        };
        s.load = [this](const std::filesystem::path& file) -> Outcome {
            {
                std::lock_guard lock(mutex);
                ++loads[file.string()];
            }
            if (on_load) on_load(file.string());
            if (file.filename() == "missing.glb")
                return {nullptr, file.string() + ": No such file or directory"};
            return {std::make_shared<FakeModel>(FakeModel{file.string()}), {}};
        };
        s.diagnostic = [this](std::string_view line) {
            std::lock_guard lock(mutex);
            lines.emplace_back(line);
        };
        return s;
    }
};

std::vector<uint8_t> picture(uint8_t first) {
    std::vector<uint8_t> rgba(4 * 4 * 4, 0);
    rgba[0] = first;
    return rgba;
}

const std::vector<float> kHole = {1, 1, 2, 2};

}  // namespace

TEST(ModelRegistry, EmptyIdGivesNoneAndSaysNothing) {
    Fixture f;
    Registry r(f.sources());
    EXPECT_EQ(r.device_model(""), nullptr);
    EXPECT_TRUE(f.lines.empty());
}

TEST(ModelRegistry, BezelIsFoundOnlyOnceRegistered) {
    Fixture f;
    Registry r(f.sources());
    EXPECT_FALSE(r.bezel_registered("x"));  // never used
    EXPECT_EQ(r.device_model("bezel:x"), nullptr);
    EXPECT_EQ(f.lines, std::vector<std::string>{"[device-model] bezel:x isn't registered"});

    r.register_bezel("x", 4, 4, picture(1), kHole, 0.5f);
    EXPECT_TRUE(r.bezel_registered("x"));
    auto model = r.device_model("bezel:x");
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->made_from, "bezel 1");
    EXPECT_EQ(f.lines.size(), 1u);
}

TEST(ModelRegistry, RegistrationErrorsCarryTheirTextsAndStoreNothing) {
    Fixture f;
    Registry r(f.sources());
    const float nan = std::nanf("");
    struct Row {
        uint32_t width, height;
        std::vector<uint8_t> rgba;
        std::vector<float> hole;
        std::string message;
    };
    const Row rows[] = {
        {4, 4, picture(1), {1, 1, 2}, "bezel phone: hole needs 4 numbers, got 3"},
        {4, 4, picture(1), {}, "bezel phone: hole needs 4 numbers, got 0"},
        {4, 4, std::vector<uint8_t>(63), kHole, "bezel picture: 4\u00d74 with 63 bytes"},
        {0, 4, {}, kHole, "bezel picture: 0\u00d74 with 0 bytes"},
        {4,
         4,
         picture(1),
         {1, 1, 1, 2},
         "bezel hole [1.0, 1.0, 1.0, 2.0] doesn't fit a 4\u00d74 picture"},
        {4,
         4,
         picture(1),
         {3, 0, 2, 2},
         "bezel hole [3.0, 0.0, 2.0, 2.0] doesn't fit a 4\u00d74 picture"},
        {4,
         4,
         picture(1),
         {-0.5f, 0, 2, 2},
         "bezel hole [-0.5, 0.0, 2.0, 2.0] doesn't fit a 4\u00d74 picture"},
        {4,
         4,
         picture(1),
         {0, nan, 2, 2},
         "bezel hole [0.0, NaN, 2.0, 2.0] doesn't fit a 4\u00d74 picture"},
        // 2^31 x 2^31 x 4 wraps to 0 in 64 bits: an empty picture must not pass.
        {1u << 31, 1u << 31, {}, kHole, "bezel picture: 2147483648\u00d72147483648 with 0 bytes"},
    };
    for (const Row& row : rows) {
        try {
            r.register_bezel("phone", row.width, row.height, row.rgba, row.hole, 0);
            ADD_FAILURE() << "accepted: " << row.message;
        } catch (const RenderError& e) {
            EXPECT_EQ(e, RenderError::invalidInput(row.message));
        }
    }
    EXPECT_FALSE(r.bezel_registered("phone"));

    // The model builder's own refusal passes through unchanged.
    f.refuse_bezels = true;
    try {
        r.register_bezel("phone", 4, 4, picture(1), kHole, 0);
        ADD_FAILURE();
    } catch (const RenderError& e) {
        EXPECT_EQ(e, RenderError::invalidInput("builder refused"));
    }
    f.refuse_bezels = false;

    // A failed registration leaves an earlier one in place.
    r.register_bezel("phone", 4, 4, picture(7), kHole, 0);
    const std::vector<float> oneNumber = {1};
    EXPECT_THROW(r.register_bezel("phone", 4, 4, picture(8), oneNumber, 0), RenderError);
    EXPECT_EQ(r.device_model("bezel:phone")->made_from, "bezel 7");
}

TEST(ModelRegistry, SecondRegistrationReplacesTheFirstForLaterLookupsOnly) {
    Fixture f;
    Registry r(f.sources());
    r.register_bezel("x", 4, 4, picture(1), kHole, 0);
    auto before = r.device_model("bezel:x");
    r.register_bezel("x", 4, 4, picture(2), kHole, 0);
    auto after = r.device_model("bezel:x");
    EXPECT_EQ(before->made_from, "bezel 1");  // a holder keeps the old model
    EXPECT_EQ(after->made_from, "bezel 2");
}

TEST(ModelRegistry, FramesAreDrawnOnceAndFailuresRemembered) {
    Fixture f;
    Registry r(f.sources());
    auto a = r.device_model("frame:iphone-18-pro/silver");
    auto b = r.device_model("frame:iphone-18-pro/silver");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, b);
    EXPECT_EQ(r.device_model("frame:iphone-18-pro/Silver"), nullptr);
    EXPECT_EQ(r.device_model("frame:iphone-18-pro/Silver"), nullptr);
    EXPECT_EQ(f.frames_drawn, 2);
    EXPECT_EQ(f.lines,
              std::vector<std::string>{"[device-model] no frame frame:iphone-18-pro/Silver"});
}

TEST(ModelRegistry, BareNamesNeedTheFolder) {
    Fixture f;
    Registry r(f.sources());
    EXPECT_EQ(r.device_model("phone"), nullptr);
    EXPECT_EQ(f.lines, std::vector<std::string>{"[device-model] no folder set; can't load phone"});
    r.set_folder("/models");
    auto model = r.device_model("phone");
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->made_from, "/models/phone.glb");
}

TEST(ModelRegistry, MissingFileIsReadOnceUntilTheFolderIsSetAgain) {
    Fixture f;
    Registry r(f.sources());
    r.set_folder("/models");
    r.register_bezel("x", 4, 4, picture(1), kHole, 0);
    auto frame = r.device_model("frame:iphone-18-pro/silver");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(r.device_model("missing"), nullptr);
    EXPECT_EQ(f.loads["/models/missing.glb"], 1);
    EXPECT_EQ(f.lines, std::vector<std::string>{
                           "[device-model] /models/missing.glb: No such file or directory"});

    r.set_folder("/models");  // the same path still forgets
    EXPECT_EQ(r.device_model("missing"), nullptr);
    EXPECT_EQ(f.loads["/models/missing.glb"], 2);

    // Registered pictures and built-in frames stay.
    EXPECT_TRUE(r.bezel_registered("x"));
    EXPECT_EQ(r.device_model("frame:iphone-18-pro/silver"), frame);
    EXPECT_EQ(f.frames_drawn, 1);
}

TEST(ModelRegistry, NamesThatWouldLeaveTheFolderAreNotRead) {
    Fixture f;
    Registry r(f.sources());
    r.set_folder("/models");
    for (const char* name : {"../secret", "/etc/passwd", "a/b"}) {
        EXPECT_EQ(r.device_model(name), nullptr) << name;
    }
    EXPECT_TRUE(f.loads.empty());
    ASSERT_EQ(f.lines.size(), 3u);
    EXPECT_EQ(f.lines[0], "[device-model] ../secret isn't a file name in the model folder");
}

TEST(ModelRegistry, SlowLoadDoesNotHoldUpOtherIds) {
    Fixture f;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::promise<void> entered;
    f.on_load = [&](const std::string& path) {
        if (path == "/models/slow.glb") {
            entered.set_value();
            released.wait();
        }
    };
    Registry r(f.sources());
    r.set_folder("/models");
    auto slow = std::async(std::launch::async, [&] { return r.device_model("slow"); });
    entered.get_future().wait();
    // Meanwhile other ids, registrations and the folder question all answer.
    EXPECT_NE(r.device_model("fast"), nullptr);
    r.register_bezel("x", 4, 4, picture(1), kHole, 0);
    EXPECT_TRUE(r.bezel_registered("x"));
    // A second lookup of the same id waits for the one load.
    auto same = std::async(std::launch::async, [&] { return r.device_model("slow"); });
    EXPECT_EQ(same.wait_for(std::chrono::milliseconds(20)), std::future_status::timeout);
    release.set_value();
    auto a = slow.get();
    auto b = same.get();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, b);
    EXPECT_EQ(f.loads["/models/slow.glb"], 1);
}

TEST(ModelRegistry, FolderChangeDuringALoadForgetsWhatTheOldFolderHeld) {
    Fixture f;
    Registry* registry = nullptr;
    f.on_load = [&](const std::string& path) {
        if (path == "/old/phone.glb") registry->set_folder("/new");
    };
    Registry r(f.sources());
    registry = &r;
    r.set_folder("/old");
    auto first = r.device_model("phone");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->made_from, "/old/phone.glb");
    auto second = r.device_model("phone");
    EXPECT_EQ(second->made_from, "/new/phone.glb");
}

}  // namespace model_registry_test
