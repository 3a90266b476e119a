#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "OstrelKit/media/FrameReader.h"
#include "OstrelKit/media/MovieFacts.h"
#include "OstrelKit/recording/PieceJoin.h"
#include "support/MediaFixtures.h"

using namespace ostrel;
namespace fs = std::filesystem;

namespace {

// Pieces of 10 frames a second, each frame spelling its number.
class PieceWriterTest : public ::testing::Test {
protected:
    fs::path piece(const std::string& name, int frames, int firstNumber) {
        const fs::path file = folder / name;
        fixtures::MovieSpec spec;
        spec.frames = frames;
        spec.firstNumber = firstNumber;
        spec.bFrames = 0;
        EXPECT_EQ(fixtures::writeMovie(file, spec), "");
        return file;
    }
    std::unique_ptr<FrameReader> read(const fs::path& file) {
        auto reader = FrameReader::open(file);
        EXPECT_TRUE(reader.ok());
        return reader.ok() ? std::move(*reader) : nullptr;
    }
    fixtures::MediaFolder folder;
};

}  // namespace

TEST_F(PieceWriterTest, NoSourcesNoFile) {
    PieceJoin::write({}, 5, false, folder / "out.mov");
    EXPECT_FALSE(fs::exists(folder / "out.mov"));
}

TEST_F(PieceWriterTest, PiecesLieOnTheTimeLineWithHeldPictures) {
    // 2 s from 3.0 s, then 1 s from 7.0 s, in a movie 9 s long.
    const fs::path a = piece("a.mov", 20, 0);
    const fs::path b = piece("b.mov", 10, 100);
    const fs::path out = folder / "out.mov";
    PieceJoin::write({{a, 3.0, std::nullopt}, {b, 7.0, std::nullopt}}, 9.0, false, out);
    auto facts = MovieFacts::load(out);
    ASSERT_TRUE(facts.ok());
    EXPECT_NEAR(facts->duration, 9.0, 0.05);
    auto reader = read(out);
    ASSERT_TRUE(reader);
    EXPECT_EQ(fixtures::numberAt(*reader, 0.5), 0);   // the first picture held from 0
    EXPECT_EQ(fixtures::numberAt(*reader, 2.95), 0);
    EXPECT_EQ(fixtures::numberAt(*reader, 3.55), 5);
    EXPECT_EQ(fixtures::numberAt(*reader, 6.5), 19);  // the last picture held to the next piece
    EXPECT_EQ(fixtures::numberAt(*reader, 7.25), 102);
    EXPECT_EQ(fixtures::numberAt(*reader, 8.9), 109);
}

TEST_F(PieceWriterTest, CutAndQuarterTurn) {
    const fs::path a = piece("a.mov", 50, 0);
    const fs::path b = piece("b.mov", 10, 100);
    const fs::path out = folder / "out.mov";
    PieceJoin::write({{a, 0, 3.2}, {b, 6.0, std::nullopt}}, 7.0, true, out);
    auto reader = read(out);
    ASSERT_TRUE(reader);
    EXPECT_EQ(fixtures::numberAt(*reader, 3.1), 31);
    EXPECT_EQ(fixtures::numberAt(*reader, 5.9), 32) << "nothing after the cut; its last picture held";
    EXPECT_EQ(fixtures::numberAt(*reader, 6.05), 100);
    auto facts = MovieFacts::load(out);
    ASSERT_TRUE(facts.ok());
    EXPECT_NE(facts->transform, kIdentityMatrix);
    EXPECT_EQ(facts->info.quarterTurns, 1u) << "a quarter turn clockwise";
    EXPECT_EQ(PieceJoin::length(out).has_value(), true);
    EXPECT_FALSE(PieceJoin::length(folder / "missing.mov"));
}
