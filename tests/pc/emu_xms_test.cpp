// The emulated XMS driver: detection, allocation within the handle limit
// and the total, and moves that are refused whole, with XMS error codes.
#include <string.h>

#include <gtest/gtest.h>

#include "pc/emu/machine.h"
#include "pc/platform.h"

namespace {

// With handle 0 the offset next to it is a real-mode address, segment in the high half; with
// another handle it is a byte offset into that block.
struct MoveRecord {
  uint32_t length;
  uint16_t sourceHandle;
  uint32_t sourceOffset;
  uint16_t destHandle;
  uint32_t destOffset;
};

// The 16-byte ExtMemMoveStruct, little-endian, packed.
void Pack(const MoveRecord& m, uint8_t out[16]) {
  memcpy(out, &m.length, 4);
  memcpy(out + 4, &m.sourceHandle, 2);
  memcpy(out + 6, &m.sourceOffset, 4);
  memcpy(out + 10, &m.destHandle, 2);
  memcpy(out + 12, &m.destOffset, 4);
}

class EmuXms : public testing::Test {
 protected:
  // Called by each test, not from SetUp, because the tests need different configs. The entry is
  // fetched after the reset and used by every later Call.
  void Start(const emu::MachineConfig& config = emu::MachineConfig()) {
    emu::ResetMachine(config);
    ASSERT_EQ(MultiplexXmsInstalled(), 0x80);
    entry_ = MultiplexXmsEntry();
    ASSERT_NE(entry_, 0u);
  }
  XmsRegisters Call(uint8_t function, uint16_t dx = 0, const MoveRecord* move = nullptr) {
    // The function number goes in AH, so 0x09 becomes 0x0900. On return ax is 1 for success and 0
    // for failure, and the error code is in the low byte of bx, hence the masks in the tests.
    XmsRegisters r{uint16_t(function << 8), 0, dx};
    uint8_t record[16];
    if (move) Pack(*move, record);
    XmsCallDriver(entry_, &r, move ? record : nullptr);
    return r;
  }
  uint16_t Alloc(uint16_t kb) {
    XmsRegisters r = Call(0x09, kb);
    EXPECT_EQ(r.ax, 1) << "allocating " << kb << " KB, error " << std::hex << (r.bx & 0xFF);
    return r.dx;
  }
  uint32_t entry_ = 0;
};

TEST_F(EmuXms, AllocatesWithinTotalAndHandleLimitAndFrees) {
  emu::MachineConfig config;
  config.xmsTotalKb = 100;
  config.xmsHandleLimit = 3;
  Start(config);
  // Function 08h answers with the largest free block in ax and the total free in dx, both in KB;
  // they are equal while nothing is allocated.
  XmsRegisters r = Call(0x08);
  EXPECT_EQ(r.ax, 100);
  EXPECT_EQ(r.dx, 100);

  r = Call(0x09, 101);
  EXPECT_EQ(r.ax, 0);
  EXPECT_EQ(r.bx & 0xFF, 0xA0);
  EXPECT_EQ(r.dx, 0);  // a failure names no block
  // 60 + 40 uses up all 100 KB. A block of 0 KB is still granted, but it takes the third and last
  // handle.
  uint16_t a = Alloc(60), b = Alloc(40), c = Alloc(0);
  EXPECT_NE(a, 0);
  EXPECT_NE(b, 0);
  EXPECT_NE(c, 0);
  EXPECT_NE(a, b);
  EXPECT_NE(b, c);
  r = Call(0x08);
  EXPECT_EQ(r.dx, 0);
  EXPECT_EQ(r.bx & 0xFF, 0xA0);
  // Zero KB always fits, so only the handle limit can refuse this one, which separates A1h from
  // A0h.
  r = Call(0x09, 0);
  EXPECT_EQ(r.ax, 0);
  EXPECT_EQ(r.bx & 0xFF, 0xA1);  // all three handles in use

  EXPECT_EQ(Call(0x0A, a).ax, 1);
  EXPECT_EQ(Call(0x08).dx, 60);
  r = Call(0x0A, a);  // freed already
  EXPECT_EQ(r.ax, 0);
  EXPECT_EQ(r.bx & 0xFF, 0xA2);
  r = Call(0x0A, 0);
  EXPECT_EQ(r.bx & 0xFF, 0xA2);
  // Freeing gave back both the handle and the memory, as this needs one of each.
  EXPECT_NE(Alloc(60), 0);
}

TEST_F(EmuXms, MovesBetweenBuffersBlocksAndTheVideoWindow) {
  Start();
  uint16_t h = Alloc(2), g = Alloc(1);
  uint8_t source[64], back[64] = {};
  for (int i = 0; i < 64; ++i) source[i] = uint8_t(i + 1);
  MoveRecord write{64, 0, RealAddressOf(source, 64), h, 1000};
  EXPECT_EQ(Call(0x0B, 0, &write).ax, 1);
  // 960 + 64 is 1024, the exact end of the 1 KB block, and that is allowed.
  MoveRecord between{64, h, 1000, g, 960};
  EXPECT_EQ(Call(0x0B, 0, &between).ax, 1);
  MoveRecord read{64, g, 960, 0, RealAddressOf(back, 64)};
  EXPECT_EQ(Call(0x0B, 0, &read).ax, 1);
  EXPECT_EQ(memcmp(source, back, 64), 0);

  // Video memory through the window at A000h.
  BiosVbeSetMode(0x115);
  BiosVbeSetWindow(0, 2);
  // 0xFFC0 + 64 is 0x10000, the last bytes of the window. With the window at position 2 they land
  // at 2 * 65536 + 0xFFC0 of video memory.
  MoveRecord toScreen{64, g, 960, 0, 0xA0000000u | 0xFFC0};
  EXPECT_EQ(Call(0x0B, 0, &toScreen).ax, 1);
  EXPECT_EQ(emu::VideoMemory()[2 * 65536 + 0xFFC0], 1);
  EXPECT_EQ(emu::VideoMemory()[2 * 65536 + 0xFFFF], 64);
}

TEST_F(EmuXms, RefusedMovesCopyNothing) {
  Start();
  uint16_t h = Alloc(1);  // 1024 bytes
  uint8_t buffer[32];
  memset(buffer, 0x11, sizeof buffer);
  uint32_t address = RealAddressOf(buffer, sizeof buffer);
  // Puts 0x11 in the first 32 bytes of the block, so a move from there that copied anything would
  // show in a buffer filled with 0x22.
  MoveRecord fill{32, 0, address, h, 0};
  ASSERT_EQ(Call(0x0B, 0, &fill).ax, 1);
  uint8_t rom[2];
  CopyFromRealAddress(rom, BiosFontAddress(6), 2);

  // Each row breaks one rule by a little: 1000 + 32 passes 1024, 34 bytes pass a 32-byte buffer,
  // and 0xFFF0 + 32 passes the window's 64 KB. A bad source and a bad destination give different
  // codes.
  struct Case {
    const char* what;
    MoveRecord move;
    uint8_t error;
  } cases[] = {
      {"odd length", {31, 0, address, h, 0}, 0xA7},
      {"bad source handle", {2, 77, 0, h, 0}, 0xA3},
      {"source past the block", {32, h, 1000, 0, address}, 0xA4},
      {"source past the buffer", {34, 0, address, h, 100}, 0xA4},
      {"source nobody registered", {2, 0, 0x50000000u, h, 100}, 0xA4},
      {"bad destination handle", {2, h, 0, 9, 0}, 0xA5},
      {"destination past the block", {32, 0, address, h, 1000}, 0xA6},
      {"destination past the buffer", {32, h, 0, 0, address + 2}, 0xA6},
      {"destination in the ROM", {2, h, 0, 0, BiosFontAddress(6)}, 0xA6},
      {"destination past the window", {32, h, 0, 0, 0xA000FFF0u}, 0xA6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    memset(buffer, 0x22, sizeof buffer);
    XmsRegisters r = Call(0x0B, 0, &c.move);
    EXPECT_EQ(r.ax, 0);
    EXPECT_EQ(r.bx & 0xFF, c.error);
    for (uint8_t byte : buffer) ASSERT_EQ(byte, 0x22);
  }
  uint8_t check[32];
  // Reads bytes 992 to 1023. The refused move to 1000 had room for 24 of its 32 bytes, and the
  // zeros show that not even those were written.
  MoveRecord read{32, h, 992, 0, RealAddressOf(check, 32)};
  ASSERT_EQ(Call(0x0B, 0, &read).ax, 1);
  for (uint8_t byte : check) EXPECT_EQ(byte, 0);  // 1000.. was never written
  uint8_t romAfter[2];
  CopyFromRealAddress(romAfter, BiosFontAddress(6), 2);
  EXPECT_EQ(memcmp(rom, romAfter, 2), 0);
}

TEST_F(EmuXms, FaultKnobs) {
  emu::MachineConfig config;
  config.faults.xmsAcceptOddLength = true;
  config.faults.xmsFailAllocationOfKb = 65;
  Start(config);
  // Only a request of exactly 65 KB fails, with the code for lack of memory; the 64 KB one below
  // succeeds.
  XmsRegisters r = Call(0x09, 65);
  EXPECT_EQ(r.ax, 0);
  EXPECT_EQ(r.bx & 0xFF, 0xA0);
  uint16_t h = Alloc(64);
  uint8_t bytes[3] = {1, 2, 3};
  MoveRecord odd{3, 0, RealAddressOf(bytes, 3), h, 0};
  EXPECT_EQ(Call(0x0B, 0, &odd).ax, 1);

  // A fresh config drops the earlier faults, so the last failure comes from xmsFailAllAllocations
  // alone.
  config = emu::MachineConfig();
  config.faults.xmsFailAllAllocations = true;
  Start(config);
  EXPECT_EQ(Call(0x09, 1).ax, 0);
}

using EmuXmsDeathTest = EmuXms;

TEST_F(EmuXmsDeathTest, WithoutTheDriverThereIsNothingToCall) {
  emu::MachineConfig config;
  config.xmsInstalled = false;
  emu::ResetMachine(config);
  EXPECT_NE(MultiplexXmsInstalled(), 0x80);
  EXPECT_EQ(MultiplexXmsEntry(), 0u);
  XmsRegisters r{0x0800, 0, 0};
  EXPECT_DEATH(XmsCallDriver(0, &r, nullptr), "no XMS driver");
  // The driver is present again, so this call fails only because the address is not the entry the
  // driver gave out.
  emu::ResetMachine();
  EXPECT_DEATH(XmsCallDriver(0x12345678, &r, nullptr), "no XMS driver");

  std::vector<std::string> args = {"--no-xms"};
  std::string error;
  ASSERT_TRUE(emu::ConsumeMachineOptions(&args, &config, &error));
  EXPECT_FALSE(config.xmsInstalled);
}

}  // namespace
