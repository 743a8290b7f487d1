// Mode selection over the VBE BIOS.
#include "vesa/vesa.h"

#include "mouse/mouse.h"
#include "pc/platform.h"
#include "svga/raster.h"
#include "svga/text_line.h"

uint16_t PixelType = 0;

namespace {

constexpr uint16_t FirstCandidateMode = 0x100;
constexpr uint16_t LastCandidateMode = 0x400;
constexpr uint16_t StandardMode320x200 = 0x13;
constexpr uint16_t StandardMode640x480x4 = 0x12;
constexpr uint32_t UnansweredSignature = 0x56455341;  // "ASEV" as pre-filled

// Offsets in the VBE mode information block.
constexpr uint16_t InfoXResolution = 18;
constexpr uint16_t InfoYResolution = 20;
constexpr uint16_t InfoBitsPerPixel = 25;
constexpr uint16_t InfoMemoryModel = 27;
constexpr uint16_t InfoRedMaskSize = 31;
constexpr uint16_t InfoGreenMaskSize = 33;
constexpr uint16_t InfoBlueMaskSize = 35;
constexpr uint8_t PackedPixelModel = 4;

// The search asks about each number into a buffer of its own, so that the
// graphics state keeps describing the current mode until one is chosen.
uint8_t SearchBuffer[256];

uint16_t Read16(const uint8_t* block, uint16_t offset) {
  return uint16_t(block[offset] | block[offset + 1] << 8);
}

void ClearSearchBuffer() {
  for (uint8_t& byte : SearchBuffer) byte = 0;
}

// Fills SearchBuffer with the information of one mode; a number the BIOS
// does not know leaves it zero, and so a width of 0.
void QueryMode(uint16_t mode) {
  ClearSearchBuffer();
  BiosVbeModeInfo(mode, SearchBuffer);
}

struct MaskSizes {
  uint8_t Red, Green, Blue;
};

// Expected mask sizes for a bit count; false when no mode can match, as
// for a depth whose drawing the raster library was built without.
bool ExpectedMasks(int16_t bits, MaskSizes* masks) {
  if (!PixelDepthBuilt(bits)) return false;
  switch (bits) {
    case 8: *masks = {0, 0, 0}; return true;
    case 15: *masks = {5, 5, 5}; return true;
    case 16: *masks = {5, 6, 5}; return true;
    case 24:
    case 32: *masks = {8, 8, 8}; return true;
    default: return false;
  }
}

bool SearchBufferMatches(int16_t width, int16_t height, int16_t bits,
                         const MaskSizes& masks) {
  if (Read16(SearchBuffer, InfoXResolution) != uint16_t(width) ||
      Read16(SearchBuffer, InfoYResolution) != uint16_t(height) ||
      SearchBuffer[InfoBitsPerPixel] != uint16_t(bits))
    return false;
  if (bits == 8) return SearchBuffer[InfoMemoryModel] >= PackedPixelModel;
  return SearchBuffer[InfoRedMaskSize] == masks.Red &&
         SearchBuffer[InfoGreenMaskSize] == masks.Green &&
         SearchBuffer[InfoBlueMaskSize] == masks.Blue;
}

// The lowest matching mode number, or 0.
uint16_t FindMode(int16_t width, int16_t height, int16_t bits) {
  MaskSizes masks;
  if (!ExpectedMasks(bits, &masks)) return 0;
  for (uint16_t mode = FirstCandidateMode; mode <= LastCandidateMode; ++mode) {
    QueryMode(mode);
    if (Read16(SearchBuffer, InfoXResolution) == 0) continue;
    if (SearchBufferMatches(width, height, bits, masks)) return mode;
  }
  return 0;
}

[[noreturn]] void EndWithMessage(const char* text, bool waitForKey) {
  RestoreTextMode();
  ConsolePrintLine(text);
  if (waitForKey) KeyboardWaitKey();
  ProgramExit(VesaFailureStatus);
}

void RequireVesa() {
  if (!DetectVesa()) EndWithMessage("VESA not supported", true);
}

uint16_t CurrentMode() {
  uint16_t mode = 0;
  BiosVbeCurrentMode(&mode);
  return mode;
}

// A mode change puts both windows at position 0. The bank switch skips a
// call when CurrentWindow already names the wanted position, so it must
// learn of this: after a second mode set in one run it would otherwise
// believe an older position and draw into the wrong bank.
void WindowsReset() { GraphicsState.CurrentWindow = 0; }

void SetStandardMode13h() {
  if (CurrentMode() != StandardMode320x200) {
    BiosSetVideoMode(StandardMode320x200);
    WindowsReset();
  }
  // No mode information exists for a standard mode.
  GraphicsState.BytesPerScanLine = 320;
  GraphicsState.XResolution = 320;
  GraphicsState.YResolution = 200;
  GraphicsState.BitsPerPixel = 8;
}

void SetVbeMode(uint16_t mode) {
  // Zeroed first, like the search buffer: a mode the BIOS does not describe
  // then has no geometry (an empty clip window) instead of the last mode's.
  for (uint8_t& byte : GraphicsState.ModeInfoBlock) byte = 0;
  BiosVbeModeInfo(mode, GraphicsState.ModeInfoBlock);
  if (CurrentMode() != mode) {
    // Going through the standard 16-colour mode first makes some BIOSes
    // reset the adapter fully before the VBE mode is set.
    BiosVbeSetMode(StandardMode640x480x4);
    if (CurrentMode() != StandardMode640x480x4)
      BiosSetVideoMode(StandardMode640x480x4);
    BiosVbeSetMode(mode & 0x3FFF);  // windowed access, memory cleared
    WindowsReset();
  }
  GraphicsState.BankShift = ComputeBankShift(GraphicsState.WinGranularity);
}

bool IsListedDepth(uint8_t bits) {
  return bits == 4 || bits == 8 || bits == 15 || bits == 16 || bits == 24 ||
         bits == 32;
}

// "1920x1440 32 Bits (400h)" and the terminator fit easily.
TextLine<32> Description;

void SetFixedMode(int16_t width, int16_t height, int16_t bits,
                  bool smallFont) {
  SetVesaMode(width, height, bits);
  if (smallFont) SelectRomFont(RomFont8x8);
}

}  // namespace

