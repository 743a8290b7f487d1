#include "tests/svga/svga_fixture.h"

#include <string.h>

#include <sstream>

#include "pc/platform.h"

namespace svgatest {

const Format Formats800[5] = {
    {0x103, 8, "8bit"},   {0x113, 15, "15bit"}, {0x114, 16, "16bit"},
    {0x1B4, 24, "24bit"}, {0x115, 32, "32bit"},
};

const Granularity Granularities[2] = {
    {emu::AdapterProfile::Default, "64KB"},
    {emu::AdapterProfile::Gran4k, "4KB"},
};

std::vector<WindowMove>& WindowLog() {
  static std::vector<WindowMove> log;
  return log;
}

static uint16_t PixelTypeOf(uint8_t bits) {
  switch (bits) {
    case 8: return 0;
    case 15: return 1;
    case 16: return 2;
    case 32: return 3;
    default: return 4;
  }
}

void SetTestMode(emu::AdapterProfile profile, uint16_t mode) {
  emu::MachineConfig config;
  config.profile = profile;
  config.faults.windowMoveFails = [](uint8_t window, uint16_t position) {
    WindowLog().push_back({window, position});
    return false;
  };
  emu::ResetMachine(config);
  memset(GraphicsState.ModeInfoBlock, 0, sizeof GraphicsState.ModeInfoBlock);
  BiosVbeModeInfo(mode, GraphicsState.ModeInfoBlock);
  SetPixelType(PixelTypeOf(GraphicsState.BitsPerPixel));
  BiosVbeSetMode(mode);
  GraphicsState.CurrentWindow = 0;  // where a mode set leaves the window
  GraphicsState.BankShift = ComputeBankShift(GraphicsState.WinGranularity);
  SetClipWindow(0, 0, int16_t(GraphicsState.XResolution), int16_t(GraphicsState.YResolution));
  SelectRomFont(RomFont8x16);
  GraphicsState.ColorKey = -1;
  WindowLog().clear();
}

void RestartTestMode() {
  // Bit 15 keeps video memory: the caller fills it anyway.
  BiosVbeSetMode(uint16_t(emu::CurrentVideoMode().mode | 0x8000));
  GraphicsState.CurrentWindow = 0;
  SetClipWindow(0, 0, int16_t(GraphicsState.XResolution), int16_t(GraphicsState.YResolution));
  SelectRomFont(RomFont8x16);
  GraphicsState.ColorKey = -1;
  WindowLog().clear();
}

void PrefillVideoMemory(uint32_t seed) {
  // The bytes for a seed are made once; the window then copies them in.
  static uint32_t madeFor = 0;
  static std::vector<uint8_t> bytes;
  if (bytes.size() != emu::VideoMemorySize() || madeFor != seed) {
    bytes.resize(emu::VideoMemorySize());
    Random random{seed};
    for (size_t i = 0; i + 4 <= bytes.size(); i += 4) {
      const uint32_t value = random.Next();
      memcpy(&bytes[i], &value, 4);
    }
    madeFor = seed;
  }
  const uint32_t banks = emu::VideoMemorySize() >> 16;
  for (uint32_t bank = 0; bank < banks; ++bank) {
    BiosVbeSetWindow(0, uint16_t(bank << GraphicsState.BankShift));
    VideoCopyIn(0, &bytes[bank << 16], 65536);
  }
  BiosVbeSetWindow(0, 0);
  BiosVbeSetWindow(1, 0);
  GraphicsState.CurrentWindow = 0;
  WindowLog().clear();
}

std::vector<uint8_t> Snapshot() {
  return std::vector<uint8_t>(emu::VideoMemory(), emu::VideoMemory() + emu::VideoMemorySize());
}

uint32_t ScreenOffset(int x, int y) {
  return uint32_t(y) * GraphicsState.BytesPerScanLine + uint32_t(x) * GraphicsState.BytesPerPixel;
}

const uint8_t* PixelBytes(int x, int y) { return emu::VideoMemory() + ScreenOffset(x, y); }

uint32_t Pixel(int x, int y) {
  const uint8_t* p = PixelBytes(x, y);
  uint32_t value = 0;
  for (unsigned i = 0; i < GraphicsState.BytesPerPixel; ++i) value |= uint32_t(p[i]) << (8 * i);
  return value;
}

std::vector<std::pair<int, int>> ChangedPixels(const std::vector<uint8_t>& before) {
  std::vector<std::pair<int, int>> changed;
  const uint8_t* now = emu::VideoMemory();
  for (int y = 0; y < GraphicsState.YResolution; ++y)
    for (int x = 0; x < GraphicsState.XResolution; ++x) {
      const uint32_t at = ScreenOffset(x, y);
      if (memcmp(now + at, before.data() + at, GraphicsState.BytesPerPixel) != 0)
        changed.push_back({x, y});
    }
  return changed;
}

std::string Describe(const std::vector<std::pair<int, int>>& pixels) {
  std::ostringstream out;
  for (const auto& p : pixels) out << "(" << p.first << "," << p.second << ")";
  return out.str();
}

int32_t TestColor(uint32_t seed) {
  Random random{seed * 2654435761u + 1};
  const uint32_t c = random.Next();
  switch (GraphicsState.BitsPerPixel) {
    case 8: return int32_t(1 + c % 255);
    case 15: return int32_t(((c & 0x1F) | 1) | (((c >> 8) & 0x1F) << 8) | (((c >> 16) & 0x1F) << 16));
    case 16: return int32_t(((c & 0x1F) | 1) | (((c >> 8) & 0x3F) << 8) | (((c >> 16) & 0x1F) << 16));
    default: return int32_t((c & 0xFFFFFF) | 0x010101);
  }
}

uint32_t Random::Next() {
  // xorshift32; a zero state would stay zero
  if (state == 0) state = 0x9E3779B9u;
  state ^= state << 13;
  state ^= state >> 17;
  state ^= state << 5;
  return state;
}

int32_t Random::Between(int32_t low, int32_t high) {
  return low + int32_t(Next() % uint32_t(high - low + 1));
}

}  // namespace svgatest
