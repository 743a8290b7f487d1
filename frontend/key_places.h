// The host's keys as the program gets them: one table of the places of a
// US keyboard with the BIOS word each gives alone, with Shift, with Ctrl and
// with Alt, shared by every front-end that has a real keyboard (the SDL
// window, the browser page) and by the scripts' key names, so that each
// turns the same key into the same word and records it the same way.
//
// Contract.
// - A key is named by its place, not by what the host's layout prints on
//   it: as the DOM's KeyboardEvent.code names it ("KeyA", "Digit1",
//   "BracketLeft", "Enter", "ArrowUp", "Numpad5", "F11", ...) or by its USB
//   HID usage on the keyboard page (0x04 the A key, 0x28 Enter, 0x5D the
//   keypad's 5), which is also SDL's scancode. Both lookups read the same
//   rows.
// - The word is the one int 16h function 10h (the enhanced keyboard's
//   read) gives on a PC with a US 101-key keyboard, scan code high, ASCII
//   low, with the extended keys translated as function 00h translates them:
//   the grey keys' E0h ASCII as 00h (the grey Home is the keypad's Home
//   without Num Lock, 4700h) and the keypad's Enter and / as the main
//   keys' (1C0Dh, 352Fh). So every combination the enhanced BIOS has is
//   there (F11, F12, Ctrl+Up 8D00h, Alt+Home 9700h, Ctrl+Tab 9400h,
//   Alt+Enter 1C00h, Alt+[ 1A00h ...), and one key gives one word whatever
//   the program's way of reading it.
// - Held keys as the BIOS weighs them: Alt first, then Ctrl, then Shift
//   (Ctrl+Alt+B is Alt+B, Ctrl+Shift+A is Ctrl+A); Caps Lock shifts the
//   letters alone; Num Lock turns the keypad's digits and point into
//   cursor keys and Shift turns them back, as on the PC.
// - Alt with the keypad's digits composes a character code, as the BIOS
//   does (HostKeyWord keeps the count in AltCode): the digits typed while
//   Alt is held make a number, taken modulo 256, which comes when Alt is
//   let go as the word of that character with scan code 0 (Alt, 6, 5:
//   0041h); 0 gives nothing, and any other key with a row in the table
//   pressed meanwhile (not Shift or Ctrl) starts the count again. The
//   digits themselves give no word.
// - No word: Shift, Ctrl, Alt, the locks and the system keys alone; any key
//   with a system key (Windows, Command) held, whose combinations are the
//   desktop's; keys a PC has no word for (Print Screen, Pause, Scroll Lock,
//   the Menu key, F13 and beyond, the ISO key beside the left Shift) and
//   combinations its BIOS ignores (Ctrl+1, Ctrl+;, Alt+kpperiod: the
//   empty columns of the table; Alt with a keypad digit is part of a code).
//   The front-ends drop such a key: it has no effect at all.
// - The scripts' names (frontend/script.h, `key NAME`): a place's name,
//   after any of shift+, ctrl+ and alt+ in any order, each at most once:
//   a-z, 0-9, minus, equal, lbracket, rbracket, backslash, semicolon,
//   quote, backquote, comma, period, slash, space, esc, backspace, tab,
//   enter, f1-f12, ins, del, home, end, pgup, pgdn, up, down, left, right,
//   kp0-kp9, kpperiod, kpslash, kpstar, kpminus, kpplus, kpenter. A name
//   reads as with Caps Lock off and Num Lock on: kp5 is the keypad's '5'
//   (4C35h), shift+kp5 its word without Num Lock (4C00h). alt+kpN, N from
//   1 to 255 in decimal, is the composed code N: alt+kp65 is 0041h.
//   NameOfKeyWord gives the first name of a word, looking at the plain
//   keys first, then with Shift, Ctrl and Alt, the main keys before the
//   keypad: it reads back as the same word.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <string>
#include <string_view>

namespace frontend {

struct HeldKeys {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  bool system = false;    // Windows, Command
  bool capsLock = false;  // the locks' states, not the keys
  bool numLock = true;
};

// The word of the key at a place with `held`; false when it gives none.
bool KeyWordOfCode(std::string_view code, HeldKeys held, uint16_t* word);
bool KeyWordOfUsage(uint32_t usage, HeldKeys held, uint16_t* word);

// The word of a script's key name; false for an unknown name and for a
// combination that gives no word (IsKeyName tells them apart).
bool KeyWordOfName(std::string_view name, uint16_t* word);
// True when `name` is a place's name with valid modifiers, word or not.
bool IsKeyName(std::string_view name);
// The name of a word ("" when no key gives it, 0 alone).
std::string NameOfKeyWord(uint16_t word);
// The word of a printable ASCII character, typed on the main keys (false
// for any other byte).
bool KeyWordOfCharacter(char character, uint16_t* word);
// The printable character whose word this is, or 0.
char CharacterOfKeyWord(uint16_t word);

// A host key as it goes down and up, Alt's composition included: the word
// it gives now, if any. A key going up gives a word only when it is an Alt
// key ending a composition. `usage` as for KeyWordOfUsage; UsageOfCode
// gives the usage of a DOM code (0 for none).
struct AltCode {
  uint8_t value = 0;
  bool digits = false;  // a digit was typed since Alt went down
};
bool HostKeyWord(AltCode* alt, uint32_t usage, bool down, HeldKeys held, uint16_t* word);
uint32_t UsageOfCode(std::string_view code);

// The places in the table's order, for tools that list the keys (the
// DOSBox tests type a script's names as X keys): the script name and the
// DOM code of place `index`; false past the last.
bool KeyPlaceAt(size_t index, const char** name, const char** code);

}  // namespace frontend
