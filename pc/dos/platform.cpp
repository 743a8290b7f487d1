// The platform on real DOS: each procedure of pc/platform.h is one BIOS,
// DOS or driver call through DosInterrupt, or a few port or far accesses.
#include "pc/platform.h"

#include "pc/dos/dos.h"

static uint16_t CallInterrupt(uint8_t vector, DosRegisters* r) {
  DosInterrupt(vector, r);
  return r->ax;
}

// ---- Video BIOS ------------------------------------------------------------

uint16_t BiosVbeControllerInfo(void* block256) {
  DosRegisters r = {};
  r.ax = 0x4F00;
  r.es = DosDataSegment;
  r.di = DosOffsetOf(block256);
  return CallInterrupt(0x10, &r);
}

uint16_t BiosVbeModeInfo(uint16_t mode, void* block256) {
  DosRegisters r = {};
  r.ax = 0x4F01;
  r.cx = mode;
  r.es = DosDataSegment;
  r.di = DosOffsetOf(block256);
  return CallInterrupt(0x10, &r);
}

// A window move is the one BIOS call a drawing primitive makes, often
// hundreds of times a screen: the mode's own window function (from its
// information block, read again at every mode set) skips the interrupt
// and its dispatch, which is what it is there for. Modes without one, and
// text mode, take 4F05h.
DOS_RARELY_RUN uint16_t BiosVbeSetMode(uint16_t mode) {
  DosRegisters r = {};
  r.ax = 0x4F02;
  r.bx = mode;
  const uint16_t status = CallInterrupt(0x10, &r);
  DosWindowFunction = 0;
  uint8_t block[256];
  if (status == 0x004F && BiosVbeModeInfo((uint16_t)(mode & 0x01FF), block) == 0x004F)
    DosWindowFunction = (uint32_t)block[12] | ((uint32_t)block[13] << 8) |
                        ((uint32_t)block[14] << 16) | ((uint32_t)block[15] << 24);
  return status;
}

uint16_t BiosVbeCurrentMode(uint16_t* mode) {
  DosRegisters r = {};
  r.ax = 0x4F03;
  uint16_t status = CallInterrupt(0x10, &r);
  *mode = r.bx;
  return status;
}

uint16_t BiosVbeSetWindow(uint8_t window, uint16_t position) {
  // The window function reports nothing: its moves count as done.
  if (DosWindowFunction != 0) {
    DosMoveWindow(window, position);
    return 0x004F;
  }
  DosRegisters r = {};
  r.ax = 0x4F05;
  r.bx = window;  // BH = 0: set the position
  r.dx = position;
  return CallInterrupt(0x10, &r);
}

void BiosVbeSetBothWindows(uint16_t position) {
  BiosVbeSetWindow(0, position);
  BiosVbeSetWindow(1, position);
}

void BiosSetVideoMode(uint8_t mode) {
  DosWindowFunction = 0;
  DosRegisters r = {};
  r.ax = mode;
  CallInterrupt(0x10, &r);
}

uint32_t BiosFontAddress(uint8_t selector) {
  DosRegisters r = {};
  r.ax = 0x1130;
  r.bx = (uint16_t)(selector << 8);
  CallInterrupt(0x10, &r);
  return ((uint32_t)r.es << 16) | r.bp;
}

// ---- Real-mode memory ------------------------------------------------------

uint32_t RealAddressOf(const void* buffer, uint32_t) {
  return ((uint32_t)DosDataSegment << 16) | DosOffsetOf(buffer);
}

void CopyFromRealAddress(void* destination, uint32_t address, uint16_t length) {
  // Normalised first, so that offset + length stays inside the segment even
  // when the address given has a large offset.
  uint32_t linear = ((address >> 16) << 4) + (address & 0xFFFF);
  uint16_t segment = (uint16_t)(linear >> 4);
  uint32_t si = linear & 15;
  uint32_t di = DosOffsetOf(destination);
  uint32_t count = length;
  __asm__ volatile("pushw %%ds\n\tmovw %w3, %%ds\n\tcld\n\t"
                   "rep movsb (%%esi), %%es:(%%edi)\n\tpopw %%ds"
                   : "+S"(si), "+D"(di), "+c"(count)
                   : "r"(segment)
                   : "memory", "cc");
}

// ---- Mouse driver ----------------------------------------------------------

void MouseDriverGetStatus(uint16_t* buttons, uint16_t* x, uint16_t* y) {
  DosRegisters r = {};
  r.ax = 0x0003;
  CallInterrupt(0x33, &r);
  *buttons = r.bx;
  *x = r.cx;
  *y = r.dx;
}

