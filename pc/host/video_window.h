// Host definitions of the video window procedures declared in pc/platform.h.
// The emulated adapter points HostWindowBase at the 64 KB of video memory
// that its current window position shows; the adapter keeps 64 KB of slack
// past the end of video memory so that a window near the end stays
// addressable. An access that would reach offset 65,536 or beyond is a fault,
// as it is on a real 386 (a segment limit), and is reported, never wrapped.
#pragma once

#include <stdint.h>

extern uint8_t* HostWindowBase;
[[noreturn]] void HostWindowFault(uint32_t offset, uint32_t bytes);

// The sum is taken in 64 bits so that no count, however large, wraps past
// the check (a fill of 2^31 words must fault, not pass as 2 bytes).
inline void HostWindowCheck(uint32_t offset, uint64_t bytes) {
  if (__builtin_expect(offset + bytes > 65536u, 0))
    HostWindowFault(offset, bytes > 0xFFFFFFFFu ? 0xFFFFFFFFu : uint32_t(bytes));
}

inline uint8_t VideoRead8(uint16_t offset) { return HostWindowBase[offset]; }
inline uint16_t VideoRead16(uint16_t offset) {
  HostWindowCheck(offset, 2);
  uint16_t value;
  __builtin_memcpy(&value, HostWindowBase + offset, 2);
  return value;
}
inline uint32_t VideoRead32(uint16_t offset) {
  HostWindowCheck(offset, 4);
  uint32_t value;
  __builtin_memcpy(&value, HostWindowBase + offset, 4);
  return value;
}
inline void VideoWrite8(uint16_t offset, uint8_t value) { HostWindowBase[offset] = value; }
inline void VideoWrite16(uint16_t offset, uint16_t value) {
  HostWindowCheck(offset, 2);
  __builtin_memcpy(HostWindowBase + offset, &value, 2);
}
inline void VideoWrite32(uint16_t offset, uint32_t value) {
  HostWindowCheck(offset, 4);
  __builtin_memcpy(HostWindowBase + offset, &value, 4);
}
inline void VideoFill8(uint16_t offset, uint8_t value, uint32_t count) {
  HostWindowCheck(offset, count);
  __builtin_memset(HostWindowBase + offset, value, count);
}
inline void VideoFill16(uint16_t offset, uint16_t value, uint32_t count) {
  HostWindowCheck(offset, uint64_t(count) * 2);
  uint8_t* p = HostWindowBase + offset;
  for (uint32_t i = 0; i < count; ++i) __builtin_memcpy(p + i * 2, &value, 2);
}
inline void VideoFill32(uint16_t offset, uint32_t value, uint32_t count) {
  HostWindowCheck(offset, uint64_t(count) * 4);
  uint8_t* p = HostWindowBase + offset;
  for (uint32_t i = 0; i < count; ++i) __builtin_memcpy(p + i * 4, &value, 4);
}
inline void VideoCopyIn(uint16_t offset, const void* source, uint32_t bytes) {
  HostWindowCheck(offset, bytes);
  __builtin_memcpy(HostWindowBase + offset, source, bytes);
}
inline void VideoCopyOut(void* destination, uint16_t offset, uint32_t bytes) {
  HostWindowCheck(offset, bytes);
  __builtin_memcpy(destination, HostWindowBase + offset, bytes);
}
