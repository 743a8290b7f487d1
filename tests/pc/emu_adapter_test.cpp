// The emulated VBE adapter: controller and mode information per profile,
// mode sets, the banked window and its fault.
#include <string.h>

#include <gtest/gtest.h>

#include "pc/emu/machine.h"
#include "pc/platform.h"

namespace {

constexpr uint16_t kVbeOk = 0x004F;

uint16_t Word(const uint8_t* block, unsigned at) { return uint16_t(block[at] | block[at + 1] << 8); }
uint32_t Dword(const uint8_t* block, unsigned at) { return Word(block, at) | uint32_t(Word(block, at + 2)) << 16; }

emu::MachineConfig WithProfile(emu::AdapterProfile profile) {
  emu::MachineConfig config;
  config.profile = profile;
  return config;
}

// The lowest mode number with this geometry, as the system's search finds it.
uint16_t LowestMode(uint16_t width, uint16_t height, uint8_t bits) {
  for (uint16_t mode = 0x100; mode <= 0x400; ++mode) {
    uint8_t info[256] = {};
    if (BiosVbeModeInfo(mode, info) != kVbeOk) continue;
    if (Word(info, 18) == width && Word(info, 20) == height && info[25] == bits) return mode;
  }
  return 0;
}

TEST(EmuAdapter, ControllerInfoHasSignatureVersionAndModeList) {
  emu::ResetMachine();
  uint8_t block[256];
  memcpy(block, "ASEV", 4);
  ASSERT_EQ(BiosVbeControllerInfo(block), kVbeOk);
  EXPECT_EQ(memcmp(block, "VESA", 4), 0);
  EXPECT_EQ(Word(block, 4), 0x0200);
  EXPECT_GE(Word(block, 18), 32);  // at least 2 MB in 64 KB units

  // The mode list is readable through its real-mode address and ends in FFFFh.
  std::vector<uint16_t> modes;
  uint32_t address = Dword(block, 14);
  for (int i = 0; i < 200; ++i, address += 2) {
    uint16_t mode;
    CopyFromRealAddress(&mode, address, 2);
    if (mode == 0xFFFF) break;
    modes.push_back(mode);
  }
  EXPECT_NE(std::find(modes.begin(), modes.end(), 0x112), modes.end());
  EXPECT_NE(std::find(modes.begin(), modes.end(), 0x115), modes.end());
  EXPECT_EQ(std::find(modes.begin(), modes.end(), 0x118), modes.end());
  char oem[8];
  CopyFromRealAddress(oem, Dword(block, 6), 8);
  EXPECT_EQ(memcmp(oem, "Emulated", 8), 0);
}

struct ModeCase {
  emu::AdapterProfile profile;
  uint16_t mode;
  uint16_t width, height, pitch, granularity;
  uint8_t bits, model;
  uint8_t masks[8];  // red size, position, green, blue, reserved
};

TEST(EmuAdapter, ModeInformationFieldsPerProfile) {
  using P = emu::AdapterProfile;
  const ModeCase cases[] = {
      {P::Default, 0x101, 640, 480, 640, 64, 8, 4, {0, 0, 0, 0, 0, 0, 0, 0}},
      {P::Default, 0x110, 640, 480, 1280, 64, 15, 6, {5, 10, 5, 5, 5, 0, 1, 15}},
      {P::Default, 0x111, 640, 480, 1280, 64, 16, 6, {5, 11, 6, 5, 5, 0, 0, 0}},
      {P::Default, 0x112, 640, 480, 2560, 64, 32, 6, {8, 16, 8, 8, 8, 0, 8, 24}},
      {P::Default, 0x115, 800, 600, 3200, 64, 32, 6, {8, 16, 8, 8, 8, 0, 8, 24}},
      {P::Default, 0x1B3, 640, 480, 1920, 64, 24, 6, {8, 16, 8, 8, 8, 0, 0, 0}},
      {P::Gran4k, 0x115, 800, 600, 3200, 4, 32, 6, {8, 16, 8, 8, 8, 0, 8, 24}},
      {P::Gran4k, 0x103, 800, 600, 800, 4, 8, 4, {0, 0, 0, 0, 0, 0, 0, 0}},
      {P::No32Bit, 0x115, 800, 600, 2400, 64, 24, 6, {8, 16, 8, 8, 8, 0, 0, 0}},
  };
  for (const ModeCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "profile " << int(c.profile) << " mode " << std::hex << c.mode);
    emu::ResetMachine(WithProfile(c.profile));
    uint8_t info[256];
    memset(info, 0xEE, sizeof info);
    ASSERT_EQ(BiosVbeModeInfo(c.mode, info), kVbeOk);
    EXPECT_EQ(Word(info, 0) & 0x19, 0x19);  // supported, colour, graphics
    EXPECT_EQ(Word(info, 0) & 0x40, 0);     // windowed access exists
    EXPECT_EQ(info[2], 0x07);               // window A readable and writable
    EXPECT_EQ(Word(info, 4), c.granularity);
    EXPECT_EQ(Word(info, 6), 64);
    EXPECT_EQ(Word(info, 8), 0xA000);
    EXPECT_EQ(Word(info, 16), c.pitch);
    EXPECT_EQ(Word(info, 18), c.width);
    EXPECT_EQ(Word(info, 20), c.height);
    EXPECT_EQ(info[22], 8);
    EXPECT_EQ(info[24], 1);
    EXPECT_EQ(info[25], c.bits);
    EXPECT_EQ(info[26], 1);
    EXPECT_EQ(info[27], c.model);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(info[31 + i], c.masks[i]) << "mask byte " << i;
    EXPECT_EQ(info[255], 0);  // the whole block is written
  }
}

