#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/envmap/Hdr.h"

namespace hdr_test {

using namespace engine::envmap;
namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;

Bytes text(std::string_view s) { return Bytes(s.begin(), s.end()); }

Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Bytes header(uint32_t h, uint32_t w) {
    return text("#?RADIANCE\n# made by a test\nFORMAT=32-bit_rle_rgbe\nEXPOSURE=4.0\n\n-Y " + std::to_string(h) +
                " +X " + std::to_string(w) + "\n");
}

// One run-length scanline: head, then each channel as the given raw codes.
Bytes rle_row(uint16_t w, const std::array<Bytes, 4>& channels) {
    Bytes out = {2, 2, uint8_t(w >> 8), uint8_t(w & 0xFF)};
    for (const Bytes& c : channels) out = out + c;
    return out;
}

// A channel of w equal values as one run.
Bytes run(uint8_t n, uint8_t v) { return {uint8_t(128 + n), v}; }

Color px(const Level& l, uint32_t x, uint32_t y) { return l.pixels[size_t(y) * l.width + x]; }

float half_value(uint16_t h) {
    const int e = (h >> 10) & 0x1F;
    const float m = static_cast<float>(h & 0x3FF);
    return e == 0 ? std::ldexp(m, -24) : std::ldexp(1.0f + m / 1024.0f, e - 15);
}

class HdrFiles : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "hdr-test-XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string write(const std::string& name, const Bytes& bytes) {
        const fs::path p = dir_ / name;
        std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return p.string();
    }

    fs::path dir_;
};

}  // namespace

