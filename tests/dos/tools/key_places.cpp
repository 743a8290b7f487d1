// Prints the host's key table as the DOSBox tests type it: one line per
// place, its script name and its DOM code ("kp5 Numpad5"), in the table's
// order. dosbox_lib.sh turns the code into the X key at that place, so
// that every name a script may hold reaches DOSBox without a second list
// of names to keep in step with frontend/key_places.cpp.
#include <stdio.h>

#include "frontend/key_places.h"

int main() {
  const char* name;
  const char* code;
  for (size_t index = 0; frontend::KeyPlaceAt(index, &name, &code); ++index)
    printf("%s %s\n", name, code);
  return ferror(stdout) ? 1 : 0;
}
