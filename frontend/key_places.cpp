#include "frontend/key_places.h"

#include <string>

namespace frontend {
namespace {

constexpr uint8_t FirstKeypadUsage = 0x54;
constexpr uint8_t Keypad1Usage = 0x59, Keypad0Usage = 0x62;  // 1-9 run in order, then 0
constexpr uint8_t LeftAltUsage = 0xE2, RightAltUsage = 0xE6;

// How the locks act on a place: Caps Lock shifts the letters; Num Lock
// off shifts the keypad's digits and point (their `plain` column is the
// digit, their `shifted` column the cursor key).
enum class Lock : uint8_t { None, Caps, Num };

// One key of the US 101-key keyboard: its places (USB usage, DOM code),
// its script name and its four words (0: none; no key gives the word 0).
struct Place {
  uint8_t usage;
  const char* code;
  const char* name;
  uint16_t plain, shifted, ctrl, alt;
  Lock lock;
};

// The words of IBM's BIOS keyboard tables for the enhanced keyboard, as the
// header says. The order matters to NameOfKeyWord: where two keys give a
// word (Enter and the keypad's Enter), the first row names it.
constexpr Place Places[] = {
    {0x04, "KeyA", "a", 0x1E61, 0x1E41, 0x1E01, 0x1E00, Lock::Caps},
    {0x05, "KeyB", "b", 0x3062, 0x3042, 0x3002, 0x3000, Lock::Caps},
    {0x06, "KeyC", "c", 0x2E63, 0x2E43, 0x2E03, 0x2E00, Lock::Caps},
    {0x07, "KeyD", "d", 0x2064, 0x2044, 0x2004, 0x2000, Lock::Caps},
    {0x08, "KeyE", "e", 0x1265, 0x1245, 0x1205, 0x1200, Lock::Caps},
    {0x09, "KeyF", "f", 0x2166, 0x2146, 0x2106, 0x2100, Lock::Caps},
    {0x0A, "KeyG", "g", 0x2267, 0x2247, 0x2207, 0x2200, Lock::Caps},
    {0x0B, "KeyH", "h", 0x2368, 0x2348, 0x2308, 0x2300, Lock::Caps},
    {0x0C, "KeyI", "i", 0x1769, 0x1749, 0x1709, 0x1700, Lock::Caps},
    {0x0D, "KeyJ", "j", 0x246A, 0x244A, 0x240A, 0x2400, Lock::Caps},
    {0x0E, "KeyK", "k", 0x256B, 0x254B, 0x250B, 0x2500, Lock::Caps},
    {0x0F, "KeyL", "l", 0x266C, 0x264C, 0x260C, 0x2600, Lock::Caps},
    {0x10, "KeyM", "m", 0x326D, 0x324D, 0x320D, 0x3200, Lock::Caps},
    {0x11, "KeyN", "n", 0x316E, 0x314E, 0x310E, 0x3100, Lock::Caps},
    {0x12, "KeyO", "o", 0x186F, 0x184F, 0x180F, 0x1800, Lock::Caps},
    {0x13, "KeyP", "p", 0x1970, 0x1950, 0x1910, 0x1900, Lock::Caps},
    {0x14, "KeyQ", "q", 0x1071, 0x1051, 0x1011, 0x1000, Lock::Caps},
    {0x15, "KeyR", "r", 0x1372, 0x1352, 0x1312, 0x1300, Lock::Caps},
    {0x16, "KeyS", "s", 0x1F73, 0x1F53, 0x1F13, 0x1F00, Lock::Caps},
    {0x17, "KeyT", "t", 0x1474, 0x1454, 0x1414, 0x1400, Lock::Caps},
    {0x18, "KeyU", "u", 0x1675, 0x1655, 0x1615, 0x1600, Lock::Caps},
    {0x19, "KeyV", "v", 0x2F76, 0x2F56, 0x2F16, 0x2F00, Lock::Caps},
    {0x1A, "KeyW", "w", 0x1177, 0x1157, 0x1117, 0x1100, Lock::Caps},
    {0x1B, "KeyX", "x", 0x2D78, 0x2D58, 0x2D18, 0x2D00, Lock::Caps},
    {0x1C, "KeyY", "y", 0x1579, 0x1559, 0x1519, 0x1500, Lock::Caps},
    {0x1D, "KeyZ", "z", 0x2C7A, 0x2C5A, 0x2C1A, 0x2C00, Lock::Caps},
    // Ctrl gives a control character with 2 (NUL) and 6 (RS) alone.
    {0x1E, "Digit1", "1", 0x0231, 0x0221, 0, 0x7800, Lock::None},
    {0x1F, "Digit2", "2", 0x0332, 0x0340, 0x0300, 0x7900, Lock::None},
    {0x20, "Digit3", "3", 0x0433, 0x0423, 0, 0x7A00, Lock::None},
    {0x21, "Digit4", "4", 0x0534, 0x0524, 0, 0x7B00, Lock::None},
    {0x22, "Digit5", "5", 0x0635, 0x0625, 0, 0x7C00, Lock::None},
    {0x23, "Digit6", "6", 0x0736, 0x075E, 0x071E, 0x7D00, Lock::None},
    {0x24, "Digit7", "7", 0x0837, 0x0826, 0, 0x7E00, Lock::None},
    {0x25, "Digit8", "8", 0x0938, 0x092A, 0, 0x7F00, Lock::None},
    {0x26, "Digit9", "9", 0x0A39, 0x0A28, 0, 0x8000, Lock::None},
    {0x27, "Digit0", "0", 0x0B30, 0x0B29, 0, 0x8100, Lock::None},
    {0x28, "Enter", "enter", 0x1C0D, 0x1C0D, 0x1C0A, 0x1C00, Lock::None},
    {0x29, "Escape", "esc", 0x011B, 0x011B, 0x011B, 0x0100, Lock::None},
    {0x2A, "Backspace", "backspace", 0x0E08, 0x0E08, 0x0E7F, 0x0E00, Lock::None},
    {0x2B, "Tab", "tab", 0x0F09, 0x0F00, 0x9400, 0xA500, Lock::None},
    {0x2C, "Space", "space", 0x3920, 0x3920, 0x3920, 0x3920, Lock::None},
    {0x2D, "Minus", "minus", 0x0C2D, 0x0C5F, 0x0C1F, 0x8200, Lock::None},
    {0x2E, "Equal", "equal", 0x0D3D, 0x0D2B, 0, 0x8300, Lock::None},
    {0x2F, "BracketLeft", "lbracket", 0x1A5B, 0x1A7B, 0x1A1B, 0x1A00, Lock::None},
    {0x30, "BracketRight", "rbracket", 0x1B5D, 0x1B7D, 0x1B1D, 0x1B00, Lock::None},
    {0x31, "Backslash", "backslash", 0x2B5C, 0x2B7C, 0x2B1C, 0x2B00, Lock::None},
    {0x33, "Semicolon", "semicolon", 0x273B, 0x273A, 0, 0x2700, Lock::None},
    {0x34, "Quote", "quote", 0x2827, 0x2822, 0, 0x2800, Lock::None},
    {0x35, "Backquote", "backquote", 0x2960, 0x297E, 0, 0x2900, Lock::None},
    {0x36, "Comma", "comma", 0x332C, 0x333C, 0, 0x3300, Lock::None},
    {0x37, "Period", "period", 0x342E, 0x343E, 0, 0x3400, Lock::None},
    {0x38, "Slash", "slash", 0x352F, 0x353F, 0, 0x3500, Lock::None},
    {0x3A, "F1", "f1", 0x3B00, 0x5400, 0x5E00, 0x6800, Lock::None},
    {0x3B, "F2", "f2", 0x3C00, 0x5500, 0x5F00, 0x6900, Lock::None},
    {0x3C, "F3", "f3", 0x3D00, 0x5600, 0x6000, 0x6A00, Lock::None},
    {0x3D, "F4", "f4", 0x3E00, 0x5700, 0x6100, 0x6B00, Lock::None},
    {0x3E, "F5", "f5", 0x3F00, 0x5800, 0x6200, 0x6C00, Lock::None},
    {0x3F, "F6", "f6", 0x4000, 0x5900, 0x6300, 0x6D00, Lock::None},
    {0x40, "F7", "f7", 0x4100, 0x5A00, 0x6400, 0x6E00, Lock::None},
    {0x41, "F8", "f8", 0x4200, 0x5B00, 0x6500, 0x6F00, Lock::None},
    {0x42, "F9", "f9", 0x4300, 0x5C00, 0x6600, 0x7000, Lock::None},
    {0x43, "F10", "f10", 0x4400, 0x5D00, 0x6700, 0x7100, Lock::None},
    {0x44, "F11", "f11", 0x8500, 0x8700, 0x8900, 0x8B00, Lock::None},
    {0x45, "F12", "f12", 0x8600, 0x8800, 0x8A00, 0x8C00, Lock::None},
    // The grey keys: Shift changes none of them.
    {0x49, "Insert", "ins", 0x5200, 0x5200, 0x9200, 0xA200, Lock::None},
    {0x4A, "Home", "home", 0x4700, 0x4700, 0x7700, 0x9700, Lock::None},
    {0x4B, "PageUp", "pgup", 0x4900, 0x4900, 0x8400, 0x9900, Lock::None},
    {0x4C, "Delete", "del", 0x5300, 0x5300, 0x9300, 0xA300, Lock::None},
    {0x4D, "End", "end", 0x4F00, 0x4F00, 0x7500, 0x9F00, Lock::None},
    {0x4E, "PageDown", "pgdn", 0x5100, 0x5100, 0x7600, 0xA100, Lock::None},
    {0x4F, "ArrowRight", "right", 0x4D00, 0x4D00, 0x7400, 0x9D00, Lock::None},
    {0x50, "ArrowLeft", "left", 0x4B00, 0x4B00, 0x7300, 0x9B00, Lock::None},
    {0x51, "ArrowDown", "down", 0x5000, 0x5000, 0x9100, 0xA000, Lock::None},
    {0x52, "ArrowUp", "up", 0x4800, 0x4800, 0x8D00, 0x9800, Lock::None},
    // The keypad. Alt with a digit gives no word of its own: the digits
    // compose a code, given when Alt is let go (HostKeyWord).
    {0x54, "NumpadDivide", "kpslash", 0x352F, 0x352F, 0x9500, 0xA400, Lock::None},
    {0x55, "NumpadMultiply", "kpstar", 0x372A, 0x372A, 0x9600, 0x3700, Lock::None},
    {0x56, "NumpadSubtract", "kpminus", 0x4A2D, 0x4A2D, 0x8E00, 0x4A00, Lock::None},
    {0x57, "NumpadAdd", "kpplus", 0x4E2B, 0x4E2B, 0x9000, 0x4E00, Lock::None},
    {0x58, "NumpadEnter", "kpenter", 0x1C0D, 0x1C0D, 0x1C0A, 0xA600, Lock::None},
    {0x59, "Numpad1", "kp1", 0x4F31, 0x4F00, 0x7500, 0, Lock::Num},
    {0x5A, "Numpad2", "kp2", 0x5032, 0x5000, 0x9100, 0, Lock::Num},
    {0x5B, "Numpad3", "kp3", 0x5133, 0x5100, 0x7600, 0, Lock::Num},
    {0x5C, "Numpad4", "kp4", 0x4B34, 0x4B00, 0x7300, 0, Lock::Num},
    {0x5D, "Numpad5", "kp5", 0x4C35, 0x4C00, 0x8F00, 0, Lock::Num},
    {0x5E, "Numpad6", "kp6", 0x4D36, 0x4D00, 0x7400, 0, Lock::Num},
    {0x5F, "Numpad7", "kp7", 0x4737, 0x4700, 0x7700, 0, Lock::Num},
    {0x60, "Numpad8", "kp8", 0x4838, 0x4800, 0x8D00, 0, Lock::Num},
    {0x61, "Numpad9", "kp9", 0x4939, 0x4900, 0x8400, 0, Lock::Num},
    {0x62, "Numpad0", "kp0", 0x5230, 0x5200, 0x9200, 0, Lock::Num},
    {0x63, "NumpadDecimal", "kpperiod", 0x532E, 0x5300, 0x9300, 0, Lock::Num},
};

uint16_t WordOf(const Place& place, HeldKeys held) {
  if (held.system) return 0;
  if (held.alt) return place.alt;
  if (held.ctrl) return place.ctrl;
  bool shifted = held.shift;
  if (place.lock == Lock::Caps && held.capsLock) shifted = !shifted;
  if (place.lock == Lock::Num && !held.numLock) shifted = !shifted;
  return shifted ? place.shifted : place.plain;
}

bool Give(const Place* place, HeldKeys held, uint16_t* word) {
  if (!place) return false;
  uint16_t given = WordOf(*place, held);
  if (given == 0) return false;
  *word = given;
  return true;
}

const Place* PlaceNamed(std::string_view name) {
  for (const Place& place : Places)
    if (name == place.name) return &place;
  return nullptr;
}

// A script's name as its place and the keys held; false when it is none.
bool ReadName(std::string_view name, const Place** place, HeldKeys* held) {
  static constexpr std::string_view Shift = "shift+", Ctrl = "ctrl+", Alt = "alt+";
  for (;;) {
    bool* flag = nullptr;
    std::string_view prefix;
    if (name.substr(0, Shift.size()) == Shift) flag = &held->shift, prefix = Shift;
    else if (name.substr(0, Ctrl.size()) == Ctrl) flag = &held->ctrl, prefix = Ctrl;
    else if (name.substr(0, Alt.size()) == Alt) flag = &held->alt, prefix = Alt;
    if (!flag) break;
    if (*flag) return false;  // the same modifier twice
    *flag = true;
    name.remove_prefix(prefix.size());
  }
  *place = PlaceNamed(name);
  return *place != nullptr;
}

bool HasPlace(uint32_t usage) {
  for (const Place& place : Places)
    if (place.usage == usage) return true;
  return false;
}

// alt+kpN with N a decimal from 1 to 255, no leading zero: the code Alt
// and N on the keypad compose. (alt+kp0 is no code, so it stays a
// keypad key's name, one that gives nothing.)
bool ReadComposed(std::string_view name, uint8_t* code) {
  static constexpr std::string_view Prefix = "alt+kp";
  if (name.substr(0, Prefix.size()) != Prefix) return false;
  std::string_view digits = name.substr(Prefix.size());
  if (digits.empty() || digits.size() > 3 || digits[0] == '0') return false;
  unsigned value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + unsigned(c - '0');
  }
  if (value > 255) return false;
  *code = uint8_t(value);
  return true;
}

}  // namespace

