// The C++ half of the start-up: constructors of globals (the core has none;
// they are run all the same, so a dynamic initialiser cannot silently stay
// undone), then the program, then its exit code to DOS.
#include "pc/dos/dos.h"

typedef void (*Initialiser)();
extern "C" Initialiser __init_array_start[];
extern "C" Initialiser __init_array_end[];

extern "C" [[noreturn]] void DosStart() {
  for (Initialiser* i = __init_array_start; i != __init_array_end; ++i) (*i)();
  ProgramExit(DosProgramMain());
}