TEST(EmuAdapter, ModeInformationForAnUnknownNumberFailsAndLeavesTheBuffer) {
  for (uint16_t mode : {0x118, 0x0FF, 0x1FF, 0x400, 0x13}) {
    emu::ResetMachine();
    uint8_t info[256];
    memset(info, 0xAB, sizeof info);
    EXPECT_NE(BiosVbeModeInfo(mode, info), kVbeOk) << std::hex << mode;
    for (uint8_t byte : info) ASSERT_EQ(byte, 0xAB);
  }
}

TEST(EmuAdapter, SearchFindsTheNumbersOfTheS3Board) {
  emu::ResetMachine();
  EXPECT_EQ(LowestMode(640, 480, 32), 0x112);
  EXPECT_EQ(LowestMode(800, 600, 32), 0x115);
  EXPECT_EQ(LowestMode(1024, 768, 32), 0);
  EXPECT_EQ(LowestMode(800, 600, 24), 0x1B4);
  // Every fixed-resolution setter of the system finds an 8-bit mode.
  const uint16_t sizes[][2] = {{320, 200},  {320, 240},  {320, 400},   {320, 480},   {400, 300},
                               {512, 384},  {640, 350},  {640, 400},   {640, 480},   {720, 480},
                               {720, 576},  {800, 600},  {1024, 768},  {1152, 864},  {1280, 960},
                               {1280, 1024}, {1600, 1200}, {1920, 1080}, {1920, 1200}, {1920, 1440},
                               {2048, 1536}};
  for (auto& size : sizes) EXPECT_NE(LowestMode(size[0], size[1], 8), 0) << size[0] << "x" << size[1];

  emu::ResetMachine(WithProfile(emu::AdapterProfile::No32Bit));
  EXPECT_EQ(LowestMode(800, 600, 32), 0);
  EXPECT_EQ(LowestMode(640, 480, 32), 0);
  EXPECT_EQ(LowestMode(800, 600, 24), 0x115);
}