void ResetVesa() {
  PixelType = 0;
  ClearSearchBuffer();
  Description = TextLine<32>{};
}

int16_t DetectVesa() {
  // The answer is read from the block itself, so it must not still hold an
  // earlier call's "VESA": the pre-filled bytes go back before every call.
  uint8_t* block = GraphicsState.VbeInfoBlock;
  block[0] = 'A';
  block[1] = 'S';
  block[2] = 'E';
  block[3] = 'V';
  block[4] = 0x00;
  block[5] = 0x02;
  BiosVbeControllerInfo(GraphicsState.VbeInfoBlock);
  const uint8_t* b = GraphicsState.VbeInfoBlock;
  const uint32_t signature = uint32_t(b[0]) | uint32_t(b[1]) << 8 |
                             uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
  return signature < UnansweredSignature ? -1 : 0;
}

void SetVideoMode(uint16_t mode) {
  CursorStale = 1;
  if (mode == StandardMode320x200)
    SetStandardMode13h();
  else
    SetVbeMode(mode);
  SetClipWindow(0, 0, int16_t(GraphicsState.XResolution), int16_t(GraphicsState.YResolution));
  MouseModeChanged();
}

void SelectPixelType(int16_t bits) {
  const uint16_t code = PixelTypeOfDepth(bits);
  if (!PixelTypeBuilt(code)) return;
  PixelType = code;
  SetPixelType(code);
}

void SetVesaMode(int16_t width, int16_t height, int16_t bits) {
  RequireVesa();
  SelectPixelType(bits);
  uint16_t mode = FindMode(width, height, bits);
  if (mode == 0) {
    if (width == 320 && height == 200 && bits == 8 && PixelDepthBuilt(8))
      mode = StandardMode320x200;
    else
      EndWithMessage("VESA: Mode not found", false);
  }
  SetVideoMode(mode);
  SelectRomFont(RomFont8x16);
}

void RestoreTextMode() {
  MouseDriverSetHandler(0, MouseEventHandler);
  // The detour through 40 columns makes the BIOS really switch, even when
  // it believes the 80-column text screen is still current.
  BiosSetVideoMode(0x03);
  BiosSetVideoMode(0x01);
  BiosSetVideoMode(0x03);
}

const char* DescribeVesaMode(int16_t index) {
  RequireVesa();
  StartLine(&Description);
  int16_t count = 0;
  for (uint16_t mode = FirstCandidateMode; mode <= LastCandidateMode; ++mode) {
    QueryMode(mode);
    const uint8_t bits = SearchBuffer[InfoBitsPerPixel];
    if (!IsListedDepth(bits)) continue;
    if (count == index) {
      AppendDecimal(&Description, Read16(SearchBuffer, InfoXResolution));
      AppendChar(&Description, 'x');
      AppendDecimal(&Description, Read16(SearchBuffer, InfoYResolution));
      AppendChar(&Description, ' ');
      AppendDecimal(&Description, bits);
      AppendText(&Description, " Bits (");
      AppendHex(&Description, mode);
      AppendText(&Description, "h)");
      return Description.Bytes;
    }
    ++count;
  }
  return Description.Bytes;
}

void SetMode320x200(int16_t bits) { SetFixedMode(320, 200, bits, true); }
void SetMode320x240(int16_t bits) { SetFixedMode(320, 240, bits, true); }
void SetMode320x400(int16_t bits) { SetFixedMode(320, 400, bits, true); }
void SetMode320x480(int16_t bits) { SetFixedMode(320, 480, bits, false); }
void SetMode400x300(int16_t bits) { SetFixedMode(400, 300, bits, false); }
void SetMode512x384(int16_t bits) { SetFixedMode(512, 384, bits, false); }
void SetMode640x350(int16_t bits) { SetFixedMode(640, 350, bits, false); }
void SetMode640x400(int16_t bits) { SetFixedMode(640, 400, bits, false); }
void SetMode640x480(int16_t bits) { SetFixedMode(640, 480, bits, false); }
void SetMode720x480(int16_t bits) { SetFixedMode(720, 480, bits, false); }
void SetMode720x576(int16_t bits) { SetFixedMode(720, 576, bits, false); }
void SetMode800x600(int16_t bits) { SetFixedMode(800, 600, bits, false); }
void SetMode1024x768(int16_t bits) { SetFixedMode(1024, 768, bits, false); }
void SetMode1152x864(int16_t bits) { SetFixedMode(1152, 864, bits, false); }
void SetMode1280x960(int16_t bits) { SetFixedMode(1280, 960, bits, false); }
void SetMode1280x1024(int16_t bits) { SetFixedMode(1280, 1024, bits, false); }
void SetMode1600x1200(int16_t bits) { SetFixedMode(1600, 1200, bits, false); }
void SetMode1920x1080(int16_t bits) { SetFixedMode(1920, 1080, bits, false); }
void SetMode1920x1200(int16_t bits) { SetFixedMode(1920, 1200, bits, false); }
void SetMode1920x1440(int16_t bits) { SetFixedMode(1920, 1440, bits, false); }
void SetMode2048x1536(int16_t bits) { SetFixedMode(2048, 1536, bits, false); }
