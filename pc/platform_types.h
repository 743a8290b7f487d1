// The types the calls of pc/platform.h pass: the mouse handler, the XMS
// registers, the time of day and the date.
//
// They have a header of their own for the emulated PC (pc/emu), which
// answers those calls on the host and needs their types, but must not see
// the video window procedures that pc/platform.h brings in with it: those
// are the host's (pc/host), built over the emulator, not part of it.
#pragma once

#include <stdint.h>

// Called by the mouse driver with the condition mask that fired, the buttons
// and the position (see MouseDriverSetHandler).
typedef void (*MouseDriverHandler)(uint16_t condition, uint16_t buttons,
                                   uint16_t x, uint16_t y);

// The registers of a call to the XMS driver's entry point (XmsCallDriver).
struct XmsRegisters {
  uint16_t ax;  // in: function in AH; out: 1 success, 0 failure
  uint16_t bx;  // out: error code in BL, or a size
  uint16_t dx;  // in/out
};

// As int 21h 2Ch gives it (GetTimeOfDay).
struct TimeOfDay {
  uint8_t hours;       // 0-23
  uint8_t minutes;     // 0-59
  uint8_t seconds;     // 0-59
  uint8_t hundredths;  // 0-99
};

// As int 21h 2Ah gives it (GetDate).
struct Date {
  uint16_t year;  // 1980-2099
  uint8_t month;  // 1-12
  uint8_t day;    // 1-31
};
