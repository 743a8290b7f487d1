// The host keys by their place (frontend/key_places.h): a script's key
// name, the DOM's code and the USB usage of a place with the same keys held
// give the same word, the one IBM's BIOS gives for that key of a US
// keyboard (the words below are those of the published int 16h scan code
// tables for the enhanced keyboard: IBM's PC and PS/2 BIOS technical
// reference, as the usual DOS programming references reproduce them).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/key_places.h"

namespace {

using frontend::HeldKeys;

// The keys a name holds down, for the host lookups.
HeldKeys HeldOf(std::string name) {
  HeldKeys held;
  for (;;) {
    if (name.rfind("shift+", 0) == 0) held.shift = true, name.erase(0, 6);
    else if (name.rfind("ctrl+", 0) == 0) held.ctrl = true, name.erase(0, 5);
    else if (name.rfind("alt+", 0) == 0) held.alt = true, name.erase(0, 4);
    else return held;
  }
}

struct KeyCase {
  const char* name;  // the script's
  const char* code;  // the DOM's
  uint32_t usage;    // USB HID, SDL's scancode
  uint16_t word;     // 0: the key gives none and is dropped
};

// Every kind of key with each modifier; with Num Lock on (the scripts'
// reading), Caps Lock off.
const KeyCase KeyCases[] = {
    // Letters: Ctrl gives the control character, Alt the scan code alone.
    {"a", "KeyA", 0x04, 0x1E61},
    {"shift+a", "KeyA", 0x04, 0x1E41},
    {"ctrl+a", "KeyA", 0x04, 0x1E01},
    {"alt+a", "KeyA", 0x04, 0x1E00},
    {"alt+b", "KeyB", 0x05, 0x3000},
    {"ctrl+c", "KeyC", 0x06, 0x2E03},
    {"ctrl+m", "KeyM", 0x10, 0x320D},
    {"alt+z", "KeyZ", 0x1D, 0x2C00},
    {"ctrl+shift+a", "KeyA", 0x04, 0x1E01},  // Ctrl before Shift
    {"ctrl+alt+b", "KeyB", 0x05, 0x3000},    // Alt before Ctrl
    // Digits: Alt gives 78h-81h; Ctrl only with 2 (NUL) and 6 (RS).
    {"1", "Digit1", 0x1E, 0x0231},
    {"shift+1", "Digit1", 0x1E, 0x0221},
    {"alt+1", "Digit1", 0x1E, 0x7800},
    {"alt+0", "Digit0", 0x27, 0x8100},
    {"ctrl+2", "Digit2", 0x1F, 0x0300},
    {"ctrl+6", "Digit6", 0x23, 0x071E},
    {"ctrl+1", "Digit1", 0x1E, 0},
    // Punctuation.
    {"minus", "Minus", 0x2D, 0x0C2D},
    {"ctrl+minus", "Minus", 0x2D, 0x0C1F},
    {"alt+equal", "Equal", 0x2E, 0x8300},
    {"ctrl+equal", "Equal", 0x2E, 0},
    {"shift+lbracket", "BracketLeft", 0x2F, 0x1A7B},
    {"ctrl+lbracket", "BracketLeft", 0x2F, 0x1A1B},
    {"alt+rbracket", "BracketRight", 0x30, 0x1B00},
    {"ctrl+backslash", "Backslash", 0x31, 0x2B1C},
    {"alt+semicolon", "Semicolon", 0x33, 0x2700},
    {"ctrl+semicolon", "Semicolon", 0x33, 0},
    {"shift+quote", "Quote", 0x34, 0x2822},
    {"shift+backquote", "Backquote", 0x35, 0x297E},
    {"alt+comma", "Comma", 0x36, 0x3300},
    {"period", "Period", 0x37, 0x342E},
    {"shift+slash", "Slash", 0x38, 0x353F},
    {"space", "Space", 0x2C, 0x3920},
    {"ctrl+space", "Space", 0x2C, 0x3920},
    // Esc, Backspace, Tab, Enter.
    {"esc", "Escape", 0x29, 0x011B},
    {"shift+esc", "Escape", 0x29, 0x011B},
    {"alt+esc", "Escape", 0x29, 0x0100},
    {"backspace", "Backspace", 0x2A, 0x0E08},
    {"ctrl+backspace", "Backspace", 0x2A, 0x0E7F},
    {"alt+backspace", "Backspace", 0x2A, 0x0E00},
    {"tab", "Tab", 0x2B, 0x0F09},
    {"shift+tab", "Tab", 0x2B, 0x0F00},
    {"ctrl+tab", "Tab", 0x2B, 0x9400},
    {"alt+tab", "Tab", 0x2B, 0xA500},
    {"enter", "Enter", 0x28, 0x1C0D},
    {"ctrl+enter", "Enter", 0x28, 0x1C0A},
    {"alt+enter", "Enter", 0x28, 0x1C00},
    // Function keys, F11 and F12 the enhanced keyboard's.
    {"f1", "F1", 0x3A, 0x3B00},
    {"shift+f1", "F1", 0x3A, 0x5400},
    {"ctrl+f1", "F1", 0x3A, 0x5E00},
    {"alt+f1", "F1", 0x3A, 0x6800},
    {"f5", "F5", 0x3E, 0x3F00},
    {"shift+f5", "F5", 0x3E, 0x5800},
    {"f10", "F10", 0x43, 0x4400},
    {"alt+f10", "F10", 0x43, 0x7100},
    {"f11", "F11", 0x44, 0x8500},
    {"shift+f11", "F11", 0x44, 0x8700},
    {"ctrl+f11", "F11", 0x44, 0x8900},
    {"alt+f11", "F11", 0x44, 0x8B00},
    {"f12", "F12", 0x45, 0x8600},
    {"shift+f12", "F12", 0x45, 0x8800},
    {"ctrl+f12", "F12", 0x45, 0x8A00},
    {"alt+f12", "F12", 0x45, 0x8C00},
    // The grey keys, ASCII 00h as function 00h gives them.
    {"ins", "Insert", 0x49, 0x5200},
    {"ctrl+ins", "Insert", 0x49, 0x9200},
    {"alt+ins", "Insert", 0x49, 0xA200},
    {"del", "Delete", 0x4C, 0x5300},
    {"ctrl+del", "Delete", 0x4C, 0x9300},
    {"alt+del", "Delete", 0x4C, 0xA300},
    {"home", "Home", 0x4A, 0x4700},
    {"shift+home", "Home", 0x4A, 0x4700},
    {"ctrl+home", "Home", 0x4A, 0x7700},
    {"alt+home", "Home", 0x4A, 0x9700},
    {"end", "End", 0x4D, 0x4F00},
    {"ctrl+end", "End", 0x4D, 0x7500},
    {"alt+end", "End", 0x4D, 0x9F00},
    {"pgup", "PageUp", 0x4B, 0x4900},
    {"ctrl+pgup", "PageUp", 0x4B, 0x8400},
    {"alt+pgup", "PageUp", 0x4B, 0x9900},
    {"pgdn", "PageDown", 0x4E, 0x5100},
    {"ctrl+pgdn", "PageDown", 0x4E, 0x7600},
    {"alt+pgdn", "PageDown", 0x4E, 0xA100},
    {"up", "ArrowUp", 0x52, 0x4800},
    {"ctrl+up", "ArrowUp", 0x52, 0x8D00},
    {"alt+up", "ArrowUp", 0x52, 0x9800},
    {"down", "ArrowDown", 0x51, 0x5000},
    {"ctrl+down", "ArrowDown", 0x51, 0x9100},
    {"alt+down", "ArrowDown", 0x51, 0xA000},
    {"left", "ArrowLeft", 0x50, 0x4B00},
    {"ctrl+left", "ArrowLeft", 0x50, 0x7300},
    {"alt+left", "ArrowLeft", 0x50, 0x9B00},
    {"right", "ArrowRight", 0x4F, 0x4D00},
    {"ctrl+right", "ArrowRight", 0x4F, 0x7400},
    {"alt+right", "ArrowRight", 0x4F, 0x9D00},
    // The keypad with Num Lock on: digits; Shift gives the cursor keys;
    // Alt with a digit composes a code (no word).
    {"kp5", "Numpad5", 0x5D, 0x4C35},
    {"shift+kp5", "Numpad5", 0x5D, 0x4C00},
    {"ctrl+kp5", "Numpad5", 0x5D, 0x8F00},
    {"alt+kp0", "Numpad0", 0x62, 0},  // alone: Alt composes with the digits
    {"kp7", "Numpad7", 0x5F, 0x4737},
    {"shift+kp7", "Numpad7", 0x5F, 0x4700},
    {"ctrl+kp7", "Numpad7", 0x5F, 0x7700},
    {"kp8", "Numpad8", 0x60, 0x4838},
    {"ctrl+kp8", "Numpad8", 0x60, 0x8D00},
    {"kp0", "Numpad0", 0x62, 0x5230},
    {"shift+kp0", "Numpad0", 0x62, 0x5200},
    {"kpperiod", "NumpadDecimal", 0x63, 0x532E},
    {"ctrl+kpperiod", "NumpadDecimal", 0x63, 0x9300},
    {"kpslash", "NumpadDivide", 0x54, 0x352F},
    {"ctrl+kpslash", "NumpadDivide", 0x54, 0x9500},
    {"alt+kpslash", "NumpadDivide", 0x54, 0xA400},
    {"kpstar", "NumpadMultiply", 0x55, 0x372A},
    {"ctrl+kpstar", "NumpadMultiply", 0x55, 0x9600},
    {"alt+kpstar", "NumpadMultiply", 0x55, 0x3700},
    {"kpminus", "NumpadSubtract", 0x56, 0x4A2D},
    {"ctrl+kpminus", "NumpadSubtract", 0x56, 0x8E00},
    {"alt+kpminus", "NumpadSubtract", 0x56, 0x4A00},
    {"kpplus", "NumpadAdd", 0x57, 0x4E2B},
    {"ctrl+kpplus", "NumpadAdd", 0x57, 0x9000},
    {"alt+kpplus", "NumpadAdd", 0x57, 0x4E00},
    {"kpenter", "NumpadEnter", 0x58, 0x1C0D},
    {"ctrl+kpenter", "NumpadEnter", 0x58, 0x1C0A},
    {"alt+kpenter", "NumpadEnter", 0x58, 0xA600},
};

TEST(FrontendKeyPlaces, NamesCodesAndUsagesGiveTheBiosWordOfEachCombination) {
  for (const KeyCase& c : KeyCases) {
    const HeldKeys held = HeldOf(c.name);
    uint16_t byName = 0, byCode = 0, byUsage = 0;
    EXPECT_TRUE(frontend::IsKeyName(c.name)) << c.name;
    EXPECT_EQ(frontend::KeyWordOfName(c.name, &byName), c.word != 0) << c.name;
    EXPECT_EQ(frontend::KeyWordOfCode(c.code, held, &byCode), c.word != 0) << c.name;
    EXPECT_EQ(frontend::KeyWordOfUsage(c.usage, held, &byUsage), c.word != 0) << c.name;
    if (c.word == 0) continue;
    EXPECT_EQ(byName, c.word) << c.name;
    EXPECT_EQ(byCode, c.word) << c.name;
    EXPECT_EQ(byUsage, c.word) << c.name;
    // What the recorder writes for the word reads back as it.
    uint16_t again = 0;
    const std::string written = frontend::NameOfKeyWord(c.word);
    EXPECT_TRUE(frontend::KeyWordOfName(written, &again)) << c.name << " -> " << written;
    EXPECT_EQ(again, c.word) << c.name << " -> " << written;
  }
}

// The host's states that a script's name does not hold: the locks, the
// system key, the keys with no word at all.
TEST(FrontendKeyPlaces, LocksSystemKeysAndKeysWithoutAWord) {
  struct Case {
    const char* code;
    uint32_t usage;
    bool shift, capsLock, numLock, system;
    uint16_t word;  // 0: none
  } cases[] = {
      {"KeyA", 0x04, false, true, true, false, 0x1E41},    // Caps Lock shifts letters
      {"KeyA", 0x04, true, true, true, false, 0x1E61},     // and Shift undoes it
      {"Digit1", 0x1E, false, true, true, false, 0x0231},  // but not digits
      {"Numpad5", 0x5D, false, false, false, false, 0x4C00},  // Num Lock off
      {"Numpad5", 0x5D, true, false, false, false, 0x4C35},   // Shift gives the digit back
      {"Numpad8", 0x60, false, false, false, false, 0x4800},
      {"NumpadDecimal", 0x63, false, false, false, false, 0x5300},
      {"Home", 0x4A, false, false, false, false, 0x4700},
      {"KeyA", 0x04, false, false, true, true, 0},      // Windows+A: the desktop's
      {"ShiftLeft", 0xE1, true, false, true, false, 0},
      {"ControlRight", 0xE4, false, false, true, false, 0},
      {"AltLeft", 0xE2, false, false, true, false, 0},
      {"MetaLeft", 0xE3, false, false, true, false, 0},
      {"CapsLock", 0x39, false, true, true, false, 0},
      {"NumLock", 0x53, false, false, true, false, 0},
      {"ScrollLock", 0x47, false, false, true, false, 0},
      {"PrintScreen", 0x46, false, false, true, false, 0},
      {"Pause", 0x48, false, false, true, false, 0},
      {"ContextMenu", 0x65, false, false, true, false, 0},
      {"IntlBackslash", 0x64, false, false, true, false, 0},
      {"F13", 0x68, false, false, true, false, 0},
  };
  for (const Case& c : cases) {
    HeldKeys held;
    held.shift = c.shift;
    held.capsLock = c.capsLock;
    held.numLock = c.numLock;
    held.system = c.system;
    uint16_t byCode = 0, byUsage = 0;
    EXPECT_EQ(frontend::KeyWordOfCode(c.code, held, &byCode), c.word != 0) << c.code;
    EXPECT_EQ(frontend::KeyWordOfUsage(c.usage, held, &byUsage), c.word != 0) << c.code;
    if (c.word == 0) continue;
    EXPECT_EQ(byCode, c.word) << c.code;
    EXPECT_EQ(byUsage, c.word) << c.code;
  }
  for (const char* bad : {"", "Esc", "f13", "shift+", "shift+shift+a", "alt+ctrl+alt+b", "kp", "a+"})
    EXPECT_FALSE(frontend::IsKeyName(bad)) << bad;
  EXPECT_EQ(frontend::NameOfKeyWord(0x4C00), "shift+kp5");
  EXPECT_EQ(frontend::NameOfKeyWord(0x1C0D), "enter");  // the main key before the keypad's
  EXPECT_EQ(frontend::NameOfKeyWord(0x0F00), "shift+tab");
  EXPECT_EQ(frontend::NameOfKeyWord(0x1234), "");
}

// Alt held while digits are typed on the keypad: the code they make comes
// when Alt is let go, modulo 256, scan code 0; the script names it
// alt+kpN.
TEST(FrontendKeyPlaces, AltAndTheKeypadsDigitsComposeACode) {
  struct Step {
    const char* code;
    bool down;
  };
  struct Case {
    std::vector<Step> steps;      // Alt is held from its own down to its up
    std::vector<uint16_t> words;  // all the steps give, in order
  } cases[] = {
      {{{"AltLeft", true}, {"Numpad6", true}, {"Numpad6", false}, {"Numpad5", true}, {"AltLeft", false}},
       {0x0041}},
      {{{"AltRight", true}, {"Numpad1", true}, {"Numpad3", true}, {"Numpad0", true}, {"AltRight", false}},
       {0x0082}},
      {{{"AltLeft", true}, {"Numpad3", true}, {"Numpad0", true}, {"Numpad0", true}, {"AltLeft", false}},
       {0x002C}},  // 300, counted in a byte
      {{{"AltLeft", true}, {"Numpad0", true}, {"AltLeft", false}}, {}},
      {{{"AltLeft", true}, {"AltLeft", false}}, {}},
      // Another key meanwhile gives its word and starts the count again;
      // Shift does neither.
      {{{"AltLeft", true}, {"Numpad9", true}, {"KeyB", true}, {"Numpad7", true}, {"AltLeft", false}},
       {0x3000, 0x0007}},
      {{{"AltLeft", true}, {"Numpad4", true}, {"ShiftLeft", true}, {"Numpad2", true}, {"AltLeft", false}},
       {0x002A}},
  };
  for (const Case& c : cases) {
    frontend::AltCode alt;
    HeldKeys held;
    std::vector<uint16_t> given;
    std::string steps;
    for (const Step& step : c.steps) {
      const std::string code = step.code;
      steps += code + (step.down ? " down, " : " up, ");
      if (code.rfind("Alt", 0) == 0) held.alt = step.down;
      if (code == "ShiftLeft") held.shift = step.down;
      uint16_t word = 0;
      if (frontend::HostKeyWord(&alt, frontend::UsageOfCode(code), step.down, held, &word))
        given.push_back(word);
    }
    EXPECT_EQ(given, c.words) << steps;
  }
  // The script's names of composed codes.
  struct Name {
    const char* name;
    uint16_t word;  // 0: not a name of one
  } names[] = {
      {"alt+kp65", 0x0041}, {"alt+kp1", 0x0001}, {"alt+kp255", 0x00FF}, {"alt+kp0", 0},
      {"alt+kp256", 0},     {"alt+kp065", 0},    {"alt+kp1000", 0},
  };
  for (const Name& n : names) {
    uint16_t word = 0;
    EXPECT_EQ(frontend::KeyWordOfName(n.name, &word), n.word != 0) << n.name;
    if (n.word == 0) continue;
    EXPECT_EQ(word, n.word) << n.name;
    EXPECT_EQ(frontend::NameOfKeyWord(n.word), n.name);
  }
}

// Whatever a host key gives, the recorder has a name for it that reads
// back as the same word: a recording never writes a key it cannot replay
// (or plain `key`, which would end the program there).
TEST(FrontendKeyPlaces, EveryWordAHostKeyGivesHasANameThatReadsBackAsIt) {
  int words = 0;
  for (uint32_t usage = 0; usage < 0x100; ++usage) {
    for (int state = 0; state < 32; ++state) {
      HeldKeys held;
      held.shift = state & 1;
      held.ctrl = state & 2;
      held.alt = state & 4;
      held.capsLock = state & 8;
      held.numLock = state & 16;
      uint16_t word = 0, again = 0;
      if (!frontend::KeyWordOfUsage(usage, held, &word)) continue;
      ++words;
      const std::string name = frontend::NameOfKeyWord(word);
      ASSERT_TRUE(frontend::KeyWordOfName(name, &again)) << usage << " state " << state;
      EXPECT_EQ(again, word) << name;
    }
  }
  EXPECT_GT(words, 1500);  // 86 keys, most with four words under five states
}

// The listing tools print (the DOSBox tests type a name as the X key at its
// code's place): every row once, each name that of the place its code
// names, so a listed pair never types another key.
TEST(FrontendKeyPlaces, TheListingPairsEachNameWithItsOwnPlace) {
  std::vector<std::string> names;
  const char* name;
  const char* code;
  for (size_t index = 0; frontend::KeyPlaceAt(index, &name, &code); ++index) {
    for (const std::string& seen : names) EXPECT_NE(seen, name);
    names.push_back(name);
    for (const char* held : {"", "shift+", "ctrl+"}) {
      uint16_t byName = 0, byCode = 0;
      const bool named = frontend::KeyWordOfName(std::string(held) + name, &byName);
      EXPECT_EQ(frontend::KeyWordOfCode(code, HeldOf(held), &byCode), named) << held << name;
      EXPECT_EQ(byName, byCode) << held << name << " " << code;
    }
  }
  EXPECT_EQ(names.size(), 90u);  // the 101 keys but Shift, Ctrl, Alt, the locks, Print Screen, Pause
  EXPECT_EQ(names.front(), "a");
  EXPECT_EQ(names.back(), "kpperiod");
}

}  // namespace
