// The window's keys (library frontend_window): an SDL key press as the
// program gets it, by its place on the keyboard through the shared table
// (frontend/key_places.h), whatever the host's layout.
//
// Contract.
// - KeyWordOfSdlKey gives the BIOS word of the key at the event's scancode
//   (SDL's scancodes are the USB usages the table is keyed by) with the
//   Shift, Ctrl, Alt and system keys SDL reports held and its Caps Lock and
//   Num Lock states; false when the key gives none (a modifier alone, the
//   mode switch, a combination a PC lacks): the window then drops it.
#pragma once

#include <SDL.h>
#include <stdint.h>

namespace frontend {

bool KeyWordOfSdlKey(const SDL_Keysym& key, uint16_t* word);

}  // namespace frontend
