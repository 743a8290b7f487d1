// The window's keys (library frontend_window): an SDL key press as the
// program gets it, by its place on the keyboard through the shared table
// (frontend/key_places.h), whatever the host's layout.
//
// Contract.
// - KeyWordOfSdlKey gives the BIOS word of a key going down (SDL_KEYDOWN)
//   at the event's scancode (SDL's scancodes are the USB usages the table
//   is keyed by) with the Shift, Ctrl, Alt and system keys SDL reports held
//   and its Caps Lock and Num Lock states, or of an Alt key going up
//   (SDL_KEYUP) after digits on the keypad (the code they compose, counted
//   in *alt); false when there is none (a modifier alone, the mode switch,
//   a combination a PC lacks, a key let go): the window then drops it.
#pragma once

#include <SDL.h>
#include <stdint.h>

#include "frontend/key_places.h"

namespace frontend {

bool KeyWordOfSdlKey(AltCode* alt, const SDL_KeyboardEvent& key, uint16_t* word);

}  // namespace frontend
