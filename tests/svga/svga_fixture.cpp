#include "tests/svga/svga_fixture.h"

#include <string.h>

#include <sstream>

#include "pc/platform.h"

namespace svgatest {

std::vector<WindowMove>& WindowLog() {
  static std::vector<WindowMove> log;
  return log;
}

void SetTestMode(emu::AdapterProfile profile, uint16_t mode) {
  emu::MachineConfig config;
  config.profile = profile;
  config.faults.windowMoveFails = [](uint8_t window, uint16_t position) {
    WindowLog().push_back({window, position});
    return false;
  };
  emu::ResetMachine(config);
  SetModeDirectly(mode);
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

::testing::AssertionResult SameScreens(const DrawnScreen& library, const DrawnScreen& reference) {
  if (library.Memory != reference.Memory) {
    size_t i = 0;
    while (library.Memory[i] == reference.Memory[i]) ++i;
    const uint32_t pitch = GraphicsState.BytesPerScanLine;
    return ::testing::AssertionFailure()
           << "video memory differs first at byte " << i << " (row " << i / pitch << ", column "
           << (i % pitch) / GraphicsState.BytesPerPixel << "): library " << int(library.Memory[i])
           << ", reference " << int(reference.Memory[i]);
  }
  if (library.Moves != reference.Moves) {
    size_t i = 0;
    while (i < library.Moves.size() && i < reference.Moves.size() &&
           library.Moves[i] == reference.Moves[i])
      ++i;
    return ::testing::AssertionFailure()
           << "window moves differ first at move " << i << " of " << library.Moves.size()
           << " (library) and " << reference.Moves.size() << " (reference)";
  }
  if (library.Window != reference.Window)
    return ::testing::AssertionFailure() << "window position kept: library " << library.Window
                                         << ", reference " << reference.Window;
  return ::testing::AssertionSuccess();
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
