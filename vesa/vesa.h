// Mode selection: turns (width, height, bits per pixel) into a running VESA
// mode, or ends the program with a message in text mode.
//
// Contract.
// - SetVesaMode asks the video BIOS about mode numbers 100h to 400h in
//   ascending order and sets the first whose width, height and bits per
//   pixel equal the request and whose red/green/blue mask sizes are 5/5/5
//   (15 bits), 5/6/5 (16), 8/8/8 (24 and 32); an 8-bit request instead
//   needs memory model 4 or later. 320 x 200 x 8 falls back to mode 13h.
//   It then selects the 8 x 16 ROM font. The 320 x 200, 320 x 240 and
//   320 x 400 setters select the 8 x 8 font afterwards.
// - Without a VBE BIOS: text mode, "VESA not supported", wait for a key,
//   end. Without a match: text mode, "VESA: Mode not found", end at once.
//   Both end through ProgramExit with status VesaFailureStatus. A depth the
//   raster library was built without (SVGAWIN_PIXEL_FORMATS,
//   svga/pixel_formats.h) matches no mode.
// - SetVideoMode fills the graphics state for the mode, resets the clip
//   window to the whole screen, marks the cursor picture stale and hands
//   the screen size to the mouse driver (MouseModeChanged). A mode that is
//   already current is not set again, so the screen keeps its contents; a
//   real change records the window position the BIOS leaves (0).
// - DetectVesa writes the "ASEV" signature back into VbeInfoBlock before
//   each call, so only the BIOS of the moment can answer.
// - A window granularity the bank arithmetic cannot serve (not 64, 32, 16,
//   8, 4, 2 or 1 KB) is taken as 64 KB (BankShift 0); the set never hangs.
// - DescribeVesaMode returns "800x600 32 Bits (115h)" for the index-th mode
//   of depth 4, 8, 15, 16, 24 or 32, or "" past the last one. The text lives
//   in a static buffer that the next call overwrites.
#pragma once

#include <stdint.h>

// Exit status of the two failure paths (a normal end exits with 0).
constexpr uint8_t VesaFailureStatus = 1;

// Pixel type code last selected (0-4 = 8, 15, 16, 32, 24 bits).
extern uint16_t PixelType;

// Puts the layer's own state back as at program start: PixelType 0, the
// search buffer and the DescribeVesaMode text cleared. The graphics state it
// fills belongs to svga/ (ResetRaster). For starting over in one process.
void ResetVesa();

// -1 when a VBE BIOS answers, else 0.
int16_t DetectVesa();
// Sets VBE mode `mode` (windowed access) and fills the graphics state.
void SetVideoMode(uint16_t mode);

// Finds and sets the first mode of width x height x bits, or ends the
// program with a message.
void SetVesaMode(int16_t width, int16_t height, int16_t bits);
// 8, 15, 16, 32, 24 bits to pixel type codes 0-4 (PixelType, SetPixelType);
// any other count changes nothing.
void SelectPixelType(int16_t bits);
// Back to 80 x 25 text mode.
void RestoreTextMode();
// "800x600 32 Bits (115h)" for the index-th listed mode, "" past the last.
const char* DescribeVesaMode(int16_t index);

// The fixed-resolution setters: SetVesaMode for their size and `bits`; the
// three smallest select the 8 x 8 font afterwards.
///@{
void SetMode320x200(int16_t bits);
void SetMode320x240(int16_t bits);
void SetMode320x400(int16_t bits);
void SetMode320x480(int16_t bits);
void SetMode400x300(int16_t bits);
void SetMode512x384(int16_t bits);
void SetMode640x350(int16_t bits);
void SetMode640x400(int16_t bits);
void SetMode640x480(int16_t bits);
void SetMode720x480(int16_t bits);
void SetMode720x576(int16_t bits);
void SetMode800x600(int16_t bits);
void SetMode1024x768(int16_t bits);
void SetMode1152x864(int16_t bits);
void SetMode1280x960(int16_t bits);
void SetMode1280x1024(int16_t bits);
void SetMode1600x1200(int16_t bits);
void SetMode1920x1080(int16_t bits);
void SetMode1920x1200(int16_t bits);
void SetMode1920x1440(int16_t bits);
void SetMode2048x1536(int16_t bits);
///@}