static void MouseCall(uint16_t function, uint16_t bx, uint16_t cx, uint16_t dx) {
  DosRegisters r = {};
  r.ax = function;
  r.bx = bx;
  r.cx = cx;
  r.dx = dx;
  CallInterrupt(0x33, &r);
}

void MouseDriverSetPosition(uint16_t x, uint16_t y) { MouseCall(0x04, 0, x, y); }
void MouseDriverSetHorizontalLimits(uint16_t minimum, uint16_t maximum) {
  MouseCall(0x07, 0, minimum, maximum);
}
void MouseDriverSetVerticalLimits(uint16_t minimum, uint16_t maximum) {
  MouseCall(0x08, 0, minimum, maximum);
}
void MouseDriverSetSensitivity(uint16_t horizontal, uint16_t vertical,
                               uint16_t threshold) {
  MouseCall(0x1A, horizontal, vertical, threshold);
}

void DosMouseDispatch(uint32_t condition, uint32_t buttons, uint32_t x, uint32_t y) {
  const MouseDriverHandler handler = DosMouseHandler;
  if (handler != nullptr)
    handler(uint16_t(condition), uint16_t(buttons), uint16_t(x), uint16_t(y));
}

void MouseDriverSetHandler(uint16_t mask, MouseDriverHandler handler) {
  // The handler pointer is changed with interrupts off so that the driver
  // never sees half of it.
  InterruptsOff();
  DosMouseHandler = mask != 0 ? handler : nullptr;
  InterruptsOn();
  DosRegisters r = {};
  r.ax = 0x000C;
  r.cx = mask;
  r.es = DosCodeSegment;
  r.dx = (uint16_t)(uintptr_t)&DosMouseEntry;
  CallInterrupt(0x33, &r);
}

void InterruptsOff() { __asm__ volatile("cli" ::: "memory"); }
void InterruptsOn() { __asm__ volatile("sti" ::: "memory"); }

// ---- XMS -------------------------------------------------------------------

uint8_t MultiplexXmsInstalled() {
  DosRegisters r = {};
  r.ax = 0x4300;
  return (uint8_t)CallInterrupt(0x2F, &r);
}

uint32_t MultiplexXmsEntry() {
  DosRegisters r = {};
  r.ax = 0x4310;
  CallInterrupt(0x2F, &r);
  return ((uint32_t)r.es << 16) | r.bx;
}

void XmsCallDriver(uint32_t entry, XmsRegisters* registers,
                   const void* moveRecord) {
  // Calling through an empty entry point would jump to 0000:0000.
  if (entry == 0) {
    registers->ax = 0;
    registers->bx = 0x80;  // "function not implemented"
    return;
  }
  DosRegisters r = {};
  r.ax = registers->ax;
  r.bx = registers->bx;
  r.dx = registers->dx;
  r.si = DosOffsetOf(moveRecord);
  DosFarCallTarget = entry;
  DosInterrupt(0, &r);
  registers->ax = r.ax;
  registers->bx = r.bx;
  registers->dx = r.dx;
}

// ---- Keyboard --------------------------------------------------------------

// Functions 11h and 10h, the enhanced keyboard's, without a check for them:
// the code needs a 386, and every BIOS of a 386 has them (IBM's since the
// 101-key keyboard came, in 1986). Nor is the BIOS's flag of a 101-key
// keyboard (0040:0096 bit 4) a test: it tells the keyboard, not the BIOS,
// and with an 84-key keyboard the two functions give what 01h and 00h
// give. Unlike 01h and
// 00h they keep F11, F12 and the combinations only the 101-key keyboard has
// (Ctrl and Alt with the grey keys, Alt+Enter, Alt+[ ...). The grey keys'
// E0h is translated as 00h translates it, so that one key gives one word
// on every platform: ASCII E0h with a scan code becomes 00h (the grey Home
// 47E0h is 4700h), and the keypad's Enter and /, scan code E0h, take the
// main keys' (E00Dh is 1C0Dh, E02Fh 352Fh). Scan code 0 with E0h is a
// character composed on the keypad, kept. (No scan code above E0h comes:
// the subtractions turn E00Dh, E00Ah and E02Fh into 1C0Dh, 1C0Ah, 352Fh.)
//
// Both functions read AH alone and change no register but AX and the
// flags: one record serves every call, and no call needs to clear one.
static DosRegisters KeyboardRegisters;

bool KeyboardReadKey(uint16_t* key) {
  KeyboardRegisters.ax = 0x1100;
  CallInterrupt(0x16, &KeyboardRegisters);
  if (KeyboardRegisters.flags & DosZeroFlag) return false;
  *key = KeyboardWaitKey();
  return true;
}

