// The emulated adapter's 64 KB video window at A000h, as the program
// addresses it: the one part of the emulated PC that the video window
// procedures of pc/platform.h reach on the host without a call, since every
// pixel a primitive draws goes through them.
//
// VideoWindowBase points into video memory at the position of window A.
// Window B is accepted and counted like A, but both show the same memory at
// A000h, so one pointer serves both. The adapter keeps 64 KB of slack past
// the end of video memory, so that a window at the last legal position stays
// fully addressable. Any access that would reach window offset 65,536 or
// beyond must be stopped before it happens and reported by VideoWindowFault,
// as a real 386 stops it at the segment limit; it is never wrapped.
//
// No hosted headers here: the core includes this through pc/platform.h.
#pragma once

#include <stdint.h>

namespace emu {

extern uint8_t* VideoWindowBase;
// Bytes stored into video memory so far, by the window procedures and by
// XMS moves into the window: what a test reads to hold a redraw to a
// budget. Counted only in builds that define SVGAWIN_COUNT_VIDEO_WRITES
// (the test build), so that the benchmarked stores carry no counting;
// VideoWritesCounted tells which this is.
extern uint64_t VideoBytesWritten;
#ifdef SVGAWIN_COUNT_VIDEO_WRITES
inline void CountVideoWrite(uint64_t bytes) { VideoBytesWritten += bytes; }
constexpr bool VideoWritesCounted = true;
#else
inline void CountVideoWrite(uint64_t) {}
constexpr bool VideoWritesCounted = false;
#endif
// Reports `bytes` bytes at window `offset` reaching past the window's end
// and ends the process.
[[noreturn]] void VideoWindowFault(uint32_t offset, uint32_t bytes);

}  // namespace emu
