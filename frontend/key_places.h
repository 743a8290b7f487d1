// The host's keys as the program gets them: one table of the places of a
// US keyboard, shared by every front-end that has a real keyboard (the SDL
// window, the browser page), so that each turns the same key into the same
// BIOS word and records it the same way.
//
// Contract.
// - A key is named by its place, not by what the host's layout prints on
//   it: as the DOM's KeyboardEvent.code names it ("KeyA", "Digit1",
//   "BracketLeft", "Enter", "ArrowUp", ...) or by its USB HID usage on the
//   keyboard page (0x04 the A key, 0x28 Enter, 0xE1 the left Shift), which
//   is also SDL's scancode. Both lookups read the same rows.
// - What a place gives (HostKeyOf...):
//   Word      the word int 16h function 00h gives for it on a US keyboard
//             (frontend/script.h's KeyWordOfName / KeyWordOfCharacter), with
//             Shift, and Caps Lock for the letters alone, as DOS without a
//             keyboard driver reads them;
//   Modifier  Shift, Ctrl, Alt, the system keys and the locks: no word of
//             their own on a PC, so nothing reaches the program;
//   Other     any other key (a function key, the keypad, Ins and Del), and
//             any key while Ctrl, Alt or a system key is held: none a script
//             can name, so the front-ends end the program on it, as a
//             script's plain `key` does, and record plain `key`. (The page
//             never passes those combinations on: they are the browser's
//             shortcuts.)
#pragma once

#include <stdint.h>

#include <string_view>

namespace frontend {

struct HeldKeys {
  bool shift = false;
  bool capsLock = false;  // the lock's state, not the key
  bool command = false;   // Ctrl, Alt or a system key (Windows, Command)
};

enum class HostKey { Word, Modifier, Other };

HostKey HostKeyOfCode(std::string_view code, HeldKeys held, uint16_t* word);
HostKey HostKeyOfUsage(uint32_t usage, HeldKeys held, uint16_t* word);

}  // namespace frontend