TEST(DecodeRgbe, FlatScanlinesAndExponents) {
    // 3 x 2: E = 136 with R = 1 gives 1.0; E = 0 is black whatever R, G, B.
    const Bytes pixels = {1, 2, 3, 136,  200, 100, 50, 0,  128, 64, 1, 137,
                          0, 0, 0, 0,    255, 255, 255, 255,  4, 8, 16, 130};
    auto l = decode_rgbe(header(2, 3) + pixels + text("trailing bytes are ignored"));
    ASSERT_TRUE(l.ok()) << l.error();
    ASSERT_EQ(l->width, 3u);
    ASSERT_EQ(l->height, 2u);
    EXPECT_EQ(px(*l, 0, 0), (Color{1.0f, 2.0f, 3.0f}));
    EXPECT_EQ(px(*l, 1, 0), (Color{0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(px(*l, 2, 0), (Color{256.0f, 128.0f, 2.0f}));
    EXPECT_EQ(px(*l, 0, 1), (Color{0.0f, 0.0f, 0.0f}));
    const float big = std::ldexp(255.0f, 119);
    EXPECT_EQ(px(*l, 1, 1), (Color{big, big, big}));
    EXPECT_EQ(px(*l, 2, 1), (Color{4.0f / 64, 8.0f / 64, 16.0f / 64}));
}

TEST(DecodeRgbe, RunLengthScanlines) {
    // Width 8: R as one run, G as literals, B as a run and literals with a zero count between, E one run.
    const Bytes g = {8, 10, 11, 12, 13, 14, 15, 16, 17};
    const Bytes b = Bytes{0x80 + 5, 7} + Bytes{0} + Bytes{3, 1, 2, 3};
    const Bytes row0 = rle_row(8, {run(8, 9), g, b, run(8, 136)});
    // The head's width is not compared with the header's.
    const Bytes row1 = rle_row(999, {run(8, 1), run(8, 2), run(8, 3), run(8, 137)});
    auto l = decode_rgbe(header(2, 8) + row0 + row1);
    ASSERT_TRUE(l.ok()) << l.error();
    for (uint32_t x = 0; x < 8; ++x) {
        const float bx = x < 5 ? 7.0f : float(x - 4);
        EXPECT_EQ(px(*l, x, 0), (Color{9.0f, float(10 + x), bx})) << x;
        EXPECT_EQ(px(*l, x, 1), (Color{2.0f, 4.0f, 6.0f})) << x;
    }
}

TEST(DecodeRgbe, OvershootingRunFillsTheRestAndTheNextChannelStartsAfterIt) {
    // R: six literals, then a run of 10 (count 138) with 2 texels left.
    const Bytes r = Bytes{6, 1, 2, 3, 4, 5, 6} + Bytes{138, 50};
    // G: a literal block of 10 overshoots too; its last two values are read and dropped.
    const Bytes g = {10, 20, 21, 22, 23, 24, 25, 26, 27, 98, 99};
    auto l = decode_rgbe(header(1, 8) + rle_row(8, {r, g, run(8, 5), run(8, 136)}));
    ASSERT_TRUE(l.ok()) << l.error();
    const float want_r[8] = {1, 2, 3, 4, 5, 6, 50, 50};
    for (uint32_t x = 0; x < 8; ++x) EXPECT_EQ(px(*l, x, 0), (Color{want_r[x], float(20 + x), 5.0f})) << x;
}

TEST(DecodeRgbe, WhenAScanlineIsPlain) {
    // Too narrow for run-length coding: 2, 2, 0, 4 is the first pixel itself.
    auto narrow = decode_rgbe(header(1, 4) + Bytes{2, 2, 0, 4, 1, 1, 1, 136, 0, 0, 0, 0, 3, 3, 3, 136});
    ASSERT_TRUE(narrow.ok()) << narrow.error();
    const float tiny = std::ldexp(2.0f, 4 - 136);
    EXPECT_EQ(px(*narrow, 0, 0), (Color{tiny, tiny, 0}));
    EXPECT_EQ(px(*narrow, 3, 0), (Color{3, 3, 3}));
    // A third head byte of 128 or more (the older form) is plain too.
    Bytes plain = {2, 2, 128, 136};
    for (int i = 1; i < 8; ++i) plain = plain + Bytes{uint8_t(i), 0, 0, 136};
    auto old = decode_rgbe(header(1, 8) + plain);
    ASSERT_TRUE(old.ok()) << old.error();
    EXPECT_EQ(px(*old, 0, 0), (Color{2, 2, 128}));
    EXPECT_EQ(px(*old, 7, 0), (Color{7, 0, 0}));
}

TEST(DecodeRgbe, HeaderForms) {
    const Bytes one = {64, 64, 64, 129};
    struct Case {
        const char* name;
        std::string head;
    };
    const Case accepted[] = {
        {"any text after #?", "#?anything at all\n\n-Y 1 +X 1\n"},
        {"no FORMAT line", "#?RADIANCE\nGAMMA=2.2\n\n-Y 1 +X 1\n"},
        {"FORMAT named anywhere in its line", "#?R\nFORMAT=x 32-bit_rle_rgbe y\n\n-Y 1 +X 1\n"},
        {"blank line of white space", "#?R\n \t \n-Y 1 +X 1\n"},
        {"CRLF line ends", "#?RADIANCE\r\nFORMAT=32-bit_rle_rgbe\r\n\r\n-Y 1 +X 1\r\n"},
        {"plus signs and extra white space", "#?R\n\n  -Y\t+1   +X +001 \n"},
    };
    for (const Case& c : accepted) {
        auto l = decode_rgbe(text(c.head) + one);
        ASSERT_TRUE(l.ok()) << c.name << ": " << l.error();
        EXPECT_EQ(px(*l, 0, 0), (Color{0.5f, 0.5f, 0.5f})) << c.name;  // no exposure applied
    }
    // 512 rows of 1024 pixels.
    auto big = decode_rgbe(header(512, 1024) + Bytes(512 * 1024 * 4, 0));
    ASSERT_TRUE(big.ok()) << big.error();
    EXPECT_EQ(big->width, 1024u);
    EXPECT_EQ(big->height, 512u);
}

namespace {

struct Fault {
    const char* name;
    Bytes bytes;
    std::string message;
};

std::vector<Fault> faults() {
    const Bytes px = {1, 1, 1, 136};
    return {
        {"empty", {}, "empty file"},
        {"single #", text("#\n\n-Y 1 +X 1\n") + px, "not a Radiance HDR file"},
        {"no #?", text("RADIANCE\n\n-Y 1 +X 1\n") + px, "not a Radiance HDR file"},
        {"no blank line", text("#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n"), "truncated header"},
        {"XYZE", text("#?R\nFORMAT=32-bit_rle_xyze\n\n-Y 1 +X 1\n") + px, "only RGBE HDR files are supported"},
        {"no resolution", text("#?R\n\n"), "missing resolution"},
        {"+Y", text("#?R\n\n+Y 1 +X 1\n") + px, "unsupported orientation \"+Y 1 +X 1\""},
        {"three words", text("#?R\n\n-Y 1 +X\n") + px, "unsupported orientation \"-Y 1 +X\""},
        {"escaped", text("#?R\n\n-Y \"1\" \\ 2\t\r\n"), "unsupported orientation \"-Y \\\"1\\\" \\\\ 2\\t\\r\""},
        {"invalid UTF-8", text("#?R\n\n-X \xff 1\n"), "unsupported orientation \"-X \xef\xbf\xbd 1\""},
        {"bad height", text("#?R\n\n-Y x +X 1\n"), "bad height"},
        {"negative height", text("#?R\n\n-Y -1 +X 1\n"), "bad height"},
        {"height first", text("#?R\n\n-Y 1.5 +X y\n"), "bad height"},
        {"height overflow", text("#?R\n\n-Y 4294967296 +X 1\n"), "bad height"},
        {"bad width", text("#?R\n\n-Y 1 +X ++1\n"), "bad width"},
        {"zero height", text("#?R\n\n-Y 0 +X 1\n"), "zero width or height"},
        {"zero width", text("#?R\n\n-Y 1 +X 0\n") + px, "zero width or height"},
        {"too large", text("#?R\n\n-Y 65536 +X 16384\n"),
         "picture too large: 16384 x 65536 is more than the 134217728 pixels (16384 x 8192) an environment map "
         "may have"},
        {"past the budget by a row", text("#?R\n\n-Y 8193 +X 16384\n"),
         "picture too large: 16384 x 8193 is more than the 134217728 pixels (16384 x 8192) an environment map "
         "may have"},
        {"flat short", header(1, 2) + Bytes{1, 1, 1, 136, 1, 1, 1}, "truncated pixels"},
        {"second row missing", header(2, 1) + px, "truncated pixels"},
        {"run value missing", header(1, 8) + Bytes{2, 2, 0, 8, 136}, "truncated pixels"},
        {"literals cut", header(1, 8) + Bytes{2, 2, 0, 8, 8, 1, 2, 3}, "truncated pixels"},
        {"channel cut", header(1, 8) + rle_row(8, {run(8, 1), run(8, 1), run(8, 1), run(4, 1)}), "truncated pixels"},
    };
}

}  // namespace

TEST(DecodeRgbe, FaultTexts) {
    for (const Fault& f : faults()) {
        auto l = decode_rgbe(f.bytes);
        ASSERT_FALSE(l.ok()) << f.name;
        EXPECT_EQ(l.error(), f.message) << f.name;
    }
}

TEST_F(HdrFiles, EveryFaultNamesThePathOnce) {
    for (const Fault& f : faults()) {
        const std::string path = write(std::string(f.name) + ".hdr", f.bytes);
        auto m = load_hdr(path);
        ASSERT_FALSE(m.ok()) << f.name;
        EXPECT_EQ(m.error(), path + ": " + f.message) << f.name;
    }
    const std::string missing = (dir_ / "missing.hdr").string();
    auto m = load_hdr(missing);
    ASSERT_FALSE(m.ok());
    EXPECT_EQ(m.error(), missing + ": No such file or directory");
    auto d = load_hdr(dir_.string());
    ASSERT_FALSE(d.ok());
    EXPECT_EQ(d.error(), dir_.string() + ": Is a directory");
}

// A FIFO would block the reader for ever and /dev/zero never ends: only
// regular files are read, and nothing past the size cap.
TEST_F(HdrFiles, OnlyRegularFilesWithinTheCapAreRead) {
    const fs::path fifo = dir_ / "pipe.hdr";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(load_hdr(fifo.string()).error(), fifo.string() + ": not a regular file");
    EXPECT_EQ(load_hdr("/dev/zero").error(), "/dev/zero: not a regular file");
    const fs::path big = dir_ / "big.hdr";
    std::ofstream(big).put('#');
    fs::resize_file(big, MAX_HDR_FILE_BYTES + 1);  // sparse: nothing is written
    EXPECT_EQ(load_hdr(big.string()).error(), big.string() + ": the file is larger than 513 MiB");
}

TEST_F(HdrFiles, LoadsARunLengthProbeIntoAMap) {
    // 16 x 2, every pixel (3, 3, 3) x 2^-1 = 1.5.
    const Bytes row = rle_row(16, {run(16, 3), run(16, 3), run(16, 3), run(16, 135)});
    auto m = load_hdr(write("probe.hdr", header(2, 16) + row + row));
    ASSERT_TRUE(m.ok()) << m.error();
    for (int i = 0; i < kLevelCount; ++i) {
        ASSERT_EQ(m->levels[i].size(), size_t(512 >> i) * (256 >> i) * 4);
        for (size_t k = 0; k < m->levels[i].size(); k += 4) {
            ASSERT_NEAR(half_value(m->levels[i][k]), 1.5f, 0.002f) << "level " << i;
            ASSERT_EQ(m->levels[i][k + 3], 0x3C00);
        }
    }
}

namespace {

// Runs both decodes under an address-space limit of what the process has now
// plus 256 MiB; exits 0 when both fail as truncated without running out.
[[noreturn]] void decode_under_limit(const Bytes& a, const Bytes& b) {
    long pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    const rlim_t limit = rlim_t(pages) * ::sysconf(_SC_PAGESIZE) + (rlim_t(256) << 20);
    const rlimit rl{limit, limit};
    ::setrlimit(RLIMIT_AS, &rl);
    auto ra = decode_rgbe(a);
    auto rb = decode_rgbe(b);
    const bool ok = !ra.ok() && ra.error() == "truncated pixels" && !rb.ok() && rb.error() == "truncated pixels";
    std::_Exit(ok ? 0 : 1);
}

}  // namespace

TEST(DecodeRgbeMemory, ATinyFileCannotClaimAHugeBuffer) {
    // Sizes at the pixel budget, with only a few pixel bytes behind them: the
    // reader must fail before it allocates for pixels it has not read.
    const Bytes run_length = header(8192, 16384) + Bytes{2, 2, 64, 0, 255, 7};
    const Bytes plain = header(3000, 40000) + Bytes(64, 1);
    EXPECT_EXIT(decode_under_limit(run_length, plain), ::testing::ExitedWithCode(0), "");
}

namespace {

// Decodes under an address-space limit of what the process has now plus
// 128 MiB; exits 0 when the decode fails for want of memory.
[[noreturn]] void decode_out_of_memory(const Bytes& bytes) {
    long pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    const rlim_t limit = rlim_t(pages) * ::sysconf(_SC_PAGESIZE) + (rlim_t(128) << 20);
    const rlimit rl{limit, limit};
    ::setrlimit(RLIMIT_AS, &rl);
    auto r = decode_rgbe(bytes);
    std::_Exit(!r.ok() && r.error() == "not enough memory to read the picture" ? 0 : 1);
}

}  // namespace

// Run-length rows let a few megabytes describe a picture of gigabytes: a
// picture within the budget that memory cannot hold is an error, not an abort.
TEST(DecodeRgbeMemory, RunningOutOfMemoryIsAnError) {
    const uint16_t w = 16384;
    Bytes channel;
    for (uint32_t left = w; left > 0;) {
        const uint8_t n = uint8_t(std::min<uint32_t>(left, 127));
        channel = channel + run(n, 1);
        left -= n;
    }
    const Bytes row = rle_row(w, {channel, channel, channel, channel});
    Bytes file = header(8192, w);
    file.reserve(file.size() + row.size() * 8192);
    for (int y = 0; y < 8192; ++y) file.insert(file.end(), row.begin(), row.end());
    EXPECT_EXIT(decode_out_of_memory(file), ::testing::ExitedWithCode(0), "");
}

}  // namespace hdr_test
