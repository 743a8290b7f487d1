/*
 * Converts emulated video memory to RGB triples and detects whether the screen differs from the
 * one last shown. ConvertScreen makes all its checks before it touches the image, and its pixel
 * loops rely on them instead of testing bounds.
 */
#include "frontend/screen_image.h"

#include <cstring>

namespace frontend {
namespace {

// Widens a component of `size` bits to 8 by repeating its high bits.
uint8_t Widen(uint32_t value, uint8_t size) {
  if (size == 0) return 0;
  if (size >= 8) return static_cast<uint8_t>(value >> (size - 8));
  // The value moves to the top of the byte and its copies fill the rest. For 5 bits, 22 (10110)
  // becomes 10110000, then 10110101, which is 181. A 1-bit component needs all seven turns to
  // spread into 255.
  uint32_t wide = value << (8 - size);
  for (int shift = size; shift < 8; shift += size) wide |= wide >> size;
  return static_cast<uint8_t>(wide);
}

uint8_t Component(uint32_t pixel, uint8_t size, uint8_t position) {
  if (size == 0 || position >= 32) return 0;
  // Shifting a 32-bit value by 32 is undefined, so a full-width mask is chosen separately.
  uint32_t mask = size >= 32 ? 0xFFFFFFFFu : ((1u << size) - 1);
  return Widen((pixel >> position) & mask, size);
}

}  // namespace

bool ConvertScreen(const emu::VideoModeView& mode, const uint8_t* memory, uint32_t memorySize,
                   const uint8_t* palette, RgbImage* image, std::string* error) {
  if (!mode.graphics || mode.width == 0 || mode.height == 0) {
    *error = "the screen is in a text mode";
    return false;
  }
  unsigned bytesPerPixel = 0;
  switch (mode.bitsPerPixel) {
    case 8: bytesPerPixel = 1; break;
    case 15:
    case 16: bytesPerPixel = 2; break;
    case 24: bytesPerPixel = 3; break;
    case 32: bytesPerPixel = 4; break;
    default:
      *error = "a " + std::to_string(mode.bitsPerPixel) + "-bit mode cannot be captured";
      return false;
  }
  // A one-byte pixel is an index and needs a palette; a wider pixel carries its colour and needs
  // memory model 6.
  if (bytesPerPixel == 1 ? palette == nullptr : mode.memoryModel != 6) {
    *error = "the mode's memory model cannot be captured";
    return false;
  }
  uint64_t rowBytes = uint64_t(mode.width) * bytesPerPixel;
  // The last row needs only its visible bytes, not a whole scan line: 640x480 at 8 bits with 1024
  // bytes a line needs 479 * 1024 + 640 = 491136. The 64-bit arithmetic keeps the product from
  // wrapping.
  uint64_t needed = uint64_t(mode.height - 1) * mode.bytesPerScanLine + rowBytes;
  if (mode.bytesPerScanLine < rowBytes || needed > memorySize) {
    *error = "the mode's geometry does not fit video memory";
    return false;
  }
  image->width = mode.width;
  image->height = mode.height;
  image->pixels.resize(size_t(mode.width) * mode.height * 3);
  uint8_t* out = image->pixels.data();
  for (unsigned y = 0; y < mode.height; ++y) {
    const uint8_t* row = memory + size_t(y) * mode.bytesPerScanLine;
    for (unsigned x = 0; x < mode.width; ++x, out += 3) {
      const uint8_t* p = row + size_t(x) * bytesPerPixel;
      if (bytesPerPixel == 1) {
        std::memcpy(out, palette + size_t(p[0]) * 3, 3);
        continue;
      }
      uint32_t pixel = 0;
      // The lowest byte comes first: 1F F8 gives 0xF81F, whose top 5 bits are 31 and widen to 255.
      for (unsigned b = 0; b < bytesPerPixel; ++b) pixel |= uint32_t(p[b]) << (8 * b);
      out[0] = Component(pixel, mode.redSize, mode.redPosition);
      out[1] = Component(pixel, mode.greenSize, mode.greenPosition);
      out[2] = Component(pixel, mode.blueSize, mode.bluePosition);
    }
  }
  return true;
}

bool CaptureScreen(RgbImage* image, std::string* error) {
  return ConvertScreen(emu::CurrentVideoMode(), emu::VideoMemory(), emu::VideoMemorySize(),
                       emu::Palette(), image, error);
}

bool ScreenChangedSince(ShownScreen* shown, const emu::VideoModeView& mode, bool force) {
  uint32_t bytes = 0;
  // A text mode compares no bytes, so once shown it counts as changed only by its mode number or
  // by force.
  if (mode.graphics) bytes = uint32_t(mode.height) * mode.bytesPerScanLine;
  if (bytes > emu::VideoMemorySize()) bytes = emu::VideoMemorySize();
  const uint8_t* memory = emu::VideoMemory();
  // The sizes are compared before memcmp, which would otherwise read past the end of a shorter
  // kept frame.
  const bool changed = force || mode.mode != shown->mode || shown->frame.size() != bytes ||
                       std::memcmp(shown->frame.data(), memory, bytes) != 0;
  if (changed) {
    shown->frame.assign(memory, memory + bytes);
    shown->mode = mode.mode;
  }
  return changed;
}

}  // namespace frontend
