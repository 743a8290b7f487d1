// NUMLOCK.EXE: turns Num Lock on, as the host's scripts read the keypad
// (kp5 is the keypad's 5, shift+kp5 its cursor word). DOSBox starts with
// the X server's Num Lock, which is off, and pressing the Num Lock key
// through X would turn the server's on as well, changing the level X gives
// the keypad's keys. The BIOS keeps the locks in the keyboard flags at
// 0040:0017 (bit 5: Num Lock) and reads them at every key.
#include "pc/dos/dos.h"

uint8_t DosProgramMain() {
  __asm__ volatile("pushw %%fs\n\tmovw $0x40, %%ax\n\tmovw %%ax, %%fs\n\t"
                   "orb $0x20, %%fs:0x17\n\tpopw %%fs"
                   : : : "ax", "memory");
  return 0;
}
