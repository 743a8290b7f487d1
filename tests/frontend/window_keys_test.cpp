// The window's key path (frontend/window_keys.h): SDL key presses as SDL
// reports them, scancode and modifier state, give the BIOS words of the
// shared table, and the keys with no word give nothing.
#include <gtest/gtest.h>

#include <vector>

#include "frontend/window_keys.h"

namespace {

TEST(FrontendWindowKeys, SdlKeysGiveTheBiosWordsOfTheirPlaces) {
  struct Case {
    SDL_Scancode scancode;
    Uint16 mod;
    uint16_t word;  // 0: dropped
  } cases[] = {
      {SDL_SCANCODE_B, KMOD_LALT, 0x3000},
      {SDL_SCANCODE_B, KMOD_RALT, 0x3000},
      {SDL_SCANCODE_A, KMOD_LCTRL, 0x1E01},
      {SDL_SCANCODE_A, KMOD_RCTRL | KMOD_LSHIFT, 0x1E01},
      {SDL_SCANCODE_B, KMOD_LCTRL | KMOD_LALT, 0x3000},
      {SDL_SCANCODE_A, KMOD_NONE, 0x1E61},
      {SDL_SCANCODE_A, KMOD_CAPS, 0x1E41},
      {SDL_SCANCODE_A, KMOD_CAPS | KMOD_RSHIFT, 0x1E61},
      {SDL_SCANCODE_A, KMOD_LGUI, 0},
      {SDL_SCANCODE_1, KMOD_LCTRL, 0},
      {SDL_SCANCODE_2, KMOD_LCTRL, 0x0300},
      {SDL_SCANCODE_F5, KMOD_NONE, 0x3F00},
      {SDL_SCANCODE_F1, KMOD_LSHIFT, 0x5400},
      {SDL_SCANCODE_F12, KMOD_LALT, 0x8C00},
      {SDL_SCANCODE_HOME, KMOD_NONE, 0x4700},
      {SDL_SCANCODE_HOME, KMOD_NUM, 0x4700},  // the grey Home has no digit
      {SDL_SCANCODE_HOME, KMOD_LCTRL, 0x7700},
      {SDL_SCANCODE_UP, KMOD_LALT, 0x9800},
      {SDL_SCANCODE_DELETE, KMOD_LCTRL, 0x9300},
      {SDL_SCANCODE_KP_5, KMOD_NONE, 0x4C00},  // Num Lock off
      {SDL_SCANCODE_KP_5, KMOD_NUM, 0x4C35},
      {SDL_SCANCODE_KP_5, KMOD_NUM | KMOD_LSHIFT, 0x4C00},
      {SDL_SCANCODE_KP_8, KMOD_NONE, 0x4800},
      {SDL_SCANCODE_KP_7, KMOD_NUM | KMOD_LCTRL, 0x7700},
      {SDL_SCANCODE_KP_7, KMOD_NUM | KMOD_LALT, 0},  // a digit of a code Alt composes
      {SDL_SCANCODE_KP_ENTER, KMOD_NONE, 0x1C0D},
      {SDL_SCANCODE_KP_DIVIDE, KMOD_LALT, 0xA400},
      {SDL_SCANCODE_TAB, KMOD_LSHIFT, 0x0F00},
      {SDL_SCANCODE_TAB, KMOD_LCTRL, 0x9400},
      {SDL_SCANCODE_ESCAPE, KMOD_NONE, 0x011B},
      {SDL_SCANCODE_BACKSPACE, KMOD_LALT, 0x0E00},
      {SDL_SCANCODE_RETURN, KMOD_NONE, 0x1C0D},
      {SDL_SCANCODE_LALT, KMOD_LALT, 0},
      {SDL_SCANCODE_LSHIFT, KMOD_LSHIFT, 0},
      {SDL_SCANCODE_MODE, KMOD_MODE, 0},
      {SDL_SCANCODE_PRINTSCREEN, KMOD_NONE, 0},
      {SDL_SCANCODE_F13, KMOD_NONE, 0},
      {SDL_SCANCODE_APPLICATION, KMOD_NONE, 0},
  };
  for (const Case& c : cases) {
    SDL_KeyboardEvent key{};
    key.type = SDL_KEYDOWN;
    key.keysym.scancode = c.scancode;
    key.keysym.mod = c.mod;
    frontend::AltCode alt;
    uint16_t word = 0;
    EXPECT_EQ(frontend::KeyWordOfSdlKey(&alt, key, &word), c.word != 0)
        << SDL_GetScancodeName(c.scancode);
    if (c.word != 0) {
      EXPECT_EQ(word, c.word) << SDL_GetScancodeName(c.scancode);
    }
  }
}

// Alt let go after keypad digits gives the code they compose, whatever
// Num Lock says; a key let go gives nothing else.
TEST(FrontendWindowKeys, AltReleasedAfterKeypadDigitsGivesTheirCode) {
  struct Event {
    Uint32 type;
    SDL_Scancode scancode;
    Uint16 mod;
  } events[] = {
      {SDL_KEYDOWN, SDL_SCANCODE_LALT, KMOD_LALT},   {SDL_KEYDOWN, SDL_SCANCODE_KP_6, KMOD_LALT},
      {SDL_KEYUP, SDL_SCANCODE_KP_6, KMOD_LALT},     {SDL_KEYDOWN, SDL_SCANCODE_KP_5, KMOD_LALT | KMOD_NUM},
      {SDL_KEYUP, SDL_SCANCODE_KP_5, KMOD_LALT},     {SDL_KEYUP, SDL_SCANCODE_LALT, KMOD_NONE},
      {SDL_KEYDOWN, SDL_SCANCODE_A, KMOD_NONE},      {SDL_KEYUP, SDL_SCANCODE_A, KMOD_NONE},
  };
  frontend::AltCode alt;
  std::vector<uint16_t> given;
  for (const Event& e : events) {
    SDL_KeyboardEvent key{};
    key.type = e.type;
    key.keysym.scancode = e.scancode;
    key.keysym.mod = e.mod;
    uint16_t word = 0;
    if (frontend::KeyWordOfSdlKey(&alt, key, &word)) given.push_back(word);
  }
  EXPECT_EQ(given, std::vector<uint16_t>({0x0041, 0x1E61}));
}

}  // namespace
