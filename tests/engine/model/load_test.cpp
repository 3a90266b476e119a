// Reading model files: the read errors, the size limit, names inside the
// model folder, and the number texts of the model messages.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include "GlbBuilder.h"
#include "engine/model/DeviceModel.h"
#include "engine/model/FloatText.h"
#include "engine/model/ModelText.h"

namespace load_test {

namespace {

namespace fs = std::filesystem;
using engine::model::DeviceModel;
using engine::model::ModelErrorKind;

class ModelLoad : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("model_load_" + std::to_string(::getpid()));
        fs::create_directories(dir_ / "models");
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path write(const fs::path& p, const std::vector<uint8_t>& bytes) {
        std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                 static_cast<std::streamsize>(bytes.size()));
        return p;
    }
    fs::path dir_;
};

TEST_F(ModelLoad, ReadsTheWholeFile) {
    const fs::path p = write(dir_ / "models" / "phone.glb", glbtest::phone().bytes());
    auto r = DeviceModel::load(p);
    ASSERT_TRUE(r) << r.error().text;
    EXPECT_EQ(*r, *DeviceModel::from_glb(glbtest::phone().bytes()));
    auto named = DeviceModel::load_named(dir_ / "models", "phone");
    ASSERT_TRUE(named);
    EXPECT_EQ(*named, *r);
}

TEST_F(ModelLoad, ReadFailuresNameThePathAndTheSystemReason) {
    const fs::path missing = dir_ / "missing.glb";
    auto r = DeviceModel::load(missing);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().kind, ModelErrorKind::unreadable_file);
    EXPECT_EQ(r.error().text, missing.string() + ": No such file or directory");

    EXPECT_EQ(DeviceModel::load(dir_).error().text, dir_.string() + ": Is a directory");

    const fs::path fifo = dir_ / "pipe.glb";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(DeviceModel::load(fifo).error().text, fifo.string() + ": not a regular file");  // and no hang
}

TEST_F(ModelLoad, FilesPastTheLimitAreRefusedUnread) {
    const fs::path big = dir_ / "big.glb";
    {
        std::ofstream(big).put('x');
    }
    fs::resize_file(big, engine::model::MAX_FILE_BYTES + 1);  // sparse: nothing is written
    auto r = DeviceModel::load(big);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().kind, ModelErrorKind::file_too_large);
    EXPECT_EQ(r.error().text, big.string() + ": the file is larger than 256 MiB, the most a device model file may be");
}

TEST_F(ModelLoad, NamesNeverLeaveTheModelFolder) {
    write(dir_ / "outside.glb", glbtest::phone().bytes());
    for (const char* name : {"../outside", "/etc/passwd", "sub/phone", "", ".", "..", ".hidden", "c:phone", "a\nb"}) {
        auto r = DeviceModel::load_named(dir_ / "models", name);
        ASSERT_FALSE(r) << name;
        EXPECT_EQ(r.error().kind, ModelErrorKind::bad_name) << name;
    }
    EXPECT_EQ(DeviceModel::load_named(dir_ / "models", "../outside").error().text,
              "\"../outside\" is not a model name: it must be a plain file name in the device-model folder, "
              "without \"/\", \":\", control characters or a leading \".\"");
    EXPECT_TRUE(engine::model::is_model_name("iPhone 17 Pro (clay)"));
    EXPECT_TRUE(engine::model::is_model_name("phone.v2"));
    EXPECT_FALSE(engine::model::is_model_name(std::string_view("a\0b", 3)));
}

TEST(ModelText, FloatsInTheirShortestForm) {
    const std::pair<float, const char*> cases[] = {
        {1.0f, "1.0"},       {0.25f, "0.25"},   {0.1f, "0.1"},      {72.0f, "72.0"},
        {1206.0f, "1206.0"}, {-0.0f, "-0.0"},   {1e-5f, "1e-5"},    {1.5e16f, "1.5e16"},
        {0.0001f, "0.0001"}, {-3e-7f, "-3e-7"}, {1e15f, "1000000000000000.0"}, {123.456f, "123.456"}, {0.00123f, "0.00123"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"}, {-INFINITY, "-inf"},
    };
    for (const auto& [v, text] : cases) EXPECT_EQ(engine::model::float_text(v), text);
    const float list[] = {1.0f, 0.25f, 0.5f};
    EXPECT_EQ(engine::model::float_list(list), "[1.0, 0.25, 0.5]");
}

TEST(ModelText, NamesAndEnvironmentValues) {
    using engine::model::contains_ascii_ci;
    EXPECT_TRUE(contains_ascii_ci("Phone_SCREEN", "screen"));
    EXPECT_FALSE(contains_ascii_ci(std::nullopt, "screen"));
    EXPECT_FALSE(contains_ascii_ci("scree", "screen"));
    EXPECT_EQ(engine::model::debug_name(std::nullopt), "None");
    EXPECT_EQ(engine::model::debug_name("a\"b\\c\nd\x01"), "Some(\"a\\\"b\\\\c\\nd\\u{1}\")");
    EXPECT_EQ(engine::model::debug_name("Écran"), "Some(\"Écran\")");
    EXPECT_TRUE(engine::model::valid_utf8(""));
    EXPECT_TRUE(engine::model::valid_utf8("ja \xE2\x9C\x93"));
    EXPECT_FALSE(engine::model::valid_utf8("\xC0\xAF"));   // overlong
    EXPECT_FALSE(engine::model::valid_utf8("\xED\xA0\x80"));  // surrogate
    EXPECT_FALSE(engine::model::valid_utf8("\xE2\x9C"));   // cut short
}

}  // namespace

}  // namespace load_test
