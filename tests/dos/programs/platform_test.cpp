// PLATTEST.EXE: the DOS platform on a real (or DOSBox's) BIOS and drivers.
//
// Sets the lowest 800 x 600 x 32 VBE mode, paints every 64 KB bank of the
// screen in a colour of its own through every kind of window access, reads
// it back, draws glyphs of the 8 x 16 ROM font, and moves data through the
// XMS driver. Then it waits for a key while the mouse handler records the
// pointer, returns to text mode and prints what it saw. The exit code names
// the first check that failed (0: all passed); the screen is checked from
// outside (tests/dos).
#include "pc/dos/dos.h"
#include "pc/platform.h"
#include "svga/text_line.h"

namespace {

enum Failure : uint8_t {
  Passed = 0,
  NoVesa = 10,
  NoMode = 11,
  ModeNotSet = 12,
  ReadBack = 13,
  NoFont = 14,
  NoXms = 15,
  XmsMove = 16,
  XmsOddMove = 17,
  Clock = 18,
};

constexpr uint16_t Width = 800, Height = 600, Pitch = 3200;
constexpr uint32_t BankColours[8] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00,
                                     0x00FFFF, 0xFF00FF, 0x808080, 0xFFFFFF};

uint8_t Block[256];
uint16_t Granularity;

volatile uint16_t SeenX, SeenY, SeenButtons, Events;

void RecordMouse(uint16_t, uint16_t buttons, uint16_t x, uint16_t y) {
  InterruptsOff();
  SeenX = x;
  SeenY = y;
  SeenButtons |= buttons;
  ++Events;
  InterruptsOn();
}

uint16_t Get16(const uint8_t* p) { return (uint16_t)(p[0] | (p[1] << 8)); }

void SetBankWindow(uint16_t bank) {
  uint16_t position = (uint16_t)(bank * (64 / Granularity));
  BiosVbeSetWindow(0, position);
  BiosVbeSetWindow(1, position);
}

uint16_t FindMode() {
  for (uint16_t mode = 0x100; mode <= 0x1FF; ++mode) {
    for (uint8_t& b : Block) b = 0;
    if (BiosVbeModeInfo(mode, Block) != 0x004F) continue;
    if (Get16(Block + 18) == Width && Get16(Block + 20) == Height && Block[25] == 32 &&
        Get16(Block + 16) == Pitch) {
      Granularity = Get16(Block + 4);
      return mode;
    }
  }
  return 0;
}

// Bank b holds colour BankColours[b % 8], written four ways in turn so that
// each kind of window store reaches the screen; the white banks 7 and 15
// are byte and word fills (white is the one colour whose bytes are equal).
void PaintBank(uint16_t bank) {
  uint32_t colour = BankColours[bank % 8];
  SetBankWindow(bank);
  if (bank == 7) return VideoFill8(0, 0xFF, 65536);
  if (bank == 15) return VideoFill16(0, 0xFFFF, 32768);
  switch (bank % 4) {
    case 0:
      VideoFill32(0, colour, 16384);
      break;
    case 1:
      for (uint32_t offset = 0; offset < 65536; offset += 4)
        VideoWrite32((uint16_t)offset, colour);
      break;
    case 2: {
      static uint32_t row[256];
      for (uint32_t& p : row) p = colour;
      for (uint32_t offset = 0; offset < 65536; offset += sizeof row)
        VideoCopyIn((uint16_t)offset, row, sizeof row);
      break;
    }
    case 3:
      for (uint32_t offset = 0; offset < 65536; offset += 4) {
        VideoWrite16((uint16_t)offset, (uint16_t)colour);
        VideoWrite8((uint16_t)(offset + 2), (uint8_t)(colour >> 16));
        VideoWrite8((uint16_t)(offset + 3), 0);
      }
      break;
  }
}

bool CheckBank(uint16_t bank) {
  uint32_t colour = BankColours[bank % 8];
  SetBankWindow(bank);
  // The byte above the colour is 0 but for the byte and word fills.
  constexpr uint32_t Rgb = 0xFFFFFF;
  if ((VideoRead32(0) & Rgb) != colour || (VideoRead32(0xFFFC) & Rgb) != colour) return false;
  if (VideoRead16(0x8000) != (uint16_t)colour) return false;
  if (VideoRead8(0x1236) != (uint8_t)(colour >> 16)) return false;
  static uint32_t row[64];
  VideoCopyOut(row, 0x4000, sizeof row);
  for (uint32_t p : row)
    if ((p & Rgb) != colour) return false;
  return true;
}

// One glyph of the 8 x 16 ROM font at (x, y), white on black, drawn
// on the first rows, which lie wholly in bank 0 (rows 0-20).
uint8_t Font[256 * 16];
void DrawGlyph(uint16_t x, uint16_t y, uint8_t code) {
  SetBankWindow(0);
  for (uint16_t row = 0; row < 16; ++row) {
    uint8_t bits = Font[code * 16 + row];
    for (uint16_t column = 0; column < 8; ++column) {
      uint32_t colour = (bits & (0x80 >> column)) ? 0xFFFFFF : 0x000000;
      VideoWrite32((uint16_t)((y + row) * Pitch + (x + column) * 4), colour);
    }
  }
}

