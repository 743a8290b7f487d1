// Extended memory: the XMS driver layer and screen-area transfers.
//
// Contract of the driver layer.
// - XmsDetect finds the driver through int 2Fh and stores its entry point
//   in XmsEntry (-1 found, 0 not). Every other operation detects first when
//   XmsEntry is 0, and does nothing when there is still no driver: nothing
//   ever calls through an empty entry point.
// - XmsAlloc asks for (size >> 10) + 1 KB and returns the new handle, or 0
//   when no block was allocated (no driver, driver refusal, or more live
//   blocks than this layer can keep track of). 0 never names a block:
//   callers test for it. Every transfer given handle 0 for a block does
//   nothing, so a caller that goes on with 0 loses only its copy.
// - The layer keeps the size of each block it allocated, and a write, read
//   or screen transfer that would reach past the end of its block (or names
//   a block it did not allocate) is refused as a whole: nothing is copied.
// - XmsQueryFree gives the total free memory rounded down to 64 KB units.
// - XmsMove passes its two handles as given; handle 0 there means a
//   real-mode address, as the driver defines it.
//
// Contract of the screen transfers.
// - XmsGetImage / XmsPutImage copy a rectangle of LastColumn + 1 by
//   LastRow + 1 native pixels between the screen and a block, starting at
//   pixel offset P of the block, row after row of full width. Saves clip to
//   the screen, restores to the clip window; a restore skips pixels equal to
//   ColorKey when it is not negative. Rows inside the video window go in one
//   driver move, the others through the caller's row buffer. Drivers move
//   whole words, so a row of odd length (8 or 24 bits) also goes through the
//   buffer, its last byte patched into its word of the block.
// - The area directory (one block, created by the first save or size set)
//   keeps LastColumn, LastRow per handle: entry h AND 255 for
//   SaveScreenArea/RestoreScreenArea, h AND 127 for the frame operations.
//   Entries never written read as "nothing stored": restoring them, or
//   restoring before the directory exists, draws nothing.
#pragma once

#include <stdint.h>
#include <stddef.h>

// The driver's move record (16 bytes, little-endian, no padding), under the
// name the XMS driver interface gives it; XmsMoveRecord below and the screen
// transfers' own record are the two instances of it.
struct __attribute__((packed)) ExtMemMoveStruct {
  uint32_t Length;
  uint16_t SourceHandle;
  uint32_t SourceOffset;  // real-mode address when SourceHandle is 0
  uint16_t DestHandle;
  uint32_t DestOffset;    // real-mode address when DestHandle is 0
};
static_assert(sizeof(ExtMemMoveStruct) == 16, "move record is 16 bytes");
static_assert(offsetof(ExtMemMoveStruct, SourceHandle) == 4, "layout");
static_assert(offsetof(ExtMemMoveStruct, SourceOffset) == 6, "layout");
static_assert(offsetof(ExtMemMoveStruct, DestHandle) == 10, "layout");
static_assert(offsetof(ExtMemMoveStruct, DestOffset) == 12, "layout");

// Far address of the driver's entry point (segment high, offset low), 0
// until a driver is found.
extern uint32_t XmsEntry;
// The record shared by XmsWrite, XmsRead and XmsMove.
extern ExtMemMoveStruct XmsMoveRecord;
// Names the area directory block; 0 until it is created.
extern uint16_t DirectoryHandle;

// Forgets everything the layer learnt and holds: the driver's entry point,
// the blocks it allocated and their sizes, the area directory's handle, the
// move records and transfer buffers, all back as at program start. The
// driver is not called: blocks it still holds stay allocated there, and
// this layer now refuses transfers that name them. For starting the layer
// over in one process, e.g. on a new machine whose driver reuses handles.
void ResetXms();

// -1 when an XMS driver is there (its entry point kept), else 0.
int16_t XmsDetect();
// A block of at least `size` bytes: its handle, or 0 when none was given.
uint16_t XmsAlloc(uint32_t size);
// Gives a block back; the driver's AX: 1 freed, 0 not.
uint16_t XmsFree(uint16_t handle);
// Free extended memory in bytes, rounded down to 64 KB.
uint32_t XmsQueryFree();
// `length` bytes from the real-mode address `address` to the block at
// `offset`.
void XmsWrite(uint16_t handle, uint32_t address, uint32_t length,
              uint32_t offset);
// `length` bytes from the block at `offset` to the real-mode address.
void XmsRead(uint16_t handle, uint32_t address, uint32_t length,
             uint32_t offset);
// The driver's move between any two places (handle 0: a real-mode address).
void XmsMove(uint16_t sourceHandle, uint32_t sourceOffset,
             uint16_t destHandle, uint32_t destOffset, uint32_t length);
// XmsMove with its verdict: false when nothing was copied (no driver, a
// block side outside its block or not allocated here, a driver refusal).
bool XmsMoveChecked(uint16_t sourceHandle, uint32_t sourceOffset,
                    uint16_t destHandle, uint32_t destOffset, uint32_t length);

// Lower layer. rowBuffer holds rowBufferBytes bytes of conventional memory
// for the rows that cross the end of the video window or carry a key.
// The screen rectangle at (x, y) into the block, from pixel offset p.
void XmsGetImage(uint32_t p, uint8_t* rowBuffer, uint16_t rowBufferBytes,
                 int16_t x, int16_t y, uint16_t handle, uint16_t lastColumn,
                 uint16_t lastRow);
// The rectangle stored at pixel offset p back on the screen at (x, y).
void XmsPutImage(uint32_t p, uint8_t* rowBuffer, uint16_t rowBufferBytes,
                 int16_t x, int16_t y, uint16_t handle, uint16_t lastColumn,
                 uint16_t lastRow);

// Upper layer.
// Makes the directory block of area sizes (done by the first save anyway).
void CreateAreaDirectory();
// Saves the rectangle with top-left (x1, y1) and size |x1-x2|+1 by
// |y1-y2|+1 into the block at offset 0.
void SaveScreenArea(int16_t x1, int16_t y1, int16_t x2, int16_t y2,
                    uint16_t handle);
// Puts the area saved in the block back with its top-left at (x, y).
void RestoreScreenArea(int16_t x, int16_t y, uint16_t handle);
// Records the size of the frames a block holds (for the frame operations).
void SetAreaSize(int16_t width, int16_t height, uint16_t handle);
// Saves the area at (x, y) of the recorded size as frame `frame` of the block.
void SaveAreaFrame(int16_t x, int16_t y, uint16_t handle, int16_t frame);
// Puts frame `frame` of the block back at (x, y).
void RestoreAreaFrame(int16_t x, int16_t y, uint16_t handle, int16_t frame);
