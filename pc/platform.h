// The platform: every BIOS, driver and device call the system makes.
//
// The core (gui/, svga/, mouse/, xms/) reaches the machine only through the
// procedures below. Each one is a thin typed wrapper of a single real-mode
// call, so that the code above it is identical on real DOS and on the
// emulated PC of the host build. Register values are passed and returned as
// the BIOS or driver gives them; nothing here interprets them (the
// keyboard's words aside: see below).
//
// Two implementations exist: pc/dos (int 10h, int 33h, int 2Fh, the XMS
// entry point, int 16h, int 21h, the PIT) and pc/host (the emulated PC).
//
// Real-mode addresses. Where a call carries a segment:offset address as a
// value (a ROM font pointer, a cursor shape, a conventional-memory address in
// an XMS move record), it is a 32-bit number with the segment in the high and
// the offset in the low 16 bits. RealAddressOf turns a buffer of the
// program's own into such an address; CopyFromRealAddress reads bytes from
// one (on DOS a far read, on the host a look-up in the emulated memory).
//
// Events. The mouse driver calls the installed handler at interrupt time on
// DOS. The host delivers them only inside WaitForInput and KeyboardReadKey,
// so that a run is deterministic: a loop that waits for the mouse to change
// must call WaitForInput on every turn.
#pragma once

#include <stdint.h>
#include <stddef.h>

#include "pc/platform_types.h"  // MouseDriverHandler, XmsRegisters, TimeOfDay, Date

// ---- Video BIOS, int 10h -------------------------------------------------
// The VBE calls return AX as the BIOS leaves it (0x004F = supported and done).
uint16_t BiosVbeControllerInfo(void* block256);              // 4F00h, ES:DI
uint16_t BiosVbeModeInfo(uint16_t mode, void* block256);     // 4F01h, CX, ES:DI
uint16_t BiosVbeSetMode(uint16_t mode);                      // 4F02h, BX
uint16_t BiosVbeCurrentMode(uint16_t* mode);                 // 4F03h, BX out
uint16_t BiosVbeSetWindow(uint8_t window, uint16_t position); // 4F05h, BH 0, BL, DX
// 4F05h for window A, then for window B, to one position: the pair every
// bank change makes (statuses not returned; the host takes it in one step).
void BiosVbeSetBothWindows(uint16_t position);
void BiosSetVideoMode(uint8_t mode);                         // 00h, AL
uint32_t BiosFontAddress(uint8_t selector);                  // 1130h, BH -> ES:BP

// ---- Real-mode memory ----------------------------------------------------
// The real-mode address of the program's own buffer of `length` bytes (at
// most 64 KB), for handing to a BIOS or driver call.
uint32_t RealAddressOf(const void* buffer, uint32_t length);
// Copies `length` bytes from real-mode address `address` to destination.
void CopyFromRealAddress(void* destination, uint32_t address, uint16_t length);

// ---- The 64 KB video window at A000h -------------------------------------
// Offsets are window offsets; an access must lie wholly below 65,536.
// The definitions are inline (they are the hot path of every primitive):
//   uint8_t  VideoRead8(uint16_t offset);   uint16_t VideoRead16(...);
//   uint32_t VideoRead32(uint16_t offset);
//   void VideoWrite8(uint16_t offset, uint8_t value);   and 16, 32
//   void VideoFill8 (uint16_t offset, uint8_t  value, uint32_t count);
//   void VideoFill16(uint16_t offset, uint16_t value, uint32_t count);
//   void VideoFill32(uint16_t offset, uint32_t value, uint32_t count);
//   void VideoFillRows32(uint16_t offset, uint32_t value, uint32_t count,
//                        uint32_t rows, uint32_t pitch);  // rows `pitch` apart
//   void VideoFillRowsBytes(uint16_t offset, uint32_t value, uint32_t bytes,
//                           uint32_t rows, uint32_t pitch);  // 8- and 16-bit
//                        // pixels: value is the pixel repeated in its bytes
//   void VideoCopyIn (uint16_t offset, const void* source, uint32_t bytes);
//   void VideoCopyOut(void* destination, uint16_t offset, uint32_t bytes);
//   void VideoMoveWithin(uint16_t to, uint16_t from, uint32_t bytes);
//                        // inside the window, the two runs apart
//   void VideoCopyInKeyed32(uint16_t offset, const void* source,
//                           uint32_t count, uint32_t key);  // skips `key`
// (count is in elements of the given width, bytes in bytes.)

// ---- Mouse driver, int 33h -----------------------------------------------
void MouseDriverGetStatus(uint16_t* buttons, uint16_t* x, uint16_t* y); // 03h
void MouseDriverSetPosition(uint16_t x, uint16_t y);                    // 04h
void MouseDriverSetHorizontalLimits(uint16_t minimum, uint16_t maximum); // 07h
void MouseDriverSetVerticalLimits(uint16_t minimum, uint16_t maximum);   // 08h
void MouseDriverSetHandler(uint16_t mask, MouseDriverHandler handler);  // 0Ch
void MouseDriverSetSensitivity(uint16_t horizontal, uint16_t vertical,
                               uint16_t threshold);                     // 1Ah

// Interrupt flag around the few stores an interrupt handler shares.
///@{
void InterruptsOff();
void InterruptsOn();
///@}

// ---- XMS: multiplex int 2Fh and the driver entry point --------------------
uint8_t MultiplexXmsInstalled();   // AX = 4300h -> AL (80h = installed)
uint32_t MultiplexXmsEntry();      // AX = 4310h -> ES:BX
// Far call to the entry point; moveRecord is DS:SI for function 0Bh.
void XmsCallDriver(uint32_t entry, XmsRegisters* registers,
                   const void* moveRecord);

