// The emulated ROM fonts: BIOS layout in CP437 order, the 1130h selectors,
// and the raw tables of --font8/14/16.
#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "pc/emu/machine.h"
#include "pc/platform.h"

namespace {

// Reads one glyph through its real-mode address. A glyph takes one byte per row, so glyph n starts
// at n * rows: 'A' (65) of the 8x16 font is at byte 1040. The index counts from the start of the
// selected table, not always from character 0.
std::vector<uint8_t> Glyph(uint8_t selector, unsigned rows, unsigned index) {
  std::vector<uint8_t> glyph(rows);
  CopyFromRealAddress(glyph.data(), BiosFontAddress(selector) + index * rows, uint16_t(rows));
  return glyph;
}

// Braces do not protect commas from the preprocessor, but the parentheses of this call do, so a
// byte list can stand inside EXPECT_EQ.
std::vector<uint8_t> Bytes(std::initializer_list<uint8_t> bytes) { return bytes; }

TEST(EmuFonts, GlyphsAreInBiosLayoutAndCodePage437Order) {
  emu::ResetMachine();
  // 'A' of the VGA 8x16 font, bit 7 leftmost.
  EXPECT_EQ(Glyph(6, 16, 'A'), Bytes({0x00, 0x00, 0x10, 0x38, 0x6C, 0xC6, 0xC6, 0xFE, 0xC6, 0xC6,
                                      0xC6, 0xC6, 0x00, 0x00, 0x00, 0x00}));
  // The 8x8 font is split in two tables: selector 3 holds codes 0 to 127, selector 4 the codes
  // from 128 up.
  EXPECT_EQ(Glyph(3, 8, 'A'), Bytes({0x38, 0x6C, 0xC6, 0xFE, 0xC6, 0xC6, 0xC6, 0x00}));
  // Box drawing where CP437 has it: C4h a horizontal line, B3h a vertical
  // one, C9h the double top-left corner.
  for (auto font : {std::pair<uint8_t, unsigned>{6, 16}, {2, 14}}) {
    std::vector<uint8_t> horizontal = Glyph(font.first, font.second, 0xC4);
    // One solid row and all others blank; the counts leave open at which height the line lies.
    EXPECT_EQ(std::count(horizontal.begin(), horizontal.end(), 0xFF), 1);
    EXPECT_EQ(std::count(horizontal.begin(), horizontal.end(), 0x00), int(font.second) - 1);
    std::vector<uint8_t> vertical = Glyph(font.first, font.second, 0xB3);
    // 0x18 sets the two middle pixels. It must fill every row, or stacked characters would show
    // gaps in the line.
    EXPECT_EQ(std::count(vertical.begin(), vertical.end(), 0x18), int(font.second));
  }
  // 0xC9 is 201, so it is glyph 73 of the upper table.
  EXPECT_EQ(Glyph(4, 8, 0xC9 - 128), Bytes({0x00, 0x00, 0x3F, 0x30, 0x37, 0x36, 0x36, 0x36}));
  // Selector 0 (int 1Fh) is the same upper half as selector 4.
  EXPECT_EQ(BiosFontAddress(0), BiosFontAddress(4));
  // Code 0 and the space are blank; every printable ASCII glyph has ink.
  for (auto font : {std::pair<uint8_t, unsigned>{6, 16}, {2, 14}, {3, 8}}) {
    std::vector<uint8_t> blank(font.second, 0);
    EXPECT_EQ(Glyph(font.first, font.second, 0), blank);
    EXPECT_EQ(Glyph(font.first, font.second, ' '), blank);
    for (unsigned c = '!'; c <= '~'; ++c) EXPECT_NE(Glyph(font.first, font.second, c), blank) << c;
  }
}

// Gives the tests font files with chosen contents and removes them afterwards.
class EmuFontFile : public testing::Test {
 protected:
  std::string Write(const std::vector<uint8_t>& bytes) {
    // mkstemp writes the real name over the X characters, so this must be a writable array, and
    // the name is valid only after the call.
    char name[] = "/tmp/emu_font_XXXXXX";
    int fd = mkstemp(name);
    // Not an ASSERT, which returns without a value and cannot be used in a function that returns a
    // string.
    EXPECT_GE(fd, 0);
    EXPECT_EQ(write(fd, bytes.data(), bytes.size()), ssize_t(bytes.size()));
    close(fd);
    files_.push_back(name);
    return name;
  }
  // GoogleTest destroys the fixture after each test, also when an ASSERT left the body early, so
  // the files go in that case too.
  ~EmuFontFile() override {
    for (const std::string& file : files_) unlink(file.c_str());
  }
  std::vector<std::string> files_;
};

TEST_F(EmuFontFile, RawTablesReplaceTheBuiltInFonts) {
  // 256 glyphs of 16 rows make 4096 bytes, and 256 of 8 rows make 2048. The two fill patterns
  // differ, so tables taken for each other would show.
  std::vector<uint8_t> font16(4096), font8(2048);
  for (size_t i = 0; i < font16.size(); ++i) font16[i] = uint8_t(i * 7);
  for (size_t i = 0; i < font8.size(); ++i) font8[i] = uint8_t(i * 13 + 1);
  std::vector<std::string> args = {"--font16", Write(font16), "--keep", "--font8", Write(font8)};
  emu::MachineConfig config;
  std::string error;
  ASSERT_TRUE(emu::ConsumeMachineOptions(&args, &config, &error)) << error;
  EXPECT_EQ(args, std::vector<std::string>{"--keep"});
  emu::ResetMachine(config);
  std::vector<uint8_t> table(4096);
  CopyFromRealAddress(table.data(), BiosFontAddress(6), 4096);
  EXPECT_EQ(table, font16);
  std::vector<uint8_t> lower(1024), upper(1024);
  CopyFromRealAddress(lower.data(), BiosFontAddress(3), 1024);
  CopyFromRealAddress(upper.data(), BiosFontAddress(4), 1024);
  // The single 8x8 file serves both selectors: its first 1024 bytes are the lower table, the rest
  // the upper one.
  EXPECT_TRUE(std::equal(lower.begin(), lower.end(), font8.begin()));
  EXPECT_TRUE(std::equal(upper.begin(), upper.end(), font8.begin() + 1024));
  EXPECT_EQ(Glyph(2, 14, 'A')[5], 0xC6);  // the 8x14 font stays the built-in one
}

TEST_F(EmuFontFile, AFileOfTheWrongSizeIsAClearError) {
  // Empty, one byte short, one byte over, and 2048, which would be right for an 8x8 font but not
  // here.
  for (size_t size : {size_t(0), size_t(4095), size_t(4097), size_t(2048)}) {
    std::vector<std::string> args = {"--font16", Write(std::vector<uint8_t>(size, 1))};
    emu::MachineConfig config;
    std::string error;
    EXPECT_FALSE(emu::ConsumeMachineOptions(&args, &config, &error));
    // The message has to name both the size found and the size wanted.
    EXPECT_NE(error.find(std::to_string(size) + " bytes"), std::string::npos) << error;
    EXPECT_NE(error.find("4096"), std::string::npos) << error;
  }
  // A file that cannot be opened gets its own message, not one about its size.
  std::vector<std::string> args = {"--font14", "/nonexistent/font"};
  emu::MachineConfig config;
  std::string error;
  EXPECT_FALSE(emu::ConsumeMachineOptions(&args, &config, &error));
  EXPECT_NE(error.find("cannot read"), std::string::npos) << error;
}

}  // namespace
