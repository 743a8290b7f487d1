// The XMS layer and the screen-area transfers, against the emulated PC's
// driver (which checks every move as a real driver does and copies nothing
// when it refuses one).
#include <gtest/gtest.h>

#include <stdint.h>
#include <string.h>

#include <vector>

#include "pc/emu/machine.h"
#include "pc/platform.h"
#include "svga/raster.h"
#include "vesa/vesa.h"
#include "xms/xms.h"

namespace {

// Exercises extended memory allocation, queries and moves on their own, then the saving and
// restoring of screen areas built on them. The driver tests set up a machine per case, with faults
// or limits where needed; XmsScreen sets a video mode, fills the frame with a pattern and compares
// blocks and screen with results computed by plain loops. A save or SetAreaSize notes the area's
// size in a directory block found through DirectoryHandle, and a restore, which is given only a
// position and a handle, depends on that entry. The emulated PC is reset before the XMS layer, so
// the layer starts over against the new driver.
void FreshMachine(emu::MachineConfig config = emu::MachineConfig()) {
  emu::ResetMachine(config);
  ResetXms();
}

// ---- Driver layer ----------------------------------------------------------

TEST(XmsDriver, AllocationAsksForOneKilobyteMoreThanTheWholeKilobytes) {
  // The size asked for is size / 1,024 rounded down, plus one: 6,400 bytes give 6 + 1 = 7 KB, and
  // an exact 1,024 still gives 2. Even size 0 therefore yields a usable 1 KB block.
  struct Case {
    uint32_t size;
    uint32_t kilobytes;
  } cases[] = {{0, 1}, {1023, 1}, {1024, 2}, {6400, 7}, {65536, 65}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    // The driver refuses exactly one size: the allocation fails only when
    // that is the size asked for.
    emu::MachineConfig config;
    config.faults.xmsFailAllocationOfKb = c.kilobytes;
    FreshMachine(config);
    EXPECT_EQ(XmsAlloc(c.size), 0);
    // Refusing the next larger size instead must let the same request through. This shows that the
    // failure above came from the size and not from some other cause.
    config.faults.xmsFailAllocationOfKb = c.kilobytes + 1;
    FreshMachine(config);
    EXPECT_NE(XmsAlloc(c.size), 0);
  }
}

TEST(XmsDriver, QueryFreeRoundsDownTo64KbUnits) {
  // Only whole 64 KB units count: 100 KB free is one unit, 65,536 bytes, and 63 KB is none. 15,360
  // KB is exactly 240 units, so nothing is lost there.
  struct Case {
    uint32_t freeKb;
    uint32_t bytes;
  } cases[] = {{15360, 15728640}, {100, 65536}, {63, 0}, {64, 65536}};
  for (const Case& c : cases) {
    emu::MachineConfig config;
    config.xmsTotalKb = c.freeKb;
    FreshMachine(config);
    EXPECT_EQ(XmsQueryFree(), c.bytes) << c.freeKb << " KB free";
  }
}

TEST(XmsDriver, WriteFillsTheMoveRecordWithTheRealModeSource) {
  FreshMachine();
  const uint16_t handle = XmsAlloc(100);
  ASSERT_NE(handle, 0);
  // Source handle 0 tells an XMS driver that the offset is a real-mode address, with the segment
  // in the high word: 0x20000010 is 2000h:0010h. It must reach the record unchanged, not turned
  // into a linear address.
  XmsWrite(handle, 0x20000010, 2, 20);
  EXPECT_EQ(XmsMoveRecord.Length, 2u);
  EXPECT_EQ(XmsMoveRecord.SourceHandle, 0);
  EXPECT_EQ(XmsMoveRecord.SourceOffset, 0x20000010u);
  EXPECT_EQ(XmsMoveRecord.DestHandle, handle);
  EXPECT_EQ(XmsMoveRecord.DestOffset, 20u);
  const uint8_t* record = reinterpret_cast<const uint8_t*>(&XmsMoveRecord);
  // The driver reads the record as raw bytes: length, source handle, source offset, destination
  // handle, destination offset, in 4 + 2 + 4 + 2 + 4 = 16 bytes. The source offset starts at byte
  // 6, so padding that aligned it to 8 would break the call.
  const uint8_t expected[16] = {2, 0, 0, 0, 0, 0, 0x10, 0, 0, 0x20,
                                uint8_t(handle), uint8_t(handle >> 8), 20, 0, 0, 0};
  EXPECT_EQ(memcmp(record, expected, 16), 0);
}

TEST(XmsDriver, WriteAndReadRoundTripAndStayInsideTheBlock) {
  FreshMachine();
  const uint16_t a = XmsAlloc(1000);  // 1 KB
  const uint16_t b = XmsAlloc(1000);
  ASSERT_NE(a, 0);
  ASSERT_NE(b, 0);
  std::vector<uint8_t> fill(1024, 0x77);
  // The second block gets a known value first, so that anything written past the end of the first
  // one can be seen there.
  XmsWrite(b, RealAddressOf(fill.data(), 1024), 1024, 0);

  uint8_t data[4] = {1, 2, 3, 4};
  XmsWrite(a, RealAddressOf(data, 4), 4, 1020);  // the last four bytes
  uint8_t back[4] = {};
  XmsRead(a, RealAddressOf(back, 4), 4, 1020);
  EXPECT_EQ(memcmp(back, data, 4), 0);

  // One byte past the end: refused as a whole, the neighbour untouched.
  uint8_t big[6] = {9, 9, 9, 9, 9, 9};
  // 1,020 + 6 = 1,026 is more than the block's 1,024 bytes. The last four bytes are read back
  // again to show that not even the part that would have fitted was written.
  XmsWrite(a, RealAddressOf(big, 6), 6, 1020);
  XmsRead(a, RealAddressOf(back, 4), 4, 1020);
  EXPECT_EQ(memcmp(back, data, 4), 0);
  std::vector<uint8_t> neighbour(1024);
  XmsRead(b, RealAddressOf(neighbour.data(), 1024), 1024, 0);
  EXPECT_EQ(neighbour, fill);
}

TEST(XmsDriver, DetectingAgainGivesTheSameEntry) {
  FreshMachine();
  ASSERT_EQ(XmsDetect(), -1);
  const uint32_t first = XmsEntry;
  EXPECT_NE(first, 0u);
  EXPECT_EQ(XmsDetect(), -1);
  EXPECT_EQ(XmsEntry, first);
}

// Without a driver nothing may call through entry 0 (the emulated PC
// aborts the process if anything does).
TEST(XmsDriver, WithoutADriverEveryOperationIsHarmless) {
  emu::MachineConfig config;
  config.xmsInstalled = false;
  FreshMachine(config);
  EXPECT_EQ(XmsDetect(), 0);
  EXPECT_EQ(XmsEntry, 0u);
  EXPECT_EQ(XmsAlloc(100), 0);
  EXPECT_EQ(XmsFree(1), 0);
  EXPECT_EQ(XmsQueryFree(), 0u);
  uint8_t data[2] = {};
  XmsWrite(1, RealAddressOf(data, 2), 2, 0);
  XmsRead(1, RealAddressOf(data, 2), 2, 0);
  XmsMove(1, 0, 2, 0, 2);
  // The screen calls that follow take their pitch and pixel size from the current mode, so a
  // graphics mode is set even though no transfer can succeed.
  SetMode800x600(32);
  SaveScreenArea(0, 0, 10, 10, 1);
  RestoreScreenArea(0, 0, 1);
  SetAreaSize(4, 4, 1);
  SaveAreaFrame(0, 0, 1, 0);
  RestoreAreaFrame(0, 0, 1, 0);
  // With a driver the save above would have created the directory. The handle has to stay 0 here,
  // since a later call would take any other value for a real block.
  EXPECT_EQ(DirectoryHandle, 0);
}

TEST(XmsDriver, FailedAllocationsYieldNoHandle) {
  emu::MachineConfig config;
  config.xmsHandleLimit = 3;
  FreshMachine(config);
  const uint16_t first = XmsAlloc(10);
  const uint16_t second = XmsAlloc(10);
  const uint16_t third = XmsAlloc(10);
  EXPECT_NE(first, 0);
  EXPECT_NE(second, 0);
  EXPECT_NE(third, 0);
  EXPECT_EQ(XmsAlloc(10), 0);  // no free handle
  // Freeing one handle must make exactly that slot usable again, while freeing it a second time
  // reports 0 and changes nothing.
  EXPECT_EQ(XmsFree(second), 1);
  EXPECT_EQ(XmsFree(second), 0);  // already gone
  EXPECT_NE(XmsAlloc(10), 0);

  // The configuration starts again from its defaults, which lifts the handle limit. The request
  // for 20 + 1 = 21 KB can then fail only because the machine has 10.
  config = emu::MachineConfig();
  config.xmsTotalKb = 10;
  FreshMachine(config);
  EXPECT_EQ(XmsAlloc(20 * 1024), 0);  // not enough memory
}

// ---- Screen transfers --------------------------------------------------------

// 800 x 600 at 32 bits, every pixel distinct.
class XmsScreen : public ::testing::Test {
 protected:
  void SetUp() override { SetUpMode(emu::AdapterProfile::Default); }