bool KeyWordOfUsage(uint32_t usage, HeldKeys held, uint16_t* word) {
  for (const Place& place : Places)
    if (place.usage == usage) return Give(&place, held, word);
  return false;
}

bool KeyWordOfCode(std::string_view code, HeldKeys held, uint16_t* word) {
  for (const Place& place : Places)
    if (code == place.code) return Give(&place, held, word);
  return false;
}

bool IsKeyName(std::string_view name) {
  uint8_t composed = 0;
  if (ReadComposed(name, &composed)) return true;
  const Place* place = nullptr;
  HeldKeys held;
  return ReadName(name, &place, &held);
}

bool KeyWordOfName(std::string_view name, uint16_t* word) {
  uint8_t composed = 0;
  if (ReadComposed(name, &composed)) {
    *word = composed;
    return true;
  }
  const Place* place = nullptr;
  HeldKeys held;
  return ReadName(name, &place, &held) && Give(place, held, word);
}

std::string NameOfKeyWord(uint16_t word) {
  if (word == 0) return "";
  // No key gives scan code 0: a composed code.
  if (word <= 0xFF) return "alt+kp" + std::to_string(word);
  static const char* const prefixes[] = {"", "shift+", "ctrl+", "alt+"};
  for (int column = 0; column < 4; ++column) {
    for (const Place& place : Places) {
      const uint16_t words[] = {place.plain, place.shifted, place.ctrl, place.alt};
      if (words[column] == word) return std::string(prefixes[column]) + place.name;
    }
  }
  return "";
}

