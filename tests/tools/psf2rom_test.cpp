// psf2rom run as a process on small fonts written here: hostile inputs end
// it with one line on stderr and no output file, and good fonts (plain,
// gzip, at the size limit) still convert glyph for glyph.
#include <gtest/gtest.h>
#include <zlib.h>

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/run_process.h"


namespace {

namespace fs = std::filesystem;
using Bytes = std::string;

// The tool's limit on a font's (decompressed) size.
constexpr size_t kLimit = size_t(1) << 20;

// Row r of glyph g: different for every glyph and row that the tests look at.
uint8_t GlyphRow(unsigned glyph, unsigned row) { return uint8_t(glyph * 7 + row * 31 + 1); }

// A PSF 1 font of 256 glyphs with a Unicode table: glyph g is U+00gg.
Bytes Psf1(unsigned rows) {
  Bytes d = {0x36, 0x04, 0x02, char(rows)};
  for (unsigned g = 0; g < 256; ++g)
    for (unsigned r = 0; r < rows; ++r) d += char(GlyphRow(g, r));
  for (unsigned g = 0; g < 256; ++g) d += {char(g), 0, char(0xFF), char(0xFF)};
  return d;
}

Bytes Le32(uint32_t v) { return {char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; }

// A PSF 2 header (with a Unicode table) and nothing after it.
Bytes Psf2Header(uint32_t count, uint32_t rows, uint32_t headerSize = 32) {
  return Le32(0x864AB572u) + Le32(0) + Le32(headerSize) + Le32(1) + Le32(count) + Le32(rows) + Le32(rows) + Le32(8);
}

Bytes Gzip(const Bytes& data) {
  const fs::path scratch = fs::path(testing::TempDir()) / ("psf2rom-gz-" + std::to_string(getpid()));
  gzFile file = gzopen(scratch.c_str(), "wb");
  gzwrite(file, data.data(), unsigned(data.size()));
  gzclose(file);
  std::ifstream in(scratch, std::ios::binary);
  Bytes packed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  fs::remove(scratch);
  return packed;
}

class Psf2romTest : public testing::Test {
 protected:
  // Per process: ctest runs the tests side by side.
  void SetUp() override {
    folder_ = fs::path(testing::TempDir()) / ("psf2rom-test-" + std::to_string(getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  void Write(const std::string& name, const Bytes& data) {
    std::ofstream(folder_ / name, std::ios::binary) << data;
  }

  // Runs psf2rom in the fixture folder; a tool that reads a huge file whole
  // meets the run's time limit instead of stalling the test.
  ProcessOutcome Run(const std::vector<std::string>& args) {
    return RunInFolder(PSF2ROM_PATH, args, folder_);
  }

  fs::path folder_;
};

TEST_F(Psf2romTest, RefusesHostileInputWithOneLine) {
  const Bytes good = Psf1(8);
  const Bytes packed = Gzip(good);
  Bytes badCheck = packed;
  badCheck[badCheck.size() - 8] ^= 0x55;  // the CRC of the gzip trailer
  Write("good.psf", good);
  Write("zero-rows.psf", Psf1(0));
  Write("zero-rows.psf2", Psf2Header(256, 0));
  Write("over-limit.psf", good + Bytes(kLimit + 1 - good.size(), '\0'));
  Write("bomb.psf.gz", Gzip(good + Bytes(4 * kLimit, '\0')));
  Write("no-trailer.psf.gz", packed.substr(0, packed.size() - 8));
  Write("half.psf.gz", packed.substr(0, packed.size() / 2));
  Write("bad-check.psf.gz", badCheck);
  Write("text.psf", "hello, world\n");
  Write("short.psf", Bytes("\x36\x04", 2));
  Write("huge-count.psf2", Psf2Header(0xFFFFFFFFu, 8) + Bytes(64, '\0'));
  Write("no-header.psf2", Psf2Header(256, 8, 0) + good.substr(4));
  const std::string longName(100, 'n');
  const std::string escapes(200, '\x1b');

  // The expected stderr is the whole of it when it ends in a line break,
  // else the start of its one line (zlib words its own reasons).
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string err;
  };
  const Case cases[] = {
      {{"out.cpp", "F", "0", "zero-rows.psf"}, 2, "psf2rom: ROWS \"0\" is not 8, 14 or 16\n"},
      {{"out.cpp", "F", "8", "zero-rows.psf"}, 1, "psf2rom: zero-rows.psf: glyphs are 0 rows high\n"},
      {{"out.cpp", "F", "8", "zero-rows.psf2"}, 1, "psf2rom: zero-rows.psf2: glyphs are 0 rows high\n"},
      {{"out.cpp", "F", "8", "over-limit.psf"}, 1,
       "psf2rom: over-limit.psf: larger than 1 MiB, not a console font\n"},
      {{"out.cpp", "F", "8", "bomb.psf.gz"}, 1, "psf2rom: bomb.psf.gz: larger than 1 MiB, not a console font\n"},
      {{"out.cpp", "F", "8", "no-trailer.psf.gz"}, 1,
       "psf2rom: no-trailer.psf.gz: gzip data ends early (truncated file)\n"},
      {{"out.cpp", "F", "8", "half.psf.gz"}, 1, "psf2rom: half.psf.gz: gzip data ends early (truncated file)\n"},
      {{"out.cpp", "F", "8", "bad-check.psf.gz"}, 1, "psf2rom: bad-check.psf.gz: corrupt gzip data: "},
      {{"out.cpp", "F", "abc", "good.psf"}, 2, "psf2rom: ROWS \"abc\" is not 8, 14 or 16\n"},
      {{"out.cpp", "F", "", "good.psf"}, 2, "psf2rom: ROWS \"\" is not 8, 14 or 16\n"},
      {{"out.cpp", "F", "8x", "good.psf"}, 2, "psf2rom: ROWS \"8x\" is not 8, 14 or 16\n"},
      {{"out.cpp", "F", escapes, "good.psf"}, 2,
       "psf2rom: ROWS \"" + [] { std::string s; for (int i = 0; i < 80; ++i) s += "\\x1b"; return s; }() +
           "...\" is not 8, 14 or 16\n"},
      {{"out.cpp", "F", "16", "good.psf"}, 1, "psf2rom: good.psf: glyphs are 8 rows high, not 16\n"},
      {{"out.cpp", "1F", "8", "good.psf"}, 2, "psf2rom: SYMBOL \"1F\" is not a C identifier\n"},
      {{"out.cpp", "F;G", "8", "good.psf"}, 2, "psf2rom: SYMBOL \"F;G\" is not a C identifier\n"},
      {{"out.cpp", "F", "8", "text.psf"}, 1, "psf2rom: text.psf: not a PSF font\n"},
      {{"out.cpp", "F", "8", "short.psf"}, 1, "psf2rom: short.psf: not a PSF font\n"},
      {{"out.cpp", "F", "8", "huge-count.psf2"}, 1,
       "psf2rom: huge-count.psf2: truncated or without a Unicode table\n"},
      {{"out.cpp", "F", "8", "no-header.psf2"}, 1, "psf2rom: no-header.psf2: PSF 2 header shorter than 32 bytes\n"},
      {{"out.cpp", "F", "8", "missing.psf"}, 1, "psf2rom: missing.psf: cannot read: No such file or directory\n"},
      {{"out.cpp", "F", "8", longName}, 1,
       "psf2rom: " + longName.substr(0, 80) + "...: cannot read: No such file or directory\n"},
      {{"out.cpp", "F", "8", "t\x01\x7f\xc3\xa9\\\".psf"}, 1,
       "psf2rom: t\\x01\\x7f\\xc3\\xa9\\x5c\\x22.psf: cannot read: No such file or directory\n"},
      {{"no-such-folder/out.cpp", "F", "8", "good.psf"}, 1,
       "psf2rom: no-such-folder/out.cpp: cannot write: No such file or directory\n"},
      {{"out.cpp", "F", "8"}, 2, "usage: psf2rom OUTPUT.cpp SYMBOL ROWS FONT.psf[.gz]...\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.back());
    fs::remove(folder_ / "out.cpp");
    const ProcessOutcome outcome = Run(c.args);
    EXPECT_EQ(outcome.status, c.status);
    if (c.err.back() == '\n') {
      EXPECT_EQ(outcome.err, c.err);
    } else {
      EXPECT_EQ(outcome.err.rfind(c.err, 0), 0u) << outcome.err;
      EXPECT_EQ(outcome.err.find('\n'), outcome.err.size() - 1) << outcome.err;
    }
    EXPECT_FALSE(fs::exists(folder_ / "out.cpp"));
  }
}

// The bytes of the table in a generated file, in order.
std::vector<uint8_t> TableOf(const fs::path& generated) {
  std::ifstream in(generated);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<uint8_t> table;
  for (size_t at = text.find("= {"); at != std::string::npos && (at = text.find("0x", at)) != std::string::npos;
       at += 2)
    table.push_back(uint8_t(std::strtoul(text.c_str() + at, nullptr, 16)));
  return table;
}

TEST_F(Psf2romTest, ConvertsGoodFonts) {
  const Bytes good8 = Psf1(8);
  Write("good8.psf", good8);
  Write("good8.psf.gz", Gzip(good8));
  Write("at-limit.psf", good8 + Bytes(kLimit - good8.size(), '\0'));
  Write("good14.psf.gz", Gzip(Psf1(14)));
  Write("good16.psf", Psf1(16));
  const struct {
    const char* font;
    unsigned rows;
  } cases[] = {{"good8.psf", 8}, {"good8.psf.gz", 8}, {"at-limit.psf", 8}, {"good14.psf.gz", 14}, {"good16.psf", 16}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.font);
    fs::remove(folder_ / "out.cpp");
    const ProcessOutcome outcome = Run({"out.cpp", "RomFont", std::to_string(c.rows), c.font});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    const std::vector<uint8_t> table = TableOf(folder_ / "out.cpp");
    ASSERT_EQ(table.size(), 256u * c.rows);
    for (unsigned r = 0; r < c.rows; ++r) {
      EXPECT_EQ(table[0x41 * c.rows + r], GlyphRow(0x41, r)) << "'A', row " << r;
      EXPECT_EQ(table[0x82 * c.rows + r], GlyphRow(0xE9, r)) << "CP437 82h is U+00E9, row " << r;
      // U+263A is in no font here: it is shown as '?'.
      EXPECT_EQ(table[0x01 * c.rows + r], GlyphRow('?', r)) << "code 01h, row " << r;
    }
  }
}

}  // namespace