  // Tests may call this again for another mode. It resets the machine, so handles and directory
  // entries from before the call are gone and must not be used after it.
  void SetUpMode(emu::AdapterProfile profile, int16_t width = 800,
                 int16_t height = 600, int16_t bits = 32) {
    emu::MachineConfig config;
    config.profile = profile;
    FreshMachine(config);
    SetVesaMode(width, height, bits);
    // -1 switches the colour key off, so a restore copies every pixel. A test that sets a key puts
    // this value back.
    GraphicsState.ColorKey = -1;
    b = GraphicsState.BytesPerPixel;
    pitch = GraphicsState.BytesPerScanLine;
    uint8_t* frame = Frame();
    // The first term alone repeats every 256 bytes and would look the same in every bank. The
    // second adds 13 per 2,048 bytes: one bank further on that is 32 x 13 = 416, or 160 in a byte,
    // so data taken from the wrong bank does not match.
    for (uint32_t i = 0; i < uint32_t(pitch) * GraphicsState.YResolution; ++i)
      frame[i] = uint8_t(i * 7 + (i >> 11) * 13 + 1);
  }

  // A flat view of the video memory. Reads and writes here pass by the bank window and the clip
  // window, which keeps the expected results independent of the code under test.
  static uint8_t* Frame() { return const_cast<uint8_t*>(emu::VideoMemory()); }
  std::vector<uint8_t> Snapshot() const {
    return std::vector<uint8_t>(Frame(), Frame() + uint32_t(pitch) * GraphicsState.YResolution);
  }
  const uint8_t* ScreenPixel(int x, int y) const {
    return Frame() + uint32_t(y) * pitch + uint32_t(x) * b;
  }

