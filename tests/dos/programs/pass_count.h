// What the pass-rate programs (PASS800, PASSLIST, PASSTEXT, VIEWRATE)
// share: ten seconds of BIOS ticks counted from a tick's edge, a key held
// as the keyboard holds it, and the line the measuring scripts read,
// "passes N ticks T".
#pragma once

#include <stdint.h>

#include "pc/dos/dos.h"
#include "svga/text_line.h"

constexpr uint16_t TenSeconds = 182;

// Waits for the next tick and returns it, so that the count starts at the
// beginning of a tick rather than somewhere inside one.
inline uint16_t NextTickEdge() {
  const uint16_t now = DosBiosTicks();
  while (DosBiosTicks() == now) {
  }
  return DosBiosTicks();
}

inline uint16_t TicksSince(uint16_t start) { return uint16_t(DosBiosTicks() - start); }

// One keystroke into the BIOS keyboard buffer (INT 16h, function 05h:
// scan code high, ASCII low), where the toolkit reads it as a typed one;
// one before each pass is a key held down.
inline void PushKey(uint16_t key) {
  DosRegisters r = {};
  r.ax = 0x0500;
  r.cx = key;
  DosInterrupt(0x16, &r);
}

// In text mode, after the count.
inline void PrintPassesLine(uint32_t passes, uint16_t ticks) {
  TextLine<40> line;
  StartLine(&line);
  AppendText(&line, "passes ");
  AppendDecimal(&line, passes);
  AppendText(&line, " ticks ");
  AppendDecimal(&line, ticks);
  ConsolePrintLine(line.Bytes);
}
