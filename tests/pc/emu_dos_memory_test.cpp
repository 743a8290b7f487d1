// The emulated DOS's memory calls (int 21h 48h, 49h, 4Ah) through
// pc/platform.h: DOS's answers and error codes, its first fit and its
// control block before every block, and far copies that must stay inside
// a block DOS gave.
#include <gtest/gtest.h>

#include <string.h>

#include "pc/emu/machine.h"
#include "pc/platform.h"

namespace {

// 64 KB below the 640 KB line: control block at 9000h, 4,095 paragraphs
// free from 9001h.
void Fresh(uint32_t kilobytes = 64) {
  emu::MachineConfig config;
  config.dosFreeKb = kilobytes;
  emu::ResetMachine(config);
}

TEST(EmuDosMemory, AllocatesFirstFitAfterAControlBlockEach) {
  Fresh();
  uint16_t segment = 0, largest = 0, a = 0, b = 0, c = 0;
  EXPECT_EQ(DosMemoryAllocate(0xFFFF, &segment, &largest), 8);
  EXPECT_EQ(largest, 4095);
  ASSERT_EQ(DosMemoryAllocate(100, &a, &largest), 0);
  ASSERT_EQ(DosMemoryAllocate(200, &b, &largest), 0);
  ASSERT_EQ(DosMemoryAllocate(50, &c, &largest), 0);
  EXPECT_EQ(a, 0x9001);
  EXPECT_EQ(b, 0x9001 + 101);
  EXPECT_EQ(c, 0x9001 + 101 + 201);
  EXPECT_EQ(DosMemoryAllocate(0xFFFF, &segment, &largest), 8);
  EXPECT_EQ(largest, 4095 - 101 - 201 - 51);
  // The hole a leaves is taken first by what fits in it.
  ASSERT_EQ(DosMemoryFree(a), 0);
  ASSERT_EQ(DosMemoryAllocate(60, &segment, &largest), 0);
  EXPECT_EQ(segment, 0x9001);
  ASSERT_EQ(DosMemoryAllocate(60, &segment, &largest), 0);
  EXPECT_NE(segment, 0x9001 + 61);  // 39 paragraphs left there: too few
  // Freeing b and c merges them with the rest: all of it after the first
  // 60 paragraphs is one block again.
  ASSERT_EQ(DosMemoryFree(segment), 0);
  ASSERT_EQ(DosMemoryFree(b), 0);
  ASSERT_EQ(DosMemoryFree(c), 0);
  EXPECT_EQ(DosMemoryAllocate(0xFFFF, &segment, &largest), 8);
  EXPECT_EQ(largest, 4095 - 61);
}

TEST(EmuDosMemory, BadSegmentsAreError9AndResizeKeepsToTheFreeSpaceAfter) {
  Fresh();
  uint16_t a = 0, b = 0, largest = 0;
  ASSERT_EQ(DosMemoryAllocate(100, &a, &largest), 0);
  EXPECT_EQ(DosMemoryFree(a + 1), 9);
  EXPECT_EQ(DosMemoryFree(0x1000), 9);
  EXPECT_EQ(DosMemoryResize(a + 1, 10, &largest), 9);
  ASSERT_EQ(DosMemoryResize(a, 1000, &largest), 0);  // grows into the free space after
  ASSERT_EQ(DosMemoryAllocate(10, &b, &largest), 0);
  EXPECT_EQ(b, a + 1001);
  EXPECT_EQ(DosMemoryResize(a, 1001, &largest), 8);  // b is in the way
  EXPECT_EQ(largest, 1000);
  ASSERT_EQ(DosMemoryResize(a, 10, &largest), 0);    // shrinks: the rest is free
  uint16_t c = 0;
  ASSERT_EQ(DosMemoryAllocate(900, &c, &largest), 0);
  EXPECT_EQ(c, a + 11);
  EXPECT_EQ(DosMemoryFree(a), 0);
  EXPECT_EQ(DosMemoryFree(a), 9);
}

TEST(EmuDosMemory, FarCopiesReachTheBlockAtAnyOffset) {
  Fresh(128);
  uint16_t a = 0, largest = 0;
  ASSERT_EQ(DosMemoryAllocate(0x1800, &a, &largest), 0);  // 96 KB
  char text[] = "across the first 64 KB";
  DosMemoryWrite(a, 65530, text, sizeof text);
  char back[sizeof text] = {};
  // The same bytes through another segment:offset of the same address.
  DosMemoryRead(back, uint16_t(a + 0x0FFF), 65530 - 0xFFF0, sizeof back);
  EXPECT_STREQ(back, text);
}

TEST(EmuDosMemoryDeathTest, CopiesOutsideEveryBlockAreFaults) {
  Fresh();
  uint16_t a = 0, largest = 0;
  ASSERT_EQ(DosMemoryAllocate(1, &a, &largest), 0);
  char byte = 0;
  EXPECT_DEATH(DosMemoryWrite(a, 16, &byte, 1), "outside every block");
  EXPECT_DEATH(DosMemoryRead(&byte, a, 15, 2), "outside every block");
  EXPECT_DEATH(DosMemoryRead(&byte, uint16_t(a - 1), 0, 1), "outside every block");
}

}  // namespace