  // The vector starts as zeros and a refused move copies nothing, so a failed read shows up as
  // zeros instead of the expected bytes.
  std::vector<uint8_t> ReadBlock(uint16_t handle, uint32_t bytes) {
    std::vector<uint8_t> out(bytes);
    XmsRead(handle, RealAddressOf(out.data(), bytes), bytes, 0);
    return out;
  }
  void FillBlock(uint16_t handle, uint32_t bytes, uint8_t value) {
    std::vector<uint8_t> fill(bytes, value);
    XmsWrite(handle, RealAddressOf(fill.data(), bytes), bytes, 0);
  }

  // What a save of (x, y) with the given size must leave in a block that
  // held `old` bytes everywhere: rows of full width, off-screen pixels kept.
  std::vector<uint8_t> ExpectedSave(int x, int y, int lastColumn, int lastRow,
                                    uint8_t old) const {
    // lastColumn and lastRow are the last indexes, not counts: 9 and 4 mean 10 x 5 pixels, 200
    // bytes at four bytes each. Rows in the block lie (lastColumn + 1) * b bytes apart even when
    // part of a row is off the screen.
    std::vector<uint8_t> out(uint32_t(lastColumn + 1) * (lastRow + 1) * b, old);
    for (int r = 0; r <= lastRow; ++r)
      for (int c = 0; c <= lastColumn; ++c) {
        const int sx = x + c, sy = y + r;
        if (sx < 0 || sy < 0 || sx >= GraphicsState.XResolution ||
            sy >= GraphicsState.YResolution)
          continue;
        memcpy(&out[(uint32_t(r) * (lastColumn + 1) + c) * b], ScreenPixel(sx, sy), b);
      }
    return out;
  }

