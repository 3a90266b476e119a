#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "OstrelKit/media/FrameReader.h"
#include "OstrelKit/media/MovieFacts.h"
#include "OstrelKit/recording/PieceJoin.h"
#include "support/MediaFixtures.h"

using namespace ostrel;
namespace fs = std::filesystem;

namespace {

std::string pieceLightBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A piece whose frame i is grey at `level(i)` (0 to 255).
class PieceLightTest : public ::testing::Test {
protected:
    fs::path piece(const std::string& name, int fps, int frames, std::function<int(int)> level) {
        const fs::path file = folder / name;
        fixtures::MovieSpec spec;
        spec.fps = fps;
        spec.frames = frames;
        spec.bFrames = 0;
        spec.paint = [level](int i, uint8_t* rgb, int stride) {
            for (int y = 0; y < 128; ++y) std::memset(rgb + ptrdiff_t(y) * stride, level(i), 64 * 3);
        };
        EXPECT_EQ(fixtures::writeMovie(file, spec), "");
        return file;
    }
    fixtures::MediaFolder folder;
};

}  // namespace

TEST_F(PieceLightTest, TheDarkTailIsCutALittleBeforeTheLastSteadyPicture) {
    // 2 s at 30 a second, lit to frame 44 (1.467 s), then dark.
    const fs::path tail = piece("tail.mov", 30, 60, [](int i) { return i <= 44 ? 200 : 0; });
    const auto length = PieceJoin::length(tail);
    ASSERT_TRUE(length);
    const auto cut = PieceJoin::lastLit(tail, *length);
    ASSERT_TRUE(cut);
    EXPECT_NEAR(*cut, 44 / 30.0 - 0.1, 0.02) << "three pictures before the last lit one";

    const fs::path lit = piece("lit.mov", 30, 60, [](int) { return 200; });
    EXPECT_FALSE(PieceJoin::lastLit(lit, 2.0)) << "a lit end is not cut";
    const fs::path dark = piece("dark.mov", 30, 60, [](int) { return 3; });
    EXPECT_FALSE(PieceJoin::lastLit(dark, 2.0)) << "a dark end has nothing to keep";
    EXPECT_FALSE(PieceJoin::lastLit(folder / "missing.mov", 2.0));
}

TEST_F(PieceLightTest, FirstLitPicture) {
    const fs::path late = piece("late.mov", 10, 20, [](int i) { return i < 8 ? 0 : 120; });
    const auto first = PieceJoin::firstLit(late, 2.0);
    ASSERT_TRUE(first);
    EXPECT_NEAR(*first, 0.8, 1e-6);
    const fs::path dim = piece("dim.mov", 10, 20, [](int) { return 12; });
    EXPECT_FALSE(PieceJoin::firstLit(dim, 2.0)) << "never lit";
    EXPECT_EQ(PieceJoin::firstLit(folder / "missing.mov", 2.0), 0.0) << "no picture at all";
    EXPECT_EQ(PieceJoin::firstLit(dim, 0), 0.0);
}

TEST_F(PieceLightTest, TurnUprightTurnsOnlyPortraitMoviesAndCopiesTheirSamples) {
    fixtures::MovieSpec spec;
    spec.bFrames = 0;
    const fs::path portrait = folder / "portrait.mov";
    ASSERT_EQ(fixtures::writeMovie(portrait, spec), "");
    const auto before = PieceJoin::length(portrait);
    PieceJoin::turnUpright(portrait);
    auto facts = MovieFacts::load(portrait);
    ASSERT_TRUE(facts.ok());
    EXPECT_EQ(facts->info.quarterTurns, 1u) << "a quarter turn clockwise";
    EXPECT_EQ(facts->size, (NaturalSize{64, 128})) << "the picture is stored as it was";
    EXPECT_EQ(PieceJoin::length(portrait), before);
    auto reader = FrameReader::open(portrait);
    ASSERT_TRUE(reader.ok());
    EXPECT_EQ(fixtures::numberAt(**reader, 1.05), 10);

    spec.width = 128;
    spec.height = 64;
    const fs::path landscape = folder / "landscape.mov";
    ASSERT_EQ(fixtures::writeMovie(landscape, spec), "");
    const std::string unturned = pieceLightBytes(landscape);
    PieceJoin::turnUpright(landscape);
    EXPECT_EQ(pieceLightBytes(landscape), unturned);

    std::ofstream(folder / "not a movie.mov") << "text";
    PieceJoin::turnUpright(folder / "not a movie.mov");
    EXPECT_EQ(pieceLightBytes(folder / "not a movie.mov"), "text");
    for (const auto& entry : fs::directory_iterator(folder.path()))
        EXPECT_EQ(entry.path().filename().string().rfind(".kestrune-tmp-", 0), std::string::npos);
}

TEST_F(PieceLightTest, TurnUprightKeepsAnMp4AnMp4) {
    fixtures::MovieSpec spec;
    spec.bFrames = 0;
    const fs::path file = folder / "take.MP4";
    ASSERT_EQ(fixtures::writeMovie(file, spec), "");
    PieceJoin::turnUpright(file);
    const std::string bytes = pieceLightBytes(file);
    ASSERT_GT(bytes.size(), 12u);
    EXPECT_EQ(bytes.substr(4, 4), "ftyp");
    EXPECT_NE(bytes.substr(8, 4), "qt  ") << "an MPEG-4 file, not a QuickTime movie";
    auto facts = MovieFacts::load(file);
    ASSERT_TRUE(facts.ok());
    EXPECT_EQ(facts->info.quarterTurns, 1u) << "a quarter turn clockwise";
}
