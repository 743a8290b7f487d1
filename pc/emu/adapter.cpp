// The emulated VBE 2.0 adapter: the mode tables of each profile, the video
// BIOS calls of int 10h that the system makes, and the banked 64 KB window.
//
// The window is VideoWindowBase (pc/emu/window.h): a pointer into video
// memory at the position of window A, moved by every mode set and 4F05h call.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>

#include "pc/emu/bios.h"
#include "pc/emu/state.h"
#include "pc/emu/window.h"

uint8_t* emu::VideoWindowBase = nullptr;
uint64_t emu::VideoBytesWritten = 0;

void emu::VideoWindowFault(uint32_t offset, uint32_t bytes) {
  fprintf(stderr,
          "emulated PC: video window fault: %u bytes at window offset %u reach past 65,536 "
          "(a real 386 raises a segment fault here)\n",
          bytes, offset);
  fflush(stderr);
  abort();
}

namespace emu {
namespace {

constexpr uint16_t kVbeDone = 0x004F;
constexpr uint16_t kVbeFailed = 0x014F;
constexpr uint32_t kVideoMemorySize = 4u << 20;  // 4 MB, as on many S3 boards
constexpr uint32_t kWindowSize = 65536;

// The S3-like board. Numbers follow DOSBox's S3 BIOS where it has the mode
// (112h is 640x480x32, 115h 800x600x32, no 1024x768x32); the 24-bit modes
// and the 8-bit resolutions it lacks sit in blocks of their own (1B0h,
// 1C0h) so that every resolution the system's setters ask for exists at
// 8 bits at least.
const ModeEntry kS3Modes[] = {
    {0x100, 640, 400, 8},    {0x101, 640, 480, 8},    {0x102, 800, 600, 4},
    {0x103, 800, 600, 8},    {0x104, 1024, 768, 4},   {0x105, 1024, 768, 8},
    {0x106, 1280, 1024, 4},  {0x107, 1280, 1024, 8},  {0x10D, 320, 200, 15},
    {0x10E, 320, 200, 16},   {0x10F, 320, 200, 32},   {0x110, 640, 480, 15},
    {0x111, 640, 480, 16},   {0x112, 640, 480, 32},   {0x113, 800, 600, 15},
    {0x114, 800, 600, 16},   {0x115, 800, 600, 32},   {0x116, 1024, 768, 15},
    {0x117, 1024, 768, 16},  {0x119, 1280, 1024, 15}, {0x11A, 1280, 1024, 16},
    {0x150, 320, 200, 8},    {0x151, 320, 240, 8},    {0x152, 320, 400, 8},
    {0x153, 320, 480, 8},    {0x160, 320, 240, 15},   {0x161, 320, 400, 15},
    {0x162, 320, 480, 15},   {0x165, 640, 400, 15},   {0x170, 320, 240, 16},
    {0x171, 320, 400, 16},   {0x172, 320, 480, 16},   {0x175, 640, 400, 16},
    {0x190, 320, 240, 32},   {0x191, 320, 400, 32},   {0x192, 320, 480, 32},
    {0x1B0, 320, 200, 24},   {0x1B1, 320, 240, 24},   {0x1B2, 640, 400, 24},
    {0x1B3, 640, 480, 24},   {0x1B4, 800, 600, 24},   {0x1B5, 1024, 768, 24},
    {0x1C0, 400, 300, 8},    {0x1C1, 512, 384, 8},    {0x1C2, 640, 350, 8},
    {0x1C3, 720, 480, 8},    {0x1C4, 720, 576, 8},    {0x1C5, 1600, 1200, 8},
    {0x1C6, 1920, 1080, 8},  {0x1C7, 1920, 1200, 8},  {0x1C8, 1920, 1440, 8},
    {0x1C9, 2048, 1536, 8},  {0x207, 1152, 864, 8},   {0x208, 1280, 960, 8},
    {0x209, 1152, 864, 15},  {0x20A, 1152, 864, 16},  {0x213, 640, 400, 32},
};

uint16_t BytesPerScanLine(const ModeEntry& mode) {
  switch (mode.bitsPerPixel) {
    case 4: return mode.width / 8;  // one plane's row
    case 15:
    case 16: return mode.width * 2;
    case 24: return mode.width * 3;
    case 32: return mode.width * 4;
    default: return mode.width;
  }
}

uint8_t MemoryModel(uint8_t bits) { return bits == 4 ? 3 : bits == 8 ? 4 : 6; }

struct Masks {
  uint8_t redSize, redPosition, greenSize, greenPosition, blueSize, bluePosition, rsvdSize,
      rsvdPosition;
};

Masks MasksOf(uint8_t bits) {
  switch (bits) {
    case 15: return {5, 10, 5, 5, 5, 0, 1, 15};
    case 16: return {5, 11, 6, 5, 5, 0, 0, 0};
    case 24: return {8, 16, 8, 8, 8, 0, 0, 0};
    case 32: return {8, 16, 8, 8, 8, 0, 8, 24};
    default: return {};
  }
}

void Put16(uint8_t* block, unsigned at, uint16_t value) {
  block[at] = uint8_t(value);
  block[at + 1] = uint8_t(value >> 8);
}
void Put32(uint8_t* block, unsigned at, uint32_t value) {
  Put16(block, at, uint16_t(value));
  Put16(block, at + 2, uint16_t(value >> 16));
}

const ModeEntry* FindMode(uint16_t number) {
  const AdapterState& a = TheMachine().adapter;
  for (const ModeEntry& mode : a.modes)
    if (mode.number == number) return &mode;
  return nullptr;
}

void PointWindow() {
  AdapterState& a = TheMachine().adapter;
  VideoWindowBase = a.memory.data() + uint32_t(a.window[0]) * a.granularityKb * 1024u;
}

// What every mode set does: the new mode, both windows at 0, and video
// memory cleared unless the caller asked to keep it.
void EnterMode(uint16_t number, const ModeEntry* vbeMode, bool clear) {
  AdapterState& a = TheMachine().adapter;
  a.currentMode = number;
  a.current = vbeMode;
  a.window[0] = a.window[1] = 0;
  if (clear) std::fill(a.memory.begin(), a.memory.begin() + a.memorySize, 0);
  PointWindow();
}

// Standard modes the BIOS knows; other numbers are ignored, as a VGA BIOS does.
bool StandardGeometry(uint8_t mode, ModeEntry* geometry) {
  switch (mode) {
    case 0x00: case 0x01: case 0x02: case 0x03: case 0x07:
      *geometry = {mode, 0, 0, 0};
      return true;
    case 0x0D: *geometry = {mode, 320, 200, 4}; return true;
    case 0x0E: *geometry = {mode, 640, 200, 4}; return true;
    case 0x10: *geometry = {mode, 640, 350, 4}; return true;
    case 0x12: *geometry = {mode, 640, 480, 4}; return true;
    case 0x13: *geometry = {mode, 320, 200, 8}; return true;
    default: return false;
  }
}

bool SetStandard(uint8_t mode, bool clear) {
  ModeEntry geometry;
  if (!StandardGeometry(mode, &geometry)) return false;
  AdapterState& a = TheMachine().adapter;
  a.standardGeometry = geometry;
  EnterMode(mode, nullptr, clear);
  return true;
}

}  // namespace

void ResetAdapter(const MachineConfig& config) {
  AdapterState& a = TheMachine().adapter;
  a = AdapterState();
  a.vbe = config.profile != AdapterProfile::NoVbe;
  a.granularityKb = config.profile == AdapterProfile::Gran4k ? 4 : 64;
  a.windowMovesMayFail = bool(config.faults.windowMoveFails);
  a.memorySize = kVideoMemorySize;
  a.memory.assign(a.memorySize + kWindowSize, 0);
  for (ModeEntry mode : kS3Modes) {
    if (config.profile == AdapterProfile::No32Bit) {
      if (mode.bitsPerPixel == 24) continue;  // the 24-bit modes take the 32-bit numbers
      if (mode.bitsPerPixel == 32) mode.bitsPerPixel = 24;
    }
    if (uint32_t(BytesPerScanLine(mode)) * mode.height > a.memorySize) continue;
    a.modes.push_back(mode);
  }
  std::sort(a.modes.begin(), a.modes.end(),
            [](const ModeEntry& l, const ModeEntry& r) { return l.number < r.number; });
  a.currentMode = 0x03;
  StandardGeometry(0x03, &a.standardGeometry);
  PointWindow();
}

uint16_t BiosVbeControllerInfo(void* block256) {
  if (!TheMachine().adapter.vbe) return 0x4F00;
  const AdapterState& a = TheMachine().adapter;
  uint8_t block[256] = {'V', 'E', 'S', 'A'};
  Put16(block, 4, 0x0200);
  Put32(block, 6, RomOemStringAddress());
  Put32(block, 10, 0);  // capabilities: fixed 6-bit DAC, VGA compatible
  Put32(block, 14, RomModeListAddress());
  Put16(block, 18, uint16_t(a.memorySize / 65536));
  memcpy(block256, block, sizeof block);
  return kVbeDone;
}

uint16_t BiosVbeModeInfo(uint16_t number, void* block256) {
  const Machine& m = TheMachine();
  if (!m.adapter.vbe) return 0x4F01;
  const ModeEntry* mode = FindMode(number);
  if (!mode || (m.config.faults.modeInfoFails && m.config.faults.modeInfoFails(number)))
    return kVbeFailed;
  const AdapterState& a = m.adapter;
  uint8_t block[256] = {};
  uint16_t pitch = BytesPerScanLine(*mode);
  Put16(block, 0, 0x001B);  // supported, extended info, colour, graphics, windowed
  block[2] = 0x07;          // window A: exists, readable, writable
  block[3] = 0x07;          // window B: the same memory
  Put16(block, 4, a.granularityKb);
  Put16(block, 6, 64);
  Put16(block, 8, 0xA000);
  Put16(block, 10, 0xA000);
  Put32(block, 12, 0);  // no window function: 4F05h only
  Put16(block, 16, pitch);
  Put16(block, 18, mode->width);
  Put16(block, 20, mode->height);
  block[22] = 8;
  block[23] = mode->height < 350 ? 8 : mode->height == 350 ? 14 : 16;
  block[24] = mode->bitsPerPixel == 4 ? 4 : 1;
  block[25] = mode->bitsPerPixel;
  block[26] = 1;
  block[27] = MemoryModel(mode->bitsPerPixel);
  block[28] = 0;
  uint32_t pages = a.memorySize / (mode->bitsPerPixel == 4 ? 4u : 1u) / (uint32_t(pitch) * mode->height);
  block[29] = uint8_t(std::min<uint32_t>(pages - 1, 255));
  block[30] = 1;
  Masks masks = MasksOf(mode->bitsPerPixel);
  block[31] = masks.redSize;
  block[32] = masks.redPosition;
  block[33] = masks.greenSize;
  block[34] = masks.greenPosition;
  block[35] = masks.blueSize;
  block[36] = masks.bluePosition;
  block[37] = masks.rsvdSize;
  block[38] = masks.rsvdPosition;
  block[39] = 0;  // colour ramp fixed, reserved bits not usable
  memcpy(block256, block, sizeof block);
  return kVbeDone;
}

uint16_t BiosVbeSetMode(uint16_t request) {
  Machine& m = TheMachine();
  if (!m.adapter.vbe) return 0x4F02;
  bool clear = !(request & 0x8000);
  uint16_t number = request & 0x3FFF;
  if (request & 0x4000) return kVbeFailed;  // no linear frame buffer on this board
  bool done;
  if (number < 0x100) {
    done = SetStandard(uint8_t(number), clear);
  } else {
    const ModeEntry* mode = FindMode(number);
    done = mode != nullptr;
    if (done) EnterMode(number, mode, clear);
  }
  if (!done) return kVbeFailed;
  m.adapter.counters.modeSets++;
  m.adapter.counters.modeLog.push_back(request);
  return kVbeDone;
}

uint16_t BiosVbeCurrentMode(uint16_t* mode) {
  const AdapterState& a = TheMachine().adapter;
  if (!a.vbe) return 0x4F03;
  *mode = a.currentMode;
  return kVbeDone;
}

// The rare outcomes of a window move, out of line so that the common one
// needs no stack frame: a refused move, or one that the fault knob decides.
[[gnu::noinline, gnu::cold]] static uint16_t SetWindowSlow(Machine& m, uint8_t window,
                                                           uint16_t position,
                                                           uint32_t base) {
  AdapterState& a = m.adapter;
  bool refused = window > 1 || base >= a.memorySize;
  if (m.config.faults.windowMoveFails && !refused)
    refused = m.config.faults.windowMoveFails(window, position);
  if (refused) {
    a.counters.failedWindowMoves++;
    return kVbeFailed;
  }
  a.window[window] = position;
  a.counters.windowMoves[window]++;
  if (window == 0) VideoWindowBase = a.memory.data() + base;
  return kVbeDone;
}

uint16_t BiosVbeSetWindow(uint8_t window, uint16_t position) {
  // Every bank change of every primitive comes here twice: the common case
  // (no fault knob, a valid move) touches only the adapter's fields.
  Machine& m = TheMachine();
  AdapterState& a = m.adapter;
  if (__builtin_expect(!a.vbe, 0)) return 0x4F05;
  const uint32_t base = uint32_t(position) * a.granularityKb * 1024u;
  if (__builtin_expect(window > 1 || base >= a.memorySize ||
                           a.windowMovesMayFail, 0))
    return SetWindowSlow(m, window, position, base);
  a.window[window] = position;
  a.counters.windowMoves[window]++;
  if (window == 0) VideoWindowBase = a.memory.data() + base;
  return kVbeDone;
}

}  // namespace emu

