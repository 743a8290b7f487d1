/*
 * Turns a key of the host, given as a usage number or as a code string, into a BIOS word or a
 * verdict that there is none. Both lookups try letters and digits by arithmetic first, then search
 * one table for the other places, and a key found in neither is Other. The two helpers behind them
 * apply the held keys and leave the word itself to the script's key functions. No state is kept
 * between calls.
 */
#include "frontend/key_places.h"

#include <string>

#include "frontend/script.h"

namespace frontend {
namespace {

// USB HID usages of the keyboard page.
constexpr uint32_t UsageA = 0x04, UsageZ = 0x1D, Usage1 = 0x1E, Usage0 = 0x27;

enum class Role : uint8_t { Named, Character, Modifier };

// The places besides the letters and the digits (whose usages and codes
// run in order: "KeyA".."KeyZ", "Digit1".."Digit0").
struct Place {
  uint32_t usage;
  const char* code;
  Role role;
  // Null in the other roles, so it may be read only after the role is checked.
  const char* name;     // Named: the script's name
  char plain, shifted;  // Character
};

constexpr Place Places[] = {
    {0x28, "Enter", Role::Named, "enter", 0, 0},
    {0x29, "Escape", Role::Named, "esc", 0, 0},
    {0x2A, "Backspace", Role::Named, "backspace", 0, 0},
    {0x2B, "Tab", Role::Named, "tab", 0, 0},
    {0x2C, "Space", Role::Character, nullptr, ' ', ' '},
    {0x2D, "Minus", Role::Character, nullptr, '-', '_'},
    {0x2E, "Equal", Role::Character, nullptr, '=', '+'},
    {0x2F, "BracketLeft", Role::Character, nullptr, '[', '{'},
    {0x30, "BracketRight", Role::Character, nullptr, ']', '}'},
    {0x31, "Backslash", Role::Character, nullptr, '\\', '|'},
    {0x33, "Semicolon", Role::Character, nullptr, ';', ':'},
    {0x34, "Quote", Role::Character, nullptr, '\'', '"'},
    {0x35, "Backquote", Role::Character, nullptr, '`', '~'},
    {0x36, "Comma", Role::Character, nullptr, ',', '<'},
    {0x37, "Period", Role::Character, nullptr, '.', '>'},
    {0x38, "Slash", Role::Character, nullptr, '/', '?'},
    {0x4F, "ArrowRight", Role::Named, "right", 0, 0},
    {0x50, "ArrowLeft", Role::Named, "left", 0, 0},
    {0x51, "ArrowDown", Role::Named, "down", 0, 0},
    {0x52, "ArrowUp", Role::Named, "up", 0, 0},
    {0x39, "CapsLock", Role::Modifier, nullptr, 0, 0},
    {0x47, "ScrollLock", Role::Modifier, nullptr, 0, 0},
    {0x53, "NumLock", Role::Modifier, nullptr, 0, 0},
    {0xE0, "ControlLeft", Role::Modifier, nullptr, 0, 0},
    {0xE1, "ShiftLeft", Role::Modifier, nullptr, 0, 0},
    {0xE2, "AltLeft", Role::Modifier, nullptr, 0, 0},
    {0xE3, "MetaLeft", Role::Modifier, nullptr, 0, 0},
    {0xE4, "ControlRight", Role::Modifier, nullptr, 0, 0},
    {0xE5, "ShiftRight", Role::Modifier, nullptr, 0, 0},
    {0xE6, "AltRight", Role::Modifier, nullptr, 0, 0},
    {0xE7, "MetaRight", Role::Modifier, nullptr, 0, 0},
};

// Zero stands last because its usage follows that of 9; both strings must keep this order, as one
// index serves them.
constexpr char Digits[] = "1234567890";          // Usage1 .. Usage0
constexpr char ShiftedDigits[] = "!@#$%^&*()";

// Modifiers are answered before held.command is looked at, so pressing Ctrl itself gives Modifier,
// not Other. Neither early return writes the word, so it counts only when the result is Word.
HostKey OfPlace(const Place& place, HeldKeys held, uint16_t* word) {
  if (place.role == Role::Modifier) return HostKey::Modifier;
  if (held.command) return HostKey::Other;
  bool known = place.role == Role::Named
                   ? KeyWordOfName(held.shift ? std::string("shift+") + place.name
                                              : std::string(place.name),
                                   word)
                   : KeyWordOfCharacter(held.shift ? place.shifted : place.plain, word);
  // A name or character the script functions do not know, perhaps only in its shifted form, ends
  // as Other.
  return known ? HostKey::Word : HostKey::Other;
}

HostKey OfLetterOrDigit(uint32_t usage, HeldKeys held, uint16_t* word) {
  if (held.command) return HostKey::Other;
  char character;
  if (usage <= UsageZ) {
    // Caps Lock shifts the letters alone, as on the PC.
    bool upper = held.shift != held.capsLock;
    // Usage 0x06 is 2 past UsageA, so it gives 'c' or 'C'.
    character = char((upper ? 'A' : 'a') + (usage - UsageA));
  } else {
    character = (held.shift ? ShiftedDigits : Digits)[usage - Usage1];
  }
  return KeyWordOfCharacter(character, word) ? HostKey::Word : HostKey::Other;
}

}  // namespace

HostKey HostKeyOfUsage(uint32_t usage, HeldKeys held, uint16_t* word) {
  // One range covers both groups, since Usage1 directly follows UsageZ.
  if (usage >= UsageA && usage <= Usage0) return OfLetterOrDigit(usage, held, word);
  for (const Place& place : Places)
    if (place.usage == usage) return OfPlace(place, held, word);
  return HostKey::Other;
}

HostKey HostKeyOfCode(std::string_view code, HeldKeys held, uint16_t* word) {
  if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z')
    return OfLetterOrDigit(UsageA + uint32_t(code[3] - 'A'), held, word);
  // "Digit7" becomes Usage1 + 6, which is index 6 in Digits; '0' needs its own case because it
  // comes after '9' there.
  if (code.size() == 6 && code.substr(0, 5) == "Digit" && code[5] >= '0' && code[5] <= '9')
    return OfLetterOrDigit(code[5] == '0' ? Usage0 : Usage1 + uint32_t(code[5] - '1'), held, word);
  for (const Place& place : Places)
    if (code == place.code) return OfPlace(place, held, word);
  return HostKey::Other;
}

}  // namespace frontend