bool KeyWordOfCharacter(char character, uint16_t* word) {
  if (character < 0x20 || character >= 0x7F) return false;
  // The main keys only: the keypad's are keys of their own, and come last.
  for (const Place& place : Places) {
    if (place.usage >= FirstKeypadUsage) break;
    for (uint16_t given : {place.plain, place.shifted}) {
      if (given != 0 && char(given & 0xFF) == character) {
        *word = given;
        return true;
      }
    }
  }
  return false;
}

char CharacterOfKeyWord(uint16_t word) {
  char character = char(word & 0xFF);
  uint16_t expected;
  return KeyWordOfCharacter(character, &expected) && expected == word ? character : 0;
}

uint32_t UsageOfCode(std::string_view code) {
  for (const Place& place : Places)
    if (code == place.code) return place.usage;
  if (code == "AltLeft") return LeftAltUsage;
  if (code == "AltRight") return RightAltUsage;
  return 0;
}

bool HostKeyWord(AltCode* alt, uint32_t usage, bool down, HeldKeys held, uint16_t* word) {
  const bool altKey = usage == LeftAltUsage || usage == RightAltUsage;
  if (altKey) {
    const bool composed = !down && alt->digits && alt->value != 0;
    const uint8_t value = alt->value;
    *alt = AltCode();
    if (composed) *word = value;
    return composed;
  }
  // Shift, Ctrl, the locks (no row of the table) leave the count alone.
  if (!down || !HasPlace(usage)) return false;
  if (held.alt && !held.system && usage >= Keypad1Usage && usage <= Keypad0Usage) {
    // The BIOS counts in a byte: modulo 256.
    const uint8_t digit = usage == Keypad0Usage ? 0 : uint8_t(usage - Keypad1Usage + 1);
    alt->value = uint8_t(alt->value * 10 + digit);
    alt->digits = true;
    return false;
  }
  *alt = AltCode();
  return KeyWordOfUsage(usage, held, word);
}

bool KeyPlaceAt(size_t index, const char** name, const char** code) {
  if (index >= sizeof(Places) / sizeof(Places[0])) return false;
  *name = Places[index].name;
  *code = Places[index].code;
  return true;
}

}  // namespace frontend
