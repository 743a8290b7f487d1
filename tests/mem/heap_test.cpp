// The program's heap at its limit: which requests a heap of a given size
// grants and refuses (the same on DOS, where HEAPLIM checks it), that a
// refusal changes nothing and constructs nothing, that frees merge, and
// that wrong frees are refused and named.
#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

#include "mem/heap_storage.h"
#include "mem/memory.h"
#include "tests/mem/program_objects.h"

SVGAWIN_HEAP_STORAGE(4096);

namespace {

class Heap : public ::testing::Test {
 protected:
  void SetUp() override { MemResetHeap(); }
};

// 4,096 bytes: 8 bytes before the first record, then 255 units of 16
// bytes, each block's record taking 8 of its own.
TEST_F(Heap, GrantsAndRefusesAtTheUnitsItHas) {
  EXPECT_EQ(MemHeapBytes(), 4096u);
  EXPECT_EQ(MemLargestFree(), 255u * 16 - 8);
  struct Case {
    size_t Bytes;
    bool Granted;
  } cases[] = {{0, true}, {1, true}, {4072, true}, {4073, false}, {65536, false},
               {(size_t)-1, false}, {(size_t)-8, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Bytes);
    MemResetHeap();
    void* block = MemAlloc(c.Bytes);
    EXPECT_EQ(block != nullptr, c.Granted);
    if (block) {
      EXPECT_EQ((uintptr_t)block % 16, 0u);
      memset(block, 0xAB, c.Bytes);
    }
  }
}

TEST_F(Heap, EachBlockTakesItsSizeRoundedUpWithItsRecordToUnits) {
  // Blocks of 8 bytes fill one unit each: 255 of them, then none.
  std::vector<void*> blocks;
  while (void* block = MemAlloc(8)) blocks.push_back(block);
  EXPECT_EQ(blocks.size(), 255u);
  MemResetHeap();
  // 9 bytes need two units: 127 blocks, and one unit is left over.
  blocks.clear();
  while (void* block = MemAlloc(9)) blocks.push_back(block);
  EXPECT_EQ(blocks.size(), 127u);
  EXPECT_EQ(MemLargestFree(), 8u);
  EXPECT_NE(MemAlloc(8), nullptr);
}

TEST_F(Heap, ARefusalChangesNothingAndFreedNeighboursMerge) {
  void* a = MemAlloc(1000);
  void* b = MemAlloc(1000);
  void* c = MemAlloc(1000);
  ASSERT_TRUE(a && b && c);
  memset(b, 0x5A, 1000);
  const size_t free = MemFreeBytes(), largest = MemLargestFree();
  EXPECT_EQ(MemAlloc(largest + 1), nullptr);
  EXPECT_EQ(MemFreeBytes(), free);
  EXPECT_EQ(MemLargestFree(), largest);
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(((uint8_t*)b)[i], 0x5A);
  // a and c freed: two holes (c's merged with the rest after it), neither
  // big enough for 2,100.
  MemFree(a);
  MemFree(c);
  EXPECT_EQ(MemAlloc(2100), nullptr);
  // b freed too: all of it merges back into the one block of the start.
  MemFree(b);
  EXPECT_EQ(MemLargestFree(), 4072u);
  EXPECT_NE(MemAlloc(4072), nullptr);
}

TEST_F(Heap, ProgramNewGivesNullWithoutConstructingAndDeleteGivesBack) {
  std::vector<TestRecord*> records;
  while (TestRecord* record = NewRecord()) {
    EXPECT_EQ(record->Id, 7);
    records.push_back(record);
  }
  // 64 bytes and a record of 8 take 5 units: 51 of them in 255.
  EXPECT_EQ(records.size(), 51u);
  EXPECT_EQ(NewRecords(2), nullptr);
  EXPECT_EQ(NewChars(1), nullptr);
  for (TestRecord* record : records) DeleteRecord(record);
  EXPECT_EQ(MemLargestFree(), 4072u);
  TestRecord* many = NewRecords(60);
  ASSERT_NE(many, nullptr);
  EXPECT_EQ(many[59].Id, 7);
  EXPECT_EQ(NewRecords(4), nullptr);
  DeleteRecords(many);
  char* chars = NewChars(4072);
  EXPECT_NE(chars, nullptr);
  DeleteChars(chars);
  EXPECT_EQ(MemLargestFree(), 4072u);
  DeleteRecord(nullptr);
}

TEST_F(Heap, WrongFreesAreRefusedAndNamedInOneLine) {
  void* a = MemAlloc(100);
  void* b = MemAlloc(100);
  int onTheStack = 0;
  struct Case {
    const char* Name;
    void* Pointer;
    const char* Line;
  } cases[] = {
      {"inside a block", (uint8_t*)a + 16, "a pointer the heap did not give out is freed: ignored"},
      {"not aligned", (uint8_t*)a + 1, "a pointer the heap did not give out is freed: ignored"},
      {"outside the heap", &onTheStack, "a pointer the heap did not give out is freed: ignored"},
      {"freed twice", b, "a heap block is freed twice: the second free is ignored"},
  };
  MemFree(b);
  const size_t free = MemFreeBytes(), largest = MemLargestFree();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    testing::internal::CaptureStderr();
    MemFree(c.Pointer);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), std::string("svgawin: ") + c.Line + "\n");
    EXPECT_EQ(MemFreeBytes(), free);
    EXPECT_EQ(MemLargestFree(), largest);
  }
  // A block merged into its freed neighbour: its old record is void.
  MemFree(a);
  testing::internal::CaptureStderr();
  MemFree(b);
  EXPECT_NE(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(MemLargestFree(), 4072u);
}

TEST_F(Heap, OutOfMemoryIsReportedInOneLine) {
  testing::internal::CaptureStderr();
  EXPECT_EQ(NewChars(5000), nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "svgawin: out of memory: new[] of 5000 bytes refused (largest free block 4072 of "
            "the heap's 4096)\n");
}

}  // namespace