uint16_t KeyboardWaitKey() {
  KeyboardRegisters.ax = 0x1000;
  uint16_t key = CallInterrupt(0x16, &KeyboardRegisters);
  if (key >= 0xE000) return (uint16_t)(key - ((uint8_t)key == 0x2F ? 0xAB00 : 0xC400));
  if ((uint8_t)key == 0xE0 && key > 0xFF) return (uint16_t)(key - 0xE0);
  return key;
}

// The driver updates the mouse state at interrupt time; a waiting loop
// needs nothing but a fresh read of memory, which this out-of-line call
// with its memory clobber guarantees.
void WaitForInput() { __asm__ volatile("" ::: "memory"); }

// ---- DOS, clock, speaker ---------------------------------------------------

static void WriteStandardOutput(const char* text, uint16_t length) {
  DosRegisters r = {};
  r.ax = 0x4000;
  r.bx = 1;
  r.cx = length;
  r.dx = DosOffsetOf(text);
  CallInterrupt(0x21, &r);
}

DOS_RARELY_RUN void ConsolePrintLine(const char* text) {
  uint16_t length = 0;
  while (text[length] != 0) ++length;
  WriteStandardOutput(text, length);
  WriteStandardOutput("\r\n", 2);
}

DOS_RARELY_RUN void ProgramExit(uint8_t status) {
  // A handler left installed would be called into freed memory after the
  // program ends.
  if (DosMouseHandler != nullptr) MouseDriverSetHandler(0, nullptr);
  DosRegisters r = {};
  r.ax = (uint16_t)(0x4C00 | status);
  DosInterrupt(0x21, &r);
  for (;;) __asm__ volatile("hlt");
}

void GetTimeOfDay(TimeOfDay* time) {
  DosRegisters r = {};
  r.ax = 0x2C00;
  CallInterrupt(0x21, &r);
  time->hours = (uint8_t)(r.cx >> 8);
  time->minutes = (uint8_t)r.cx;
  time->seconds = (uint8_t)(r.dx >> 8);
  time->hundredths = (uint8_t)r.dx;
}

void GetDate(Date* date) {
  DosRegisters r = {};
  r.ax = 0x2A00;
  CallInterrupt(0x21, &r);
  date->year = r.cx;
  date->month = (uint8_t)(r.dx >> 8);
  date->day = (uint8_t)r.dx;
}

static inline void PortWrite(uint16_t port, uint8_t value) {
  __asm__ volatile("outb %0, %1" : : "a"(value), "Nd"(port));
}
static inline uint8_t PortRead(uint16_t port) {
  uint8_t value;
  __asm__ volatile("inb %1, %0" : "=a"(value) : "Nd"(port));
  return value;
}

// The BIOS tick count at 0040:006Ch, read through FS.
uint16_t DosBiosTicks() {
  uint16_t ticks;
  __asm__ volatile("movw $0x40, %0\n\tmovw %0, %%fs\n\tmovw %%fs:0x6c, %0"
                   : "=r"(ticks) : : "memory");
  return ticks;
}

void SpeakerTone(uint16_t frequency, uint16_t tenthsOfTick) {
  // The tone blocks for its duration. The tick count is the only clock, so
  // the duration is rounded up to whole ticks: a tenth of a tick still
  // sounds until the next tick (at most one tick, 55 ms).
  if (frequency < 19) frequency = 19;  // the divisor must fit 16 bits
  uint16_t divisor = (uint16_t)(1193182u / frequency);
  PortWrite(0x43, 0xB6);  // channel 2, low then high byte, square wave
  PortWrite(0x42, (uint8_t)divisor);
  PortWrite(0x42, (uint8_t)(divisor >> 8));
  PortWrite(0x61, PortRead(0x61) | 3);
  uint16_t ticks = (uint16_t)((tenthsOfTick + 9) / 10);
  uint16_t last = DosBiosTicks();
  while (ticks > 0) {
    uint16_t now = DosBiosTicks();
    if (now != last) {
      last = now;
      --ticks;
    }
  }
  PortWrite(0x61, PortRead(0x61) & 0xFC);
}

// ---- DOS files and folders -------------------------------------------------
// Every buffer and path is the program's own, so DS (and ES for the second
// name of a rename) is the data segment.

static uint16_t DosResult(uint8_t function, DosRegisters* r) {
  r->ax = (uint16_t)((r->ax & 0x00FF) | (function << 8));
  DosInterrupt(0x21, r);
  return (r->flags & DosCarryFlag) ? r->ax : 0;
}

