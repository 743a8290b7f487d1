// HEAPLIM: the heap and the block interface at their limits, one line of
// text per step. The host test, the DOSBox test and the browser test (its
// page, web/CMakeLists.txt) run this same program with the same 4,096-byte
// heap and compare the lines with heap_limit.txt: a request refused on DOS
// must be refused on the host, where programs are tested, and in the page.
#include <stdarg.h>

#include "gui/program.h"
#include "mem/memory.h"
#include "pc/platform.h"
#include "text/text.h"

namespace {

// 64 bytes on every platform, with a constructor that writes it all, so
// that a constructor run on a null pointer would show.
struct Record {
  Record() : Id(7) {
    for (char& c : Name) c = 'x';
  }
  int32_t Id;
  char Name[60];
};

void Say(const char* format, ...) {
  char line[100];
  va_list arguments;
  va_start(arguments, format);
  FormatTextList(line, sizeof line, format, arguments);
  va_end(arguments);
  ConsolePrintLine(line);
}

void SayHeap(const char* when) {
  Say("%s: free %lu, largest %lu", when, (unsigned long)MemFreeBytes(),
      (unsigned long)MemLargestFree());
}

Record* Records[100];

// The C++ a DOS program has besides: an abstract class, a virtual
// destructor called by delete, a static object with a destructor.
struct Shape {
  virtual ~Shape() {}
  virtual int32_t Area() const = 0;
};
struct Square : Shape {
  explicit Square(int32_t side) : Side(side) {}
  int32_t Area() const override { return Side * Side; }
  int32_t Side;
};
struct Counter {
  ~Counter() { Count = -1; }
  int32_t Count = 3;
};
Counter Counted;

void Classes() {
  Shape* shape = new Square(12);
  Say("a Square through its Shape: area %ld; a static's field %ld", (long)shape->Area(),
      (long)Counted.Count);
  delete shape;
  SayHeap("after the Square");
}

void Heap() {
  Say("heap %lu", (unsigned long)MemHeapBytes());
  SayHeap("start");
  int count = 0;
  while (count < 100 && (Records[count] = new Record) != nullptr) ++count;
  Say("new Record: %d given, the next null", count);
  SayHeap("full");
  for (int i = 0; i < count; i += 2) delete Records[i];
  SayHeap("every other deleted");
  // Fits only where two freed neighbours merge, and there are none.
  char* text = new char[100];
  Say("new char[100] between holes: %s", text ? "given" : "null");
  for (int i = 1; i < count; i += 2) delete Records[i];
  SayHeap("all deleted");
  text = new char[100];
  Say("new char[100] now: %s", text ? "given" : "null");
  delete[] text;
  for (unsigned long size = 1000; size < 5000; size += 1000) {
    void* block = MemAlloc(size);
    Say("MemAlloc %lu: %s", size, block ? "given" : "null");
    MemFree(block);
  }
  const unsigned long largest = (unsigned long)MemLargestFree();
  void* all = MemAlloc(largest);
  void* more = MemAlloc(1);
  Say("MemAlloc of the largest %lu: %s; one more byte: %s", largest, all ? "given" : "null",
      more ? "given" : "null");
  MemFree(all);
  SayHeap("end");
}

void Blocks(BlockPlace place, const char* name) {
  uint16_t block = 0;
  BlockStatus status = BlockAlloc(1000, place, &block);
  Say("%s block of 1000: status %d, %lu bytes", name, status, (unsigned long)BlockBytes(block));
  char text[16] = "hello, blocks";
  Say("write at 0: %d; past the end: %d; offset beyond: %d", BlockWrite(block, 0, text, 15),
      BlockWrite(block, 1000, text, 15), BlockWrite(block, 0xFFFFFFF0ul, text, 15));
  char back[16] = {};
  Say("read back: %d \"%s\"", BlockRead(block, 0, back, 15), back);
  // One call a statement: the order of a call's arguments is the
  // compiler's, and these depend on each other.
  const int freed = BlockFree(block);
  const int again = BlockFree(block);
  Say("free: %d; again: %d; read after: %d", freed, again, BlockRead(block, 0, back, 1));
}

// A block larger than a segment: pieces of odd length at odd offsets, one
// across the first 64 KB and one to the block's last byte, read back.
void LargeBlock(BlockPlace place, const char* name) {
  uint16_t block = 0;
  const BlockStatus status = BlockAlloc(200000, place, &block);
  static const uint32_t offsets[] = {1, 65000, 131001, 198999};
  static uint8_t piece[1001], back[1001];
  bool same = true;
  for (uint32_t offset : offsets) {
    for (uint32_t i = 0; i < sizeof piece; ++i) piece[i] = (uint8_t)(offset + i * 7);
    BlockWrite(block, offset, piece, sizeof piece);
  }
  for (uint32_t offset : offsets) {
    BlockRead(block, offset, back, sizeof back);
    for (uint32_t i = 0; i < sizeof back; ++i) same = same && back[i] == (uint8_t)(offset + i * 7);
  }
  const BlockStatus shrunk = BlockResize(block, 131072);
  BlockRead(block, 65000, back, sizeof back);
  for (uint32_t i = 0; i < sizeof back; ++i) same = same && back[i] == (uint8_t)(65000 + i * 7);
  Say("%s block of 200000: %d; pieces read back %s; shrunk to 131072: %d, %lu bytes", name,
      status, same ? "the same" : "DIFFERENT", shrunk, (unsigned long)BlockBytes(block));
  BlockFree(block);
}

}  // namespace

void ProgramMain() {
  Heap();
  Classes();
  Blocks(BlockPlaceConventional, "conventional");
  Blocks(BlockPlaceExtended, "extended");
  LargeBlock(BlockPlaceConventional, "conventional");
  LargeBlock(BlockPlaceExtended, "extended");
  uint16_t block = 0;
  Say("conventional block of 1 MB: %d", BlockAlloc(0x100000ul, BlockPlaceConventional, &block));
  Say("block 0: %d; block 33: %d", BlockFree(0), BlockFree(33));
  // A key ends it, so that the DOSBox test sees every line written first.
  KeyboardWaitKey();
}
