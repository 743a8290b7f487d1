// The host keys by their place (frontend/key_places.h): the DOM's code and
// the USB usage of a place give the same word, the word of the US key
// there, with Shift and Caps Lock as a PC's BIOS applies them.
#include <gtest/gtest.h>

#include "frontend/key_places.h"

namespace {

using frontend::HostKey;

TEST(FrontendKeyPlaces, BothNamesOfAPlaceGiveTheWordOfItsUsKey) {
  struct Case {
    const char* code;
    uint32_t usage;
    bool shift, capsLock, command;
    HostKey given;
    uint16_t word;
  } cases[] = {
      {"KeyA", 0x04, false, false, false, HostKey::Word, 0x1E61},
      {"KeyA", 0x04, true, false, false, HostKey::Word, 0x1E41},
      {"KeyA", 0x04, false, true, false, HostKey::Word, 0x1E41},
      {"KeyZ", 0x1D, true, true, false, HostKey::Word, 0x2C7A},
      {"Digit1", 0x1E, false, true, false, HostKey::Word, 0x0231},  // Caps Lock: letters only
      {"Digit1", 0x1E, true, false, false, HostKey::Word, 0x0221},
      {"Digit0", 0x27, false, false, false, HostKey::Word, 0x0B30},
      {"Backquote", 0x35, true, false, false, HostKey::Word, 0x297E},
      {"Slash", 0x38, true, false, false, HostKey::Word, 0x353F},
      {"Space", 0x2C, false, false, false, HostKey::Word, 0x3920},
      {"Enter", 0x28, false, false, false, HostKey::Word, 0x1C0D},
      {"Escape", 0x29, true, false, false, HostKey::Word, 0x011B},
      {"Tab", 0x2B, true, false, false, HostKey::Word, 0x0F00},
      {"Backspace", 0x2A, false, false, false, HostKey::Word, 0x0E08},
      {"ArrowUp", 0x52, false, false, false, HostKey::Word, 0x4800},
      {"ShiftLeft", 0xE1, true, false, false, HostKey::Modifier, 0},
      {"CapsLock", 0x39, false, true, false, HostKey::Modifier, 0},
      {"ControlLeft", 0xE0, false, false, true, HostKey::Modifier, 0},
      {"KeyC", 0x06, false, false, true, HostKey::Other, 0},  // Ctrl+C: no word
      {"F2", 0x3B, false, false, false, HostKey::Other, 0},
      {"NumpadEnter", 0x58, false, false, false, HostKey::Other, 0},
  };
  for (const Case& c : cases) {
    frontend::HeldKeys held;
    held.shift = c.shift;
    held.capsLock = c.capsLock;
    held.command = c.command;
    uint16_t byCode = 0, byUsage = 0;
    EXPECT_EQ(frontend::HostKeyOfCode(c.code, held, &byCode), c.given) << c.code;
    EXPECT_EQ(frontend::HostKeyOfUsage(c.usage, held, &byUsage), c.given) << c.code;
    if (c.given != HostKey::Word) continue;
    EXPECT_EQ(byCode, c.word) << c.code;
    EXPECT_EQ(byUsage, c.word) << c.code;
  }
}

}  // namespace