TEST(EmuAdapter, SetModeClearsMemoryUnlessAskedToKeepIt) {
  emu::ResetMachine();
  uint16_t current = 0;
  ASSERT_EQ(BiosVbeCurrentMode(&current), kVbeOk);
  EXPECT_EQ(current, 0x03);  // text mode at power-on

  ASSERT_EQ(BiosVbeSetMode(0x115), kVbeOk);
  ASSERT_EQ(BiosVbeCurrentMode(&current), kVbeOk);
  EXPECT_EQ(current, 0x115);
  emu::VideoModeView view = emu::CurrentVideoMode();
  EXPECT_TRUE(view.graphics);
  EXPECT_EQ(view.width, 800);
  EXPECT_EQ(view.bytesPerScanLine, 3200);
  EXPECT_EQ(view.bitsPerPixel, 32);

  VideoWrite32(100, 0x00123456);
  ASSERT_EQ(BiosVbeSetWindow(0, 20), kVbeOk);
  VideoWrite8(7, 0x5A);
  ASSERT_EQ(BiosVbeSetMode(0x115 | 0x8000), kVbeOk);  // keep the memory
  EXPECT_EQ(emu::VideoMemory()[100], 0x56);
  EXPECT_EQ(emu::VideoMemory()[20 * 65536 + 7], 0x5A);
  EXPECT_EQ(emu::WindowPosition(0), 0);  // a mode set puts the window back at 0

  ASSERT_EQ(BiosVbeSetMode(0x112), kVbeOk);
  EXPECT_EQ(emu::VideoMemory()[100], 0);
  EXPECT_EQ(emu::VideoMemory()[20 * 65536 + 7], 0);

  EXPECT_NE(BiosVbeSetMode(0x118), kVbeOk);  // no such mode: nothing changes
  ASSERT_EQ(BiosVbeCurrentMode(&current), kVbeOk);
  EXPECT_EQ(current, 0x112);
  EXPECT_EQ(emu::Counters().modeSets, 3u);

  BiosSetVideoMode(0x13);
  view = emu::CurrentVideoMode();
  EXPECT_EQ(view.mode, 0x13);
  EXPECT_EQ(view.width, 320);
  EXPECT_EQ(view.height, 200);
  EXPECT_EQ(view.bitsPerPixel, 8);
  BiosSetVideoMode(0x03);
  EXPECT_FALSE(emu::CurrentVideoMode().graphics);
  EXPECT_EQ(emu::Counters().modeSets, 5u);
}

TEST(EmuAdapter, WindowMovesShowOtherMemoryAndRefusePositionsPastTheEnd) {
  emu::ResetMachine();
  ASSERT_EQ(BiosVbeSetMode(0x115), kVbeOk);
  ASSERT_EQ(BiosVbeSetWindow(0, 29), kVbeOk);
  ASSERT_EQ(BiosVbeSetWindow(1, 29), kVbeOk);
  VideoWrite32(19452, 0x00ABCDEF);  // pixel (799, 599) of 800x600x32
  EXPECT_EQ(emu::VideoMemory()[1919996], 0xEF);
  EXPECT_EQ(VideoRead32(19452), 0x00ABCDEFu);

  uint32_t lastPosition = emu::VideoMemorySize() / 65536 - 1;
  EXPECT_EQ(BiosVbeSetWindow(0, uint16_t(lastPosition)), kVbeOk);
  VideoFill32(0, 0x01010101, 16384);  // the last window is whole
  EXPECT_EQ(emu::VideoMemory()[emu::VideoMemorySize() - 1], 0x01);
  EXPECT_NE(BiosVbeSetWindow(0, uint16_t(lastPosition + 1)), kVbeOk);
  EXPECT_NE(BiosVbeSetWindow(2, 0), kVbeOk);
  EXPECT_EQ(emu::WindowPosition(0), lastPosition);
  EXPECT_EQ(VideoRead8(0), 0x01);

  const emu::AdapterCounters& counters = emu::Counters();
  EXPECT_EQ(counters.windowMoves[0], 2u);
  EXPECT_EQ(counters.windowMoves[1], 1u);
  EXPECT_EQ(counters.failedWindowMoves, 2u);
}