// ---- DOS memory, int 21h 48h, 49h, 4Ah, and far copies ---------------------
// Blocks of conventional memory beyond the program's own segments, named by
// their segment. Each call returns 0 or the DOS error code (7 memory
// control blocks destroyed, 8 not enough memory, 9 not a block's segment);
// on error 8, *largest is the most paragraphs DOS could give (for a resize:
// the most this block could have).
///@{
uint16_t DosMemoryAllocate(uint16_t paragraphs, uint16_t* segment, uint16_t* largest);  // 48h
uint16_t DosMemoryFree(uint16_t segment);                                               // 49h
uint16_t DosMemoryResize(uint16_t segment, uint16_t paragraphs, uint16_t* largest);     // 4Ah
///@}
// Copies between the program's own buffer and the conventional memory at
// `offset` bytes from segment:0 (offset may pass 64 KB; length at most
// 65,520). The caller keeps the range inside a block it was given.
///@{
void DosMemoryWrite(uint16_t segment, uint32_t offset, const void* source, uint16_t length);
void DosMemoryRead(void* destination, uint16_t segment, uint32_t offset, uint16_t length);
///@}

// ---- Keyboard, int 16h ---------------------------------------------------
// A keystroke is the word of function 10h (the enhanced keyboard's: F11,
// F12 and every Ctrl and Alt combination included), scan code high, ASCII
// low, with the one translation function 00h makes: the grey keys' E0h
// ASCII given as 00h (grey Home 47E0h is 4700h) and the keypad's Enter and
// / (scan code E0h) as the main keys' (1C0Dh, 352Fh). The host's keys are
// these same words (frontend/key_places.h).
bool KeyboardReadKey(uint16_t* key);  // one waiting keystroke, or false (11h, 10h)
uint16_t KeyboardWaitKey();           // waits for and removes one keystroke (10h)

// Waiting loops call this on every turn; see "Events" above.
void WaitForInput();

// ---- DOS, clock, speaker -------------------------------------------------
void ConsolePrintLine(const char* text);  // text mode, ends with CR LF
// Ends the program with exit code status (int 21h 4Ch; on DOS the mouse
// handler is taken out first). It never returns.
[[noreturn]] void ProgramExit(uint8_t status);
void GetTimeOfDay(TimeOfDay* time);  // int 21h 2Ch
void GetDate(Date* date);            // int 21h 2Ah
// Duration in tenths of a clock tick (18.2 ticks a second).
void SpeakerTone(uint16_t frequency, uint16_t tenthsOfTick);

// ---- DOS files and folders, int 21h ----------------------------------------
// One procedure per DOS call. Paths are ASCIIZ DOS paths ("C:\SUB\A.TXT",
// "A.TXT", "..\B"); the result is 0 when DOS cleared the carry flag, else
// the error code DOS left in AX (2 file not found, 3 path not found, 4 no
// handle left, 5 access denied, 6 invalid handle, 0Ch invalid access code,
// 0Fh invalid drive, 10h the current folder, 11h not the same drive, 12h no
// more files). A write that stops short (a full disk) is no error to DOS:
// *written says how far it got.
//
// On the host the emulated PC answers them over one host folder, drive C:
// (pc/emu/machine.h says how it keeps the program inside it).
uint16_t DosFileCreate(const char* path, uint16_t attributes, uint16_t* handle);  // 3Ch
uint16_t DosFileOpen(const char* path, uint8_t mode, uint16_t* handle);           // 3Dh, AL
uint16_t DosFileClose(uint16_t handle);                                           // 3Eh
uint16_t DosFileRead(uint16_t handle, void* buffer, uint16_t bytes, uint16_t* read);  // 3Fh
// bytes 0 cuts or extends the file to the current position, as DOS does.
uint16_t DosFileWrite(uint16_t handle, const void* buffer, uint16_t bytes,
                      uint16_t* written);                                          // 40h
uint16_t DosFileDelete(const char* path);                                          // 41h
// origin 0 start, 1 current position, 2 end; *position the new one (DX:AX).
uint16_t DosFileSeek(uint16_t handle, uint8_t origin, int32_t offset,
                     uint32_t* position);                                          // 42h
uint16_t DosFileRename(const char* from, const char* to);                          // 56h
uint16_t DosFolderMake(const char* path);                                          // 39h
uint16_t DosFolderRemove(const char* path);                                        // 3Ah
uint16_t DosFolderChange(const char* path);                                        // 3Bh
// drive 0 the current one, 1 A:, 3 C: ...; folder gets 64 bytes: the path
// without drive and first backslash ("" at the top, "SUB\DEEPER").
uint16_t DosFolderCurrent(uint8_t drive, char* folder64);                          // 47h
uint8_t DosDriveCurrent();                                                         // 19h: 0 A:, 2 C:
// The disk transfer area the searches fill: 43 bytes of the program's own.
void DosSetTransferArea(void* area43);                                             // 1Ah
uint16_t DosFindFirst(const char* pattern, uint16_t attributes);                   // 4Eh
uint16_t DosFindNext();                                                            // 4Fh

// ---- Debug reports ---------------------------------------------------------
// One line on stderr naming a misuse of the core (gui/elements.h lists
// them), in host builds without NDEBUG: the test and debug builds. On DOS
// and in release builds DebugReports is false and DebugReport does
// nothing, so a check written `if (DebugReports && ...)` leaves no code.
#if !defined(PLATFORM_DOS) && !defined(NDEBUG)
constexpr bool DebugReports = true;
// Writes "svgawin: " and text as one line on stderr.
void DebugReport(const char* text);
#else
constexpr bool DebugReports = false;
inline void DebugReport(const char*) {}
#endif

#if defined(PLATFORM_DOS)
#include "pc/dos/video_window.h"
#else
#include "pc/host/video_window.h"
#endif
