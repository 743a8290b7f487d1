// FONTDUMP.EXE: writes the video BIOS's ROM fonts to FONT8.BIN, FONT14.BIN
// and FONT16.BIN in the current directory, 256 glyphs each, one byte per
// row (bit 7 leftmost) in code order: the raw layout the emulated PC loads
// with --font8, --font14 and --font16, so that the host draws text exactly
// as this machine's BIOS does.
//
// 1130h with BH = 3 gives only codes 0-127 of the 8 x 8 font; codes 128-255
// are the table that BH = 4 points at (the int 1Fh vector), which a BIOS
// may leave empty: that half is then written as blank glyphs.
#include "pc/dos/dos.h"
#include "pc/platform.h"

namespace {

uint8_t Table[256 * 16];

bool DumpFont(const char* file, uint8_t selector, uint16_t rows) {
  uint32_t address = BiosFontAddress(selector);
  if (address == 0) return false;
  CopyFromRealAddress(Table, address, (uint16_t)(256 * rows));
  if (rows == 8) {
    uint32_t upper = BiosFontAddress(4);
    if (upper != 0) {
      CopyFromRealAddress(Table + 128 * 8, upper, 128 * 8);
    } else {
      for (uint16_t i = 128 * 8; i < 256 * 8; ++i) Table[i] = 0;
      ConsolePrintLine("FONTDUMP: no table for codes 128-255 of the 8 x 8 font");
    }
  }
  if (!DosWriteFile(file, Table, (uint16_t)(256 * rows))) return false;
  ConsolePrintLine(file);
  return true;
}

}  // namespace

uint8_t DosProgramMain() {
  if (!DumpFont("FONT8.BIN", 3, 8) || !DumpFont("FONT14.BIN", 2, 14) ||
      !DumpFont("FONT16.BIN", 6, 16)) {
    ConsolePrintLine("FONTDUMP: failed");
    return 1;
  }
  return 0;
}
