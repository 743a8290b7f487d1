// The emulated PC's BIOS, drivers and devices: one procedure per call of
// pc/platform.h, with the call's name and signature (pc/host forwards each
// call to its namesake here). Registers in and out are as the real call has
// them; see pc/platform.h for the contract of each.
#pragma once

#include <stdint.h>

#include "pc/platform_types.h"

namespace emu {

// int 10h
uint16_t BiosVbeControllerInfo(void* block256);
uint16_t BiosVbeModeInfo(uint16_t mode, void* block256);
uint16_t BiosVbeSetMode(uint16_t mode);
uint16_t BiosVbeCurrentMode(uint16_t* mode);
uint16_t BiosVbeSetWindow(uint8_t window, uint16_t position);
void BiosVbeSetBothWindows(uint16_t position);  // A then B, as two BiosVbeSetWindow calls
void BiosSetVideoMode(uint8_t mode);
uint32_t BiosFontAddress(uint8_t selector);

// Real-mode memory
uint32_t RealAddressOf(const void* buffer, uint32_t length);
void CopyFromRealAddress(void* destination, uint32_t address, uint16_t length);

// int 33h
void MouseDriverGetStatus(uint16_t* buttons, uint16_t* x, uint16_t* y);
void MouseDriverSetPosition(uint16_t x, uint16_t y);
void MouseDriverSetHorizontalLimits(uint16_t minimum, uint16_t maximum);
void MouseDriverSetVerticalLimits(uint16_t minimum, uint16_t maximum);
void MouseDriverSetHandler(uint16_t mask, MouseDriverHandler handler);
void MouseDriverSetSensitivity(uint16_t horizontal, uint16_t vertical, uint16_t threshold);

// int 2Fh and the XMS driver
uint8_t MultiplexXmsInstalled();
uint32_t MultiplexXmsEntry();
void XmsCallDriver(uint32_t entry, XmsRegisters* registers, const void* moveRecord);

// DOS memory, int 21h 48h, 49h, 4Ah, and copies to and from it
uint16_t DosMemoryAllocate(uint16_t paragraphs, uint16_t* segment, uint16_t* largest);
uint16_t DosMemoryFree(uint16_t segment);
uint16_t DosMemoryResize(uint16_t segment, uint16_t paragraphs, uint16_t* largest);
void DosMemoryWrite(uint16_t segment, uint32_t offset, const void* source, uint16_t length);
void DosMemoryRead(void* destination, uint16_t segment, uint32_t offset, uint16_t length);

// Keyboard, polling, DOS, clock, speaker, interrupt flag
bool KeyboardReadKey(uint16_t* key);
uint16_t KeyboardWaitKey();
void WaitForInput();
void ConsolePrintLine(const char* text);
[[noreturn]] void ProgramExit(uint8_t status);
void GetTimeOfDay(TimeOfDay* time);
void GetDate(Date* date);
void SpeakerTone(uint16_t frequency, uint16_t tenthsOfTick);
void InterruptsOff();
void InterruptsOn();

// int 21h files and folders (pc/emu/files.cpp)
uint16_t DosFileCreate(const char* path, uint16_t attributes, uint16_t* handle);
uint16_t DosFileOpen(const char* path, uint8_t mode, uint16_t* handle);
uint16_t DosFileClose(uint16_t handle);
uint16_t DosFileRead(uint16_t handle, void* buffer, uint16_t bytes, uint16_t* read);
uint16_t DosFileWrite(uint16_t handle, const void* buffer, uint16_t bytes, uint16_t* written);
uint16_t DosFileDelete(const char* path);
uint16_t DosFileSeek(uint16_t handle, uint8_t origin, int32_t offset, uint32_t* position);
uint16_t DosFileRename(const char* from, const char* to);
uint16_t DosFolderMake(const char* path);
uint16_t DosFolderRemove(const char* path);
uint16_t DosFolderChange(const char* path);
uint16_t DosFolderCurrent(uint8_t drive, char* folder64);
uint8_t DosDriveCurrent();
void DosSetTransferArea(void* area43);
uint16_t DosFindFirst(const char* pattern, uint16_t attributes);
uint16_t DosFindNext();

}  // namespace emu
