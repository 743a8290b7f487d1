// Memory: the program's heap (new and delete, MemAlloc and MemFree) and
// blocks of large data in conventional and extended memory.
//
// Contract of the heap.
// - One heap of a size fixed when the program is built (HEAP_BYTES of
//   svgawin_add_program, 8,192 unless given). On DOS it lies in the data
//   segment's free space above the zero data, below the 8 KB the stack
//   keeps, and the DOS link states its size on the budget line; a heap that
//   does not fit there fails the link with the line that says by how much.
//   On the host and in the browser the heap is a buffer of the same size,
//   and the allocator is the same code with the same bookkeeping (16-byte
//   units, 8 bytes of each block's record): the same sequence of requests
//   succeeds and fails at the same points on every platform.
// - A program's new-expressions and delete-expressions reach this heap:
//   svgawin_add_program compiles the program's sources with
//   mem/program_new.h included first, which routes them here. Everything
//   else in a host process (the front-end, the C library) keeps the C
//   library's allocator.
// - Out of memory, MemAlloc and new return a null pointer and change
//   nothing; a host debug build reports it in one line on stderr
//   ("svgawin: out of memory: ..."). A request of 0 bytes gets a block of
//   its own, as new requires.
// - MemFree and delete of a null pointer do nothing. A pointer this heap
//   did not give out, or gave out and has taken back, is refused: nothing
//   changes (a host debug build names it in one line).
// - The heap belongs to the single flow of control; it is not for the
//   mouse handler.
//
// Contract of the blocks (large data).
// - A block is memory outside the data segment: conventional memory from
//   DOS (int 21h 48h, 49h, 4Ah) or an extended memory block from the XMS
//   driver. Either is named by a block number (1-32) and reached only by
//   copies to and from the program's own buffers, so the program never
//   holds a far pointer: BlockWrite copies from a buffer into the block,
//   BlockRead from the block into a buffer, at any 32-bit offset.
// - Every call returns a BlockStatus. A refusal (no memory left, no XMS
//   driver, every block number in use, a block number not allocated, a
//   copy reaching outside its block) changes nothing and copies nothing.
// - BlockPlaceAny takes extended memory when there is a driver with room,
//   else conventional memory.
// - On the host and in the browser the emulated PC's DOS memory and XMS
//   driver answer the same calls, with their own amounts of memory (the
//   front-end options --dos-kb, 400 unless given, and --xms-kb).
#pragma once

#include <stddef.h>
#include <stdint.h>

// ---- The heap ---------------------------------------------------------------
// A block of at least `bytes` bytes, 16-byte aligned, or null.
void* MemAlloc(size_t bytes);
// Gives a block of MemAlloc back; null does nothing.
void MemFree(void* block);
// The heap's size as built (the HEAP_BYTES of the program).
size_t MemHeapBytes();
// The most bytes one MemAlloc (or new) could get now.
size_t MemLargestFree();
// The bytes all free blocks could hold, one request each.
size_t MemFreeBytes();
// Every block free again, as at program start. For tests and for a program
// that starts over; pointers given out before are then dangling.
void MemResetHeap();

// ---- Blocks -----------------------------------------------------------------
// What a block call did: BlockOk, or why it changed nothing.
enum BlockStatus : uint8_t {
  BlockOk = 0,
  BlockNoMemory,     // not enough memory of the place asked for
  BlockNoDriver,     // extended memory asked for, no XMS driver
  BlockNoNumbers,    // every block number is in use
  BlockBadNumber,    // the number names no allocated block
  BlockOutOfRange,   // the copy would reach outside the block
  BlockFailed,       // DOS or the driver refused for another reason
};

// Where a block is to lie, or lies.
enum BlockPlace : uint8_t {
  BlockPlaceAny = 0,       // extended memory when possible, else conventional
  BlockPlaceConventional,  // DOS memory below 640 KB
  BlockPlaceExtended,      // an XMS block
};

// Block numbers run from 1 to this.
constexpr uint16_t MaxBlocks = 32;

// A block of at least `bytes` bytes; its number in *block (0 on a refusal).
BlockStatus BlockAlloc(uint32_t bytes, BlockPlace place, uint16_t* block);
// Gives the block back; its number is free for the next BlockAlloc.
BlockStatus BlockFree(uint16_t block);
// Makes the block `bytes` long, keeping its contents up to the smaller of
// the two sizes. Conventional blocks grow or shrink in place (int 21h
// 4Ah); extended ones through the driver. On a refusal the block stays as
// it was.
BlockStatus BlockResize(uint16_t block, uint32_t bytes);
// `length` bytes from source into the block at `offset`.
BlockStatus BlockWrite(uint16_t block, uint32_t offset, const void* source, uint32_t length);
// `length` bytes from the block at `offset` into destination.
BlockStatus BlockRead(uint16_t block, uint32_t offset, void* destination, uint32_t length);
// The block's usable size in bytes (what BlockAlloc or BlockResize was
// asked for, rounded up to 16), 0 for a number that names no block.
uint32_t BlockBytes(uint16_t block);
// Where the block lies (BlockPlaceAny for a number that names none).
BlockPlace BlockPlaceOf(uint16_t block);
// Forgets every block (without giving them back), as at program start.
void ResetBlocks();
