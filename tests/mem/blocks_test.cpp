// Blocks of conventional and extended memory on the emulated PC: contents
// kept through every kind of copy, and each refusal a status the program
// reads, with nothing copied and nothing changed.
#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

#include "mem/memory.h"
#include "pc/emu/machine.h"
#include "xms/xms.h"

namespace {

void FreshMachine(emu::MachineConfig config = emu::MachineConfig()) {
  emu::ResetMachine(config);
  ResetXms();
  ResetBlocks();
}

std::vector<uint8_t> Pattern(size_t bytes, uint8_t seed) {
  std::vector<uint8_t> data(bytes);
  for (size_t i = 0; i < bytes; ++i) data[i] = uint8_t(seed + i * 7 + (i >> 8));
  return data;
}

const BlockPlace Places[] = {BlockPlaceConventional, BlockPlaceExtended};

TEST(Blocks, CopiesKeepTheContentsAtAnyOffsetAndLength) {
  for (BlockPlace place : Places) {
    SCOPED_TRACE(place == BlockPlaceConventional ? "conventional" : "extended");
    FreshMachine();
    uint16_t block = 0;
    ASSERT_EQ(BlockAlloc(200000, place, &block), BlockOk);
    EXPECT_EQ(BlockPlaceOf(block), place);
    EXPECT_EQ(BlockBytes(block), 200000u);
    const std::vector<uint8_t> whole = Pattern(200000, 1);
    ASSERT_EQ(BlockWrite(block, 0, whole.data(), 200000), BlockOk);
    // Odd offsets and lengths (the driver moves words), pieces across the
    // 32 KB copies and past the first 64 KB, the last byte of the block.
    struct Copy {
      uint32_t Offset, Length;
    } copies[] = {{1, 1}, {3, 5}, {70001, 65537}, {199999, 1}, {100, 0}, {0, 200000}};
    std::vector<uint8_t> expected = whole;
    for (const Copy& c : copies) {
      SCOPED_TRACE(c.Offset);
      const std::vector<uint8_t> data = Pattern(c.Length, uint8_t(c.Offset));
      ASSERT_EQ(BlockWrite(block, c.Offset, data.data(), c.Length), BlockOk);
      std::copy(data.begin(), data.end(), expected.begin() + c.Offset);
      std::vector<uint8_t> back(c.Length + 2, 0xEE);
      ASSERT_EQ(BlockRead(block, c.Offset, back.data() + 1, c.Length), BlockOk);
      EXPECT_EQ(back[0], 0xEE);
      EXPECT_EQ(back[c.Length + 1], 0xEE);
      EXPECT_TRUE(std::equal(data.begin(), data.end(), back.begin() + 1));
    }
    std::vector<uint8_t> all(200000);
    ASSERT_EQ(BlockRead(block, 0, all.data(), 200000), BlockOk);
    EXPECT_TRUE(all == expected);
    EXPECT_EQ(BlockFree(block), BlockOk);
  }
}

TEST(Blocks, RefusalsAreStatusesAndChangeNothing) {
  for (BlockPlace place : Places) {
    SCOPED_TRACE(place == BlockPlaceConventional ? "conventional" : "extended");
    FreshMachine();
    uint16_t block = 0, other = 0;
    ASSERT_EQ(BlockAlloc(1000, place, &block), BlockOk);
    ASSERT_EQ(BlockAlloc(16, place, &other), BlockOk);
    EXPECT_EQ(BlockBytes(block), 1008u);
    const std::vector<uint8_t> kept = Pattern(1008, 3);
    ASSERT_EQ(BlockWrite(block, 0, kept.data(), 1008), BlockOk);
    uint8_t buffer[64];
    memset(buffer, 0x77, sizeof buffer);
    struct Refusal {
      const char* Name;
      BlockStatus Status;
    } refusals[] = {
        {"write past the end", BlockWrite(block, 1000, buffer, 9)},
        {"read past the end", BlockRead(block, 1008, buffer, 1)},
        {"offset wrapping round", BlockWrite(block, 0xFFFFFFF8u, buffer, 16)},
        {"length wrapping round", BlockRead(block, 8, buffer, 0xFFFFFFFCu)},
        {"block 0", BlockWrite(0, 0, buffer, 1)},
        {"block 33", BlockRead(33, 0, buffer, 1)},
        {"a number never given", BlockWrite(9, 0, buffer, 1)},
        {"free of block 0", BlockFree(0)},
        {"resize of a number never given", BlockResize(12, 100)},
    };
    for (const Refusal& r : refusals) EXPECT_NE(r.Status, BlockOk) << r.Name;
    EXPECT_EQ(refusals[0].Status, BlockOutOfRange);
    EXPECT_EQ(refusals[3].Status, BlockOutOfRange);
    EXPECT_EQ(refusals[4].Status, BlockBadNumber);
    EXPECT_EQ(refusals[6].Status, BlockBadNumber);
    for (uint8_t byte : buffer) ASSERT_EQ(byte, 0x77);
    std::vector<uint8_t> back(1008);
    ASSERT_EQ(BlockRead(block, 0, back.data(), 1008), BlockOk);
    EXPECT_TRUE(back == kept);

    // A freed number is refused from then on, and another block is not
    // disturbed by it.
    EXPECT_EQ(BlockFree(other), BlockOk);
    EXPECT_EQ(BlockFree(other), BlockBadNumber);
    EXPECT_EQ(BlockWrite(other, 0, buffer, 1), BlockBadNumber);
    ASSERT_EQ(BlockRead(block, 0, back.data(), 1008), BlockOk);
    EXPECT_TRUE(back == kept);
  }
}

TEST(Blocks, NoneLeftNoDriverAndNoNumbersAreRefusals) {
  emu::MachineConfig config;
  config.dosFreeKb = 64;
  config.xmsTotalKb = 100;
  FreshMachine(config);
  uint16_t block = 7;
  // 64 KB of DOS memory is 4,096 paragraphs less one for the control block.
  EXPECT_EQ(BlockAlloc(65536, BlockPlaceConventional, &block), BlockNoMemory);
  EXPECT_EQ(block, 0);
  EXPECT_EQ(BlockAlloc(65520, BlockPlaceConventional, &block), BlockOk);
  EXPECT_EQ(BlockAlloc(16, BlockPlaceConventional, &block), BlockNoMemory);
  EXPECT_EQ(BlockAlloc(200 * 1024, BlockPlaceExtended, &block), BlockNoMemory);
  // Anywhere: extended while it lasts, then nothing left in either.
  EXPECT_EQ(BlockAlloc(90 * 1024, BlockPlaceAny, &block), BlockOk);
  EXPECT_EQ(BlockPlaceOf(block), BlockPlaceExtended);
  EXPECT_EQ(BlockAlloc(90 * 1024, BlockPlaceAny, &block), BlockNoMemory);

  config = emu::MachineConfig();
  config.xmsInstalled = false;
  FreshMachine(config);
  EXPECT_EQ(BlockAlloc(1000, BlockPlaceExtended, &block), BlockNoDriver);
  EXPECT_EQ(BlockAlloc(1000, BlockPlaceAny, &block), BlockOk);
  EXPECT_EQ(BlockPlaceOf(block), BlockPlaceConventional);
  for (uint16_t n = 2; n <= MaxBlocks; ++n) ASSERT_EQ(BlockAlloc(16, BlockPlaceAny, &block), BlockOk);
  EXPECT_EQ(BlockAlloc(16, BlockPlaceAny, &block), BlockNoNumbers);
  EXPECT_EQ(BlockFree(5), BlockOk);
  EXPECT_EQ(BlockAlloc(16, BlockPlaceAny, &block), BlockOk);
  EXPECT_EQ(block, 5);
}

TEST(Blocks, ResizeKeepsTheContentsOrRefusesAndKeepsTheBlock) {
  for (BlockPlace place : Places) {
    SCOPED_TRACE(place == BlockPlaceConventional ? "conventional" : "extended");
    emu::MachineConfig config;
    config.dosFreeKb = 64;
    config.xmsTotalKb = 64;
    FreshMachine(config);
    uint16_t block = 0, wall = 0;
    ASSERT_EQ(BlockAlloc(4000, place, &block), BlockOk);
    const std::vector<uint8_t> data = Pattern(4000, 9);
    ASSERT_EQ(BlockWrite(block, 0, data.data(), 4000), BlockOk);
    // Grows (in place for DOS, into a new block for XMS), then shrinks.
    ASSERT_EQ(BlockResize(block, 20000), BlockOk);
    EXPECT_EQ(BlockBytes(block), 20000u);
    EXPECT_EQ(BlockWrite(block, 19000, data.data(), 1000), BlockOk);
    ASSERT_EQ(BlockResize(block, 2000), BlockOk);
    std::vector<uint8_t> back(2000);
    ASSERT_EQ(BlockRead(block, 0, back.data(), 2000), BlockOk);
    EXPECT_TRUE(std::equal(back.begin(), back.end(), data.begin()));
    EXPECT_EQ(BlockRead(block, 1999, back.data(), 2), BlockOutOfRange);
    // Too big: refused, and the block is as it was.
    ASSERT_EQ(BlockAlloc(16, place, &wall), BlockOk);
    EXPECT_EQ(BlockResize(block, 63000), BlockNoMemory);
    EXPECT_EQ(BlockBytes(block), 2000u);
    ASSERT_EQ(BlockRead(block, 0, back.data(), 2000), BlockOk);
    EXPECT_TRUE(std::equal(back.begin(), back.end(), data.begin()));
  }
}

}  // namespace
