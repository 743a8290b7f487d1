// Prints the host's key table as the DOSBox tests type it: one line per
// place in the table's order, its script name, its DOM code and its words
// alone, with Shift, with Ctrl and with Alt (hexadecimal, 0000 for none):
// "kp7 Numpad7 4737 4700 7700 0000". dosbox_lib.sh turns the code into the
// X key at that place, so that every name a script may hold reaches
// DOSBox without a second list of names to keep in step with
// frontend/key_places.cpp.
#include <stdio.h>

#include <string>

#include "frontend/key_places.h"

int main() {
  const char* name;
  const char* code;
  for (size_t index = 0; frontend::KeyPlaceAt(index, &name, &code); ++index) {
    printf("%s %s", name, code);
    for (const char* held : {"", "shift+", "ctrl+", "alt+"}) {
      uint16_t word = 0;
      if (!frontend::KeyWordOfName(std::string(held) + name, &word)) word = 0;
      printf(" %04X", word);
    }
    printf("\n");
  }
  return ferror(stdout) ? 1 : 0;
}