uint8_t CheckXms() {
  if (MultiplexXmsInstalled() != 0x80) return NoXms;
  uint32_t entry = MultiplexXmsEntry();
  XmsRegisters r = {0x0900, 0, 64};  // 64 KB
  XmsCallDriver(entry, &r, nullptr);
  if (r.ax != 1) return NoXms;
  uint16_t handle = r.dx;
  static uint8_t out[4096], back[4096];
  for (uint16_t i = 0; i < sizeof out; ++i) out[i] = (uint8_t)(i * 7 + 3);
  struct MoveRecord {
    uint32_t length;
    uint16_t sourceHandle;
    uint32_t sourceOffset;
    uint16_t destHandle;
    uint32_t destOffset;
  } __attribute__((packed));
  MoveRecord write = {sizeof out, 0, RealAddressOf(out, sizeof out), handle, 1000};
  r = {0x0B00, 0, 0};
  XmsCallDriver(entry, &r, &write);
  if (r.ax != 1) return XmsMove;
  MoveRecord read = {sizeof back, handle, 1000, 0, RealAddressOf(back, sizeof back)};
  r = {0x0B00, 0, 0};
  XmsCallDriver(entry, &r, &read);
  if (r.ax != 1) return XmsMove;
  for (uint16_t i = 0; i < sizeof out; ++i)
    if (back[i] != out[i]) return XmsMove;
  // An even move must never touch the byte after it.
  back[10] = 0xEE;
  MoveRecord even = {10, handle, 1000, 0, RealAddressOf(back, 10)};
  r = {0x0B00, 0, 0};
  XmsCallDriver(entry, &r, &even);
  if (back[10] != 0xEE || back[9] != out[9]) return XmsOddMove;
  r = {0x0A00, 0, handle};
  XmsCallDriver(entry, &r, nullptr);
  if (r.ax != 1) return XmsMove;
  return Passed;
}

void PrintNumberLine(const char* label, uint16_t a, uint16_t b) {
  TextLine<40> line;
  StartLine(&line);
  AppendText(&line, label);
  AppendChar(&line, ' ');
  AppendDecimal(&line, a);
  AppendChar(&line, ' ');
  AppendDecimal(&line, b);
  ConsolePrintLine(line.Bytes);
}

uint8_t Run() {
  for (uint8_t& b : Block) b = 0;
  Block[0] = 'V'; Block[1] = 'B'; Block[2] = 'E'; Block[3] = '2';
  if (BiosVbeControllerInfo(Block) != 0x004F || Block[0] != 'V' || Block[1] != 'E' ||
      Block[2] != 'S' || Block[3] != 'A')
    return NoVesa;
  uint16_t mode = FindMode();
  if (mode == 0) return NoMode;
  BiosVbeSetMode(mode);
  uint16_t current = 0;
  if (BiosVbeCurrentMode(&current) != 0x004F || (current & 0x3FFF) != mode) return ModeNotSet;

  constexpr uint16_t banks = (uint16_t)(((uint32_t)Pitch * Height + 65535) / 65536);
  for (uint16_t bank = 0; bank < banks; ++bank) PaintBank(bank);
  for (uint16_t bank = 0; bank < banks; ++bank)
    if (!CheckBank(bank)) return ReadBack;

  uint32_t font = BiosFontAddress(6);
  if (font == 0) return NoFont;
  CopyFromRealAddress(Font, font, sizeof Font);
  bool blank = true;
  for (uint16_t row = 0; row < 16; ++row) blank = blank && Font['A' * 16 + row] == 0;
  if (blank) return NoFont;
  const char* text = "DOS";
  for (uint16_t i = 0; text[i] != 0; ++i) DrawGlyph((uint16_t)(8 + i * 8), 2, (uint8_t)text[i]);

  uint8_t xms = CheckXms();
  if (xms != Passed) return xms;

  TimeOfDay time;
  GetTimeOfDay(&time);
  if (time.hours > 23 || time.minutes > 59 || time.seconds > 59 || time.hundredths > 99)
    return Clock;
  Date date;
  GetDate(&date);
  if (date.year < 1980 || date.year > 2099 || date.month < 1 || date.month > 12 ||
      date.day < 1 || date.day > 31)
    return Clock;
  SpeakerTone(500, 1);

  // Ready: the pixel at (0, 599) turns from the bank colour to black when
  // everything above has passed and the mouse handler is installed.
  MouseDriverSetHorizontalLimits(0, Width);
  MouseDriverSetVerticalLimits(0, Height);
  MouseDriverSetHandler(0x7F, RecordMouse);
  SetBankWindow((uint16_t)((599u * Pitch) >> 16));
  VideoWrite32((uint16_t)(599u * Pitch), 0);
  KeyboardWaitKey();
  MouseDriverSetHandler(0, nullptr);
  BiosSetVideoMode(0x03);
  PrintNumberLine("mouse", SeenX, SeenY);
  PrintNumberLine("buttons", SeenButtons, Events > 0 ? 1 : 0);
  return Passed;
}

}  // namespace

uint8_t DosProgramMain() {
  uint8_t result = Run();
  if (result != Passed) {
    BiosSetVideoMode(0x03);
    PrintNumberLine("failed", result, 0);
  }
  return result;
}