static uint16_t PathCall(uint8_t function, const char* path) {
  DosRegisters r = {};
  r.dx = DosOffsetOf(path);
  return DosResult(function, &r);
}

static uint16_t HandleOut(uint16_t status, const DosRegisters& r, uint16_t* handle) {
  if (status == 0) *handle = r.ax;
  return status;
}

uint16_t DosFileCreate(const char* path, uint16_t attributes, uint16_t* handle) {
  DosRegisters r = {};
  r.cx = attributes;
  r.dx = DosOffsetOf(path);
  return HandleOut(DosResult(0x3C, &r), r, handle);
}

uint16_t DosFileOpen(const char* path, uint8_t mode, uint16_t* handle) {
  DosRegisters r = {};
  r.ax = mode;
  r.dx = DosOffsetOf(path);
  return HandleOut(DosResult(0x3D, &r), r, handle);
}

uint16_t DosFileClose(uint16_t handle) {
  DosRegisters r = {};
  r.bx = handle;
  return DosResult(0x3E, &r);
}

static uint16_t Transfer(uint8_t function, uint16_t handle, const void* buffer, uint16_t bytes,
                         uint16_t* done) {
  DosRegisters r = {};
  r.bx = handle;
  r.cx = bytes;
  r.dx = DosOffsetOf(buffer);
  const uint16_t status = DosResult(function, &r);
  *done = status == 0 ? r.ax : 0;
  return status;
}

uint16_t DosFileRead(uint16_t handle, void* buffer, uint16_t bytes, uint16_t* read) {
  return Transfer(0x3F, handle, buffer, bytes, read);
}

uint16_t DosFileWrite(uint16_t handle, const void* buffer, uint16_t bytes, uint16_t* written) {
  return Transfer(0x40, handle, buffer, bytes, written);
}

uint16_t DosFileDelete(const char* path) { return PathCall(0x41, path); }

uint16_t DosFileSeek(uint16_t handle, uint8_t origin, int32_t offset, uint32_t* position) {
  DosRegisters r = {};
  r.ax = origin;
  r.bx = handle;
  r.cx = (uint16_t)((uint32_t)offset >> 16);
  r.dx = (uint16_t)offset;
  const uint16_t status = DosResult(0x42, &r);
  if (status == 0) *position = ((uint32_t)r.dx << 16) | r.ax;
  return status;
}

uint16_t DosFileRename(const char* from, const char* to) {
  DosRegisters r = {};
  r.dx = DosOffsetOf(from);
  r.es = DosDataSegment;
  r.di = DosOffsetOf(to);
  return DosResult(0x56, &r);
}

uint16_t DosFolderMake(const char* path) { return PathCall(0x39, path); }
uint16_t DosFolderRemove(const char* path) { return PathCall(0x3A, path); }
uint16_t DosFolderChange(const char* path) { return PathCall(0x3B, path); }

uint16_t DosFolderCurrent(uint8_t drive, char* folder64) {
  DosRegisters r = {};
  r.dx = drive;
  r.si = DosOffsetOf(folder64);
  return DosResult(0x47, &r);
}

uint8_t DosDriveCurrent() {
  DosRegisters r = {};
  DosResult(0x19, &r);
  return (uint8_t)r.ax;
}

void DosSetTransferArea(void* area43) {
  DosRegisters r = {};
  r.dx = DosOffsetOf(area43);
  DosResult(0x1A, &r);
}

uint16_t DosFindFirst(const char* pattern, uint16_t attributes) {
  DosRegisters r = {};
  r.cx = attributes;
  r.dx = DosOffsetOf(pattern);
  return DosResult(0x4E, &r);
}

uint16_t DosFindNext() {
  DosRegisters r = {};
  return DosResult(0x4F, &r);
}

// ---- Files, for the tools --------------------------------------------------

bool DosWriteFile(const char* name, const void* data, uint16_t bytes) {
  DosRegisters r = {};
  r.ax = 0x3C00;  // create or truncate
  r.dx = DosOffsetOf(name);
  DosInterrupt(0x21, &r);
  if (r.flags & DosCarryFlag) return false;
  uint16_t handle = r.ax;
  r = {};
  r.ax = 0x4000;
  r.bx = handle;
  r.cx = bytes;
  r.dx = DosOffsetOf(data);
  DosInterrupt(0x21, &r);
  bool written = !(r.flags & DosCarryFlag) && r.ax == bytes;
  r = {};
  r.ax = 0x3E00;
  r.bx = handle;
  DosInterrupt(0x21, &r);
  return written && !(r.flags & DosCarryFlag);
}