// Both windows to one position, as two 4F05h calls in a row (A, then B) would
// do, with the same counts, fault-knob calls and refusals, in one host call:
// a bank change is then one call instead of four. The common case is merged;
// anything else is the two calls themselves.
void emu::BiosVbeSetBothWindows(uint16_t position) {
  emu::Machine& m = emu::TheMachine();
  emu::AdapterState& a = m.adapter;
  const uint32_t base = uint32_t(position) * a.granularityKb * 1024u;
  if (__builtin_expect(!a.vbe || base >= a.memorySize ||
                           a.windowMovesMayFail, 0)) {
    emu::BiosVbeSetWindow(0, position);
    emu::BiosVbeSetWindow(1, position);
    return;
  }
  a.window[0] = position;
  a.window[1] = position;
  a.counters.windowMoves[0]++;
  a.counters.windowMoves[1]++;
  VideoWindowBase = a.memory.data() + base;
}

namespace emu {

void BiosSetVideoMode(uint8_t mode) {
  AdapterState& a = TheMachine().adapter;
  if (SetStandard(mode & 0x7F, !(mode & 0x80))) {
    a.counters.modeSets++;
    a.counters.modeLog.push_back(mode);
  }
}

// ---- The front-end's view --------------------------------------------------

VideoModeView CurrentVideoMode() {
  const AdapterState& a = TheMachine().adapter;
  const ModeEntry& mode = a.current ? *a.current : a.standardGeometry;
  VideoModeView view{};
  view.mode = a.currentMode;
  view.graphics = mode.bitsPerPixel != 0;
  if (!view.graphics) return view;
  view.width = mode.width;
  view.height = mode.height;
  view.bytesPerScanLine = BytesPerScanLine(mode);
  view.bitsPerPixel = mode.bitsPerPixel;
  view.memoryModel = MemoryModel(mode.bitsPerPixel);
  Masks masks = MasksOf(mode.bitsPerPixel);
  view.redSize = masks.redSize;
  view.redPosition = masks.redPosition;
  view.greenSize = masks.greenSize;
  view.greenPosition = masks.greenPosition;
  view.blueSize = masks.blueSize;
  view.bluePosition = masks.bluePosition;
  return view;
}

const uint8_t* VideoMemory() { return TheMachine().adapter.memory.data(); }
uint32_t VideoMemorySize() { return TheMachine().adapter.memorySize; }
uint16_t WindowPosition(uint8_t window) { return TheMachine().adapter.window[window & 1]; }
const AdapterCounters& Counters() { return TheMachine().adapter.counters; }

namespace {

// The VGA's power-on palette: the 16 EGA colours, 16 greys, then a wheel of
// 24 hues at three saturations and three intensities, and 8 blacks.
struct PaletteTable {
  uint8_t rgb[256 * 3];
};

PaletteTable BuildPalette() {
  PaletteTable t{};
  static const uint8_t kEga[16][3] = {{0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},
                                      {42, 0, 0},   {42, 0, 42},  {42, 21, 0},  {42, 42, 42},
                                      {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
                                      {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63}};
  static const uint8_t kGreys[16] = {0, 5, 8, 11, 14, 17, 20, 24, 28, 32, 36, 40, 45, 50, 56, 63};
  // Per intensity: the five steps from the low to the high component at
  // each saturation.
  static const uint8_t kSteps[3][3][5] = {
      {{0, 16, 31, 47, 63}, {31, 39, 47, 55, 63}, {45, 49, 54, 58, 63}},
      {{0, 7, 14, 21, 28}, {14, 17, 21, 24, 28}, {20, 22, 24, 26, 28}},
      {{0, 4, 8, 12, 16}, {8, 10, 12, 14, 16}, {11, 12, 13, 15, 16}}};
  uint8_t vga[256][3] = {};
  for (int i = 0; i < 16; ++i) memcpy(vga[i], kEga[i], 3);
  for (int i = 0; i < 16; ++i) vga[16 + i][0] = vga[16 + i][1] = vga[16 + i][2] = kGreys[i];
  int index = 32;
  for (int intensity = 0; intensity < 3; ++intensity) {
    for (int saturation = 0; saturation < 3; ++saturation) {
      const uint8_t* s = kSteps[intensity][saturation];
      uint8_t lo = s[0], hi = s[4];
      // Blue to magenta to red to yellow to green to cyan and back to blue.
      for (int k = 0; k < 4; ++k, ++index) { vga[index][0] = s[k]; vga[index][1] = lo; vga[index][2] = hi; }
      for (int k = 4; k > 0; --k, ++index) { vga[index][0] = hi; vga[index][1] = lo; vga[index][2] = s[k]; }
      for (int k = 0; k < 4; ++k, ++index) { vga[index][0] = hi; vga[index][1] = s[k]; vga[index][2] = lo; }
      for (int k = 4; k > 0; --k, ++index) { vga[index][0] = s[k]; vga[index][1] = hi; vga[index][2] = lo; }
      for (int k = 0; k < 4; ++k, ++index) { vga[index][0] = lo; vga[index][1] = hi; vga[index][2] = s[k]; }
      for (int k = 4; k > 0; --k, ++index) { vga[index][0] = lo; vga[index][1] = s[k]; vga[index][2] = hi; }
    }
  }
  // The DAC's 6-bit values widened to 8 bits as a monitor shows them.
  for (int i = 0; i < 256; ++i)
    for (int c = 0; c < 3; ++c) t.rgb[i * 3 + c] = uint8_t(vga[i][c] * 255 / 63);
  return t;
}

}  // namespace

const uint8_t* Palette() {
  static const PaletteTable table = BuildPalette();
  return table.rgb;
}

}  // namespace emu
