// Programs of one's own: the one entry every program defines, and the
// start-up step that sets the video mode and the toolkit's screen together.
//
// Contract.
// - A program is plain C++ over the core's headers with one entry,
//   ProgramMain: the whole program, start-up to end, as one call. The
//   same sources make the host program (emulated PC, window or headless)
//   and the DOS executable; each platform's front-end calls ProgramMain and
//   ends the process when it returns (status 0).
// - StartScreen(width, height, bits) gives the toolkit's globals their
//   defaults (TitleHeight 20 and the default colours), sets the VESA mode
//   width x height x bits (without such a mode the mode setter restores
//   text mode, prints its message and ends the program), and sets
//   ScreenWidth and ScreenHeight to the size of the mode now running, so
//   that the desktop form and the window actions fit the screen. Call it
//   before the first CreateForm: the desktop takes the screen size at its
//   creation.
#pragma once

#include <stdint.h>

// Defined by the program.
void ProgramMain();

// Gives the toolkit's globals their defaults, sets the mode width x height
// x bits and takes the screen size from it (see the file header); call it
// before the first CreateForm.
void StartScreen(int16_t width, int16_t height, int16_t bits);