// The fills choose their stores by length (short runs, fixed sets of stores
// from both ends, loops of wide stores, string stores for big blocks) and by
// the alignment of the start; every length through all those classes, at
// every start within 64 bytes, must lay the pattern from its first byte to
// its last and nothing beside; rows that meet end to start or nearly meet
// (3, 4 or 64 bytes between them) must leave the bytes between them alone.
// Each fill path this CPU can run is checked, not only the one chosen for
// it; the string stores from 512 bytes, so that the lengths here reach them,
// in one run, in rows and in rows that meet or nearly meet, and the vector
// loops below them.
TEST(EmuAdapter, FillsLayExactlyTheirBytesAtEveryLengthAndStart) {
  emu::ResetMachine();
  ASSERT_EQ(BiosVbeSetMode(0x115), kVbeOk);
  ASSERT_EQ(BiosVbeSetWindow(0, 0), kVbeOk);
  const uint8_t* memory = emu::VideoMemory();
  const uint8_t pattern[4] = {0x11, 0x22, 0x33, 0x44};
  static uint8_t expected[2 * 3200];
  enum Kind { kWords, kHalfWords, kTwoRows, kRowsEndToStart, kRowsFourApart, kRowsLineApart, kRowsOddApart };
  for (const HostFillPath path : {HostFillInline, HostFillAvx, HostFillAvx512, HostFillAvx512String}) {
    if (!HostUseFillPath(path, 512)) continue;  // not on this CPU
    for (const Kind kind :
         {kWords, kHalfWords, kTwoRows, kRowsEndToStart, kRowsFourApart, kRowsLineApart,
          kRowsOddApart}) {
      const uint32_t unit = kind == kHalfWords ? 2 : 4;
      // Rows close together lie in the first 2,400 bytes, both in row 0.
      // Rows 3 bytes apart start at different phases of the word.
      const uint32_t apart = kind == kRowsFourApart  ? 4
                             : kind == kRowsLineApart ? 64
                             : kind == kRowsOddApart  ? 3
                                                      : 0;
      const bool close = kind >= kRowsEndToStart;
      const uint32_t columns = close ? 2400 : 1300;
      for (uint32_t start = 0; start < 64; ++start) {
        for (uint32_t count = 0; count * unit <= 1100; ++count) {
          const uint32_t bytes = count * unit;
          VideoFill8(0, 0xEE, 2 * 3200);
          switch (kind) {
            case kWords: VideoFill32(uint16_t(start), 0x44332211, count); break;
            case kHalfWords: VideoFill16(uint16_t(start), 0x2211, count); break;
            case kTwoRows: VideoFillRows32(uint16_t(start), 0x44332211, count, 2, 3200); break;
            default: VideoFillRows32(uint16_t(start), 0x44332211, count, 2, bytes + apart); break;
          }
          // What the two rows must hold, laid byte by byte.
          memset(expected, 0xEE, sizeof expected);
          const auto lay = [&](uint32_t from) {
            for (uint32_t i = 0; i < bytes; ++i) expected[from + i] = pattern[i % unit];
          };
          lay(start);
          if (kind == kTwoRows) lay(3200 + start);
          if (close) lay(start + bytes + apart);
          for (uint32_t row = 0; row < 2; ++row) {
            const uint8_t* found = memory + row * 3200;
            const uint8_t* wanted = expected + row * 3200;
            if (memcmp(found, wanted, columns) == 0) continue;
            uint32_t column = 0;
            while (found[column] == wanted[column]) ++column;
            FAIL() << "fill path " << path << ", kind " << kind << " of " << bytes << " bytes at "
                   << start << ": row " << row << " column " << column << " is " << int(found[column])
                   << ", not " << int(wanted[column]);
          }
        }
      }
    }
  }
  EXPECT_TRUE(HostUseFillPath(HostChosenFillPath()));
}

TEST(EmuAdapter, FourKilobyteGranularityCountsPositionsInFourKilobytes) {
  emu::ResetMachine(WithProfile(emu::AdapterProfile::Gran4k));
  ASSERT_EQ(BiosVbeSetMode(0x103), kVbeOk);
  ASSERT_EQ(BiosVbeSetWindow(0, 48), kVbeOk);  // bank 3
  VideoWrite8(0x10, 0x77);
  EXPECT_EQ(emu::VideoMemory()[3 * 65536 + 0x10], 0x77);
  ASSERT_EQ(BiosVbeSetWindow(0, 1), kVbeOk);  // 4 KB, not a whole bank
  VideoWrite8(0, 0x66);
  EXPECT_EQ(emu::VideoMemory()[4096], 0x66);
  EXPECT_NE(BiosVbeSetWindow(0, uint16_t(emu::VideoMemorySize() / 4096)), kVbeOk);
}