  // SetUpMode copies both from GraphicsState, so they hold only for the mode it set last. A test
  // that changes the mode in another way would compute wrong addresses.
  uint16_t b = 0, pitch = 0;
  uint8_t rowBuffer[8192];
};

TEST_F(XmsScreen, GetImageStoresFullWidthRowsAtClippedOffsets) {
  // In the left edge case columns -10 to -1 are off the screen, so the first 40 bytes of the block
  // stay 0xEE and the next 40 take pixels 0 to 9 of row 5. In the bank case row 20 starts at
  // 64,000, and the bank ends 1,536 bytes later, at pixel 384, in the middle of the span.
  struct Case {
    const char* what;
    int16_t x, y;
    uint16_t lastColumn, lastRow;
  } cases[] = {
      {"inside", 100, 100, 9, 4},
      {"row 20 crosses the end of bank 0", 300, 20, 200, 1},
      {"left edge", -10, 5, 19, 0},
      {"top edge", 5, -3, 3, 5},
      {"right edge", 790, 300, 19, 2},
      {"bottom corner", 795, 597, 9, 9},
      {"left of the screen", -30, 10, 19, 3},
      {"above the screen", 10, -30, 3, 19},
      {"right of the screen", 800, 10, 3, 3},
      {"below the screen", 10, 600, 3, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DirectoryHandle = 0;
    const uint32_t bytes = uint32_t(c.lastColumn + 1) * (c.lastRow + 1) * b;
    const uint16_t handle = XmsAlloc(bytes);
    ASSERT_NE(handle, 0);
    FillBlock(handle, bytes, 0xEE);
    XmsGetImage(0, rowBuffer, sizeof rowBuffer, c.x, c.y, handle, c.lastColumn, c.lastRow);
    EXPECT_EQ(ReadBlock(handle, bytes), ExpectedSave(c.x, c.y, c.lastColumn, c.lastRow, 0xEE));
    XmsFree(handle);
  }
}

TEST_F(XmsScreen, SaveThenRestoreElsewhereHonoursTheClipWindow) {
  // Right and bottom are exclusive. In the fourth case the area starts at (90, 95) and the window
  // at (100, 100), so its first 10 columns and 5 rows are dropped and rows 100 to 102 are drawn.
  // In the last case the area begins exactly on the exclusive edge, and nothing may appear.
  struct Case {
    const char* what;
    int16_t clipLeft, clipTop, clipRight, clipBottom;
    int16_t toX, toY;
  } cases[] = {
      {"whole screen", 0, 0, 800, 600, 400, 300},
      {"across the end of bank 0", 0, 0, 800, 600, 300, 19},
      {"cut by a clip window", 420, 310, 430, 315, 400, 300},
      {"left and top of the clip", 100, 100, 800, 600, 90, 95},
      {"outside the clip", 0, 0, 100, 100, 100, 100},
  };
  const int16_t fromX = 10, fromY = 400;
  const uint16_t lastColumn = 200, lastRow = 7;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const uint16_t handle = XmsAlloc(uint32_t(lastColumn + 1) * (lastRow + 1) * b);
    ASSERT_NE(handle, 0);
    SaveScreenArea(fromX, fromY, fromX + lastColumn, fromY + lastRow, handle);
    // Both expected pictures are read from the live screen, so they have to be taken before the
    // restore changes it. The fill value 0 never shows, because the saved area lies wholly on the
    // screen.
    std::vector<uint8_t> source = ExpectedSave(fromX, fromY, lastColumn, lastRow, 0);
    std::vector<uint8_t> expected = Snapshot();
    for (int r = 0; r <= lastRow; ++r)
      for (int col = 0; col <= lastColumn; ++col) {
        const int x = c.toX + col, y = c.toY + r;
        if (x < c.clipLeft || x >= c.clipRight || y < c.clipTop || y >= c.clipBottom) continue;
        memcpy(&expected[uint32_t(y) * pitch + uint32_t(x) * b],
               &source[(uint32_t(r) * (lastColumn + 1) + col) * b], b);
      }
    SetClipWindow(c.clipLeft, c.clipTop, c.clipRight, c.clipBottom);
    RestoreScreenArea(c.toX, c.toY, handle);
    // The window is opened again so that the next case saves its area with the whole screen
    // available.
    SetClipWindow(0, 0, 800, 600);
    EXPECT_EQ(Snapshot(), expected);
    XmsFree(handle);
  }
}

TEST_F(XmsScreen, KeyedRestoreLeavesTheScreenWhereTheStoredPixelIsTheKey) {
  // A 4 x 1 strip: black, white, black, red.
  const uint32_t strip[4] = {0, 0xFFFFFF, 0, 0xFF0000};
  uint8_t* frame = Frame();
  memcpy(frame + 50 * pitch + 40 * 4, strip, sizeof strip);
  const uint16_t handle = XmsAlloc(16);
  SaveScreenArea(40, 50, 43, 50, handle);
  // Taken after the strip is painted, so the strip itself belongs to the picture that must
  // survive.
  std::vector<uint8_t> before = Snapshot();
  GraphicsState.ColorKey = 0;
  RestoreScreenArea(100, 60, handle);
  GraphicsState.ColorKey = -1;
  std::vector<uint8_t> expected = before;
  // The stored pixels 0 and 2 are black, the key, so the screen keeps what it had at columns 100
  // and 102. Only columns 101 and 103 change.
  memcpy(&expected[60 * pitch + 101 * 4], &strip[1], 4);
  memcpy(&expected[60 * pitch + 103 * 4], &strip[3], 4);
  EXPECT_EQ(Snapshot(), expected);
}

TEST_F(XmsScreen, OtherProfilesAndDepthsRoundTripAcrossBanks) {
  // An XMS move takes an even length only. Rows of 201 pixels are 603 bytes at 24 bits and 201 at
  // 8 bits, so neither can be handed to the driver as it is, and the last byte must still arrive
  // without disturbing its neighbour.
  struct Case {
    const char* what;
    emu::AdapterProfile profile;
    int16_t width, height, bits;
  } cases[] = {
      {"4 KB granularity", emu::AdapterProfile::Gran4k, 800, 600, 32},
      {"24 bits, odd row length", emu::AdapterProfile::Default, 640, 480, 24},
      {"8 bits, odd row length", emu::AdapterProfile::Default, 640, 480, 8},
      {"16 bits", emu::AdapterProfile::Default, 640, 480, 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUpMode(c.profile, c.width, c.height, c.bits);
    // 201 columns and 50 rows from row 60: some row crosses a bank
    // boundary in every one of these modes.
    const int16_t x = 169, y = 60;
    const uint16_t lastColumn = 200, lastRow = 49;
    const uint32_t bytes = uint32_t(lastColumn + 1) * (lastRow + 1) * b;
    const uint16_t handle = XmsAlloc(bytes);
    SaveScreenArea(x, y, x + lastColumn, y + lastRow, handle);
    EXPECT_EQ(ReadBlock(handle, bytes), ExpectedSave(x, y, lastColumn, lastRow, 0));
    std::vector<uint8_t> saved = Snapshot();
    // Wipe the area, then put it back.
    for (int r = 0; r <= lastRow; ++r)
      memset(Frame() + uint32_t(y + r) * pitch + uint32_t(x) * b, 0, (lastColumn + 1) * b);
    RestoreScreenArea(x, y, handle);
    // The whole screen is compared, so a restore that spilled over the edges of the area would
    // fail too.
    EXPECT_EQ(Snapshot(), saved);
  }
}

// A row buffer shorter than a row (rows wider than the upper layer's
// buffer) is filled and moved piece by piece; one shorter than a pixel
// moves nothing.
TEST_F(XmsScreen, AShortRowBufferIsUsedPieceByPiece) {
  const int16_t x = 300, y = 20;  // row 20 crosses the end of bank 0
  const uint16_t lastColumn = 200, lastRow = 1;
  const uint32_t bytes = 201 * 2 * 4;
  const uint16_t handle = XmsAlloc(bytes);
  FillBlock(handle, bytes, 0xEE);
  // Three bytes cannot hold one 4-byte pixel. The call has to give up without touching the block,
  // rather than loop without making progress.
  XmsGetImage(0, rowBuffer, 3, x, y, handle, lastColumn, lastRow);
  EXPECT_EQ(ReadBlock(handle, bytes), std::vector<uint8_t>(bytes, 0xEE));

  // 12 bytes hold three pixels, and 201 = 67 x 3, so a row takes 67 full buffers. A piece that
  // started at the wrong column would put the pattern out of step.
  XmsGetImage(0, rowBuffer, 12, x, y, handle, lastColumn, lastRow);
  EXPECT_EQ(ReadBlock(handle, bytes), ExpectedSave(x, y, lastColumn, lastRow, 0));

  // Keyed, so every row goes through the buffer; no stored pixel is the key.
  std::vector<uint8_t> expected = Snapshot();
  // The target, rows 19 and 20 from column 310, overlaps row 20 of the source. The expected
  // picture is therefore finished before XmsPutImage writes anything.
  for (int r = 0; r <= lastRow; ++r)
    memcpy(&expected[uint32_t(19 + r) * pitch + 310 * 4], ScreenPixel(x, y + r), 201 * 4);
  GraphicsState.ColorKey = 0x7FFFFFFF;
  XmsPutImage(0, rowBuffer, 12, 310, 19, handle, lastColumn, lastRow);
  GraphicsState.ColorKey = -1;
  EXPECT_EQ(Snapshot(), expected);
}

TEST_F(XmsScreen, SaveRecordsTheCornerDistancesInTheDirectory) {
  const uint16_t handle = XmsAlloc(2 * 101 * 4);
  SaveScreenArea(10, 10, 11, 110, handle);
  ASSERT_NE(DirectoryHandle, 0);
  uint16_t entry[2] = {};
  // An entry is two 16-bit words, found at four times the low byte of the handle. It holds
  // distances between the corners: two columns are stored as 1 and 101 rows as 100.
  XmsRead(DirectoryHandle, RealAddressOf(entry, 4), 4, 4u * (handle & 255));
  EXPECT_EQ(entry[0], 1);
  EXPECT_EQ(entry[1], 100);
  EXPECT_EQ(ReadBlock(handle, 2 * 101 * 4), ExpectedSave(10, 10, 1, 100, 0));
}

TEST_F(XmsScreen, DirectoryEntriesFollowTheHandleBits) {
  // Handle values as a real driver may give them; these name no block, so
  // only their directory entries are written.
  auto entry = [](uint16_t index) {
    uint16_t words[2] = {};
    XmsRead(DirectoryHandle, RealAddressOf(words, 4), 4, 4u * index);
    return std::vector<uint16_t>{words[0], words[1]};
  };
  SaveScreenArea(0, 0, 3, 2, 0x0105);
  EXPECT_EQ(entry(5), (std::vector<uint16_t>{3, 2}));
  // Handles that share their low byte share one entry, so the later save replaces the size noted
  // by the earlier one.
  SaveScreenArea(0, 0, 7, 6, 0x0205);  // same entry
  EXPECT_EQ(entry(5), (std::vector<uint16_t>{7, 6}));

  // SetAreaSize takes counts and stores one less, in the form that a save uses. It keeps seven
  // bits of the handle where a save keeps eight, so the two meet in the same entry only for low
  // bytes up to 127.
  SetAreaSize(10, 20, 0x0085);  // entry 0x85 AND 127 = 5
  EXPECT_EQ(entry(5), (std::vector<uint16_t>{9, 19}));
  SaveScreenArea(0, 0, 1, 1, 0x0085);  // entry 0x85 AND 255 = 133
  EXPECT_EQ(entry(133), (std::vector<uint16_t>{1, 1}));
  EXPECT_EQ(entry(5), (std::vector<uint16_t>{9, 19}));
  SetAreaSize(3, 3, 0x0005);
  EXPECT_EQ(entry(5), (std::vector<uint16_t>{2, 2}));
}

TEST_F(XmsScreen, FramesLieOneAfterAnother) {
  const uint16_t handle = XmsAlloc(3 * 10 * 10 * 4);
  // SaveAreaFrame and RestoreAreaFrame are given no size, so the entry has to be written before
  // either is called.
  SetAreaSize(10, 10, handle);
  FillBlock(handle, 1200, 0xEE);
  // Frames count from 0 and take 10 x 10 x 4 = 400 bytes each, so frame 2 begins at byte 800 and
  // fills the last third of the block. The two frames before it must keep their 0xEE.
  SaveAreaFrame(50, 60, handle, 2);
  std::vector<uint8_t> block = ReadBlock(handle, 1200);
  EXPECT_EQ(std::vector<uint8_t>(block.begin(), block.begin() + 800),
            std::vector<uint8_t>(800, 0xEE));
  EXPECT_EQ(std::vector<uint8_t>(block.begin() + 800, block.end()),
            ExpectedSave(50, 60, 9, 9, 0));

  std::vector<uint8_t> expected = Snapshot();
  for (int r = 0; r < 10; ++r)
    memcpy(&expected[uint32_t(200 + r) * pitch + 300 * 4], ScreenPixel(50, 60 + r), 40);
  RestoreAreaFrame(300, 200, handle, 2);
  EXPECT_EQ(Snapshot(), expected);
}

// A block too small for the save, a never-written entry, no directory yet,
// and the handle of a failed allocation: nothing is copied anywhere.
TEST_F(XmsScreen, TransfersThatCannotFitChangeNothing) {
  const std::vector<uint8_t> screen = Snapshot();
  RestoreScreenArea(10, 10, 1);  // before the directory exists
  EXPECT_EQ(DirectoryHandle, 0);
  EXPECT_EQ(Snapshot(), screen);

  const uint16_t small = XmsAlloc(0);        // 1 KB
  const uint16_t neighbour = XmsAlloc(0);
  FillBlock(small, 1024, 0xEE);
  FillBlock(neighbour, 1024, 0x77);
  SaveScreenArea(0, 0, 99, 99, small);       // 40,000 bytes into 1 KB
  // The first two rows of 400 bytes would have fitted into 1,024, yet the block must be untouched:
  // the size is judged for the whole area, not row by row.
  EXPECT_EQ(ReadBlock(small, 1024), std::vector<uint8_t>(1024, 0xEE));
  EXPECT_EQ(ReadBlock(neighbour, 1024), std::vector<uint8_t>(1024, 0x77));
  RestoreScreenArea(0, 0, small);
  EXPECT_EQ(Snapshot(), screen);

  // The block is full of 0x77, so a single pixel copied on the strength of an unwritten entry
  // would change the screen and be noticed.
  RestoreScreenArea(0, 0, neighbour);        // its entry was never written
  RestoreAreaFrame(0, 0, neighbour, 0);
  EXPECT_EQ(Snapshot(), screen);

  // In an XMS move handle 0 stands for conventional memory, not for a block. If it were passed on
  // to the driver, the copy would go to or come from some real-mode address instead of being
  // refused.
  SaveScreenArea(0, 0, 3, 3, 0);             // a failed allocation's handle
  RestoreScreenArea(0, 0, 0);
  EXPECT_EQ(Snapshot(), screen);
  EXPECT_EQ(ReadBlock(neighbour, 1024), std::vector<uint8_t>(1024, 0x77));
}

}  // namespace