TEST(EmuAdapter, PlainVgaAnswersNoVbeCall) {
  emu::ResetMachine(WithProfile(emu::AdapterProfile::NoVbe));
  uint8_t block[256];
  memset(block, 0xAB, sizeof block);
  memcpy(block, "ASEV", 4);
  EXPECT_NE(BiosVbeControllerInfo(block), kVbeOk);
  EXPECT_EQ(memcmp(block, "ASEV", 4), 0);
  EXPECT_NE(BiosVbeModeInfo(0x101, block), kVbeOk);
  EXPECT_EQ(block[18], 0xAB);
  EXPECT_NE(BiosVbeSetMode(0x101), kVbeOk);
  uint16_t mode = 0x1234;
  EXPECT_NE(BiosVbeCurrentMode(&mode), kVbeOk);
  EXPECT_EQ(mode, 0x1234);
  EXPECT_NE(BiosVbeSetWindow(0, 1), kVbeOk);
  BiosSetVideoMode(0x13);  // the standard modes still work
  EXPECT_EQ(emu::CurrentVideoMode().width, 320);
}

TEST(EmuAdapter, FaultKnobsFailChosenCalls) {
  emu::MachineConfig config;
  config.faults.modeInfoFails = [](uint16_t mode) { return mode == 0x112; };
  config.faults.windowMoveFails = [](uint8_t, uint16_t position) { return position == 5; };
  emu::ResetMachine(config);
  uint8_t info[256] = {};
  EXPECT_NE(BiosVbeModeInfo(0x112, info), kVbeOk);
  EXPECT_EQ(BiosVbeModeInfo(0x115, info), kVbeOk);
  EXPECT_EQ(BiosVbeSetWindow(0, 4), kVbeOk);
  EXPECT_NE(BiosVbeSetWindow(0, 5), kVbeOk);
  EXPECT_EQ(emu::WindowPosition(0), 4);
}

TEST(EmuAdapter, PaletteIsTheVgaPowerOnPalette) {
  const uint8_t* p = emu::Palette();
  auto rgb = [p](int i) { return std::vector<int>{p[i * 3], p[i * 3 + 1], p[i * 3 + 2]}; };
  EXPECT_EQ(rgb(0), (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(rgb(1), (std::vector<int>{0, 0, 170}));
  EXPECT_EQ(rgb(6), (std::vector<int>{170, 85, 0}));
  EXPECT_EQ(rgb(15), (std::vector<int>{255, 255, 255}));
  EXPECT_EQ(rgb(31), (std::vector<int>{255, 255, 255}));
  EXPECT_EQ(rgb(32), (std::vector<int>{0, 0, 255}));
  EXPECT_EQ(rgb(40), (std::vector<int>{255, 0, 0}));
  EXPECT_EQ(rgb(48), (std::vector<int>{0, 255, 0}));
  EXPECT_EQ(rgb(247), (std::vector<int>{44, 48, 64}));
  EXPECT_EQ(rgb(248), (std::vector<int>{0, 0, 0}));
}

using EmuAdapterDeathTest = testing::Test;

TEST(EmuAdapterDeathTest, WindowAccessPastTheWindowEndIsAFault) {
  emu::ResetMachine();
  EXPECT_DEATH(VideoWrite32(65534, 1), "video window fault");
  EXPECT_DEATH(VideoRead16(65535), "video window fault");
  EXPECT_DEATH(VideoFill8(65000, 0, 537), "video window fault");
  EXPECT_DEATH(VideoFill16(65534, 0, 2), "video window fault");
  uint8_t bytes[8] = {};
  EXPECT_DEATH(VideoCopyIn(65530, bytes, 7), "video window fault");
  EXPECT_DEATH(VideoCopyOut(bytes, 65529, 8), "video window fault");
  // Counts so large that their byte size wraps 32 bits still fault.
  EXPECT_DEATH(VideoFill16(0, 0, 0x80000001u), "video window fault");
  EXPECT_DEATH(VideoFill32(0, 0, 0x40000001u), "video window fault");
  EXPECT_DEATH(VideoCopyIn(1, bytes, 0xFFFFFFFFu), "video window fault");
  // A block of rows faults when its last row does, whatever the first.
  EXPECT_DEATH(VideoFillRows32(0, 0, 16, 22, 3200), "video window fault");  // last row at 67,200
  EXPECT_DEATH(VideoFillRows32(0, 0, 8, 2, 0xFFFFFFFFu), "video window fault");
  VideoFill8(65000, 0, 536);  // up to the last byte is fine
  VideoWrite16(65534, 1);
  VideoFillRows32(0, 0, 16, 20, 3200);
  VideoFillRows32(65472, 0, 16, 1, 3200);
}

}  // namespace
